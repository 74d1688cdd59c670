// The one settings record of the run and the code-page identifiers it holds.
#pragma once

#include <cstdint>

// Code page identifiers: a Windows code page number or one of the named values.
using exif_codepage = std::int32_t;
inline constexpr exif_codepage EXIF_CP_ACP = 0;
inline constexpr exif_codepage EXIF_CP_OEM = 1;
inline constexpr exif_codepage EXIF_CP_MAC = 2;
inline constexpr exif_codepage EXIF_CP_THREAD_ACP = 3;
inline constexpr exif_codepage EXIF_CP_UTF7 = 65000;
inline constexpr exif_codepage EXIF_CP_UTF8 = 65001;
inline constexpr exif_codepage EXIF_CP_LATIN1 = 28591;
inline constexpr exif_codepage EXIF_CP_UNKNOWN = -1; // bytes copied unchanged

struct exif_settings {
    std::uint8_t debug_mode;
    std::uint8_t trace;
    std::uint8_t no_warnings;
    std::uint8_t quiet;
    std::uint8_t raw_values;
    std::uint8_t excel_mode;
    char quote_char;
    char repeat_separator;
    const char* thumb_template;
    std::int32_t thumb_template_len;
    const char* audio_template;
    std::int32_t audio_template_len;
    const char* exi_template;
    std::int32_t exi_template_len;
    std::uint8_t unicode_comment;
    exif_codepage cs_input;
    exif_codepage cs_command;
    exif_codepage cs_iptc;
    exif_codepage cs_exif;
    // cs_iptc was chosen by the user (/p IPTC= or QUINDLE_CS_IPTC): it then wins over the
    // character set an IPTC record names for itself.
    std::uint8_t cs_iptc_given;
    // cs_exif was chosen by the user (/p EXIF= or QUINDLE_CS_EXIF): it then decodes every EXIF
    // text, even one that reads as UTF-8.
    std::uint8_t cs_exif_given;
};

// Fixed before main runs and never changed.
extern exif_settings* const exif_settings_ptr;

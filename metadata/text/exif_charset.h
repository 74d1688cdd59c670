// Code-page names and the conversions between the code pages of the settings record,
// all through UTF-16; plus the two case-insensitive compares used for names.
#pragma once

#include "exif_settings.h"

#include <cstdint>
#include <string>

// Longest name looked at by charset_parse.
inline constexpr std::int32_t CHARSET_NAME_MAX = 100;

// Name or number to code page; 1 on success, and only then is *out written. A number prints
// the recognition notice on standard output.
std::uint8_t charset_parse(const char* name, exif_codepage* out);
// 1 for ACP and OEM, the only values the command code page may take.
std::uint8_t charset_is_acp_or_oem(exif_codepage cp);
// 1 when the command code page is ACP.
std::uint8_t charset_cmd_is_acp();
// Shown name; other numbers are formatted into one static area that the next such call reuses.
const char* charset_name(exif_codepage cp);
// 1 when text in code page `a` must be converted to be read in code page `b`.
std::uint8_t charset_differ(exif_codepage a, exif_codepage b);

// Text converters. `room` is the destination size in bytes, terminator included; nothing is
// ever written beyond it, and room <= 0 writes nothing and returns 0. A text too long for the
// room is cut after its last whole character that fits. A code page that cannot be used gives
// the empty text. Unless noted, the result is the text length plus one.

// cs_iptc -> cs_command. With cs_iptc UNKNOWN the bytes are copied and terminated (count + 1).
// A failed decode writes a trace line naming the platform's error.
std::int32_t charset_iptc_to_cmd(const char* src, std::int32_t length, char* dst, std::int32_t room);
// cs_exif -> cs_command. With cs_exif UNKNOWN the bytes are copied and terminated; the result
// is then the count copied, without the terminator. Unless the user chose cs_exif, a text whose
// bytes up to the first zero byte are valid UTF-8 with at least one multi-byte character is
// read as UTF-8 instead (the result is then that text's length plus one).
std::int32_t charset_exif_to_cmd(const char* src, std::int32_t length, char* dst, std::int32_t room);
// cs_command -> cs_exif; UNKNOWN as charset_exif_to_cmd.
std::int32_t charset_cmd_to_exif(const char* src, std::int32_t length, char* dst, std::int32_t room);
// cs_input -> cs_command; UNKNOWN as charset_exif_to_cmd.
std::int32_t charset_filein_to_cmd(const char* src, std::int32_t length, char* dst, std::int32_t room);
// cs_command -> cs_iptc; UNKNOWN as charset_exif_to_cmd.
std::int32_t charset_cmd_to_iptc(const char* src, std::int32_t length, char* dst, std::int32_t room);
// ANSI (ACP) -> cs_command; trace line on a failed decode as charset_iptc_to_cmd.
std::int32_t charset_ansi_to_cmd(const char* src, std::int32_t length, char* dst, std::int32_t room);

// cs_command -> UTF-16LE bytes, no terminator. Returns the bytes written (units x 2); the text
// is cut after the last whole character that fits in `room` bytes.
std::int32_t charset_cmd_to_wide(const char* src, std::int32_t length, void* dst, std::int32_t room);
// ANSI (ACP) -> UTF-16LE bytes, as charset_cmd_to_wide.
std::int32_t charset_ansi_to_wide(const char* src, std::int32_t length, void* dst, std::int32_t room);
// UTF-16LE bytes (length in bytes; an odd last byte is ignored) -> cs_command, terminated.
// Returns length + 1. A failure gives the empty text (1), which for a non-empty source can
// only mean that the command code page cannot be used.
std::int32_t charset_wide_to_cmd(const void* src, std::int32_t length, char* dst, std::int32_t room);
// Bytes that UTF-16LE text (length in bytes, or -1 for a text ended by a zero unit, which is
// then counted too) needs in code page `cp`; 0 for an empty text or a failure.
std::int32_t charset_wide_to_cmd_length(const void* src, std::int32_t length, exif_codepage cp);

// UTF-16LE text read from a file -> cs_command, as charset_wide_to_cmd, with each control
// character written as '?' (below).
std::int32_t charset_wide_text_to_cmd(const void* src, std::int32_t length, char* dst, std::int32_t room);

// Text read from a file never reaches the output with what a terminal would act on: each C0
// control but tab, LF and CR, each DEL and each C1 control (U+0080-U+009F) becomes '?', the
// mark a failed conversion writes. charset_exif_to_cmd, charset_iptc_to_cmd and
// charset_wide_text_to_cmd do it as they convert; text they copy unchanged (UNKNOWN) is masked
// as text of the command code page, character by character.

// Masks, in place, the terminated `text` as text of code page `cp`: the byte or bytes of each
// control character become one '?'; outside UTF-8, so does a byte the page cannot read. An end
// that what is written next could complete into a control (a final C2 in UTF-8, a lead byte in
// a multi-byte page) is masked too. Returns the new length.
std::int32_t charset_mask_controls(char* text, exif_codepage cp);
// Masks the end of `text` (`length` bytes, code page `cp`) where a text joined after it could
// complete a control character, as charset_mask_controls does; other texts stay as they are.
// Returns the new length.
std::int32_t charset_close_open_end(char* text, std::int32_t length, exif_codepage cp);
// Text about to be written, whatever its source (file names, arguments, environment): masked in
// place as text of the command code page, as charset_mask_controls does.
void charset_mask_output(std::string& text);
// The terminated `text` as it may be shown: itself when nothing in it needs masking, else a
// masked copy in `scratch`.
const char* charset_shown(const char* text, std::string& scratch);
// File text quoted in a trace line: up to `length` bytes or the first zero byte, converted from
// code page `from` to the command code page and masked (UNKNOWN: copied, then masked).
std::string charset_quoted(const char* bytes, std::int64_t length, exif_codepage from);
// The same for EXIF text, converted as charset_exif_to_cmd converts its values.
std::string charset_quoted_exif(const char* bytes, std::int64_t length);

// Case-insensitive compares (A-Z only, bytes as signed 8-bit values): -1, 0 or 1.
int exif_stricmp(const char* a, const char* b);
int exif_strnicmp(const char* a, const char* b, std::int32_t n);

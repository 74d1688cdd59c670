// The library's platform layer: the few system services it needs, behind one small header.
// exif_win_posix.cpp holds the Linux side, exif_win_win32.cpp the Windows side; no other
// library file includes a platform header (POSIX, ICU or Windows). Keep it in sections, one per
// service.
#pragma once

#include "exif_settings.h"

#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Code pages
//
// Both directions behave like MultiByteToWideChar / WideCharToMultiByte with flags 0 and no
// default character: unmappable input becomes U+FFFD (to UTF-16) or '?' (from UTF-16).
// On Linux ICU does the work; ACP, OEM and THREAD_ACP stand for the locale's code set.
// ---------------------------------------------------------------------------------------------

// Error numbers of a failed conversion, with the values Windows gives them.
inline constexpr std::uint32_t EXIF_WIN_ERROR_INVALID_PARAMETER = 87;
inline constexpr std::uint32_t EXIF_WIN_ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr std::uint32_t EXIF_WIN_ERROR_INVALID_FLAGS = 1004;
inline constexpr std::uint32_t EXIF_WIN_ERROR_NO_UNICODE_TRANSLATION = 1113;

// `src_len` bytes in code page `cp` to UTF-16. Returns the units written, or with dst_units 0
// the units needed; 0 on failure, with the error number in *error. src_len must be > 0.
std::int32_t exif_win_to_wide(exif_codepage cp, const char* src, std::int32_t src_len, char16_t* dst,
                              std::int32_t dst_units, std::uint32_t* error);

// `src_units` UTF-16 units to code page `cp`. Returns the bytes written, or with dst_bytes 0 the
// bytes needed; 0 on failure, with the error number in *error. src_units must be > 0.
std::int32_t exif_win_from_wide(exif_codepage cp, const char16_t* src, std::int32_t src_units, char* dst,
                                std::int32_t dst_bytes, std::uint32_t* error);

// 1 when the bytes 0x00-0x7F and the units U+0000-U+007F convert one to one in code page `cp`
// in both directions, so that ASCII text needs no conversion; 0 otherwise or when `cp` cannot
// be opened.
std::uint8_t exif_win_ascii_straight(exif_codepage cp);

// Most bytes one character takes in code page `cp`: 1 for a single-byte page; 0 when `cp`
// cannot be opened.
std::int32_t exif_win_max_char_size(exif_codepage cp);

// 1 when code page `cp` is UTF-8.
std::uint8_t exif_win_is_utf8(exif_codepage cp);

// Works out again which character sets ACP, OEM and THREAD_ACP stand for (Linux: the locale's
// code set, read from the environment now). Called by exif_settings_init.
void exif_win_codepages_init();

// 1 when text in code page `a` must be converted to be read in code page `b`. UNKNOWN (-1)
// equals only itself.
std::uint8_t exif_win_codepages_differ(exif_codepage a, exif_codepage b);

// ---------------------------------------------------------------------------------------------
// Console
// ---------------------------------------------------------------------------------------------

// 1 when standard output is a console (a character device), else 0.
std::uint8_t exif_win_stdout_is_console();

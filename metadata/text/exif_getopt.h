// One-letter options led by '/' or '-', and the argument vector in the command code page.
#pragma once

#include <cstdint>

// These mirror the runtime's own getopt, optind and optarg, which the program never uses:
// declared exactly as the platform headers declare them, so both may be seen in one file,
// and the program's calls always reach this scanner.
#if defined(__GLIBC__)
#define EXIF_GETOPT_NOEXCEPT noexcept
#else
#define EXIF_GETOPT_NOEXCEPT
#endif
extern "C" {
// Index of the next argument to scan; starts at 1.
extern int optind;
// The value of the last option that takes one.
extern char* optarg;
// The option letter; '?' for an error, '/' for the option '?', -1 when the options end.
int getopt(int argc, char* const* argv, const char* optstring) EXIF_GETOPT_NOEXCEPT;
}

// Starts scanning from the first argument again (for tests; the program scans once).
void exif_getopt_reset();

// The character type of the vector the program's entry receives: UTF-16 on Windows; on Linux
// the argument bytes themselves, which are never decoded (a file name is bytes).
#ifdef _WIN32
using exif_main_char = wchar_t;
#else
using exif_main_char = char;
#endif

// The arguments in the command code page: allocated (tags "AA" and "AV") when *narrow is null,
// else converted again into the same vector. Linux copies the bytes once and never re-converts.
void exif_argv_from_wide(std::int32_t argc, exif_main_char* const* wide, char*** narrow);
// The arguments read as ANSI text into a new vector of the entry's type.
void exif_argv_to_wide(std::int32_t argc, char* const* narrow, exif_main_char*** wide);
// The OEM round trip of /y into a new vector (a copy on Linux).
void exif_normalise_wide_argv(std::int32_t argc, exif_main_char* const* wide, exif_main_char*** out);
// Re-encodes an ANSI vector into the command code page; the ANSI vector itself when that is ACP.
void exif_convert_argv(std::int32_t argc, char** ansi, char*** converted);
// Frees a vector made here: the texts ("AV"), then the array ("AA").
void exif_free_argv(char** vector);
#ifdef _WIN32
void exif_free_argv(wchar_t** vector);
#endif

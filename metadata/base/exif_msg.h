// Where the library's texts go: errors and warnings to standard error, results and
// trace lines to standard output. One sink, so tests can capture what a call printed.
#pragma once

#include <cstddef>
#include <string>

enum class exif_stream { out, err };

// printf-style checking; mingw's own stdio (C99 formats such as %zu, %lld) is selected in CMake.
#ifdef _WIN32
#define EXIF_PRINTF(f, a) __attribute__((format(gnu_printf, f, a)))
#else
#define EXIF_PRINTF(f, a) __attribute__((format(printf, f, a)))
#endif

// A sink receives finished texts; ctx is the caller's.
using exif_sink_fn = void (*)(exif_stream stream, const char* text, std::size_t length, void* ctx);

// Replaces the sink; nullptr restores standard output and standard error.
void exif_set_sink(exif_sink_fn sink, void* ctx);

// Applied to every formatted text (messages, trace lines, notices) before it goes out, so that
// what they quote from outside is written safely; nullptr: none. Texts of exif_write_out pass
// as they are: their callers build them from parts already safe.
using exif_text_filter_fn = void (*)(std::string& text);
void exif_set_text_filter(exif_text_filter_fn filter);

// Error text (most begin "Error: " or "Internal Error: "): standard error unless `quiet`.
void exif_print_error(const char* format, ...) EXIF_PRINTF(1, 2);
// A text that begins "Warning: ": standard error unless `no_warnings`.
void exif_print_warning(const char* format, ...) EXIF_PRINTF(1, 2);
// Standard output, always (results, getopt's texts, notices, the assertion text).
void exif_print_out(const char* format, ...) EXIF_PRINTF(1, 2);
// The n bytes of `text` to standard output as they are: for results built whole by the caller.
void exif_write_out(const char* text, std::size_t n);
// Standard error, always (the few texts no flag silences).
void exif_print_err(const char* format, ...) EXIF_PRINTF(1, 2);
// Trace line on standard output when `trace` is on, indented three blanks a level (0..7).
void exif_trace(int level, const char* format, ...) EXIF_PRINTF(2, 3);
// Whether trace lines are written: a line that quotes file text is built only then.
bool exif_trace_on();
// The indentation alone, for trace lines written in pieces.
void exif_trace_indent(int level);

// Flushes both streams; called before the process ends on a fatal fault.
void exif_flush_messages();

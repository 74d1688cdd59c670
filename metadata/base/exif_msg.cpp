/*
 * Routes every library text to standard output or standard error, or to a sink set with
 * exif_set_sink, after an optional text filter. The print functions check their settings flag and
 * pass the format and arguments to emit, which writes straight through stdio when neither sink nor
 * filter is set and otherwise formats into a std::string first. Sink, context and filter are
 * file-wide state read on each call.
 */
#include "exif_msg.h"

#include "exif_settings.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

exif_sink_fn current_sink = nullptr;
void* current_ctx = nullptr;
exif_text_filter_fn current_filter = nullptr;

void emit(exif_stream stream, const char* format, va_list args)
{
    // Only this path writes without building a string, since nothing needs the finished text.
    if (current_sink == nullptr && current_filter == nullptr) {
        std::vfprintf(stream == exif_stream::out ? stdout : stderr, format, args);
        return;
    }
    // Most texts fit the first try; only a longer one is formatted twice.
    char first[1024];
    va_list again;
    // vsnprintf consumes the va_list it is given, so the first pass uses a copy and args stays
    // usable for a second pass.
    va_copy(again, args);
    const int n = std::vsnprintf(first, sizeof first, format, again);
    va_end(again);
    // An empty text or a formatting error writes nothing, to a sink or to a stream.
    if (n <= 0)
        return;
    std::string text;
    if (static_cast<std::size_t>(n) < sizeof first) {
        text.assign(first, static_cast<std::size_t>(n));
    } else {
        // Example: a 1500-character text gets a 1501-byte string for the terminator vsnprintf
        // writes, then is cut back to 1500.
        text.assign(static_cast<std::size_t>(n) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(n));
    }
    if (current_filter != nullptr)
        current_filter(text);
    if (current_sink == nullptr)
        std::fwrite(text.data(), 1, text.size(), stream == exif_stream::out ? stdout : stderr);
    else
        current_sink(stream, text.data(), text.size(), current_ctx);
}

// Writes a fixed text without formatting or the filter; only the trace indentation goes this way.
void emit_text(exif_stream stream, const char* text)
{
    if (current_sink == nullptr)
        std::fputs(text, stream == exif_stream::out ? stdout : stderr);
    else
        current_sink(stream, text, std::char_traits<char>::length(text), current_ctx);
}

} // namespace

void exif_set_sink(exif_sink_fn sink, void* ctx)
{
    current_sink = sink;
    current_ctx = ctx;
}

void exif_set_text_filter(exif_text_filter_fn filter) { current_filter = filter; }

void exif_print_error(const char* format, ...)
{
    if (exif_settings_ptr->quiet)
        return;
    va_list args;
    va_start(args, format);
    emit(exif_stream::err, format, args);
    va_end(args);
}

void exif_print_warning(const char* format, ...)
{
    if (exif_settings_ptr->no_warnings)
        return;
    va_list args;
    va_start(args, format);
    emit(exif_stream::err, format, args);
    va_end(args);
}

void exif_print_out(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(exif_stream::out, format, args);
    va_end(args);
}

void exif_write_out(const char* text, std::size_t n)
{
    if (n == 0)
        return;
    if (current_sink == nullptr)
        std::fwrite(text, 1, n, stdout);
    else
        current_sink(exif_stream::out, text, n, current_ctx);
}

void exif_print_err(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(exif_stream::err, format, args);
    va_end(args);
}

bool exif_trace_on() { return exif_settings_ptr->trace != 0; }

void exif_trace_indent(int level)
{
    if (!exif_settings_ptr->trace)
        return;
    static const char blanks[] = "                     "; // 7 levels of three
    if (level < 0)
        level = 0;
    if (level > 7)
        level = 7;
    // Starts inside the 21 blanks so that exactly three per level remain: level 2 starts at offset
    // 15 and writes 6.
    emit_text(exif_stream::out, blanks + (21 - 3 * level));
}

void exif_trace(int level, const char* format, ...)
{
    if (!exif_settings_ptr->trace)
        return;
    exif_trace_indent(level);
    va_list args;
    va_start(args, format);
    emit(exif_stream::out, format, args);
    va_end(args);
}

void exif_flush_messages()
{
    std::fflush(stdout);
    std::fflush(stderr);
}

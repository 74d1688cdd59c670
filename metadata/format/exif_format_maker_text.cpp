/*
 * Implements the bounded text builder and byte readers that the value formatters share. text_out
 * appends into the caller's buffer, clips every piece to the room left below kTextMax, and
 * rewrites the terminator after each append. format, number and fixed each render into a local
 * piece first and then pass it through put. put_string_bytes reads a string without moving the
 * cursor, and get_byte moves one byte and counts an error when the window is empty.
 */
#include "exif_format_maker_text.h"

#include "exif_buf.h"
#include "exif_charset.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace maker_fmt {

void text_out::put(std::string_view s)
{
    // When the text is full, room is 0, so nothing is copied but the terminator is still written;
    // p_ must hold kTextMax + 1 bytes.
    const auto room = static_cast<std::size_t>(kTextMax - len_);
    const auto n = std::min(s.size(), room);
    std::memcpy(p_ + len_, s.data(), n);
    len_ += static_cast<std::int32_t>(n);
    p_[len_] = '\0';
}

void text_out::format(const char* fmt, ...)
{
    char piece[96];
    va_list args;
    va_start(args, fmt);
    // vsnprintf returns the length it wanted, so a longer result is cut to the 95 characters that
    // fit in the piece.
    const int n = std::vsnprintf(piece, sizeof piece, fmt, args);
    va_end(args);
    if (n > 0)
        put(std::string_view(piece, std::min(static_cast<std::size_t>(n), sizeof piece - 1)));
}

void text_out::number(std::int64_t value)
{
    char piece[24];
    // 24 bytes hold any int64 in decimal, which is at most 20 characters with the sign, so the
    // error code is not checked.
    const auto result = std::to_chars(piece, piece + sizeof piece, value);
    put(std::string_view(piece, static_cast<std::size_t>(result.ptr - piece)));
}

void text_out::fixed(double value, int precision, int width)
{
    // Room for the widest double in fixed notation (about 310 digits) and the decimals.
    char piece[400];
    const auto result = std::to_chars(piece, piece + sizeof piece, value, std::chars_format::fixed, precision);
    // If the conversion fails, n is 0 and only the width padding is written.
    int n = result.ec == std::errc{} ? static_cast<int>(result.ptr - piece) : 0;
    // "-0.00": a small negative value is no value below zero.
    const char* start = piece;
    // -0.004 at precision 2 renders as "-0.00"; every character after the sign is '0' or '.', so
    // the sign is skipped and "0.00" remains.
    if (n > 1 && piece[0] == '-' &&
        std::string_view(piece + 1, static_cast<std::size_t>(n - 1)).find_first_not_of("0.") == std::string_view::npos) {
        ++start;
        --n;
    }
    // Pads on the left with blanks to the width, as "%*f" would.
    for (int pad = width - n; pad > 0; --pad)
        put(" ");
    put(std::string_view(start, static_cast<std::size_t>(n)));
}

bool text_out::worked_out(double value, int precision, int width)
{
    // NaN fails isfinite, and exactly 1e9 is already refused.
    if (!std::isfinite(value) || std::fabs(value) >= kWorkedOutLimit)
        return false;
    fixed(value, precision, width);
    return true;
}

void zero_fill_from(char* text, std::int32_t from)
{
    // A start past the end changes nothing.
    if (static_cast<std::size_t>(from) > std::strlen(text))
        return;
    for (char* p = text + from; *p == ' '; ++p)
        *p = '0';
}

void put_string_bytes(const exif_buf* ctx, std::uint32_t count, char* out)
{
    out[0] = '\0';
    // The count is clamped to what the window holds, so a huge count reads only the bytes that are
    // there.
    const std::int64_t held = std::clamp<std::int64_t>(count, 0, exif_buf_remaining(ctx));
    const std::uint8_t* bytes = held > 0 ? exif_buf_peek(ctx, held) : nullptr;
    if (bytes == nullptr)
        return;
    const void* nul = std::memchr(bytes, 0, static_cast<std::size_t>(held));
    const std::int64_t n = nul != nullptr ? static_cast<const std::uint8_t*>(nul) - bytes : held;
    if (n == 0)
        return;
    // Output room is kTextMax + 1, which caps the text at kTextMax characters.
    charset_exif_to_cmd(reinterpret_cast<const char*>(bytes), static_cast<std::int32_t>(std::min<std::int64_t>(n, INT32_MAX)),
                        out, kTextMax + 1);
}

std::uint8_t get_byte(exif_buf* ctx)
{
    std::uint8_t byte = 0;
    // On failure the byte stays 0 and the error is counted, which lets callers stop through
    // too_many_errors.
    if (exif_buf_get_bytes(ctx, &byte, 1) != EXIF_OK)
        ++ctx->error_count;
    return byte;
}

} // namespace maker_fmt

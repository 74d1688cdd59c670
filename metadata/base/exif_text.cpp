/*
 * ASCII-only helpers for case, searching, character tests, hexadecimal digits, byte numbers and
 * rounding. exif_parse_byte_number picks a base from the prefix and hands the digits to
 * scan_number, which reads every base through exif_hex_digit.
 */
#include "exif_text.h"

#include <cmath>
#include <cstdint>
#include <cstring>

std::int32_t exif_str_upper(char* text)
{
    // The count walked doubles as the string's length, which is returned.
    std::int32_t n = 0;
    for (; text[n] != '\0'; ++n)
        text[n] = exif_to_upper(text[n]);
    return n;
}

std::int32_t exif_str_lower(char* text)
{
    std::int32_t n = 0;
    for (; text[n] != '\0'; ++n)
        text[n] = exif_to_lower(text[n]);
    return n;
}

std::int32_t exif_str_find_nocase(const char* text, const char* pattern)
{
    const std::size_t text_len = std::strlen(text);
    const std::size_t pat_len = std::strlen(pattern);
    if (pat_len > text_len)
        return -1;
    // An empty pattern matches at 0, even in an empty text. Example: "aXbxc" with "XC" first
    // matches at position 3.
    for (std::size_t pos = 0; pos + pat_len <= text_len; ++pos) {
        std::size_t i = 0;
        while (i < pat_len && exif_to_lower(text[pos + i]) == exif_to_lower(pattern[i]))
            ++i;
        if (i == pat_len)
            return static_cast<std::int32_t>(pos);
    }
    return -1;
}

std::uint8_t exif_is_text(const void* data, std::int32_t n)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Tab, bytes from 0x7F up and every control byte fail; an n of zero or less returns 1.
    for (std::int32_t i = 0; i < n; ++i)
        if (bytes[i] < 0x20 || bytes[i] > 0x7E)
            return 0;
    return 1;
}

std::uint8_t exif_is_all_digits(const char* text)
{
    // An empty string counts as all digits.
    for (; *text != '\0'; ++text)
        if (!exif_is_digit(*text))
            return 0;
    return 1;
}

std::uint8_t exif_hex_digit(char c)
{
    if (exif_is_digit(c))
        return static_cast<std::uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint8_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint8_t>(c - 'a' + 10);
    // 255 marks a non-digit and is at least as large as any base, so scan_number stops there.
    return 255;
}

namespace {

constexpr bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads a number the way the formatted-input conversions do (blanks, sign, digits, rest
// ignored), keeping it modulo 2^64 so that the low byte is right however long it is.
bool scan_number(const char* text, unsigned base, std::uint64_t& out)
{
    while (is_space(*text))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') {
        negative = *text == '-';
        ++text;
    }
    std::uint64_t value = 0;
    bool any = false;
    for (;; ++text) {
        const std::uint8_t d = exif_hex_digit(*text);
        if (d >= base)
            break;
        // Unsigned arithmetic wraps modulo 2^64 instead of overflowing, so only the low bits of a
        // long number survive.
        value = value * base + d;
        any = true;
    }
    if (!any)
        return false;
    // Negation by two's complement: "-1" becomes 2^64 - 1, whose low byte is 255.
    out = negative ? (~value + 1) : value;
    return true;
}

} // namespace

std::uint8_t exif_parse_byte_number(const char* text, std::uint8_t* value)
{
    std::uint64_t number = 0;
    bool ok;
    // "0X" counts as well: otherwise it would read as octal 0 and quietly give NUL.
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        ok = scan_number(text + 2, 16, number);
    else if (text[0] == '0')
        ok = scan_number(text, 8, number);
    else
        ok = scan_number(text, 10, number);
    // Failure returns 1 and leaves *value untouched; "0x" with no digits after it fails here as
    // well. On success "300" yields 44.
    if (!ok)
        return 1;
    *value = static_cast<std::uint8_t>(number & 0xFF);
    return 0;
}

void exif_spaces_to_zeros(char* text)
{
    // Only leading blanks change; the first other character ends the walk.
    for (; *text == ' '; ++text)
        *text = '0';
}

float exif_round(double x)
{
    if (std::isnan(x))
        return 0.0f;
    // Clamping first keeps the int32 cast in range for huge or infinite values.
    if (x < static_cast<double>(INT32_MIN))
        x = static_cast<double>(INT32_MIN);
    if (x > static_cast<double>(INT32_MAX))
        x = static_cast<double>(INT32_MAX);
    const float t = static_cast<float>(static_cast<std::int32_t>(x));
    // The cast truncates toward zero and 1 is added only above one half, so 2.5 gives 2 and -3.9
    // gives -3.
    return x - static_cast<double>(t) > 0.5 ? t + 1.0f : t;
}

void exif_trace_dump(const char* /*text*/, std::int32_t /*count*/) {}

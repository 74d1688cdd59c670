/*
 * Turns one tag value at an exif_buf cursor into text in a caller's buffer, which the code-page
 * converters take to be EXIF_VALUE_TEXT_SIZE bytes. exif_format_raw_value renders by data type
 * alone: hex for byte types, code-page text, space-separated integers and stored n/d rationals.
 * exif_format_typed_value adds signed single bytes as numbers, byte data that tests as text, and
 * rationals as decimals, falling back to the raw form. exif_format_std_tag gives known tag numbers
 * their own forms and passes the rest to the typed form. exif_format_enum_value maps a value to a
 * list name, and exif_formatter_for_group picks a formatter kind per group.
 */
#include "exif_format.h"

#include "exif_buf.h"
#include "exif_charset.h"
#include "exif_format_maker_text.h"
#include "exif_msg.h"
#include "exif_settings.h"
#include "exif_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

using maker_fmt::text_out;
using maker_fmt::too_many_errors;

// The value's bytes at the cursor that the window holds: at most `count`.
std::int64_t bytes_held(const exif_buf* ctx, std::int64_t count)
{
    // Clamps the wanted count to what the window still holds: 10 wanted with 6 remaining gives 6,
    // so the later peek asks only for bytes that are there.
    return std::clamp<std::int64_t>(count, 0, exif_buf_remaining(ctx));
}

// A zero or negative length gives null without any peek, and the callers treat that like
// unreadable data: empty text or nothing written.
const std::uint8_t* bytes_at(const exif_buf* ctx, std::int64_t n) { return n > 0 ? exif_buf_peek(ctx, n) : nullptr; }

// Quotients are computed from single-precision halves; a zero denominator gives 0.
float quotient(float numerator, float denominator) { return denominator == 0.0f ? 0.0f : numerator / denominator; }

float unsigned_rational(exif_buf* ctx) { return exif_buf_get_rational_float(ctx, nullptr); }

// Reads the numerator word, then the denominator word, and reinterprets both as signed:
// 0xFFFFFFFF/3 is -1/3, about -0.333, while a zero denominator gives 0.
float signed_rational(exif_buf* ctx)
{
    const auto numerator = static_cast<std::int32_t>(exif_buf_get32(ctx));
    const auto denominator = static_cast<std::int32_t>(exif_buf_get32(ctx));
    return quotient(static_cast<float>(numerator), static_cast<float>(denominator));
}

// An int from a float, held at the int32 limits.
std::int32_t clamp_to_int(double value)
{
    // NaN has no int value, so it becomes 0; in-range values then truncate toward zero (2.9 gives
    // 2), and the callers pass already rounded values.
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(INT32_MIN))
        return INT32_MIN;
    if (value >= static_cast<double>(INT32_MAX))
        return INT32_MAX;
    return static_cast<std::int32_t>(value);
}

void put_hex_bytes(text_out& out, const std::uint8_t* bytes, std::int64_t n)
{
    static constexpr char digits[] = "0123456789abcdef";
    // Pairs are added while the text is at most 1996 characters long.
    constexpr std::int32_t kLastStart = 1996;
    // Once the text is longer than 1996 characters, no pair is added.
    if (out.length() > kLastStart)
        return;
    // From empty text this allows 999 pairs, 1998 characters; at length 1995 it allows 0/2+1...
    // precisely (1996-1995)/2+1 = 1 pair, ending at 1997, so one call never takes the text past
    // 1998 characters.
    const std::int64_t pairs = std::min<std::int64_t>(n, (kLastStart - out.length()) / 2 + 1);
    // Sized for the largest pair count, 999, the one reached from empty text.
    char hex[2 * (kLastStart / 2 + 1)];
    for (std::int64_t i = 0; i < pairs; ++i) {
        // Lowercase digits, high nibble first, no separator: bytes 0x0A 0xFF give "0aff".
        hex[2 * i] = digits[bytes[i] >> 4];
        hex[2 * i + 1] = digits[bytes[i] & 0x0F];
    }
    out.put(std::string_view(hex, static_cast<std::size_t>(2 * pairs)));
}

// The first `count` bytes as text, through the EXIF code page whatever the data type: bytes
// written as UNDEFINED are still text, and the output takes no byte it cannot hold.
void put_text_bytes(exif_buf* ctx, std::uint32_t count, char* out)
{
    // Cleared first, so an unreadable or zero-length value leaves an empty string.
    out[0] = '\0';
    const std::int64_t n = bytes_held(ctx, count);
    const std::uint8_t* bytes = bytes_at(ctx, n);
    if (bytes == nullptr)
        return;
    // The converter takes an int32 length, so a longer run is cut at INT32_MAX.
    const auto length = static_cast<std::int32_t>(std::min<std::int64_t>(n, INT32_MAX));
    // The converter is told the output holds EXIF_VALUE_TEXT_SIZE bytes, so `out` must be at least
    // that large.
    charset_exif_to_cmd(reinterpret_cast<const char*>(bytes), length, out, EXIF_VALUE_TEXT_SIZE);
}

// UTF-16LE text of `n` bytes, whatever the file's byte order.
void put_wide_text(const std::uint8_t* bytes, std::int64_t n, char* out)
{
    out[0] = '\0';
    // Fewer than two bytes hold no whole UTF-16 unit, so the text stays empty.
    if (bytes == nullptr || n < 2)
        return;
    // Masking the low bit drops an odd last byte: 7 bytes pass on as 6, three units.
    charset_wide_text_to_cmd(bytes, static_cast<std::int32_t>(n & ~std::int64_t{1}), out, EXIF_VALUE_TEXT_SIZE);
}

// The 5th and 8th characters become '/'. Counted in characters of the command code page, so a
// value that is no date never has a character split.
void slash_date(char* text)
{
    const auto length = static_cast<std::int32_t>(std::strlen(text));
    // When the first eight bytes are ASCII, bytes 4 and 7 are the 5th and 8th characters, so they
    // are replaced in place: "YYYY:MM:DD" becomes "YYYY/MM/DD"; an ASCII value shorter than eight
    // stays as it was.
    if (std::all_of(text, text + std::min(length, 8), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        if (length >= 8) {
            text[4] = '/';
            text[7] = '/';
        }
        return;
    }
    // Room for one UTF-16 unit per input byte.
    std::vector<std::uint8_t> wide(2 * static_cast<std::size_t>(length));
    // A negative result is clamped to 0: the loop then sees no units, counts fewer than eight
    // characters, and the text is left as it was.
    wide.resize(static_cast<std::size_t>(
        std::max(0, charset_cmd_to_wide(text, length, wide.data(), static_cast<std::int32_t>(wide.size())))));
    // Units are read little-endian, low byte first.
    const auto unit = [&](std::size_t u) { return static_cast<char16_t>(wide[2 * u] | wide[2 * u + 1] << 8); };
    std::vector<std::uint8_t> slashed;
    std::int32_t character = 0;
    for (std::size_t u = 0; u < wide.size() / 2; ++u, ++character) {
        // A high surrogate followed by a low one counts as one character and is copied as four
        // bytes.
        const bool pair = unit(u) >= 0xD800 && unit(u) <= 0xDBFF && u + 1 < wide.size() / 2 &&
                          unit(u + 1) >= 0xDC00 && unit(u + 1) <= 0xDFFF;
        // Characters 4 and 7, counted from zero, become '/'; when that character is a pair, its
        // second unit is skipped so the pair becomes one slash.
        if (character == 4 || character == 7)
            slashed.insert(slashed.end(), {'/', 0});
        else
            slashed.insert(slashed.end(), wide.begin() + static_cast<std::ptrdiff_t>(2 * u),
                           wide.begin() + static_cast<std::ptrdiff_t>(2 * u + (pair ? 4 : 2)));
        if (pair)
            ++u;
    }
    // Written back only when at least eight characters were seen, so a short value stays
    // unchanged, as on the ASCII path.
    if (character >= 8)
        charset_wide_to_cmd(slashed.data(), static_cast<std::int32_t>(slashed.size()), text, EXIF_VALUE_TEXT_SIZE);
}

void exposure_time(exif_buf* ctx, char* text)
{
    text_out out(text);
    const std::uint32_t n = exif_buf_get32(ctx);
    const std::uint32_t d = exif_buf_get32(ctx);
    // Either half being zero shows "0.0" instead of a quotient.
    if (n == 0 || d == 0) {
        out.put("0.0");
    } else {
        const float q = static_cast<float>(n) / static_cast<float>(d);
        // Above a half the quotient shows with one decimal: 5/2 gives "2.5". Exactly 1/2 is not
        // above, so it takes the reciprocal form, where r is 2 and 10r is 20, giving "1/2".
        if (q > 0.5f) {
            out.fixed(q, 1);
        } else {
            const float r = static_cast<float>(d) / static_cast<float>(n);
            const float tenfold = 10.0f * static_cast<float>(d) / static_cast<float>(n);
            out.put("1/");
            // A whole reciprocal loses its decimals: 1/250 gives r 250 and 10r 2500, which agree
            // after rounding, so "1/250"; 3/1000 compares 3330 with 3333, so it shows "1/333.33".
            out.fixed(r, exif_round(r) * 10.0f == exif_round(tenfold) ? 0 : 2);
        }
    }
    // The " sec" suffix follows every form, "0.0" included.
    if (exif_settings_ptr->excel_mode)
        out.put(" sec");
}

// An APEX value (0x9201, 0x9202, 0x9205) read as the formatter reads it, with what the plain
// rendering needs should it give no camera value: a copy of the context at the value, and its type.
struct apex_value {
    // Copied before the two words are read, so it still stands at the value's start.
    exif_buf stored;
    exif_data_type type;
    // Widened to 64 bits so it holds either the signed or the unsigned reading of the stored word.
    std::int64_t numerator;
    std::int64_t denominator;
};

apex_value read_apex(exif_buf* ctx, exif_data_type type, bool is_signed)
{
    // Copying the cursor first lets the stored rational be rendered again later, while `ctx`
    // itself moves on past both words.
    apex_value a{*ctx, type, 0, 0};
    const std::uint32_t n = exif_buf_get32(ctx);
    const std::uint32_t d = exif_buf_get32(ctx);
    // 0xFFFFFFFF reads as -1 when signed and as 4294967295 when not.
    a.numerator = is_signed ? std::int64_t{static_cast<std::int32_t>(n)} : std::int64_t{n};
    a.denominator = is_signed ? std::int64_t{static_cast<std::int32_t>(d)} : std::int64_t{d};
    return a;
}

// The quotient as the formatters compute it, from single-precision halves.
float apex_quotient(const apex_value& a)
{
    return quotient(static_cast<float>(a.numerator), static_cast<float>(a.denominator));
}

// A value with no camera value behind it (no quotient, or one worked out to infinity or past
// a billion) shows as the stored rational, as the plain rendering shows it.
void show_stored(apex_value& a, char* text) { exif_format_raw_value(&a.stored, a.type, 1, text); }

void shutter_speed(exif_buf* ctx, exif_data_type type, char* text)
{
    apex_value a = read_apex(ctx, type, true);
    text_out out(text);
    bool shown = false;
    // A zero denominator skips both branches and shows the stored rational, such as "5/0".
    if (a.denominator != 0) {
        const float v = apex_quotient(a);
        // Negative values are times of a second or more: v = -2 gives 2^2, shown as "4".
        if (v < 0.0f) {
            // whole seconds
            shown = out.worked_out(clamp_to_int(exif_round(std::pow(2.0, -static_cast<double>(v)))), 0);
        } else {
            // Positive values become 1/2^power with power = round(v - 1) + 1, so v = 8 gives
            // "1/256"; the +1 is taken in 64 bits, so a value held at INT32_MAX does not overflow.
            const std::int64_t power = std::int64_t{clamp_to_int(exif_round(static_cast<double>(v) - 1.0))} + 1;
            out.put("1/");
            // The exponent is held at 1100, past the double range, so a huge v gives infinity
            // there; a result that is not shown falls back to the stored rational.
            shown = out.worked_out(std::ldexp(1.0, static_cast<int>(std::min<std::int64_t>(power, 1100))), 0);
        }
    }
    if (!shown) {
        show_stored(a, text);
        return;
    }
    // Only a worked-out speed gets " sec"; the stored fallback has already returned.
    if (exif_settings_ptr->excel_mode)
        out.put(" sec");
}

// APEX aperture value to F-number.
void aperture(exif_buf* ctx, exif_data_type type, char* text)
{
    apex_value a = read_apex(ctx, type, false);
    // The F-number is sqrt(2)^v with one decimal: v = 4 gives "4.0", v = 5 gives 5.657, shown as
    // "5.7". A zero denominator, or a result that is not shown, gives the stored rational.
    if (a.denominator == 0 ||
        !text_out(text).worked_out(std::pow(std::sqrt(2.0), static_cast<double>(apex_quotient(a))), 1))
        show_stored(a, text);
}

void user_comment(exif_buf* ctx, exif_data_type type, std::uint32_t count, char* text)
{
    // A STRING value is plain text, with no 8-byte character code in front.
    if (type == EXIF_TYPE_STRING) {
        put_text_bytes(ctx, count, text);
        return;
    }
    text[0] = '\0';
    const std::int64_t n = bytes_held(ctx, count);
    const std::uint8_t* bytes = bytes_at(ctx, n);
    if (bytes == nullptr || n < 8)
        return; // no room for the 8-byte character code, so no text
    const std::uint8_t* body = bytes + 8;
    const std::int64_t body_length = n - 8;
    // The 8-byte "UNICODE" code, zero byte included, marks UTF-16LE text in the body; any other
    // code takes the byte path below.
    if (std::memcmp(bytes, "UNICODE\0", 8) == 0) {
        put_wide_text(body, body_length, text);
        return;
    }
    // At most EXIF_VALUE_TEXT_MAX body bytes are copied and terminated; a longer comment is cut
    // there.
    const auto copied = static_cast<std::int32_t>(std::min<std::int64_t>(body_length, EXIF_VALUE_TEXT_MAX));
    char lines[EXIF_VALUE_TEXT_SIZE];
    std::memcpy(lines, body, static_cast<std::size_t>(copied));
    lines[copied] = '\0';
    // Inner zero bytes separate lines; trailing ones end the text.
    bool text_follows = false;
    // Walks back from the last byte to index 1, turning a zero that has text after it into '\n':
    // body "ab\0cd\0\0" gives "ab\ncd". Index 0 is never rewritten, so a leading zero byte leaves
    // the text empty.
    for (std::int32_t i = copied - 1; i >= 1; --i) {
        if (lines[i] != '\0')
            text_follows = true;
        else if (text_follows)
            lines[i] = '\n';
    }
    // Whatever the character code claims (phones write binary under "ASCII"), the bytes are
    // EXIF text: converted like every other, so that no byte the output cannot hold gets through.
    charset_exif_to_cmd(lines, static_cast<std::int32_t>(std::strlen(lines)), text, EXIF_VALUE_TEXT_SIZE);
}

} // namespace

void exif_format_raw_value(exif_buf* ctx, exif_data_type type, std::uint32_t count, char* text)
{
    text_out out(text);
    switch (type) {
    case EXIF_TYPE_BYTE:
    case EXIF_TYPE_SBYTE:
    case EXIF_TYPE_UNDEFINED: {
        const std::int64_t n = bytes_held(ctx, count);
        // Byte types show as hex of the held bytes only; when none are held, nothing is added.
        if (const std::uint8_t* bytes = bytes_at(ctx, n))
            put_hex_bytes(out, bytes, n);
        return;
    }
    case EXIF_TYPE_STRING:
        put_text_bytes(ctx, count, text);
        return;
    case EXIF_TYPE_FLOAT:
    case EXIF_TYPE_DOUBLE:
        out.put("<not yet implemented>");
        return;
    case EXIF_TYPE_SHORT:
    case EXIF_TYPE_LONG:
    case EXIF_TYPE_RATIONAL:
    case EXIF_TYPE_SSHORT:
    case EXIF_TYPE_SLONG:
    case EXIF_TYPE_SRATIONAL:
        break;
    default:
        // Any other type number is reported in the text and nothing is read, so the cursor stays
        // where it was.
        out.format("Unrecognised data type: %d", type);
        return;
    }
    // Each pass reads one value, and the loop also ends early once the buffer reports too many
    // errors or the text is full; values are joined by single spaces, so three SHORTs give "1 2
    // 3".
    for (std::uint32_t i = 0; i < count && !too_many_errors(*ctx) && !out.full(); ++i) {
        if (i > 0)
            out.put(" ");
        switch (type) {
        case EXIF_TYPE_SHORT:
            out.number(exif_buf_get16(ctx));
            break;
        case EXIF_TYPE_LONG:
            out.number(exif_buf_get32(ctx));
            break;
        case EXIF_TYPE_SSHORT:
            // Casting the 16-bit word makes 0xFFFF print as -1.
            out.number(static_cast<std::int16_t>(exif_buf_get16(ctx)));
            break;
        case EXIF_TYPE_SLONG:
            out.number(static_cast<std::int32_t>(exif_buf_get32(ctx)));
            break;
        case EXIF_TYPE_RATIONAL: {
            // Exact integers: raw mode shows the stored numbers.
            const std::uint32_t numerator = exif_buf_get32(ctx);
            const std::uint32_t denominator = exif_buf_get32(ctx);
            out.number(numerator);
            out.put("/");
            // Stored pairs are not reduced, and a zero denominator prints as stored: 2/500 stays
            // "2/500".
            out.number(denominator);
            break;
        }
        default: { // EXIF_TYPE_SRATIONAL
            const auto numerator = static_cast<std::int32_t>(exif_buf_get32(ctx));
            const auto denominator = static_cast<std::int32_t>(exif_buf_get32(ctx));
            out.number(numerator);
            out.put("/");
            out.number(denominator);
            break;
        }
        }
    }
}

void exif_format_typed_value(exif_buf* ctx, exif_data_type type, std::uint32_t count, char* text)
{
    switch (type) {
    case EXIF_TYPE_BYTE:
    case EXIF_TYPE_SBYTE:
    case EXIF_TYPE_UNDEFINED: {
        const std::int64_t n = bytes_held(ctx, count);
        const std::uint8_t* bytes = bytes_at(ctx, n);
        // One signed byte is a number (a temperature, a step), not a character or hex.
        if (type == EXIF_TYPE_SBYTE && count == 1) {
            text_out out(text);
            // 0xF6 prints as -10; with no byte held, the text gets nothing.
            if (bytes != nullptr)
                out.number(static_cast<std::int8_t>(bytes[0]));
            return;
        }
        // Only bytes that exif_is_text accepts, checked over at most INT32_MAX of them, print as
        // text; the rest fall to the raw hex form.
        if (bytes != nullptr && exif_is_text(bytes, static_cast<std::int32_t>(std::min<std::int64_t>(n, INT32_MAX)))) {
            put_text_bytes(ctx, count, text);
            return;
        }
        exif_format_raw_value(ctx, type, count, text);
        return;
    }
    case EXIF_TYPE_RATIONAL:
    case EXIF_TYPE_SRATIONAL: {
        text_out out(text);
        for (std::uint32_t i = 0; i < count && !too_many_errors(*ctx) && !out.full(); ++i) {
            if (i > 0)
                out.put(" ");
            // Each rational shows with two decimals, space-separated: 1/3 gives "0.33", and a
            // signed one with a zero denominator gives "0.00".
            out.fixed(type == EXIF_TYPE_RATIONAL ? unsigned_rational(ctx) : signed_rational(ctx), 2);
        }
        return;
    }
    default:
        exif_format_raw_value(ctx, type, count, text);
        return;
    }
}

void exif_format_std_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                         exif_maker_id /*maker_id*/, char* text)
{
    // Most cases below read one fixed-size value whatever `count` says; only the text, wide-text,
    // comment and default cases use the count.
    switch (tag) {
    case 0x00FE: {
        text_out out(text);
        const std::uint32_t flags = exif_buf_get32(ctx);
        // Bit 0 picks between the two words; bits 1 and 2 each add a word, every word ending in a
        // space: flags 5 give "Thumbnail Transparency-mask ".
        out.put((flags & 1) != 0 ? "Thumbnail " : "Main ");
        if ((flags & 2) != 0)
            out.put("Mutli-page ");
        if ((flags & 4) != 0)
            out.put("Transparency-mask ");
        return;
    }
    case 0x0002:
    case 0x9000:
    case 0xA000:
        put_text_bytes(ctx, count, text);
        return;
    case 0x011A:
    case 0x011B:
    case 0xA215: {
        text_out out(text);
        // One rational with no decimals: 300/2 shows "150".
        out.fixed(unsigned_rational(ctx), 0);
        return;
    }
    case 0x0132:
    case 0x9003:
    case 0x9004:
        put_text_bytes(ctx, count, text);
        // YYYY:MM:DD reads as a date in a spreadsheet only as YYYY/MM/DD.
        if (exif_settings_ptr->excel_mode)
            slash_date(text);
        return;
    case 0x4747:
    case 0x9C9B:
    case 0x9C9C:
    case 0x9C9D:
    case 0x9C9E:
    case 0x9C9F: {
        const std::int64_t n = bytes_held(ctx, count);
        // These wide-text tags are read as UTF-16LE whatever the file's byte order.
        put_wide_text(bytes_at(ctx, n), n, text);
        return;
    }
    case 0x829A:
        exposure_time(ctx, text);
        return;
    case 0x829D: {
        text_out out(text);
        out.fixed(unsigned_rational(ctx), 1, 3);
        return;
    }
    case 0x83BB:
        // The datasets themselves are read into the IPTC list by the walker.
        text_out(text).put("See separate IPTC fields.");
        return;
    case 0x8649:
        text_out(text).put("Binary data.");
        return;
    case 0x9201:
        shutter_speed(ctx, type, text);
        return;
    case 0x9202:
    case 0x9205:
        aperture(ctx, type, text);
        return;
    case 0x9204:
        // Signed with two decimals: -1/3 shows "-0.33".
        text_out(text).fixed(signed_rational(ctx), 2);
        return;
    case 0x9206:
        text_out(text).fixed(unsigned_rational(ctx), 1);
        return;
    case 0x920A:
        text_out(text).fixed(unsigned_rational(ctx), 2);
        return;
    case 0x9286:
        user_comment(ctx, type, count, text);
        return;
    case 0xA20E:
    case 0xA20F:
        // Signed with one decimal; a zero denominator shows "0.0".
        text_out(text).fixed(signed_rational(ctx), 1);
        return;
    default:
        // Any other tag gets the typed rendering, which falls back to the raw one.
        exif_format_typed_value(ctx, type, count, text);
        return;
    }
}

void exif_format_enum_value(exif_buf* ctx, exif_value_list list, exif_data_type type, std::uint32_t count,
                            exif_maker_id maker_id, char* text)
{
    text_out out(text);
    const char* name = nullptr;
    // A single value is read at its type's width and looked up as a number.
    if (count == 1) {
        std::int32_t value = 0;
        switch (type) {
        case EXIF_TYPE_BYTE:
        case EXIF_TYPE_STRING:
        case EXIF_TYPE_SBYTE:
        case EXIF_TYPE_UNDEFINED: {
            std::uint8_t byte = 0;
            // A failed byte read counts one buffer error, and the value looked up is 0.
            if (exif_buf_get_bytes(ctx, &byte, 1) != EXIF_OK)
                ++ctx->error_count;
            value = byte;
            break;
        }
        case EXIF_TYPE_SHORT:
        case EXIF_TYPE_SSHORT:
            value = exif_buf_get16(ctx);
            break;
        case EXIF_TYPE_LONG:
        case EXIF_TYPE_SLONG:
            // LONG words are reinterpreted as signed too, so 0xFFFFFFFF is looked up as -1.
            value = static_cast<std::int32_t>(exif_buf_get32(ctx));
            break;
        default:
            // Other types read nothing; the value stays 0 and is still looked up.
            exif_print_error("Internal Error: unexpected data type\n");
            break;
        }
        // When the list has no name for the value under this maker, the number prints instead: 7
        // shows "7".
        if (exif_name_from_value(list, maker_id, value, &name))
            out.put(name);
        else
            out.format("%ld", static_cast<long>(value));
        return;
    }
    // Several values are matched as one byte run; a count past INT32_MAX is not peeked, and the
    // text becomes "Unknown value".
    const std::uint8_t* bytes = count <= INT32_MAX ? exif_buf_peek(ctx, count) : nullptr;
    if (bytes != nullptr && exif_name_from_bytes(list, maker_id, bytes, static_cast<std::int32_t>(count), &name)) {
        out.put(name);
        exif_buf_skip(ctx, count);
        return;
    }
    // Bytes that were held but matched no name are still skipped, so the cursor ends past the
    // value either way; when they could not be peeked, it stays where it was.
    if (bytes != nullptr)
        exif_buf_skip(ctx, count);
    out.put("Unknown value");
}

exif_formatter exif_formatter_for_group(exif_group group)
{
    // Standard, TIFF-image and unknown groups get std_tag; the maker groups listed, GPS among
    // them, get maker; any group not listed falls to typed.
    switch (group) {
    case EXIF_GROUP_CAMERA:
    case EXIF_GROUP_IMAGE:
    case EXIF_GROUP_THUMBNAIL:
    case EXIF_GROUP_INTEROP:
    case EXIF_GROUP_TIFF_IMAGE:
    case EXIF_GROUP_TIFF_IMAGE_1:
    case EXIF_GROUP_TIFF_IMAGE_2:
    case EXIF_GROUP_TIFF_IMAGE_3:
    case EXIF_GROUP_TIFF_IMAGE_1_0:
    case EXIF_GROUP_TIFF_IMAGE_1_1:
    case EXIF_GROUP_TIFF_IMAGE_1_2:
    case EXIF_GROUP_TIFF_IMAGE_1_3:
    case EXIF_GROUP_TIFF_IMAGE_1_4:
    case EXIF_GROUP_TIFF_IMAGE_1_5:
    case EXIF_GROUP_TIFF_IMAGE_1_6:
    case EXIF_GROUP_TIFF_IMAGE_1_7:
    case EXIF_GROUP_UNKNOWN:
        return exif_formatter::std_tag;
    case EXIF_GROUP_OLYMPUS_1:
    case EXIF_GROUP_NIKON_1:
    case EXIF_GROUP_NIKON_2:
    case EXIF_GROUP_CASIO:
    case EXIF_GROUP_CANON:
    case EXIF_GROUP_CANON_S100:
    case EXIF_GROUP_CANON_D30:
    case EXIF_GROUP_OLYMPUS_3:
    case EXIF_GROUP_FUJIFILM:
    case EXIF_GROUP_GPS:
    case EXIF_GROUP_MINOLTA:
    case EXIF_GROUP_NIKON_3:
    case EXIF_GROUP_EPSON:
    case EXIF_GROUP_PANASONIC:
        return exif_formatter::maker;
    default:
        return exif_formatter::typed;
    }
}

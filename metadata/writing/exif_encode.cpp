/*
 * Turns a user's text into the stored bytes of one metadata field, chosen by its row in the field
 * table. exif_encode_field checks the row and expands template names into a bounded buffer.
 * encode_expanded then tries a named-value list first, then special GPS and EXIF tags, and finally
 * the row's data type. The typed encoders write through Writer, which bounds every write by the
 * caller's block of EXIF_ENCODE_OUT_MAX bytes. The list encoders keep the first error but go on
 * reading items, and the caller compares the value count with the row's fixed count.
 */
#include "exif_encode.h"

#include "exif_buf.h"
#include "exif_charset.h"
#include "exif_date.h"
#include "exif_list.h"
#include "exif_msg.h"
#include "exif_settings.h"
#include "exif_template_values.h"
#include "exif_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// An impossible call: the text on standard output and exit status 1.
[[noreturn]] void assert_failed(int line, const char* file)
{
    exif_print_out("ASSERT failed at %d in %s\n", line, file);
    exif_flush_messages();
    std::exit(1);
}

// Limits of the 32-bit TIFF integer types, held in 64 bits so that range checks never overflow.
constexpr std::int64_t kU32Max = 4294967295LL;
constexpr std::int64_t kS32Min = -2147483648LL;
constexpr std::int64_t kS32Max = 2147483647LL;

// Longest comment text after its 8-byte character code.
constexpr std::int32_t kCommentTextMax = EXIF_ENCODE_OUT_MAX - 9;

// Writes into the caller's output block through the bounded buffer; a value that no longer
// fits is refused before the buffer sees it, so a full block is a status, not a message.
class Writer {
public:
    // The buffer has no file, starts at offset 0 and spans the whole output block; the byte order
    // is set after init.
    Writer(std::uint8_t* out, std::uint8_t big_endian)
    {
        exif_buf_init(&buf_, nullptr, out, EXIF_ENCODE_OUT_MAX, 0);
        buf_.big_endian = big_endian;
    }
    bool fits(std::int64_t n) const { return exif_buf_remaining(&buf_) >= n; }
    exif_error put8(std::uint8_t v) { return put_bytes(&v, 1); }
    // A nonzero return from the buffer gives the same status as a full block.
    exif_error put16(std::uint16_t v) { return fits(2) && exif_buf_put16(&buf_, v) == 0 ? EXIF_OK : EXIF_ERR_TOO_MANY_VALUES; }
    exif_error put32(std::uint32_t v) { return fits(4) && exif_buf_put32(&buf_, v) == 0 ? EXIF_OK : EXIF_ERR_TOO_MANY_VALUES; }
    exif_error put_bytes(const void* bytes, std::int32_t n)
    {
        // Negative counts are refused, and the narrowing to 16 bits comes only after fits has
        // bounded n by the remaining room.
        if (n < 0 || !fits(n) || exif_buf_put_bytes(&buf_, bytes, static_cast<std::uint16_t>(n)) != 0)
            return EXIF_ERR_TOO_MANY_VALUES;
        return EXIF_OK;
    }
    exif_error put_rational(std::int64_t numerator, std::int64_t denominator)
    {
        // Both halves are checked together, so a numerator is never written without room for its
        // denominator. A signed numerator cast to 32 bits keeps its two's-complement bits: -5 is
        // written as 0xFFFFFFFB.
        if (!fits(8))
            return EXIF_ERR_TOO_MANY_VALUES;
        put32(static_cast<std::uint32_t>(numerator));
        return put32(static_cast<std::uint32_t>(denominator));
    }
    // Callers report this as the count for values counted in bytes, such as the comment.
    std::int32_t written() const { return static_cast<std::int32_t>(exif_buf_pos(&buf_)); }

private:
    exif_buf buf_{};
};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The whole text as one finite decimal number, whatever the locale; "12abc", "inf" and "0x10" are not.
bool parse_number(std::string_view text, double* value)
{
    // from_chars takes no leading '+', so one is stripped here; the checks after the strip refuse
    // "+-5" and "++5".
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return false;
    }
    if (text.empty() || text.front() == '+')
        return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars parses in the C locale. The end check refuses trailing text such as the 'x' of
    // "0x10", an overflow like "1e999" gives an error code, and "inf" parses but is not finite.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

// An optional sign and decimal digits, nothing else. Values far beyond 32 bits are refused.
bool parse_integer(std::string_view text, std::int64_t* value)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    std::int64_t v = 0;
    for (char c : text) {
        if (!exif_is_digit(c))
            return false;
        v = v * 10 + (c - '0');
        // The bound of 2^40 stops the accumulator long before it can overflow. Callers check the
        // type's real range afterwards, so this bound only has to lie past 32 bits.
        if (v > (std::int64_t{1} << 40))
            return false;
    }
    *value = negative ? -v : v;
    return true;
}

double power_of_ten(std::int32_t decimals)
{
    // This is exact in a double for the 0 to 9 decimals that callers allow.
    double p = 1;
    for (std::int32_t i = 0; i < decimals; ++i)
        p *= 10;
    return p;
}

bool in_range(double v, bool is_signed)
{
    return is_signed ? v >= static_cast<double>(kS32Min) && v <= static_cast<double>(kS32Max)
                     : v >= 0 && v <= static_cast<double>(kU32Max);
}

// number x 10^decimals, nudged by 1e-6 towards its sign and cut toward zero, so that 0.7 gives
// 7000/10000 rather than 6999. False when the numerator does not fit its 32 bits.
bool scaled(double number, std::int32_t decimals, bool is_signed, std::int64_t* numerator)
{
    double v = number * power_of_ten(decimals);
    // The nudge also goes the other way for negative numbers: -1.5 with 4 decimals gives -15000,
    // nudged to -15000.000001 and cut to -15000.
    v += v < 0 ? -1e-6 : 1e-6;
    v = std::trunc(v);
    if (!in_range(v, is_signed))
        return false;
    *numerator = static_cast<std::int64_t>(v);
    return true;
}

bool is_whole(double v) { return std::trunc(v) == v; }

// A decimal item is a fraction when it is written with a '.' or its value is not whole ("5e-1").
bool is_fraction(std::string_view item, double v) { return item.find('.') != std::string_view::npos || !is_whole(v); }

// Items may have been cut at the tokenizer's name limit; such an item is no number we take.
bool item_cut(const char* item) { return std::strlen(item) >= static_cast<std::size_t>(EXIF_LIST_NAME_MAX); }

// The items of a list: ',' and blanks separate, the settings' quote character quotes.
std::vector<std::string> list_items(const char* text)
{
    std::string copy(text); // the tokenizer unescapes quoted values in place
    char* cursor = copy.data();
    char* end = copy.data() + copy.size();
    std::vector<std::string> items;
    for (;;) {
        // Each item is copied into a std::string before the next call. An empty item ends the
        // list, so an empty text gives no items.
        const char* item = exif_list_next_name(&cursor, end, exif_settings_ptr->quote_char);
        if (item[0] == '\0')
            return items;
        items.emplace_back(item);
    }
}

// One decimal list item as a fraction: over 10^decimals when written as a fraction, else over 1.
// False when it is no number, negative for an unsigned type, or passes 32 bits.
struct fraction_item {
    std::int64_t numerator;
    std::int64_t denominator;
    bool fractional;
};
bool item_fraction(const std::string& item, std::int32_t decimals, bool is_signed, fraction_item* out)
{
    double v = 0;
    if (item_cut(item.c_str()) || !parse_number(item, &v))
        return false;
    if (!is_signed && v < 0)
        return false;
    out->fractional = is_fraction(item, v);
    if (out->fractional) {
        // With 4 decimals, "12.5" gives 125000/10000, while "7" or "7e0" gives 7/1.
        out->denominator = static_cast<std::int64_t>(power_of_ten(decimals));
        return scaled(v, decimals, is_signed, &out->numerator);
    }
    out->denominator = 1;
    out->numerator = static_cast<std::int64_t>(v);
    return in_range(v, is_signed);
}

bool valid_row(std::int32_t row) { return row >= 0 && row < exif_field_def_count(); }

bool is_rational(exif_data_type t) { return t == EXIF_TYPE_RATIONAL || t == EXIF_TYPE_SRATIONAL; }

// The substitution callback takes every name as a value; its context pointer is ignored.
exif_error lookup_value(void*, const char* name, const char** value, exif_subst_kind* kind)
{
    *kind = exif_subst_kind::value;
    return exif_subst_value(name, value);
}

// ---- Special fields ------------------------------------------------------------------------

constexpr std::int32_t kTagExposureTime = 0x829A;
constexpr std::int32_t kTagExifVersion = 0x9000;
constexpr std::int32_t kTagShutter = 0x9201;
constexpr std::int32_t kTagAperture = 0x9202;
constexpr std::int32_t kTagMaxAperture = 0x9205;
constexpr std::int32_t kTagComment = 0x9286;
constexpr std::int32_t kTagXpDipTags = 0x4747;
constexpr std::int32_t kTagXpFirst = 0x9C9B;
constexpr std::int32_t kTagXpLast = 0x9C9F;

constexpr std::int32_t kGpsVersion = 0;
// These GPS tags take degrees, minutes and seconds through exif_encode_gps_coord.
constexpr std::int32_t kGpsCoordTags[] = {2, 4, 20, 22};

// Text in the command code page as UTF-16LE of at most `limit` bytes; 27 when it is longer.
exif_error put_wide(Writer& w, std::string_view text, std::int32_t limit)
{
    // Every byte of the text makes at most one UTF-16 unit.
    std::vector<std::uint8_t> wide(2 * text.size() + 2);
    // n is the number of bytes that the conversion produced. The limit is checked before any byte
    // reaches the writer.
    const std::int32_t n = charset_cmd_to_wide(text.data(), static_cast<std::int32_t>(text.size()), wide.data(),
                                               static_cast<std::int32_t>(wide.size()));
    if (n > limit)
        return EXIF_ERR_TEXT_TOO_LONG;
    return w.put_bytes(wide.data(), n);
}

exif_error encode_comment(Writer& w, std::string_view text)
{
    // In the UNICODE form the limit applies to the converted UTF-16 bytes. In the ASCII form it
    // applies to the text's own bytes, which are written without conversion.
    if (exif_settings_ptr->unicode_comment != 0) {
        w.put_bytes("UNICODE\0", 8);
        return put_wide(w, text, kCommentTextMax);
    }
    if (text.size() > static_cast<std::size_t>(kCommentTextMax))
        return EXIF_ERR_TEXT_TOO_LONG;
    w.put_bytes("ASCII\0\0\0", 8);
    return w.put_bytes(text.data(), static_cast<std::int32_t>(text.size()));
}

// APEX aperture value ln N / ln sqrt(2) of an f-number N.
exif_error encode_aperture(std::int32_t row, std::uint8_t be, std::string_view text, std::uint8_t* out,
                           std::int32_t* n)
{
    double f = 0;
    if (!parse_number(trimmed(text), &f) || f < 0)
        return EXIF_ERR_INVALID_NUMBER;
    if (f < 1) // the logarithm would be negative
        return EXIF_ERR_FORMAT_UNSUPPORTED;
    // For f/2.8, ln 2.8 / ln 1.41421 is about 2.970851, which is stored with 4 decimals as
    // 29708/10000.
    return exif_encode_rational(row, be, std::log(f) / std::log(std::sqrt(2.0)), 4, out, n);
}

// "1/x" or a number of seconds t; *reciprocal tells which. Both must be numbers.
bool parse_time(std::string_view text, double* value, bool* reciprocal)
{
    text = trimmed(text);
    *reciprocal = text.size() > 2 && text[0] == '1' && text[1] == '/';
    if (*reciprocal)
        text.remove_prefix(2);
    return parse_number(text, value);
}

exif_error encode_exposure_time(std::int32_t row, std::uint8_t be, std::string_view text, std::uint8_t* out,
                                std::int32_t* n)
{
    double v = 0;
    bool reciprocal = false;
    // A reciprocal needs a positive denominator. "1/250" becomes 0.004 and is stored with 6
    // decimals as 4000/1000000; the nudge in scaled lifts 3999.99… to 4000.
    if (!parse_time(text, &v, &reciprocal) || (reciprocal && v <= 0) || v < 0)
        return EXIF_ERR_INVALID_NUMBER;
    return exif_encode_rational(row, be, reciprocal ? 1 / v : v, 6, out, n);
}

// APEX shutter speed: log2 x for "1/x", -log2 t for t seconds.
exif_error encode_shutter(std::int32_t row, std::uint8_t be, std::string_view text, std::uint8_t* out,
                          std::int32_t* n)
{
    double v = 0;
    bool reciprocal = false;
    if (!parse_time(text, &v, &reciprocal) || v <= 0)
        return EXIF_ERR_INVALID_NUMBER;
    // "1/250" gives log2 250, stored as 7965784/1000000, and "2" gives -1. Zero or a negative
    // value has no logarithm and is refused.
    return exif_encode_rational(row, be, reciprocal ? std::log2(v) : -std::log2(v), 6, out, n);
}

exif_error encode_exif_version(std::string_view text, std::uint8_t* out, std::int32_t* n)
{
    // Accepts any text that begins with "022", or exactly "0210". Only the first 4 bytes are
    // copied.
    if (!(text.substr(0, 3) == "022" || text == "0210"))
        return EXIF_ERR_INVALID_VALUE;
    if (text.size() > static_cast<std::size_t>(EXIF_ENCODE_OUT_MAX))
        return EXIF_ERR_TEXT_TOO_LONG;
    std::memcpy(out, text.data(), std::min<std::size_t>(text.size(), 4));
    // The length is the count, so the fixed count 4 refuses "022" and "02210".
    *n = static_cast<std::int32_t>(text.size());
    return EXIF_OK;
}

exif_error encode_date(const char* text, std::uint8_t* out, std::int32_t* n)
{
    exif_date date{};
    // Any form that exif_parse_date accepts is rewritten into the single EXIF form, so the stored
    // bytes do not depend on how the date was typed.
    const exif_error rc = exif_parse_date(text, &date, EXIF_DATE_REQ_ANY);
    if (rc != EXIF_OK)
        return rc;
    char formatted[EXIF_DATE_EXIF_SIZE];
    exif_date_format_exif(&date, formatted);
    std::memcpy(out, formatted, EXIF_DATE_EXIF_SIZE);
    *n = static_cast<std::int32_t>(EXIF_DATE_EXIF_SIZE);
    return EXIF_OK;
}

// Text converted to the EXIF code page, NUL-terminated, at most 1999 bytes before the NUL.
exif_error encode_ascii(const exif_field_def& def, std::string_view text, std::uint8_t* out, std::int32_t* n)
{
    // Room for any conversion of the text (UTF-7 may take five bytes for one), so a text too
    // long for the field is seen whole rather than cut.
    std::vector<char> converted(8 * text.size() + 16);
    charset_cmd_to_exif(text.data(), static_cast<std::int32_t>(text.size()), converted.data(),
                        static_cast<std::int32_t>(converted.size()));
    // The last byte is forced to NUL, so strlen stays inside the vector even if the conversion
    // filled it.
    converted.back() = '\0';
    const auto length = static_cast<std::int32_t>(std::strlen(converted.data()));
    if (length + 1 > EXIF_ENCODE_OUT_MAX)
        return EXIF_ERR_TEXT_TOO_LONG;
    // A fixed count includes the NUL. For count 5, "ABCD" fits, "ABC" is too short and "ABCDE" is
    // too long.
    if (def.count != 0 && length + 1 < def.count)
        return EXIF_ERR_TEXT_TOO_SHORT;
    if (def.count != 0 && length + 1 > def.count)
        return EXIF_ERR_TEXT_TOO_LONG;
    std::memcpy(out, converted.data(), static_cast<std::size_t>(length) + 1);
    *n = length + 1;
    return EXIF_OK;
}

exif_error encode_named_value(std::int32_t row, const exif_field_def& def, std::uint8_t be, exif_maker_id maker,
                              const char* text, std::uint8_t* out, std::int32_t* n)
{
    // The list's form decides: a row of any count may name single numbers.
    if (def.values.bytes != nullptr) {
        const std::uint8_t* bytes = nullptr;
        std::int32_t length = 0;
        if (!exif_bytes_from_name(def.values, maker, text, &bytes, &length))
            return EXIF_ERR_INVALID_VALUE;
        // The length is clamped to the size of exif_value_bytes::bytes, so a table entry never
        // copies more than that array holds.
        length = std::clamp<std::int32_t>(length, 0, static_cast<std::int32_t>(sizeof(exif_value_bytes::bytes)));
        if (length > 0)
            std::memcpy(out, bytes, static_cast<std::size_t>(length));
        *n = length;
        return EXIF_OK;
    }
    std::int32_t value = 0;
    if (!exif_value_from_name(def.values, maker, text, &value))
        return EXIF_ERR_INVALID_VALUE;
    switch (def.data_type) {
    case EXIF_TYPE_LONG:
    case EXIF_TYPE_SHORT_OR_LONG:
        // Tables keep 32-bit values in a signed column.
        return exif_encode_unsigned_value(def.data_type, 1, be, static_cast<std::uint32_t>(value), out, n);
    case EXIF_TYPE_BYTE:
    case EXIF_TYPE_UNDEFINED:
    case EXIF_TYPE_SHORT:
        return exif_encode_unsigned_value(def.data_type, 1, be, value, out, n);
    case EXIF_TYPE_SBYTE:
        // Lists may name a negative value by its stored bits (n2-saturation's 65535 is -1).
        return exif_encode_signed_value(row, be, value >= 0 && value <= 0xFF ? static_cast<std::int8_t>(value) : value,
                                        out, n);
    case EXIF_TYPE_SSHORT:
        // As with SBYTE, a value from 0 to 0xFFFF is read as 16-bit bits: 65535 becomes -1 and
        // 32768 becomes -32768. Other values pass unchanged and meet the range check.
        return exif_encode_signed_value(
            row, be, value >= 0 && value <= 0xFFFF ? static_cast<std::int16_t>(value) : value, out, n);
    case EXIF_TYPE_SLONG:
        return exif_encode_signed_value(row, be, value, out, n);
    case EXIF_TYPE_STRING:
        // A named STRING value is one character code, stored by exif_encode_char_value as that
        // byte plus a NUL.
        return exif_encode_char_value(row, value, out, n);
    default:
        exif_print_error("Unexpected datatype %d after decode\n", static_cast<int>(def.data_type));
        return EXIF_ERR_FORMAT_UNSUPPORTED;
    }
}

// Everything after the template expansion but the fixed-count check.
exif_error encode_expanded(std::int32_t row, const exif_field_def& def, std::uint8_t be, exif_maker_id maker,
                           const char* text, std::uint8_t* out, std::int32_t* n)
{
    // A row with a named-value list takes only names. An unknown name fails here and never reaches
    // the type-based parsing below.
    if (!def.values.empty())
        return encode_named_value(row, def, be, maker, text, out, n);

    if (def.group == EXIF_GROUP_GPS) {
        if (def.tag == kGpsVersion) {
            if (std::strcmp(text, "2.0.0.0") != 0)
                return EXIF_ERR_INVALID_VALUE;
            constexpr std::uint8_t version[4] = {2, 0, 0, 0};
            std::memcpy(out, version, 4);
            *n = 4;
            return EXIF_OK;
        }
        // GPS tags not listed here fall through to the data-type switch.
        for (std::int32_t tag : kGpsCoordTags)
            if (def.tag == tag)
                return exif_encode_gps_coord(be, text, out, n);
    } else {
        const std::string_view view(text);
        switch (def.tag) {
        case kTagComment: {
            // The comment uses its own Writer because its count is the number of bytes that Writer
            // wrote.
            Writer w(out, be);
            const exif_error rc = encode_comment(w, view);
            if (rc == EXIF_OK)
                *n = w.written();
            return rc;
        }
        case kTagAperture:
        case kTagMaxAperture:
            return encode_aperture(row, be, view, out, n);
        case kTagExposureTime:
            return encode_exposure_time(row, be, view, out, n);
        case kTagShutter:
            return encode_shutter(row, be, view, out, n);
        case kTagExifVersion:
            return encode_exif_version(view, out, n);
        default:
            break;
        }
        if (def.tag == kTagXpDipTags || (def.tag >= kTagXpFirst && def.tag <= kTagXpLast)) {
            // XP tags are converted to UTF-16LE as the comment is, but they have no character
            // code, and their limit is the whole output block.
            std::vector<std::uint8_t> wide(2 * view.size() + 2);
            const std::int32_t bytes = charset_cmd_to_wide(text, static_cast<std::int32_t>(view.size()), wide.data(),
                                                           static_cast<std::int32_t>(wide.size()));
            if (bytes > EXIF_ENCODE_OUT_MAX)
                return EXIF_ERR_TEXT_TOO_LONG;
            std::memcpy(out, wide.data(), static_cast<std::size_t>(bytes));
            *n = bytes;
            return EXIF_OK;
        }
    }

    // Rationals reach this switch with 4 decimals, so "0.5" is stored as 5000/10000.
    switch (def.data_type) {
    case EXIF_TYPE_BYTE:
    case EXIF_TYPE_SBYTE:
    case EXIF_TYPE_UNDEFINED:
        return exif_encode_hex(text, out, n);
    case EXIF_TYPE_STRING:
        if (def.is_date)
            return encode_date(text, out, n);
        return encode_ascii(def, text, out, n);
    case EXIF_TYPE_SHORT:
    case EXIF_TYPE_LONG:
    case EXIF_TYPE_SSHORT:
    case EXIF_TYPE_SLONG:
    case EXIF_TYPE_SHORT_OR_LONG:
        return exif_encode_int_list(def.data_type, be, text, out, n);
    case EXIF_TYPE_RATIONAL:
    case EXIF_TYPE_SRATIONAL:
        return exif_encode_rational_list(row, be, text, 4, out, n);
    default:
        return EXIF_ERR_FORMAT_UNSUPPORTED;
    }
}

} // namespace

exif_error exif_encode_expand(const char* text, char* expanded, bool* named)
{
    const exif_subst_source source{&lookup_value, nullptr};
    const std::size_t length = std::strlen(text);
    // Text longer than an int32 can count cannot be passed on, so the output is made empty.
    if (length > static_cast<std::size_t>(kS32Max)) {
        expanded[0] = '\0';
        *named = false;
        return EXIF_ERR_TEXT_TOO_LONG;
    }
    bool cut = false;
    // `expanded` must hold EXIF_ENCODE_OUT_MAX + 1 bytes. *named reports only whether the
    // expansion succeeded. The return value reports only cutting, so a failed expansion still
    // returns EXIF_OK unless the text was cut.
    const exif_error rc = exif_subst_expand(text, static_cast<std::int32_t>(length), EXIF_SECTION_FILE, expanded,
                                            EXIF_ENCODE_OUT_MAX + 1, false, source, &cut);
    *named = rc == EXIF_OK;
    return cut ? EXIF_ERR_TEXT_TOO_LONG : EXIF_OK;
}

exif_error exif_encode_field(std::uint16_t row, std::uint8_t big_endian, exif_maker_id maker, const char* text,
                             std::uint8_t* out, std::int32_t* count, std::uint8_t names_only)
{
    if (!valid_row(row))
        return EXIF_ERR_UNKNOWN_FIELD;
    const exif_field_def& def = exif_field_def_at(row);
    if (def.editable == 0)
        return EXIF_ERR_NOT_EDITABLE;
    if (def.hidden != 0)
        return EXIF_ERR_FORMAT_UNSUPPORTED;
    if (text == nullptr)
        return EXIF_ERR_INVALID_VALUE;

    std::vector<char> expanded(EXIF_ENCODE_OUT_MAX + 1);
    bool named = false;
    const exif_error expand_rc = exif_encode_expand(text, expanded.data(), &named);
    // This is checked before the expansion's status, so with names_only a cut but successful
    // expansion still gives EXIF_OK and count 0.
    if (names_only != 0 && named) {
        *count = 0;
        return EXIF_OK;
    }
    if (expand_rc != EXIF_OK)
        return expand_rc;

    std::int32_t n = 0;
    exif_error rc = encode_expanded(row, def, big_endian, maker, expanded.data(), out, &n);
    // Strings are left out because encode_ascii checks their fixed count with the NUL. For other
    // types n counts values, or bytes for byte types: a SHORT row of count 3 given "1,2" fails
    // with EXIF_ERR_TOO_FEW_VALUES.
    if (rc == EXIF_OK && def.data_type != EXIF_TYPE_STRING && def.count != 0) {
        if (n < def.count)
            rc = EXIF_ERR_TOO_FEW_VALUES;
        else if (n > def.count)
            rc = EXIF_ERR_TOO_MANY_VALUES;
    }
    if (rc == EXIF_OK)
        *count = n;
    return rc;
}

exif_error exif_encode_unsigned_value(exif_data_type type, std::int32_t count, std::uint8_t big_endian,
                                      std::int64_t number, std::uint8_t* out, std::int32_t* out_count)
{
    if (count != 1)
        return EXIF_ERR_FORMAT_UNSUPPORTED;
    Writer w(out, big_endian);
    exif_error rc = EXIF_OK;
    // The range is checked for each type before anything is written: 300 is refused for a BYTE but
    // written as 2 bytes for a SHORT.
    switch (type) {
    case EXIF_TYPE_BYTE:
    case EXIF_TYPE_UNDEFINED:
        if (number < 0 || number > 0xFF)
            return EXIF_ERR_INVALID_NUMBER;
        rc = w.put8(static_cast<std::uint8_t>(number));
        break;
    case EXIF_TYPE_SHORT:
        if (number < 0 || number > 0xFFFF)
            return EXIF_ERR_INVALID_NUMBER;
        rc = w.put16(static_cast<std::uint16_t>(number));
        break;
    case EXIF_TYPE_LONG:
    case EXIF_TYPE_SHORT_OR_LONG:
        if (number < 0 || number > kU32Max)
            return EXIF_ERR_INVALID_NUMBER;
        rc = w.put32(static_cast<std::uint32_t>(number));
        break;
    default:
        return EXIF_ERR_FORMAT_UNSUPPORTED;
    }
    if (rc == EXIF_OK)
        *out_count = 1;
    return rc;
}

exif_error exif_encode_signed_value(std::int32_t row, std::uint8_t big_endian, std::int64_t number,
                                    std::uint8_t* out, std::int32_t* out_count)
{
    // The row must have count 1, and the type comes from the row rather than from a parameter.
    if (!valid_row(row) || exif_field_def_at(row).count != 1)
        return EXIF_ERR_FORMAT_UNSUPPORTED;
    Writer w(out, big_endian);
    exif_error rc = EXIF_OK;
    switch (exif_field_def_at(row).data_type) {
    case EXIF_TYPE_SBYTE:
        if (number < -128 || number > 127)
            return EXIF_ERR_INVALID_NUMBER;
        // Negative values are stored as their two's-complement bits, so -1 becomes 0xFF.
        rc = w.put8(static_cast<std::uint8_t>(number));
        break;
    case EXIF_TYPE_SSHORT:
        if (number < -32768 || number > 32767)
            return EXIF_ERR_INVALID_NUMBER;
        rc = w.put16(static_cast<std::uint16_t>(number));
        break;
    case EXIF_TYPE_SLONG:
        if (number < kS32Min || number > kS32Max)
            return EXIF_ERR_INVALID_NUMBER;
        rc = w.put32(static_cast<std::uint32_t>(number));
        break;
    default:
        return EXIF_ERR_FORMAT_UNSUPPORTED;
    }
    if (rc == EXIF_OK)
        *out_count = 1;
    return rc;
}

exif_error exif_encode_char_value(std::int32_t row, std::int64_t number, std::uint8_t* out,
                                  std::int32_t* out_count)
{
    // Only a STRING row of count 2 qualifies: the byte and its terminating NUL.
    if (!valid_row(row) || exif_field_def_at(row).data_type != EXIF_TYPE_STRING || exif_field_def_at(row).count != 2)
        return EXIF_ERR_FORMAT_UNSUPPORTED;
    if (number < 0 || number > 0xFF)
        return EXIF_ERR_INVALID_NUMBER;
    out[0] = static_cast<std::uint8_t>(number);
    out[1] = 0;
    *out_count = 2;
    return EXIF_OK;
}

exif_error exif_encode_hex(const char* text, std::uint8_t* out, std::int32_t* out_count)
{
    const std::size_t digits = std::strlen(text);
    // Every character is checked before the length, so "xy" fails on its digits, "abc" fails as
    // odd, and "0aFF" gives the bytes 0x0A and 0xFF with count 2. An empty text gives count 0.
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[i];
        if (!(exif_is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return EXIF_ERR_HEX_DIGITS;
    }
    if (digits % 2 != 0)
        return EXIF_ERR_HEX_ODD;
    if (digits / 2 > static_cast<std::size_t>(EXIF_ENCODE_OUT_MAX))
        return EXIF_ERR_TOO_MANY_VALUES;
    for (std::size_t i = 0; i < digits; i += 2)
        out[i / 2] = static_cast<std::uint8_t>(exif_hex_digit(text[i]) << 4 | exif_hex_digit(text[i + 1]));
    *out_count = static_cast<std::int32_t>(digits / 2);
    return EXIF_OK;
}

exif_error exif_encode_int_list(exif_data_type type, std::uint8_t big_endian, const char* text, std::uint8_t* out,
                                std::int32_t* out_count)
{
    std::int64_t low = 0;
    std::int64_t high = 0;
    switch (type) {
    case EXIF_TYPE_SHORT: low = 0, high = 0xFFFF; break;
    case EXIF_TYPE_SSHORT: low = -32768, high = 32767; break;
    case EXIF_TYPE_LONG:
    case EXIF_TYPE_SHORT_OR_LONG: low = 0, high = kU32Max; break;
    case EXIF_TYPE_SLONG: low = kS32Min, high = kS32Max; break;
    default: return EXIF_ERR_FORMAT_UNSUPPORTED;
    }
    const bool two_bytes = type == EXIF_TYPE_SHORT || type == EXIF_TYPE_SSHORT;
    Writer w(out, big_endian);
    exif_error rc = EXIF_OK;
    std::int32_t n = 0;
    // An invalid item sets only the first error. Later items are still read but none is written.
    // For SHORT, "1, 2, 70000" writes two values and then fails with EXIF_ERR_INVALID_NUMBER, so
    // no count is reported.
    for (const std::string& item : list_items(text)) {
        std::int64_t v = 0;
        if (item_cut(item.c_str()) || !parse_integer(item, &v) || v < low || v > high) {
            if (rc == EXIF_OK)
                rc = EXIF_ERR_INVALID_NUMBER;
            continue;
        }
        if (rc != EXIF_OK)
            continue;
        // A write failure on a full block becomes rc as well, which stops any further writes.
        rc = two_bytes ? w.put16(static_cast<std::uint16_t>(v)) : w.put32(static_cast<std::uint32_t>(v));
        ++n;
    }
    if (rc == EXIF_OK)
        *out_count = n;
    return rc;
}

exif_error exif_encode_rational(std::int32_t row, std::uint8_t big_endian, double number, std::int32_t decimals,
                                std::uint8_t* out, std::int32_t* out_count)
{
    if (!valid_row(row) || !is_rational(exif_field_def_at(row).data_type))
        assert_failed(__LINE__, __FILE__);
    const bool is_signed = exif_field_def_at(row).data_type == EXIF_TYPE_SRATIONAL;
    if (!is_signed && number < 0)
        return EXIF_ERR_FORMAT_UNSUPPORTED;
    std::int64_t numerator = 0;
    // Limiting decimals to 0 to 9 keeps the denominator 10^decimals within 32 bits, since 10^9 is
    // under 4294967295.
    if (decimals < 0 || decimals > 9 || !std::isfinite(number) || !scaled(number, decimals, is_signed, &numerator))
        return EXIF_ERR_INVALID_NUMBER;
    Writer w(out, big_endian);
    const exif_error rc = w.put_rational(numerator, static_cast<std::int64_t>(power_of_ten(decimals)));
    if (rc == EXIF_OK)
        *out_count = 1;
    return rc;
}

exif_error exif_encode_rational_list(std::int32_t row, std::uint8_t big_endian, const char* text,
                                     std::int32_t decimals, std::uint8_t* out, std::int32_t* out_count)
{
    if (!valid_row(row) || !is_rational(exif_field_def_at(row).data_type) || decimals < 0 || decimals > 9)
        return EXIF_ERR_FORMAT_UNSUPPORTED;
    const bool is_signed = exif_field_def_at(row).data_type == EXIF_TYPE_SRATIONAL;
    Writer w(out, big_endian);
    exif_error rc = EXIF_OK;
    std::int32_t n = 0;
    // With 4 decimals, "1, 2.5" writes 1/1 and 25000/10000, giving count 2.
    for (const std::string& item : list_items(text)) {
        fraction_item f{};
        if (!item_fraction(item, decimals, is_signed, &f)) {
            if (rc == EXIF_OK)
                rc = EXIF_ERR_INVALID_NUMBER;
            continue;
        }
        if (rc != EXIF_OK)
            continue;
        rc = w.put_rational(f.numerator, f.denominator);
        ++n;
    }
    if (rc == EXIF_OK)
        *out_count = n;
    return rc;
}

exif_error exif_encode_gps_coord(std::uint8_t big_endian, const char* text, std::uint8_t* out,
                                 std::int32_t* out_count)
{
    const std::vector<std::string> items = list_items(text);
    Writer w(out, big_endian);

    // A part as a RATIONAL: a fraction over 10000, a whole number over 1.
    auto put_part = [&](const std::string& item, bool* fractional) -> exif_error {
        fraction_item f{};
        if (!item_fraction(item, 4, false, &f))
            return EXIF_ERR_INVALID_NUMBER;
        *fractional = f.fractional;
        return w.put_rational(f.numerator, f.denominator);
    };

    if (items.empty())
        return EXIF_ERR_TOO_FEW_VALUES;
    double degrees = 0;
    // Degrees are judged by value alone, so "51.0" is taken as 51/1. In the minutes, by contrast,
    // a '.' makes the value a fraction.
    if (item_cut(items[0].c_str()) || !parse_number(items[0], &degrees) || degrees < 0)
        return EXIF_ERR_INVALID_NUMBER;
    if (!is_whole(degrees))
        return EXIF_ERR_FRACTION_NOT_ALLOWED;
    if (!in_range(degrees, false))
        return EXIF_ERR_INVALID_NUMBER;
    exif_error rc = w.put_rational(static_cast<std::int64_t>(degrees), 1);
    if (rc != EXIF_OK)
        return rc;

    if (items.size() < 2)
        return EXIF_ERR_TOO_FEW_VALUES;
    bool minutes_fraction = false;
    rc = put_part(items[1], &minutes_fraction);
    if (rc != EXIF_OK)
        return rc;

    // "51, 30.5" writes 51/1, 305000/10000 and 0/1, while a third item after fractional minutes is
    // refused.
    if (minutes_fraction) {
        // Fractional minutes hold the seconds already.
        if (items.size() > 2)
            return EXIF_ERR_TOO_MANY_VALUES;
        rc = w.put_rational(0, 1);
    } else {
        // Whole minutes need seconds: "51 30 15.25" writes 51/1, 30/1 and 152500/10000. The
        // seconds may be a fraction, and a fourth item fails after the seconds have been written.
        if (items.size() < 3)
            return EXIF_ERR_TOO_FEW_VALUES;
        bool seconds_fraction = false;
        rc = put_part(items[2], &seconds_fraction);
        if (rc == EXIF_OK && items.size() > 3)
            rc = EXIF_ERR_TOO_MANY_VALUES;
    }
    if (rc == EXIF_OK)
        *out_count = 3;
    return rc;
}

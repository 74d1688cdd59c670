/*
 * Checks the field encoders against the byte blocks they must produce. Each case encodes a typed
 * text through a field-definition row found by its nickname, in both byte orders. The result is
 * compared with bytes built by pack from the expected numbers. Every output block is one byte
 * longer than EXIF_ENCODE_OUT_MAX and prefilled with kFill, so any write past the value or past
 * the limit shows up. The count starts at kUnset, so a failing encoder can be seen to leave it
 * unchanged. A fixture resets the settings and the last-read image around each test, because
 * template texts and the unicode_comment setting both read that shared state.
 */
#include "exif_encode.h"

#include "exif_buf.h"
#include "exif_format.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Count value before any call; no encoder yields a negative count, so seeing it after a failure
// proves the count was not written.
constexpr std::int32_t kUnset = -7;
// Fill byte for every output block; a byte still equal to it was never written.
constexpr std::uint8_t kFill = 0xEE;

// What a case expects: numbers of one width packed in the byte order under test, or raw bytes
// that no byte order changes.
struct Expect {
    // Zero selects raw, so pack returns the bytes as they are in both byte orders, as for ASCII,
    // hex and UTF-16 values.
    int width;                          // 1, 2 or 4 for numbers; 0 for raw bytes
    std::vector<std::int64_t> values;
    std::string raw;
};

// Builders for Expect: words gives numbers of one width, raw gives literal bytes, and none gives
// an empty value, which expect_bytes reads as "nothing written at all".
Expect words(int width, std::vector<std::int64_t> values) { return {width, std::move(values), {}}; }
Expect raw(std::string bytes) { return {0, {}, std::move(bytes)}; }
Expect none() { return {0, {}, {}}; }

// Turns an Expect into the bytes an encoder must write. Each value is cut to its low width bytes,
// so negative numbers come out as two's complement: -2 at width 2 gives fe ff little-endian and ff
// fe big-endian.
std::string pack(const Expect& e, bool big_endian)
{
    if (e.width == 0)
        return e.raw;
    std::string out;
    for (std::int64_t v : e.values) {
        const auto u = static_cast<std::uint64_t>(v);
        for (int i = 0; i < e.width; ++i) {
            // Big-endian walks from the high byte down. For width 2 and value 8 the shifts are 8
            // then 0, giving 00 08; little-endian uses 0 then 8, giving 08 00.
            const int shift = big_endian ? 8 * (e.width - 1 - i) : 8 * i;
            out.push_back(static_cast<char>((u >> shift) & 0xFF));
        }
    }
    return out;
}

// Lowercase hex of a byte string, so failures print readable bytes; "\x0a\xff" becomes "0aff".
std::string hex(const std::string& bytes)
{
    std::string out;
    // Two digits plus the NUL that snprintf always writes.
    char two[3];
    for (unsigned char c : bytes) {
        std::snprintf(two, sizeof two, "%02x", c);
        out += two;
    }
    return out;
}

// Looks up a nickname and flags a missing one without stopping. The negative row is then passed on
// and cast to an unsigned 16-bit row, so that case usually fails as well.
std::int32_t row_of(const char* nickname)
{
    const std::int32_t row = exif_find_field_by_name(nickname);
    EXPECT_GE(row, 0) << nickname;
    return row;
}

// One encoder call's status, count and whole output block.
struct Outcome {
    exif_error rc;
    std::int32_t count;
    std::vector<std::uint8_t> out;
};

Outcome encode_row(std::int32_t row, const std::string& text, bool big_endian, std::uint8_t names_only = 0,
                   exif_maker_id maker = EXIF_MAKER_GENERIC)
{
    // The block holds EXIF_ENCODE_OUT_MAX + 1 bytes. Index EXIF_ENCODE_OUT_MAX lies past anything
    // an encoder may write, so it must stay kFill.
    Outcome o{EXIF_OK, kUnset, std::vector<std::uint8_t>(EXIF_ENCODE_OUT_MAX + 1, kFill)};
    o.rc = exif_encode_field(static_cast<std::uint16_t>(row), big_endian ? 1 : 0, maker, text.c_str(), o.out.data(),
                             &o.count, names_only);
    return o;
}

Outcome encode(const char* nickname, const std::string& text, bool big_endian, std::uint8_t names_only = 0)
{
    return encode_row(row_of(nickname), text, big_endian, names_only);
}

// The bytes written, as far as the expectation reaches, and that nothing follows them.
void expect_bytes(const Outcome& o, const std::string& expected, const std::string& where)
{
    // Compares only the expected prefix. The byte right after it must still be kFill, so a
    // too-long write fails even when the prefix matches; for none() only out[0] is checked.
    const std::string got(o.out.begin(), o.out.begin() + static_cast<std::ptrdiff_t>(expected.size()));
    EXPECT_EQ(hex(got), hex(expected)) << where;
    EXPECT_EQ(o.out[expected.size()], kFill) << where << ": written past the value";
}

// The image read last holds this field with this value text.
void give_field(const char* nickname, const std::string& value)
{
    // Puts a field with this value text into exif_image_record, so templates such as
    // "[date-taken]" expand to it.
    const std::int32_t row = row_of(nickname);
    const exif_field_def& def = exif_field_def_at(row);
    // Four zero bytes stand in for the stored value, since template expansion here works from the
    // value text.
    const std::uint8_t raw[4] = {};
    // ASSERT_EQ in a void helper only returns from the helper; the calling test goes on.
    ASSERT_EQ(exif_add_field(exif_image_record, static_cast<std::uint16_t>(def.group), 0, 0, def.tag, row,
                             def.description, value.c_str(), 0, def.data_type, def.count, raw),
              EXIF_OK);
}

class Encode : public ::testing::Test {
protected:
    // Both before and after, so a unicode_comment change or a field from give_field never leaks
    // into the next test.
    void SetUp() override
    {
        quindle_test::reset_settings();
        exif_reset_image(exif_image_record, "", "");
    }
    void TearDown() override
    {
        quindle_test::reset_settings();
        exif_reset_image(exif_image_record, "", "");
    }
};

// One typed text for one field. The count and bytes are checked only when rc is EXIF_OK; for
// errors they are placeholders.
struct Case {
    const char* field;
    const char* text;
    exif_error rc;
    std::int32_t count;
    Expect bytes;
};

// Every case runs in both byte orders; a failure must leave the count as it was.
void run_cases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        for (bool be : {false, true}) {
            const std::string where = std::string(c.field) + " '" + c.text + "'" + (be ? " big-endian" : " little-endian");
            const Outcome o = encode(c.field, c.text, be);
            EXPECT_EQ(o.rc, c.rc) << where;
            // On success, both the TIFF count and the bytes packed for this byte order must match.
            if (c.rc == EXIF_OK) {
                EXPECT_EQ(o.count, c.count) << where;
                expect_bytes(o, pack(c.bytes, be), where);
            } else {
                // On failure, the encoder must not have touched the count.
                EXPECT_EQ(o.count, kUnset) << where;
            }
        }
    }
}

// The assertion text with any source line; gtest's regex dialect differs between the builds.
#if GTEST_USES_POSIX_RE
const std::string kAssertText = "^ASSERT failed at [0-9]+ in .*exif_encode\\.cpp\n$";
#else
const std::string kAssertText = "^ASSERT failed at \\d+ in .*exif_encode\\.cpp\n$";
#endif

// One RATIONAL or SRATIONAL as its two 4-byte words, numerator first.
std::string rational(std::int64_t numerator, std::int64_t denominator, bool be)
{
    return pack(words(4, {numerator, denominator}), be);
}

} // namespace

TEST_F(Encode, IntegerListsPerType)
{
    // Items may be split by commas, spaces, tabs or newlines, and a leading plus is accepted.
    // Anything else in an item fails the whole list, as do 70000 for a 16-bit SHORT and -1 for an
    // unsigned type. Fields of open count accept the empty text with count 0; fixed-count ones
    // report too few or too many values.
    run_cases({
        {"main-bits-sam", "8,8,8", EXIF_OK, 3, words(2, {8, 8, 8})},
        {"main-bits-sam", "0 65535\t1\n2", EXIF_OK, 4, words(2, {0, 65535, 1, 2})},
        {"main-bits-sam", "+7", EXIF_OK, 1, words(2, {7})},
        {"main-bits-sam", "", EXIF_OK, 0, none()},
        {"main-bits-sam", "1,2,70000", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"main-bits-sam", "-1", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"main-bits-sam", "1.5", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"main-bits-sam", "1e3", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"main-bits-sam", "12abc", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"main-bits-sam", "x,1", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"n3-white-bias", "-2 3", EXIF_OK, 2, words(2, {-2, 3})},
        {"n3-white-bias", "-32768,32767", EXIF_OK, 2, words(2, {-32768, 32767})},
        {"n3-white-bias", "32768", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"n3-white-bias", "1,two", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"ri-0002", "4294967295 0", EXIF_OK, 2, words(4, {4294967295LL, 0})},
        {"ri-0002", "-1", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"ri-0002", "4294967296", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"ro-1002", "-2147483648,2147483647", EXIF_OK, 2, words(4, {-2147483648LL, 2147483647})},
        {"ro-1002", "2147483648", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"ro-1002", "abc", EXIF_ERR_INVALID_NUMBER, 0, none()},
        // short-or-long is written as LONG; the fixed count 1 is checked.
        {"main-width", "640", EXIF_OK, 1, words(4, {640})},
        {"main-width", "4294967295", EXIF_OK, 1, words(4, {4294967295LL})},
        {"main-width", "1,2", EXIF_ERR_TOO_MANY_VALUES, 0, none()},
        {"main-width", "", EXIF_ERR_TOO_FEW_VALUES, 0, none()},
        {"page-num", "1 2 3", EXIF_ERR_TOO_MANY_VALUES, 0, none()},
        {"page-num", "1", EXIF_ERR_TOO_FEW_VALUES, 0, none()},
    });
}

TEST_F(Encode, HexBytes)
{
    // Hex goes in as raw bytes, so both byte orders expect the same output. A UNDEFINED field of
    // fixed count 4 refuses 2 or 5 bytes.
    run_cases({
        {"px-0033", "0aFF", EXIF_OK, 2, raw("\x0a\xff")},
        {"px-0033", "", EXIF_OK, 0, none()},
        {"px-0033", "0a0", EXIF_ERR_HEX_ODD, 0, none()},
        {"px-0033", "0g", EXIF_ERR_HEX_DIGITS, 0, none()},
        {"px-0033", "0a ff", EXIF_ERR_HEX_DIGITS, 0, none()},
        {"px-0047", "ff80", EXIF_OK, 2, raw("\xff\x80")},         // SBYTE
        {"iop-ver", "30313030", EXIF_OK, 4, raw("0100")},       // UNDEFINED of count 4
        {"iop-ver", "3031", EXIF_ERR_TOO_FEW_VALUES, 0, none()},
        {"iop-ver", "3031303030", EXIF_ERR_TOO_MANY_VALUES, 0, none()},
    });
}

TEST_F(Encode, HexOutputLimit)
{
    // A prefilled block lets the test see that exactly EXIF_ENCODE_OUT_MAX bytes are written.
    std::vector<std::uint8_t> out(EXIF_ENCODE_OUT_MAX + 1, kFill);
    std::int32_t count = kUnset;
    // 4000 hex digits give 2000 bytes of 0xAA, which fills the block exactly: out[1999] is written
    // and out[2000] is not.
    EXPECT_EQ(exif_encode_hex(std::string(4000, 'a').c_str(), out.data(), &count), EXIF_OK);
    EXPECT_EQ(count, 2000);
    EXPECT_EQ(out[1999], 0xAA);
    EXPECT_EQ(out[2000], kFill);
    count = kUnset;
    // 4002 digits would need 2001 bytes, one past the limit, so the call is refused and the count
    // left alone.
    EXPECT_EQ(exif_encode_hex(std::string(4002, 'a').c_str(), out.data(), &count), EXIF_ERR_TOO_MANY_VALUES);
    EXPECT_EQ(count, kUnset);
}

TEST_F(Encode, RationalLists)
{
    // Fractions are stored over 10000 here and whole numbers over 1. 0.7 must become 7000 rather
    // than a value cut down by binary rounding. 500000.5 times 10000 is 5000005000, past
    // 4294967295, so it is refused, while 4294967295 over 1 still fits. A negative value only
    // passes for the signed exp-bias.
    run_cases({
        {"x-res", "72", EXIF_OK, 1, words(4, {72, 1})},
        {"x-res", "0.7", EXIF_OK, 1, words(4, {7000, 10000})}, // not 6999
        {"x-res", "5e-1", EXIF_OK, 1, words(4, {5000, 10000})},
        {"x-res", "1e5", EXIF_OK, 1, words(4, {100000, 1})},
        {"x-res", "4294967295", EXIF_OK, 1, words(4, {4294967295LL, 1})},
        {"x-res", "4294967296", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"x-res", "500000.5", EXIF_ERR_INVALID_NUMBER, 0, none()}, // numerator passes 32 bits
        {"x-res", "-1", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"x-res", "F2", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"x-res", "", EXIF_ERR_TOO_FEW_VALUES, 0, none()},
        {"white-point", "0.3127 0.329", EXIF_OK, 2, words(4, {3127, 10000, 3290, 10000})},
        {"white-point", "1 2 3", EXIF_ERR_TOO_MANY_VALUES, 0, none()},
        {"exp-bias", "-0.7", EXIF_OK, 1, words(4, {-7000, 10000})},
        {"exp-bias", "-1", EXIF_OK, 1, words(4, {-1, 1})},
        {"exp-bias", "-2147483649", EXIF_ERR_INVALID_NUMBER, 0, none()},
    });
}

TEST_F(Encode, NumbersRefuseWhatIsNoPlainFiniteNumber)
{
    // Texts that strtod-like parsing could accept (nan, inf, overflow, hexadecimal) and malformed
    // signs or points must all be refused by both a signed rational and an exposure field.
    for (const char* text : {"nan", "inf", "-inf", "1e400", "0x10", "+-1", "--1", "1..2", ".", "-", "1,2x"}) {
        EXPECT_EQ(encode("exp-bias", text, false).rc, EXIF_ERR_INVALID_NUMBER) << text;
        EXPECT_EQ(encode("exp-time", text, false).rc, EXIF_ERR_INVALID_NUMBER) << text;
    }
    // A very long digit run is cut by the list reader; it must not come back as another number.
    const std::string long_zeroes = std::string(60, '0') + "1";
    // Sixty zeros and a one: the reader must refuse the item instead of parsing only part of it
    // and accepting a different number.
    EXPECT_EQ(encode("main-bits-sam", long_zeroes, false).rc, EXIF_ERR_INVALID_NUMBER);
    EXPECT_EQ(encode("x-res", "0." + long_zeroes, false).rc, EXIF_ERR_INVALID_NUMBER);
}

TEST_F(Encode, ListOutputLimit)
{
    // n items of "1 ", 2n characters of text.
    auto items = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += "1 ";
        return text;
    };
    std::vector<std::uint8_t> out(EXIF_ENCODE_OUT_MAX + 1, kFill);
    std::int32_t count = kUnset;
    // 500 LONGs of 4 bytes fill the 2000-byte block exactly; 501 would need 2004.
    EXPECT_EQ(exif_encode_int_list(EXIF_TYPE_LONG, 0, items(500).c_str(), out.data(), &count), EXIF_OK);
    EXPECT_EQ(count, 500);
    EXPECT_EQ(out[EXIF_ENCODE_OUT_MAX], kFill);
    count = kUnset;
    EXPECT_EQ(exif_encode_int_list(EXIF_TYPE_LONG, 0, items(501).c_str(), out.data(), &count),
              EXIF_ERR_TOO_MANY_VALUES);
    EXPECT_EQ(count, kUnset);
    EXPECT_EQ(out[EXIF_ENCODE_OUT_MAX], kFill);

    const std::int32_t x_res = row_of("x-res");
    // Each RATIONAL takes 8 bytes, so 250 fill the block and 251 overflow it, with the count
    // untouched and byte 2000 unwritten.
    EXPECT_EQ(exif_encode_rational_list(x_res, 1, items(250).c_str(), 4, out.data(), &count), EXIF_OK);
    EXPECT_EQ(count, 250);
    count = kUnset;
    EXPECT_EQ(exif_encode_rational_list(x_res, 1, items(251).c_str(), 4, out.data(), &count),
              EXIF_ERR_TOO_MANY_VALUES);
    EXPECT_EQ(count, kUnset);
    EXPECT_EQ(out[EXIF_ENCODE_OUT_MAX], kFill);

    // Through the field: a LONG list of 1000 items fits the text but not the output.
    const Outcome o = encode("ri-0002", items(1000), false);
    // 1000 items are 2000 characters, which fit the 2001-byte template expansion, but 1000 LONGs
    // need 4000 bytes of output.
    EXPECT_EQ(o.rc, EXIF_ERR_TOO_MANY_VALUES);
    EXPECT_EQ(o.count, kUnset);
}

TEST_F(Encode, ValueEncodersRefuseWrongTypesAndRanges)
{
    // Each refusal comes before any write of the count, so kUnset holds through all of them.
    std::uint8_t out[8];
    std::int32_t count = kUnset;
    // Single-value encoders take count 1 only; SHORT of count 2 and RATIONAL are refused, and 256
    // or 65536 pass the byte or 16-bit range.
    EXPECT_EQ(exif_encode_unsigned_value(EXIF_TYPE_SHORT, 2, 0, 1, out, &count), EXIF_ERR_FORMAT_UNSUPPORTED);
    EXPECT_EQ(exif_encode_unsigned_value(EXIF_TYPE_RATIONAL, 1, 0, 1, out, &count), EXIF_ERR_FORMAT_UNSUPPORTED);
    EXPECT_EQ(exif_encode_unsigned_value(EXIF_TYPE_BYTE, 1, 0, 256, out, &count), EXIF_ERR_INVALID_NUMBER);
    EXPECT_EQ(exif_encode_unsigned_value(EXIF_TYPE_SHORT, 1, 0, 65536, out, &count), EXIF_ERR_INVALID_NUMBER);
    EXPECT_EQ(exif_encode_signed_value(row_of("orient"), 0, 1, out, &count), EXIF_ERR_FORMAT_UNSUPPORTED);
    EXPECT_EQ(exif_encode_signed_value(row_of("n2-saturation"), 0, 32768, out, &count), EXIF_ERR_INVALID_NUMBER);
    EXPECT_EQ(exif_encode_char_value(row_of("make"), 'N', out, &count), EXIF_ERR_FORMAT_UNSUPPORTED);
    EXPECT_EQ(exif_encode_int_list(EXIF_TYPE_RATIONAL, 0, "1", out, &count), EXIF_ERR_FORMAT_UNSUPPORTED);
    EXPECT_EQ(count, kUnset);

    // A single character becomes that character and a NUL, count 2.
    EXPECT_EQ(exif_encode_char_value(row_of("gps-lat-ref"), 'N', out, &count), EXIF_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(out[0], 'N');
    EXPECT_EQ(out[1], 0);
    // A negative number for an unsigned RATIONAL row is refused as unsupported, not as a bad
    // number.
    EXPECT_EQ(exif_encode_rational(row_of("x-res"), 0, -0.5, 4, out, &count), EXIF_ERR_FORMAT_UNSUPPORTED);
}

TEST_F(Encode, RationalOfAnotherRowEndsTheProgram)
{
    // The row is looked up before the child process starts, so a lookup failure is reported in the
    // parent.
    const std::int32_t orient = row_of("orient");
    // The block runs in a child process. The sink sends the library's messages to stderr, where
    // the regex checks for the assertion text and the exit status must be 1.
    EXPECT_EXIT(
        {
            std::uint8_t out[8];
            std::int32_t count = 0;
            exif_set_sink([](exif_stream, const char* text, std::size_t length, void*) { std::fwrite(text, 1, length, stderr); },
                          nullptr);
            exif_encode_rational(orient, 0, 1.0, 4, out, &count);
        },
        ::testing::ExitedWithCode(1), kAssertText);
}

TEST_F(Encode, ValueNames)
{
    // Values are given by name: case and either name form are accepted, but the plain number 6 is
    // refused. The widths follow each field's type, from one byte for gps-alt-ref to 4 bytes for
    // mn-quality.
    run_cases({
        {"orient", "rotate-90", EXIF_OK, 1, words(2, {6})},
        {"orient", "RIGHT-TOP", EXIF_OK, 1, words(2, {6})},
        {"orient", "rotated 90 right", EXIF_OK, 1, words(2, {6})},
        {"orient", "6", EXIF_ERR_INVALID_VALUE, 0, none()},
        {"orient", "sideways", EXIF_ERR_INVALID_VALUE, 0, none()},
        {"gps-alt-ref", "BSL", EXIF_OK, 1, words(1, {1})},
        {"file-src", "dsc", EXIF_OK, 1, words(1, {3})},
        {"mn-quality", "fine", EXIF_OK, 1, words(4, {2})},
        {"cs-digi-zoom", "4x", EXIF_OK, 1, words(4, {262144})},
        // A negative value kept by its 16-bit pattern in the list.
        {"n2-saturation", "minus one", EXIF_OK, 1, words(2, {-1})},
        {"n2-saturation", "+2", EXIF_OK, 1, words(2, {2})},
        // Byte strings: copied, counted by their length.
        {"gps-lat-ref", "south", EXIF_OK, 2, raw(std::string("S\0", 2))},
        {"gps-long-ref", "E", EXIF_OK, 2, raw(std::string("E\0", 2))},
        {"gps-long-ref", "north", EXIF_ERR_INVALID_VALUE, 0, none()},
    });
}

TEST_F(Encode, GpsCoordinates)
{
    // Degrees, minutes and seconds become three RATIONALs, whole parts over 1 and fractions over
    // 10000. "48 51.5" gives minutes 515000/10000 and seconds 0/1. Fractional degrees are refused
    // even with later parts, while "48.0" counts as whole. Fractional minutes followed by seconds
    // count as one part too many.
    run_cases({
        {"gps-latitude", "48 51.5", EXIF_OK, 3, words(4, {48, 1, 515000, 10000, 0, 1})},
        {"gps-latitude", "48 51 30.2", EXIF_OK, 3, words(4, {48, 1, 51, 1, 302000, 10000})},
        {"gps-longitude", "2,21,3", EXIF_OK, 3, words(4, {2, 1, 21, 1, 3, 1})},
        {"gps-dest-lat", "48.0 51 30", EXIF_OK, 3, words(4, {48, 1, 51, 1, 30, 1})},
        {"gps-dest-long", "0 0.5", EXIF_OK, 3, words(4, {0, 1, 5000, 10000, 0, 1})},
        {"gps-latitude", "48.5 51 30", EXIF_ERR_FRACTION_NOT_ALLOWED, 0, none()},
        {"gps-latitude", "48 51", EXIF_ERR_TOO_FEW_VALUES, 0, none()},
        {"gps-latitude", "48", EXIF_ERR_TOO_FEW_VALUES, 0, none()},
        {"gps-latitude", "", EXIF_ERR_TOO_FEW_VALUES, 0, none()},
        {"gps-latitude", "48 51.5 10", EXIF_ERR_TOO_MANY_VALUES, 0, none()},
        {"gps-latitude", "48 51 30 7", EXIF_ERR_TOO_MANY_VALUES, 0, none()},
        {"gps-latitude", "N48 51 30", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"gps-latitude", "48 x 30", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"gps-latitude", "-48 51 30", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"gps-ver", "2.0.0.0", EXIF_OK, 4, raw(std::string("\x02\0\0\0", 4))},
        {"gps-ver", "2.2.0.0", EXIF_ERR_INVALID_VALUE, 0, none()},
        {"gps-ver", "02000000", EXIF_ERR_INVALID_VALUE, 0, none()},
    });
}

TEST_F(Encode, ExposureApertureAndShutter)
{
    // Exposure times are stored over 1000000: 1/125 is 0.008, giving 8000/1000000, and 5000
    // seconds would need 5000000000, past 32 bits. Only some fraction forms are accepted: 2/3, a
    // zero or negative divisor, and negative times are refused. For shutter, "2" and "1/0.5" name
    // the same time and give the same value.
    run_cases({
        {"exp-time", "1/125", EXIF_OK, 1, words(4, {8000, 1000000})},
        {"exp-time", "0.5", EXIF_OK, 1, words(4, {500000, 1000000})},
        {"exp-time", "30.3", EXIF_OK, 1, words(4, {30300000, 1000000})},
        {"exp-time", " 1/4 ", EXIF_OK, 1, words(4, {250000, 1000000})},
        {"exp-time", "1/0", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"exp-time", "1/-5", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"exp-time", "-1", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"exp-time", "2/3", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"exp-time", "5000", EXIF_ERR_INVALID_NUMBER, 0, none()}, // 5000000000 passes 32 bits
        {"aperture", "2.8", EXIF_OK, 1, words(4, {29708, 10000})}, // cut, not rounded
        {"max-aper", "1", EXIF_OK, 1, words(4, {0, 10000})},
        {"aperture", "0.5", EXIF_ERR_FORMAT_UNSUPPORTED, 0, none()},
        {"aperture", "-2", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"aperture", "f2.8", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"shutter", "1/125", EXIF_OK, 1, words(4, {6965784, 1000000})},
        {"shutter", "2", EXIF_OK, 1, words(4, {-1000000, 1000000})},
        {"shutter", "1/0.5", EXIF_OK, 1, words(4, {-1000000, 1000000})},
        {"shutter", "0", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"shutter", "1/0", EXIF_ERR_INVALID_NUMBER, 0, none()},
        {"shutter", "-2", EXIF_ERR_INVALID_NUMBER, 0, none()},
    });
}

TEST_F(Encode, TextsAndVersions)
{
    // ASCII counts include the NUL ("Canon" gives 6, the empty text 1). gps-date must be exactly
    // 10 characters. exif-ver takes four characters from a fixed set. Comments get an 8-byte code
    // prefix and no NUL, so "Hi" gives 8 + 2 = 10.
    run_cases({
        {"make", "Canon", EXIF_OK, 6, raw(std::string("Canon\0", 6))},
        {"make", "", EXIF_OK, 1, raw(std::string("\0", 1))},
        {"gps-date", "2006:06:15", EXIF_OK, 11, raw(std::string("2006:06:15\0", 11))},
        {"gps-date", "2006:6:15", EXIF_ERR_TEXT_TOO_SHORT, 0, none()},
        {"gps-date", "2006:06:155", EXIF_ERR_TEXT_TOO_LONG, 0, none()},
        {"exif-ver", "0221", EXIF_OK, 4, raw("0221")},
        {"exif-ver", "0210", EXIF_OK, 4, raw("0210")},
        {"exif-ver", "022", EXIF_ERR_TOO_FEW_VALUES, 0, none()},
        {"exif-ver", "02210", EXIF_ERR_TOO_MANY_VALUES, 0, none()},
        {"exif-ver", "0200", EXIF_ERR_INVALID_VALUE, 0, none()},
        // UTF-16 stays little-endian in both byte orders.
        {"xp-title", "Hi", EXIF_OK, 4, raw(std::string("H\0i\0", 4))},
        {"xp-dip-tags", "", EXIF_OK, 0, none()},
        {"comment", "Hi", EXIF_OK, 10, raw(std::string("ASCII\0\0\0Hi", 10))},
        {"comment-old", "", EXIF_OK, 8, raw(std::string("ASCII\0\0\0", 8))},
    });
}

TEST_F(Encode, UnicodeCommentFollowsTheSetting)
{
    // With unicode_comment set, the prefix changes and each character takes two little-endian
    // bytes: 8 + 4 = 12.
    exif_settings_ptr->unicode_comment = 1;
    run_cases({
        {"comment", "Hi", EXIF_OK, 12, raw(std::string("UNICODE\0H\0i\0", 12))},
    });
}

TEST_F(Encode, Dates)
{
    // A date typed with dashes is stored with colons and a zero time. A time alone is refused with
    // its own status.
    run_cases({
        {"date-taken", "2006:06:15 10:20:30", EXIF_OK, 20, raw(std::string("2006:06:15 10:20:30\0", 20))},
        {"date-mod", "2006-06-15", EXIF_OK, 20, raw(std::string("2006:06:15 00:00:00\0", 20))},
        {"date-taken", "yesterday", EXIF_ERR_DATE_FORMAT, 0, none()},
        {"date-taken", "15:30", EXIF_ERR_TIME_FOR_DATE, 0, none()},
    });
}

TEST_F(Encode, TextLimitsGiveTooLongNeverACut)
{
    struct Limit {
        const char* field;
        std::size_t fits;   // longest text that fits
        std::int32_t count; // its count
    };
    // Each limit is checked in both comment modes, because the comment's room depends on the
    // setting.
    for (std::uint8_t unicode : {0, 1}) {
        exif_settings_ptr->unicode_comment = unicode;
        // make: 1999 characters plus the NUL make 2000. ASCII comment: 8 + 1991 = 1999. Unicode
        // comment: 8 + 995 × 2 = 1998. xp-comment: 1000 × 2 = 2000.
        const std::vector<Limit> limits = {
            {"make", 1999, 2000},
            {"comment", unicode ? 995u : 1991u, unicode ? 1998 : 1999},
            {"xp-comment", 1000, 2000},
        };
        for (const Limit& l : limits) {
            const Outcome fits = encode(l.field, std::string(l.fits, 'a'), false);
            EXPECT_EQ(fits.rc, EXIF_OK) << l.field;
            EXPECT_EQ(fits.count, l.count) << l.field;
            // The byte right after the longest text must stay unwritten.
            EXPECT_EQ(fits.out[static_cast<std::size_t>(l.count)], kFill) << l.field;
            const Outcome over = encode(l.field, std::string(l.fits + 1, 'a'), false);
            EXPECT_EQ(over.rc, EXIF_ERR_TEXT_TOO_LONG) << l.field;
            EXPECT_EQ(over.count, kUnset) << l.field;
            // One character more must be refused outright, not cut down, and must leave the
            // block's last byte alone.
            EXPECT_EQ(over.out[static_cast<std::size_t>(EXIF_ENCODE_OUT_MAX)], kFill) << l.field;
        }
    }
}

TEST_F(Encode, RowsThatCannotBeEdited)
{
    // The row of unknown fields exists but cannot be edited.
    const Outcome not_editable = encode_row(EXIF_FIELD_UNKNOWN_ROW, "00", false);
    EXPECT_EQ(not_editable.rc, EXIF_ERR_NOT_EDITABLE);
    EXPECT_EQ(not_editable.count, kUnset);
    // A field found in the camera group but typed as a sub-directory pointer has no encoder.
    const std::int32_t sub_ifd = exif_find_field_def(EXIF_GROUP_CAMERA, 0x014A, true);
    ASSERT_GT(sub_ifd, 0);
    EXPECT_EQ(encode_row(sub_ifd, "0", false).rc, EXIF_ERR_FORMAT_UNSUPPORTED);
    // Rows from the table's size upward, including the largest 16-bit row, are not fields at all.
    EXPECT_EQ(encode_row(exif_field_def_count(), "0", false).rc, EXIF_ERR_UNKNOWN_FIELD);
    EXPECT_EQ(encode_row(0xFFFF, "0", false).rc, EXIF_ERR_UNKNOWN_FIELD);
}

TEST_F(Encode, TemplateValuesOfTheImage)
{
    // The template copies the stored text, which date-mod then encodes as an ordinary date.
    give_field("date-taken", "2006:06:15 10:20:30");
    const Outcome o = encode("date-mod", "[date-taken]", false);
    EXPECT_EQ(o.rc, EXIF_OK);
    expect_bytes(o, std::string("2006:06:15 10:20:30\0", 20), "date-mod");

    // A quoted value gets a backslash before the quote character, as every template value does.
    give_field("model", "a\"b");
    const Outcome quoted = encode("make", "[model]", false);
    EXPECT_EQ(quoted.rc, EXIF_OK);
    expect_bytes(quoted, std::string("a\\\"b\0", 5), "make");

    // An expansion that passes its 2001 bytes is refused, not cut.
    give_field("artist", std::string(1500, 'm'));
    // Two copies of 1500 characters expand to 3000, past the 2001-byte expansion block.
    const Outcome cut = encode("make", "[artist][artist]", false);
    EXPECT_EQ(cut.rc, EXIF_ERR_TEXT_TOO_LONG);
    EXPECT_EQ(cut.count, kUnset);

    // A field the image lacks gives the empty text.
    const Outcome absent = encode("make", "[copyright]", false);
    // The empty expansion encodes as a lone NUL, count 1.
    EXPECT_EQ(absent.rc, EXIF_OK);
    EXPECT_EQ(absent.count, 1);
}

TEST_F(Encode, NamesOnlyChecksWithoutEncoding)
{
    give_field("date-taken", "2006:06:15 10:20:30");
    // names_only with a text that names a field returns 0 and count 0. That holds even though a
    // date text would not be a valid resolution.
    const Outcome named = encode("x-res", "[date-taken]", false, 1);
    EXPECT_EQ(named.rc, EXIF_OK);
    EXPECT_EQ(named.count, 0);
    // Nothing is written for a named text.
    EXPECT_EQ(named.out[0], kFill);
    // Without a name the text is encoded as usual.
    const Outcome plain = encode("x-res", "72", false, 1);
    EXPECT_EQ(plain.rc, EXIF_OK);
    EXPECT_EQ(plain.count, 1);
    expect_bytes(plain, rational(72, 1, false), "x-res");
    // Without a name, a bad number still fails as usual under names_only.
    EXPECT_EQ(encode("x-res", "abc", false, 1).rc, EXIF_ERR_INVALID_NUMBER);
}

TEST_F(Encode, HostileTextsNeverCrashOrOverrun)
{
    // Keeps the messages the list reader prints for these texts out of the output.
    quindle_test::MessageCapture capture; // the list reader reports stray quotes and '='
    // Texts with separators only, quotes, open brackets, unknown names, high bytes, a lone
    // backslash, broken fractions and a near-limit digit run.
    const std::vector<std::string> texts = {
        std::string(5000, ','), std::string(2000, '"'), std::string(3000, '['), "[" + std::string(100, 'x') + "]",
        "1=2=3", "\"1\",\"2\"", std::string("\x80\xff\x01\x7f"), "\\", "1/", "1//2", std::string(1999, '9'),
    };
    const char* fields[] = {"main-bits-sam", "ri-0002", "x-res", "exp-bias", "gps-latitude", "exp-time", "shutter",
                            "aperture",      "make",    "comment", "xp-title", "date-taken", "px-0033", "orient",
                            "gps-lat-ref",   "exif-ver", "gps-ver"};
    // No exact results are expected here, only the invariants every call keeps: a count in
    // 0..EXIF_ENCODE_OUT_MAX on success, an untouched count on failure, and byte
    // EXIF_ENCODE_OUT_MAX never written.
    for (const char* field : fields) {
        for (const std::string& text : texts) {
            for (bool be : {false, true}) {
                const Outcome o = encode(field, text, be);
                if (o.rc == EXIF_OK) {
                    EXPECT_GE(o.count, 0) << field;
                    EXPECT_LE(o.count, EXIF_ENCODE_OUT_MAX) << field;
                } else {
                    EXPECT_EQ(o.count, kUnset) << field;
                }
                EXPECT_EQ(o.out[EXIF_ENCODE_OUT_MAX], kFill) << field;
            }
        }
    }
}

// Typed value -> encoder -> formatter: the raw form shows the stored numbers exactly, the
// interpreted form is what a listing prints.
TEST_F(Encode, RoundTripsThroughTheFormatter)
{
    // A nullptr shown value skips the interpreted form for that field; the raw form is always
    // compared.
    struct Trip {
        const char* field;
        const char* typed;
        const char* raw;
        const char* shown;
    };
    const Trip trips[] = {
        {"x-res", "72", "72/1", "72"},
        {"exp-time", "1/125", "8000/1000000", "1/125"},
        {"exp-time", "0.5", "500000/1000000", "1/2"},
        {"aperture", "2.8", "29708/10000", "2.8"},
        {"shutter", "1/125", "6965784/1000000", nullptr},
        {"exp-bias", "-0.7", "-7000/10000", "-0.70"},
        {"white-point", "0.3127 0.329", "3127/10000 3290/10000", "0.31 0.33"},
        {"orient", "rotate-90", "6", "Rotated 90 right"},
        {"gps-alt-ref", "BSL", "01", "Below sea level"},
        {"gps-lat-ref", "south", "S", "South"},
        {"gps-latitude", "48 51 30.2", "48/1 51/1 302000/10000", nullptr},
        {"main-bits-sam", "8,8,8", "8 8 8", "8 8 8"},
        {"n3-white-bias", "-2 3", "-2 3", "-2 3"},
        {"ro-1002", "-5 7", "-5 7", "-5 7"},
        {"main-width", "640", "640", "640"},
        {"make", "Canon", "Canon", "Canon"},
        {"date-taken", "2006:06:15 10:20:30", "2006:06:15 10:20:30", "2006:06:15 10:20:30"},
        {"exif-ver", "0221", "30323231", "0221"},
        {"gps-ver", "2.0.0.0", "02000000", nullptr},
        {"px-0033", "0aff", "0aff", "0aff"},
        {"xp-title", "Hi", "48006900", "Hi"},
        {"comment", "Hello", "415343494900000048656c6c6f", "Hello"},
    };
    for (const Trip& t : trips) {
        for (bool be : {false, true}) {
            const std::string where = std::string(t.field) + " '" + t.typed + "'" + (be ? " big-endian" : " little-endian");
            Outcome o = encode(t.field, t.typed, be);
            ASSERT_EQ(o.rc, EXIF_OK) << where;
            const exif_field_def& def = exif_field_def_at(row_of(t.field));
            // short-or-long fields are encoded as LONG, so they are read back as LONG.
            const exif_data_type type = def.data_type == EXIF_TYPE_SHORT_OR_LONG ? exif_data_type{EXIF_TYPE_LONG} : def.data_type;
            const auto count = static_cast<std::uint32_t>(o.count);
            auto formatted = [&](bool raw_form) {
                exif_buf buf{};
                // The buffer covers exactly the encoded bytes: count times the type's size, such
                // as 1 × 8 for one RATIONAL.
                exif_buf_init(&buf, nullptr, o.out.data(), o.count * exif_type_size(type), 0);
                buf.big_endian = be ? 1 : 0;
                std::string text(EXIF_VALUE_TEXT_SIZE, '\0');
                // Raw form prints the stored numbers. Otherwise a field with a value table is read
                // through it, and any other field goes through the standard tag formatter.
                if (raw_form)
                    exif_format_raw_value(&buf, type, count, text.data());
                else if (!def.values.empty())
                    exif_format_enum_value(&buf, def.values, type, count, EXIF_MAKER_GENERIC, text.data());
                else
                    exif_format_std_tag(&buf, def.tag, type, count, EXIF_MAKER_GENERIC, text.data());
                return std::string(text.c_str());
            };
            EXPECT_EQ(formatted(true), t.raw) << where;
            if (t.shown != nullptr) {
                EXPECT_EQ(formatted(false), t.shown) << where;
            }
        }
    }
}

/*
 * Checks the general value formatters: plain rendering by data type, interpreted rendering,
 * standard tags with and without spreadsheet mode, user comments, enumerated values, group
 * dispatch and locale independence. The Format fixture's context() copies the bytes into its own
 * `held` member and returns a big-endian exif_buf over them, so the data outlives the temporary
 * the test passed in. Formatter output goes into the fixture's `out`, and `messages` catches error
 * output for tests that assert on it. The last two tests check APEX fields against their plain
 * rendering and call text_out::worked_out directly.
 */
#include "exif_format.h"
#include "exif_format_maker_text.h"

#include "exif_buf.h"
#include "exif_settings.h"
#include "exif_bytes_testing.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace quindle_test::bytes;

// Numerator and then denominator, each four bytes big-endian, as a rational is stored.
Bytes frac(std::uint32_t n, std::uint32_t d) { return be32(n) + be32(d); }

class Format : public ::testing::Test {
protected:
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override { quindle_test::reset_settings(); }

    // A big-endian context over `bytes`, as the walker hands it to a formatter.
    exif_buf context(const Bytes& bytes)
    {
        // Each call replaces `held`, so a context returned earlier is usable only until the next
        // call.
        held = bytes;
        exif_buf buf;
        exif_buf_init(&buf, nullptr, held.data(), static_cast<std::int32_t>(held.size()), 0);
        buf.big_endian = 1;
        return buf;
    }

    Bytes held;
    char out[EXIF_VALUE_TEXT_SIZE];
    // Collects error output so that tests can assert on it through err().
    quindle_test::MessageCapture messages;
};

struct Case {
    exif_data_type type;
    std::uint32_t count;
    Bytes bytes;
    const char* expected;
};

TEST_F(Format, PlainRenderingByType)
{
    // Types 7 and 1 print each byte as two hex digits, and type 5 prints n/d without dividing, so
    // 0/0 stays literal. The 4294967295 row shows the halves are printed as exact integers. Types
    // 11 and 12 give a placeholder, and 13 and 15 name the unknown type. The last two rows have
    // counts past the window: hex shows only the bytes present, and the shorts continue with the
    // filler value.
    const Case cases[] = {
        {7, 4, {0, 1, 2, 3}, "00010203"},
        {1, 3, {0xAB, 0xCD, 0xEF}, "abcdef"},
        {6, 1, {0x80}, "80"},
        {2, 4, text("abc") + Bytes{0}, "abc"},
        {3, 3, be16(1) + be16(2) + be16(3), "1 2 3"},
        {4, 1, be32(0xFFFFFFFF), "4294967295"},
        {8, 2, be16(0xFFFF) + be16(2), "-1 2"},
        {9, 1, be32(0xFFFFFFFF), "-1"},
        {5, 2, frac(0, 0) + frac(1, 3), "0/0 1/3"},
        // Exact integers, also beyond single precision.
        {5, 1, frac(16777217, 4294967295u), "16777217/4294967295"},
        {10, 1, frac(static_cast<std::uint32_t>(-3), 4), "-3/4"},
        {11, 1, be32(0), "<not yet implemented>"},
        {12, 1, be32(0) + be32(0), "<not yet implemented>"},
        {13, 1, be32(0), "Unrecognised data type: 13"},
        {15, 1, {0}, "Unrecognised data type: 15"},
        // Bytes past the context are not shown; elements past it read as the filler.
        {7, 6, {0x12, 0x34}, "1234"},
        {3, 3, be16(7), "7 57005 57005"},
    };
    for (const Case& c : cases) {
        exif_buf ctx = context(c.bytes);
        exif_format_raw_value(&ctx, c.type, c.count, out);
        EXPECT_STREQ(out, c.expected) << "type " << c.type;
    }
}

TEST_F(Format, LongValuesStopAtTheTextLimit)
{
    // Hex stops once the text passes 1996 characters.
    exif_buf ctx = context(Bytes(1500, 0x5A));
    exif_format_raw_value(&ctx, 7, 1500, out);
    // Each byte takes two characters, so 1500 bytes would need 3000; the output stops at 1998,
    // after 999 bytes.
    EXPECT_EQ(std::string(out).size(), 1998u);

    // A count far beyond the data stops after ten read errors more.
    ctx = context(be16(1) + be16(2));
    // The stop check is error_count > 10, so the 11th failed read still prints its filler before
    // the loop ends.
    exif_format_raw_value(&ctx, 3, 0xFFFFFFFF, out);
    std::string expected = "1 2";
    for (int i = 0; i < 11; ++i)
        expected += " 57005";
    EXPECT_EQ(out, expected);

    // Numbers stop when the text is full.
    Bytes many;
    for (int i = 0; i < 1000; ++i)
        many = many + be32(4000000000u);
    ctx = context(many);
    exif_format_raw_value(&ctx, 4, 1000, out);
    // Each value adds ten digits and a blank, so the text fills up to 1999 characters long before
    // the data runs out.
    EXPECT_EQ(std::string(out).size(), 1999u);
    // No read errors show that the stop came from the full text and not from the error limit.
    EXPECT_EQ(ctx.error_count, 0);
}

TEST_F(Format, InterpretedRendering)
{
    // Type 7 shows printable bytes as text and anything else as hex; a newline keeps the type-1
    // row in hex. Rationals are divided to two decimals, and 0/0 gives 0.00. A count of 0 gives an
    // empty text.
    const Case cases[] = {
        {7, 4, text("0220"), "0220"},
        {7, 4, {0, 1, 2, 3}, "00010203"},
        {1, 3, text("a\nb"), "610a62"},
        {7, 0, {}, ""},
        {5, 3, frac(1, 3) + frac(0, 0) + frac(5, 2), "0.33 0.00 2.50"},
        {10, 2, frac(static_cast<std::uint32_t>(-1), 3) + frac(7, static_cast<std::uint32_t>(-2)), "-0.33 -3.50"},
        // A quotient that rounds to zero has no sign, whichever half is negative.
        {10, 3, frac(static_cast<std::uint32_t>(-1), 1000) + frac(1, static_cast<std::uint32_t>(-300)) + frac(static_cast<std::uint32_t>(-6), 1000),
         "0.00 0.00 -0.01"},
        {3, 2, be16(5) + be16(6), "5 6"},
        {2, 6, text("hello") + Bytes{0}, "hello"},
        // One signed byte is a signed number, printable or not; several stay text or hex.
        {6, 1, {0x13}, "19"},
        {6, 1, {0x41}, "65"},
        {6, 1, {0xFB}, "-5"},
        {6, 1, {0x80}, "-128"},
        {6, 1, {0x7F}, "127"},
        {6, 1, {}, ""},
        {6, 3, text("1.0"), "1.0"},
        {6, 2, {0xFB, 0x13}, "fb13"},
        {1, 1, {0x41}, "A"},
        {1, 1, {0xFB}, "fb"},
        {7, 1, {0x13}, "13"},
    };
    for (const Case& c : cases) {
        exif_buf ctx = context(c.bytes);
        exif_format_typed_value(&ctx, c.type, c.count, out);
        EXPECT_STREQ(out, c.expected) << "type " << c.type;
    }
}

struct TagCase {
    std::int32_t tag;
    exif_data_type type;
    std::uint32_t count;
    Bytes bytes;
    const char* expected;
    const char* excel; // the text in spreadsheet mode; nullptr: the usual one
};

TEST_F(Format, StandardTags)
{
    // 19 characters plus the NUL, so count 20 covers the whole stored date.
    const Bytes date = text("2003:05:07 10:11:12") + Bytes{0};
    // An exposure time below 1 prints as 1/x with x = d/n: 10/1250 gives 1/125 and 3/10 gives
    // 1/3.33. For 0x9201, 29 gives 1/536870912, while 30 would pass a billion and falls back to
    // "30/1". For 0x9202, 59 gives 759250125.0 but 60 would pass a billion, so it shows "60/1".
    // Fallback rows give their own spreadsheet text because they carry no unit.
    const TagCase cases[] = {
        {0x00FE, 4, 1, be32(5), "Thumbnail Transparency-mask ", nullptr},
        {0x00FE, 4, 1, be32(2), "Main Mutli-page ", nullptr},
        {0x9000, 7, 4, text("0220"), "0220", nullptr},
        {0x011A, 5, 1, frac(72, 1), "72", nullptr},
        {0x011A, 5, 1, frac(300, 0), "0", nullptr},
        {0x0132, 2, 20, date, "2003:05:07 10:11:12", "2003/05/07 10:11:12"},
        {0x9003, 2, 7, text("2003:0") + Bytes{0}, "2003:0", "2003:0"}, // too short to mend
        {0x9C9B, 1, 6, text("H") + Bytes{0} + text("i") + Bytes{0, 0, 0}, "Hi", nullptr},
        {0x829A, 5, 1, frac(10, 1250), "1/125", "1/125 sec"},
        {0x829A, 5, 1, frac(1, 3), "1/3", nullptr},
        {0x829A, 5, 1, frac(3, 10), "1/3.33", nullptr},
        {0x829A, 5, 1, frac(1, 2), "1/2", nullptr},
        {0x829A, 5, 1, frac(2, 1), "2.0", "2.0 sec"},
        {0x829A, 5, 1, frac(10, 10), "1.0", nullptr},
        {0x829A, 5, 1, frac(0, 10), "0.0", "0.0 sec"},
        {0x829A, 5, 1, frac(10, 0), "0.0", nullptr},
        {0x829D, 5, 1, frac(28, 10), "2.8", nullptr},
        {0x829D, 5, 1, frac(28, 0), "0.0", nullptr},
        {0x9201, 10, 1, frac(static_cast<std::uint32_t>(-1), 1), "2", "2 sec"},
        {0x9201, 10, 1, frac(0, 1), "1/1", nullptr},
        {0x9201, 10, 1, frac(7, 1), "1/128", "1/128 sec"},
        {0x9201, 10, 1, frac(13, 2), "1/64", nullptr},
        // The APEX values: no camera value past a billion (for 1/x, x), nor without a quotient;
        // then the stored rational as the plain rendering shows it, without a unit.
        {0x9201, 10, 1, frac(29, 1), "1/536870912", nullptr},
        {0x9201, 10, 1, frac(30, 1), "30/1", "30/1"},
        {0x9201, 10, 1, frac(100, 1), "100/1", "100/1"},
        {0x9201, 10, 1, frac(static_cast<std::uint32_t>(-29), 1), "536870912", nullptr},
        {0x9201, 10, 1, frac(static_cast<std::uint32_t>(-30), 1), "-30/1", "-30/1"},
        {0x9201, 10, 1, frac(static_cast<std::uint32_t>(-100), 1), "-100/1", "-100/1"},
        {0x9201, 10, 1, frac(0x80000000u, 1), "-2147483648/1", "-2147483648/1"},
        {0x9201, 10, 1, frac(static_cast<std::uint32_t>(-54987), 32768), "3", nullptr},
        {0x9201, 10, 1, frac(3, 0), "3/0", "3/0"},
        {0x9201, 5, 1, frac(0x80000000u, 1), "2147483648/1", "2147483648/1"}, // stored unsigned
        {0x9202, 5, 1, frac(5, 1), "5.7", nullptr},
        {0x9202, 5, 1, frac(499038, 65536), "14.0", nullptr},
        {0x9202, 5, 1, frac(59, 1), "759250125.0", nullptr},
        {0x9202, 5, 1, frac(60, 1), "60/1", nullptr},
        {0x9202, 5, 1, frac(0xFFFFFFFFu, 1), "4294967295/1", nullptr},
        {0x9202, 10, 1, frac(0xFFFFFFFFu, 1), "-1/1", nullptr}, // read unsigned, shown as stored
        {0x9205, 5, 1, frac(284416, 65536), "4.5", nullptr},
        {0x9205, 5, 1, frac(0, 0), "0/0", nullptr},
        {0x9205, 5, 1, frac(0, 1), "1.0", nullptr},
        {0x9204, 10, 1, frac(static_cast<std::uint32_t>(-1), 3), "-0.33", nullptr},
        {0x9206, 5, 1, frac(15, 10), "1.5", nullptr},
        {0x920A, 5, 1, frac(50, 1), "50.00", nullptr},
        {0xA20E, 5, 1, frac(4000, 1), "4000.0", nullptr},
        {0xA215, 5, 1, frac(5, 2), "2", nullptr}, // "%.0f" rounds a tie to even
        {0xC0DE, 3, 1, be16(9), "9", nullptr},
    };
    // Every case runs once in each mode. The mode is a global setting, which the fixture resets
    // afterwards.
    for (const bool excel : {false, true}) {
        exif_settings_ptr->excel_mode = excel ? 1 : 0;
        for (const TagCase& c : cases) {
            exif_buf ctx = context(c.bytes);
            exif_format_std_tag(&ctx, c.tag, c.type, c.count, 0, out);
            // Times carry their unit in spreadsheet mode.
            const bool timed = c.tag == 0x829A || c.tag == 0x9201;
            const std::string expected = !excel ? c.expected
                                         : c.excel != nullptr ? c.excel
                                         : timed ? std::string(c.expected) + " sec"
                                                 : c.expected;
            EXPECT_EQ(std::string(out), expected) << std::hex << "tag 0x" << c.tag << (excel ? " excel" : "");
        }
    }
}

TEST_F(Format, UserComments)
{
    // The first 8 bytes name the character set. In the ASCII form the text parts are joined with a
    // newline, and the UNICODE form gives "Hi" from its two-byte units. An all-zero header gives
    // nothing, and so does a value shorter than the header. A type-2 value is read as a plain
    // string. A count of 40 over a shorter window shows only the text present.
    const TagCase cases[] = {
        {0x9286, 7, 15, text("ASCII") + Bytes{0, 0, 0} + text("ab") + Bytes{0} + text("cd") + Bytes{0, 0}, "ab\ncd",
         nullptr},
        {0x9286, 7, 12, text("UNICODE") + Bytes{0} + text("H") + Bytes{0} + text("i") + Bytes{0}, "Hi", nullptr},
        {0x9286, 7, 10, Bytes(8, 0) + Bytes{0, 'x'}, "", nullptr}, // the first byte never turns into a line
        {0x9286, 7, 4, text("ASCI"), "", nullptr},
        {0x9286, 2, 6, text("hello") + Bytes{0}, "hello", nullptr},
        {0x9286, 7, 40, text("ASCII") + Bytes{0, 0, 0} + text("short"), "short", nullptr},
    };
    for (const TagCase& c : cases) {
        exif_buf ctx = context(c.bytes);
        exif_format_std_tag(&ctx, c.tag, c.type, c.count, 0, out);
        EXPECT_EQ(std::string(out), c.expected) << c.count;
    }
}

TEST_F(Format, EnumeratedValues)
{
    // The value lists come from the field table, and the ASSERTs stop the test if either lookup
    // finds no list.
    const exif_value_list orientation = exif_field_def_at(exif_find_field_def(0, 0x0112, true)).values;
    const exif_value_list latitude_ref = exif_field_def_at(exif_find_field_def(16, 0x0001, true)).values;
    ASSERT_FALSE(orientation.empty());
    ASSERT_FALSE(latitude_ref.empty());
    // A number missing from the list prints as the number itself. A string missing from the list
    // prints "Unknown value", and so does a count larger than the stored string.
    const struct {
        exif_value_list list;
        exif_data_type type;
        std::uint32_t count;
        Bytes bytes;
        const char* expected;
    } cases[] = {
        {orientation, 3, 1, be16(3), "Rotated 180"},
        {orientation, 3, 1, be16(99), "99"},
        {orientation, 4, 1, be32(1), "Normal"},
        {orientation, 1, 1, {1}, "Normal"},
        {latitude_ref, 2, 2, text("S") + Bytes{0}, "South"},
        {latitude_ref, 2, 2, text("X") + Bytes{0}, "Unknown value"},
        {latitude_ref, 2, 9, text("S") + Bytes{0}, "Unknown value"}, // more bytes than the value has
    };
    for (const auto& c : cases) {
        exif_buf ctx = context(c.bytes);
        exif_format_enum_value(&ctx, c.list, c.type, c.count, 0, out);
        EXPECT_STREQ(out, c.expected);
    }
    // None of the rows above may produce an error message.
    EXPECT_EQ(messages.err(), "");

    exif_buf ctx = context(frac(1, 1));
    // A rational cannot be looked up in a value list, so the text is "0" and one internal error is
    // reported.
    exif_format_enum_value(&ctx, orientation, 5, 1, 0, out);
    EXPECT_STREQ(out, "0");
    EXPECT_EQ(messages.err(), "Internal Error: unexpected data type\n");
}

TEST_F(Format, GroupsChooseTheirFormatter)
{
    // Three groups of formatter kinds; 99 shows that an unlisted group gets the typed formatter.
    for (const exif_group g : {0, 2, 3, 5, 19, 27, 32, 33, 37, 40})
        EXPECT_EQ(exif_formatter_for_group(g), exif_formatter::std_tag) << g;
    for (const exif_group g : {6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 28, 31})
        EXPECT_EQ(exif_formatter_for_group(g), exif_formatter::maker) << g;
    for (const exif_group g : {1, 4, 7, 29, 30, 34, 35, 36, 38, 39, 41, 99})
        EXPECT_EQ(exif_formatter_for_group(g), exif_formatter::typed) << g;
}

TEST_F(Format, DecimalPointIgnoresTheLocale)
{
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "German_Germany.1252"};
    const char* set = nullptr;
    for (const char* name : names)
        if ((set = std::setlocale(LC_NUMERIC, name)) != nullptr)
            break;
    // Skipped only when no decimal-comma locale can be set, since the check would prove nothing in
    // "C".
    if (set == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    exif_buf ctx = context(frac(28, 10));
    exif_format_std_tag(&ctx, 0x829D, 5, 1, 0, out);
    // Reset to "C" before the assertion, so a failure cannot leave later tests in the comma
    // locale.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_STREQ(out, "2.8");
}

} // namespace

// Every rational of the APEX fields, in either mode: a camera value (finite, below a billion, for
// a fraction its divisor) or the stored rational exactly as the plain rendering shows it.
TEST_F(Format, ApexValuesShowACameraValueOrTheStoredRational)
{
    // Zero denominators, sign-bit and all-ones halves, values on both sides of the billion limit,
    // and values from real cameras.
    const std::uint32_t rationals[][2] = {
        {0, 0}, {1, 0}, {0xFFFFFFFFu, 0}, {0x80000000u, 1}, {0x7FFFFFFFu, 1}, {0xFFFFFFFFu, 1},
        {1, 0xFFFFFFFFu}, {0x80000000u, 0xFFFFFFFFu}, {static_cast<std::uint32_t>(-3), 1},
        {3, static_cast<std::uint32_t>(-1)}, {0x7FFFFFFFu, 0x7FFFFFFFu}, {2000, 1}, {1, 2000},
        {29, 1}, {30, 1}, {59, 1}, {60, 1}, {0, 1}, {1, 3},
        // values of real cameras
        {static_cast<std::uint32_t>(-54987), 32768}, {499038, 65536}, {284416, 65536}, {7, 1}, {50, 10},
    };
    const struct {
        std::int32_t tag;
        exif_data_type type;
    } fields[] = {{0x9201, EXIF_TYPE_SRATIONAL}, {0x9201, EXIF_TYPE_RATIONAL}, {0x9202, EXIF_TYPE_RATIONAL},
                  {0x9205, EXIF_TYPE_RATIONAL}, {0x9205, EXIF_TYPE_SRATIONAL}};
    for (const bool excel : {false, true}) {
        exif_settings_ptr->excel_mode = excel ? 1 : 0;
        for (const auto& f : fields) {
            for (const auto& r : rationals) {
                // The raw rendering of the same rational is the reference that any fallback must
                // equal exactly.
                exif_buf plain = context(frac(r[0], r[1]));
                char stored[EXIF_VALUE_TEXT_SIZE];
                exif_format_raw_value(&plain, f.type, 1, stored);
                exif_buf ctx = context(frac(r[0], r[1]));
                exif_format_std_tag(&ctx, f.tag, f.type, 1, 0, out);
                std::string shown = out;
                SCOPED_TRACE(std::to_string(f.tag) + " " + stored + (excel ? " excel" : ""));
                // Whichever path is taken, the formatter must consume exactly one rational, which
                // is 8 bytes.
                EXPECT_EQ(ctx.cursor, 8);
                if (shown == stored)
                    continue;
                // Only the exposure tag carries a unit in spreadsheet mode; it is removed before
                // the value is compared.
                if (excel && f.tag == 0x9201) {
                    ASSERT_TRUE(shown.ends_with(" sec"));
                    shown.resize(shown.size() - 4);
                }
                ASSERT_TRUE(quindle_test::shows_value_or_code(shown, stored));
                // A "1/x" text is checked on x, so the billion limit applies to the divisor of a
                // fraction.
                const std::string number = shown.starts_with("1/") ? shown.substr(2) : shown;
                EXPECT_LT(std::stod(number), 1e9);
            }
        }
    }
}

// A value worked out from a code is written only where a camera can mean it; the caller shows
// the code otherwise.
TEST(WorkedOutValue, WrittenOnlyWhenFiniteAndInRange)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int precision;
        const char* expected; // nullptr: refused
    } cases[] = {
        {2.5, 1, "2.5"},        {-0.004, 2, "0.00"},       {999999999.0, 0, "999999999"},
        {-999999999.4, 0, "-999999999"}, {1e9, 0, nullptr}, {-1e9, 2, nullptr},
        {inf, 1, nullptr},      {-inf, 1, nullptr},        {std::nan(""), 2, nullptr},
        {std::pow(2.0, 1024.0 / 16), 1, nullptr},
    };
    for (const auto& c : cases) {
        // kTextMax + 1 is the room text_out assumes its buffer has.
        char out[maker_fmt::kTextMax + 1];
        maker_fmt::text_out text(out);
        EXPECT_EQ(text.worked_out(c.value, c.precision), c.expected != nullptr) << c.value;
        // A refused value leaves the text empty, because the constructor already wrote the
        // terminator.
        EXPECT_STREQ(out, c.expected != nullptr ? c.expected : "") << c.value;
    }
}

// Rational quotients are single-precision arithmetic on every platform: each half rounded to
// float, the quotient rounded to float. These values print otherwise when any step keeps more
// precision (as the x87 unit of a 32-bit build does unless told not to).
#include "exif_format.h"
#include "exif_format_maker.h"

#include "exif_buf.h"
#include "exif_bytes_testing.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace quindle_test::bytes;

Bytes frac(std::uint32_t n, std::uint32_t d) { return be32(n) + be32(d); }

struct QuotientCase {
    const char* field;
    exif_group group;
    std::int32_t tag;
    exif_data_type type;
    Bytes bytes;
    const char* expected;
};

class Quotient : public ::testing::Test {
protected:
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override { quindle_test::reset_settings(); }
};

TEST_F(Quotient, SinglePrecisionOnEveryPlatform)
{
    const QuotientCase cases[] = {
        // 2.65 as a float lies above the tie, as a double below it.
        {"F-Number", EXIF_GROUP_IMAGE, 0x829D, EXIF_TYPE_RATIONAL, frac(265, 100), "2.7"},
        {"Focal Length", EXIF_GROUP_IMAGE, 0x920A, EXIF_TYPE_RATIONAL, frac(399, 40), "9.98"},
        // The numerator itself rounds to 2^32.
        {"Subject Distance", EXIF_GROUP_IMAGE, 0x9206, EXIF_TYPE_RATIONAL, frac(4294967295u, 1), "4294967296.0"},
        // 648445973 / 4 = 162111493.25; the numerator as a float is 648445952.
        {"Exposure Bracket Value", EXIF_GROUP_NIKON_3, 0x0019, EXIF_TYPE_SRATIONAL, frac(648445973, 4),
         "162111488.00"},
    };
    for (const QuotientCase& c : cases) {
        Bytes held = c.bytes;
        exif_buf ctx;
        exif_buf_init(&ctx, nullptr, held.data(), static_cast<std::int32_t>(held.size()), 0);
        ctx.big_endian = 1;
        char out[EXIF_VALUE_TEXT_SIZE];
        if (exif_formatter_for_group(c.group) == exif_formatter::std_tag)
            exif_format_std_tag(&ctx, c.tag, c.type, 1, 0, out);
        else
            exif_format_maker_value(&ctx, c.group, c.tag, c.type, 1, 0, out);
        EXPECT_EQ(std::string(out), c.expected) << c.field;
    }
}

} // namespace

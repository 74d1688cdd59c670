// GPS positions whose minutes carry a fraction and whose seconds are not zero: the layout with
// fractional minutes shows no seconds, so they are folded into the minutes.
#include "exif_format_maker.h"

#include "exif_buf.h"
#include "exif_bytes_testing.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace quindle_test::bytes;

struct Rational {
    std::uint32_t n;
    std::uint32_t d;
    double value() const { return d == 0 ? 0.0 : static_cast<double>(n) / d; }
};

std::string format(std::int32_t tag, const Rational (&parts)[3], bool big_endian)
{
    Bytes bytes;
    for (const Rational& r : parts)
        for (const std::uint32_t w : {r.n, r.d})
            bytes = bytes + (big_endian ? be32(w)
                                        : Bytes{static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8),
                                                static_cast<std::uint8_t>(w >> 16), static_cast<std::uint8_t>(w >> 24)});
    exif_buf buf;
    exif_buf_init(&buf, nullptr, bytes.data(), static_cast<std::int32_t>(bytes.size()), 0);
    buf.big_endian = big_endian ? 1 : 0;
    char text[2000];
    exif_format_gps_tag(&buf, tag, EXIF_TYPE_RATIONAL, 3, 0, text);
    return text;
}

// "dd mm.mmm" or "ddd mm.mm" back to degrees.
double degrees_of(const std::string& text)
{
    char* rest = nullptr;
    const double d = std::strtod(text.c_str(), &rest);
    return d + std::strtod(rest, nullptr) / 60.0;
}

class GpsSeconds : public ::testing::Test {
protected:
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override { quindle_test::reset_settings(); }
};

TEST_F(GpsSeconds, FractionalMinutesTakeTheSecondsIn)
{
    const struct {
        const char* what;
        std::int32_t tag;
        Rational parts[3];
        const char* expected;
    } cases[] = {
        // An Olympus FE230: minutes in 1/2^24 units with the seconds beside them.
        {"latitude", 0x0002, {{50, 1}, {956301312, 16777216}, {417772811, 16777216}}, "50 57.415"},
        {"destination latitude", 0x0014, {{50, 1}, {956301312, 16777216}, {417772811, 16777216}}, "50 57.415"},
        {"longitude", 0x0004, {{14, 1}, {25165824, 16777216}, {50331648, 16777216}}, "014 01.55"},
        {"destination longitude", 0x0016, {{14, 1}, {25165824, 16777216}, {50331648, 16777216}}, "014 01.55"},
        {"no seconds", 0x0002, {{45, 1}, {275, 10}, {0, 1}}, "45 27.500"},
        {"seconds with a zero denominator count as none", 0x0004, {{116, 1}, {513, 100}, {30, 0}}, "116 05.13"},
        // Whole minutes keep the three-part layout with the seconds of their own.
        {"whole minutes", 0x0002, {{50, 1}, {57, 1}, {2490, 100}}, "50 57 24.900"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool big_endian : {true, false}) {
            const std::string text = format(c.tag, c.parts, big_endian);
            EXPECT_EQ(text, c.expected);
            if (c.parts[1].d > 1) {
                // The text stands for the same position, to its last digit.
                const double exact = c.parts[0].value() + c.parts[1].value() / 60 + c.parts[2].value() / 3600;
                const double unit = (c.tag == 0x0002 || c.tag == 0x0014) ? 0.001 : 0.01;
                EXPECT_NEAR(degrees_of(text), exact, unit / 2 / 60 + 1e-7);
            }
        }
    }
}

} // namespace

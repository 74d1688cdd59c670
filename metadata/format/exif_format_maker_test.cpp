/*
 * Checks the maker-note and GPS value formatters by feeding each one a hand-built byte window and
 * comparing the text it writes. `run` wraps the bytes in a `Value`, whose exif_buf covers a vector
 * sized exactly to the data. It then calls one formatter into a buffer prefilled with 'x'.
 * Table-driven cases call each formatter directly, and later tests cover byte order, locale
 * independence, short windows and the length cap. The last tests cover dispatch by group through
 * exif_format_maker_value and exif_maker_setting_array. The fixture resets the settings before and
 * after every test, so no test sees another's settings.
 */
#include "exif_format_maker.h"

#include "exif_buf.h"
#include "exif_image.h"
#include "exif_settings.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <cstring>
#include <string>
#include <vector>

namespace {

using formatter = void (*)(exif_buf*, std::int32_t, exif_data_type, std::uint32_t, exif_maker_id, char*);

// Settings are reset on both sides, so a test that changes them cannot affect the next one even if
// it fails partway.
class MakerFormat : public ::testing::Test {
protected:
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override { quindle_test::reset_settings(); }
};

// A value in a heap block of exactly its own size, so the sanitizers see any stray read.
struct Value {
    // `buf` points into this vector's heap block, so it is usable only while the vector is neither
    // resized nor destroyed.
    std::vector<std::uint8_t> bytes;
    exif_buf buf{};
    Value(std::vector<std::uint8_t> b, bool big_endian) : bytes(std::move(b))
    {
        // The window length is exactly the vector's size, so any read past the last byte leaves
        // the heap block instead of landing in slack.
        exif_buf_init(&buf, nullptr, bytes.data(), static_cast<std::int32_t>(bytes.size()), 1000);
        // Set after init so that every read the formatter makes uses the chosen byte order.
        buf.big_endian = big_endian ? 1 : 0;
    }
};

// Defaults to big-endian data and maker 0. The result is read up to the first NUL, and the 'x'
// fill makes any byte the formatter leaves unwritten show up in a mismatch.
std::string run(formatter f, std::int32_t tag, exif_data_type type, std::uint32_t count,
                std::vector<std::uint8_t> bytes, bool big_endian = true, exif_maker_id maker = 0)
{
    Value v(std::move(bytes), big_endian);
    // 2000 bytes holds the 1999-character limit that the camera-id test checks, plus the
    // terminator.
    char text[2000];
    std::memset(text, 'x', sizeof text);
    f(&v.buf, tag, type, count, maker, text);
    return text;
}

// Unsigned rationals, big-endian.
std::vector<std::uint8_t> rationals(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> parts)
{
    std::vector<std::uint8_t> out;
    // Each pair becomes its numerator and then its denominator, four bytes each with the most
    // significant byte first; {3, 2} becomes 00 00 00 03 00 00 00 02.
    for (const auto& [n, d] : parts)
        for (const std::uint32_t w : {n, d})
            for (int shift = 24; shift >= 0; shift -= 8)
                out.push_back(static_cast<std::uint8_t>(w >> shift));
    return out;
}

// One formatter call and its expected text; `what` labels the failure message.
struct Case {
    const char* what;
    formatter f;
    std::int32_t tag;
    exif_data_type type;
    std::uint32_t count;
    std::vector<std::uint8_t> bytes;
    const char* expected;
};

TEST_F(MakerFormat, SmallFormattersRenderTheirTags)
{
    // Every row uses big-endian bytes and maker 0. In the Nikon focus rows the first two bytes are
    // read as one big-endian number: {5, 0} gives 1280 and {1, 1} gives 257. The "unknown" rows
    // therefore show the code exactly as it was read. An Olympus camera id stops at the first zero
    // byte, and an Epson one stops at the count even when more bytes follow.
    const Case cases[] = {
        {"nikon1 zoom", exif_format_nikon1_tag, 0x000A, 5, 1, rationals({{3, 2}}), "1.5x"},
        {"nikon1 zoom, zero denominator", exif_format_nikon1_tag, 0x000A, 5, 1, rationals({{3, 0}}), "0.0x"},
        {"nikon1 other tag", exif_format_nikon1_tag, 0x0003, 3, 2, {0, 1, 0, 2}, "1 2"},
        {"nikon2 iso, a zero", exif_format_nikon2_tag, 0x0002, 3, 2, {0, 0, 0, 100}, "100"},
        {"nikon2 iso, both", exif_format_nikon2_tag, 0x0002, 3, 2, {0, 1, 0, 100}, "1,100"},
        {"nikon2 focus distance", exif_format_nikon2_tag, 0x0085, 5, 1, rationals({{25, 10}}), "2.5"},
        {"nikon2 focus distance /0", exif_format_nikon2_tag, 0x0085, 5, 1, rationals({{25, 0}}), "0.0"},
        {"nikon2 digital zoom", exif_format_nikon2_tag, 0x0086, 5, 1, rationals({{200, 100}}), "2.0x"},
        {"nikon2 digital zoom /0", exif_format_nikon2_tag, 0x0086, 5, 1, rationals({{1, 0}}), "0.0x"},
        {"nikon2 focus b picks", exif_format_nikon2_tag, 0x0088, 7, 4, {0, 0, 0, 2, 0, 0, 0, 0}, "Bottom"},
        {"nikon2 focus b unknown", exif_format_nikon2_tag, 0x0088, 7, 4, {0, 0, 0, 9, 0, 0, 0, 0},
         "Unknown value #2 9"},
        // c and d are the next entry's tag and type (0x008F, string) in real notes.
        {"nikon2 focus a picks", exif_format_nikon2_tag, 0x0088, 7, 4, {1, 0, 0, 0, 0, 143, 0, 2}, "Top"},
        {"nikon2 focus a picks right", exif_format_nikon2_tag, 0x0088, 7, 4, {4, 0, 0, 0, 0, 143, 0, 2}, "Right"},
        {"nikon2 focus a unknown", exif_format_nikon2_tag, 0x0088, 7, 4, {5, 0, 0, 0, 0, 143, 0, 2},
         "Unknown value #1 1280"},
        {"nikon2 focus a off-step", exif_format_nikon2_tag, 0x0088, 7, 4, {1, 1, 0, 0, 0, 143, 0, 2},
         "Unknown value #1 257"},
        {"nikon2 focus other", exif_format_nikon2_tag, 0x0088, 7, 4, {0, 1, 0, 2, 0, 3, 0, 4}, "1,2,3,4"},
        {"nikon3 exposure diff", exif_format_nikon3_tag, 0x000E, 7, 4, {6, 1, 12, 0}, "0.50"},
        {"nikon3 exposure diff -1", exif_format_nikon3_tag, 0x000E, 7, 4, {0xFF, 1, 12, 0}, "0.00"},
        {"nikon3 exposure diff -13", exif_format_nikon3_tag, 0x000E, 7, 4, {0xF3, 1, 12, 0}, "-1.00"},
        {"panasonic white adjust", exif_format_panasonic_tag, 0x0023, 8, 1, {0, 3}, "1.00"},
        {"panasonic flash bias", exif_format_panasonic_tag, 0x0024, 8, 1, {0xFF, 0xFE}, "-0.67"},
        {"casio 0x0011", exif_format_casio_tag, 0x0011, 4, 1, {0, 255, 0, 0}, "255 (0xff)"},
        {"olympus special mode", exif_format_olympus_tag, 0x0200, 4, 3, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1},
         "Normal, 1, Left to Right"},
        {"olympus panorama", exif_format_olympus_tag, 0x0200, 4, 3, {0, 0, 0, 3, 0, 0, 0, 7, 0, 0, 0, 4},
         "Panorama, 7, Top to Bottom"},
        {"olympus unknown mode", exif_format_olympus_tag, 0x0200, 4, 3, {0, 0, 0, 9, 0, 0, 0, 2, 0, 0, 0, 0},
         "9, 2, 0"},
        {"olympus fast, bottom to top", exif_format_olympus_tag, 0x0200, 4, 3,
         {0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 3}, "Fast, 5, Bottom to Top"},
        {"olympus camera id stops at NUL", exif_format_olympus_tag, 0x0209, 7, 8,
         {'O', 'L', 'Y', 0, 'X', 'Y', 0, 0}, "OLY"},
        {"epson camera id stops at count", exif_format_epson_tag, 0x0209, 7, 3, {'E', 'P', 'S', 'O', 'N'}, "EPS"},
        {"epson other tag", exif_format_epson_tag, 0x0200, 4, 1, {0, 0, 1, 0}, "256"},
        {"fuji every tag typed", exif_format_fuji_tag, 0x1000, 2, 4, {'A', 'B', 'C', 0}, "ABC"},
        {"fuji rational", exif_format_fuji_tag, 0x1001, 5, 1, rationals({{1, 4}}), "0.25"},
    };
    // Every case runs even after a failure, and the label names the failing row.
    for (const Case& c : cases)
        EXPECT_EQ(run(c.f, c.tag, c.type, c.count, c.bytes), c.expected) << c.what;
}

// The same fields with little-endian data: the formatters must read through the buffer's byte
// order, not assume big-endian.
TEST_F(MakerFormat, ByteOrderOfTheFieldIsUsed)
{
    // {0x34, 0x12} read little-endian is 0x1234, which is 4660.
    EXPECT_EQ(run(exif_format_casio_tag, 0x0011, 3, 1, {0x34, 0x12}, false), "4660 (0x1234)");
    // The two shorts read as 0 and 200. The zero is dropped, as in the big-endian "a zero" case.
    EXPECT_EQ(run(exif_format_nikon2_tag, 0x0002, 3, 2, {0, 0, 200, 0}, false), "200");
}

TEST_F(MakerFormat, GpsValues)
{
    // Latitude degrees print as two zero-filled digits and longitude degrees as three. When the
    // minutes part is fractional, its decimals are shown and no seconds follow. A minutes part of
    // 0/5 still counts as fractional, which is why it prints "0.000". The time stamp keeps a
    // leading blank where the latitude would zero-fill.
    const Case cases[] = {
        {"version", exif_format_gps_tag, 0x0000, 1, 4, {2, 2, 0, 0}, "2.2.0.0"},
        {"time stamp keeps blanks", exif_format_gps_tag, 0x0007, 5, 3, rationals({{9, 1}, {54, 1}, {28, 1}}),
         " 9:54:28"},
        {"latitude whole", exif_format_gps_tag, 0x0002, 5, 3, rationals({{45, 1}, {27, 1}, {30, 1}}), "45 27 30"},
        {"latitude zero-filled", exif_format_gps_tag, 0x0002, 5, 3, rationals({{5, 1}, {7, 1}, {3, 1}}), "05 07 03"},
        {"latitude fractional minutes", exif_format_gps_tag, 0x0002, 5, 3,
         rationals({{45, 1}, {275, 10}, {0, 1}}), "45 27.500"},
        {"latitude fractional seconds", exif_format_gps_tag, 0x0014, 5, 3,
         rationals({{43, 1}, {28, 1}, {2814, 1000}}), "43 28 2.814"},
        {"latitude zero minutes of fifths count as fractional", exif_format_gps_tag, 0x0002, 5, 3,
         rationals({{4, 1}, {0, 5}, {0, 1}}), "04 0.000"},
        {"latitude zero denominators read 0", exif_format_gps_tag, 0x0002, 5, 3,
         rationals({{45, 0}, {27, 0}, {30, 0}}), "00 00 00"},
        {"longitude whole", exif_format_gps_tag, 0x0004, 5, 3, rationals({{5, 1}, {7, 1}, {3, 1}}), "005 07 03"},
        {"longitude fractional seconds", exif_format_gps_tag, 0x0004, 5, 3,
         rationals({{11, 1}, {53, 1}, {646, 100}}), "011 53 06.46"},
        {"longitude fractional minutes", exif_format_gps_tag, 0x0016, 5, 3,
         rationals({{116, 1}, {513, 100}, {0, 1}}), "116 05.13"},
        {"longitude zero degrees", exif_format_gps_tag, 0x0004, 5, 3, rationals({{0, 1}, {30, 1}, {2701, 100}}),
         "000 30 27.01"},
        {"other tag typed", exif_format_gps_tag, 0x0006, 5, 1, rationals({{1234, 10}}), "123.40"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.f, c.tag, c.type, c.count, c.bytes), c.expected) << c.what;
}

TEST_F(MakerFormat, NumbersUseAPointWhateverTheLocale)
{
    // A locale with a decimal comma, where the machine has one; the texts must not change.
    const char* const previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because the pointer setlocale returns can be overwritten by the next
    // setlocale call.
    const std::string saved = previous != nullptr ? previous : "C";
    bool switched = false;
    // The first of these names the machine accepts is used. If none is accepted, the checks still
    // run in the current locale.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "German_Germany.1252"})
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            switched = true;
            break;
        }
    EXPECT_EQ(run(exif_format_nikon1_tag, 0x000A, 5, 1, rationals({{3, 2}})), "1.5x");
    EXPECT_EQ(run(exif_format_gps_tag, 0x0002, 5, 3, rationals({{45, 1}, {275, 10}, {0, 1}})), "45 27.500");
    // Restored before any skip, so later tests run in the original numeric locale.
    std::setlocale(LC_NUMERIC, saved.c_str());
    // Skipping comes after the checks, so a C-locale run still reports their results.
    if (!switched)
        GTEST_SKIP() << "no other locale installed; checked in the C locale only";
}

TEST_F(MakerFormat, ShortValuesReadFillersAndStayInside)
{
    // Too few bytes: the readers give fillers and count errors; nothing is read outside the block.
    quindle_test::MessageCapture capture;
    // Only one of three rationals is present. Only the whole degrees are asserted, because the
    // rest is made of filler values.
    const std::string position = run(exif_format_gps_tag, 0x0002, 5, 3, rationals({{45, 1}}));
    EXPECT_EQ(position.substr(0, 3), "45 ");
    // Two of four bytes are present. get_byte returns 0 for each missing byte, so the version
    // still prints four parts.
    EXPECT_EQ(run(exif_format_gps_tag, 0x0000, 1, 4, {2, 2}), "2.2.0.0");
    // put_string_bytes clamps the count of 4000000000 to the two bytes the window holds.
    EXPECT_EQ(run(exif_format_olympus_tag, 0x0209, 7, 4000000000u, {'A', 'B'}), "AB");
    // An empty window gives an empty string, not an error text.
    EXPECT_EQ(run(exif_format_epson_tag, 0x0209, 7, 5, {}), "");
    // Every byte reads as 0 from an empty window, which gives "0.00".
    EXPECT_EQ(run(exif_format_nikon3_tag, 0x000E, 7, 4, {}), "0.00");
    // Four of eight bytes are present. The last two shorts come back as the filler value, and no
    // position name is chosen.
    EXPECT_EQ(run(exif_format_nikon2_tag, 0x0088, 7, 4, {0, 0, 0, 1}), "0,1,57005,57005");
}

TEST_F(MakerFormat, CameraIdIsCutTo1999Characters)
{
    std::vector<std::uint8_t> long_id(2500, 'a');
    // The string is converted into at most kTextMax + 1 bytes, so 2500 bytes of text stop at 1999
    // characters.
    EXPECT_EQ(run(exif_format_olympus_tag, 0x0209, 7, 2500, long_id).size(), 1999u);
}

TEST_F(MakerFormat, GroupsPickTheirFormatter)
{
    const struct {
        exif_group group;
        std::int32_t tag;
        exif_data_type type;
        std::uint32_t count;
        std::vector<std::uint8_t> bytes;
        const char* expected;
    } cases[] = {
        {6, 0x0200, 4, 3, {0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 2}, "Unknown, 2, Right to Left"},
        {14, 0x0209, 7, 3, {'O', 'L', 'Y'}, "OLY"},
        {7, 0x0209, 7, 4, {'O', 'L', 0, 'Y'}, "4f4c0059"}, // Olympus type 2: interpreted only
        {8, 0x000A, 5, 1, rationals({{3, 2}}), "1.5x"},
        {9, 0x000A, 5, 1, rationals({{3, 2}}), "1.50"},
        {9, 0x0086, 5, 1, rationals({{3, 2}}), "1.5x"},
        {10, 0x0011, 3, 1, {0, 16}, "16 (0x10)"},
        {11, 0x0008, 4, 1, {0, 0x0F, 0x42, 0x4C}, "100-0012"},
        {12, 0x0008, 4, 1, {0, 0x0F, 0x42, 0x4C}, "100-0012"},
        {13, 0x000C, 4, 1, {0, 1, 0, 2}, "0000065538"},
        {15, 0x0000, 5, 1, rationals({{1, 4}}), "0.25"},
        {16, 0x0000, 1, 4, {2, 2, 0, 0}, "2.2.0.0"},
        {17, 0x0040, 4, 1, {0, 0, 1, 0}, "256"},
        {18, 0x000E, 7, 4, {6, 1, 12, 0}, "0.50"},
        {28, 0x0209, 7, 2, {'E', 'P'}, "EP"},
        {31, 0x0024, 8, 1, {0, 6}, "2.00"},
        {29, 0x0024, 8, 1, {0, 6}, "6"},
    };
    for (const auto& c : cases) {
        // A Value is built directly here because these cases go through exif_format_maker_value,
        // which takes a group instead of a formatter.
        Value v(c.bytes, true);
        char text[2000];
        // The group picks the formatter. The same tag can render differently by group: 0x000A
        // gives "1.5x" in group 8 but "1.50" in group 9, and group 7 shows the Olympus id as hex.
        exif_format_maker_value(&v.buf, c.group, c.tag, c.type, c.count, 0, text);
        EXPECT_STREQ(text, c.expected) << "group " << c.group << " tag " << c.tag;
    }
}

TEST_F(MakerFormat, OnlyTheCanonAndMinoltaSettingArraysExpand)
{
    for (const exif_group group : {11, 12, 13}) {
        // Groups 11 to 13 share one rule: tags 0x0001, 0x0004 and 0x000F expand, and tags 0x0003
        // and 0x0008 do not.
        EXPECT_TRUE(exif_maker_setting_array(group, 0x0001));
        EXPECT_TRUE(exif_maker_setting_array(group, 0x0004));
        EXPECT_TRUE(exif_maker_setting_array(group, 0x000F));
        EXPECT_FALSE(exif_maker_setting_array(group, 0x0003));
        EXPECT_FALSE(exif_maker_setting_array(group, 0x0008));
    }
    // Group 17 has its own set, in which 0x0003 expands and 0x0004 does not. Groups 16 and 0
    // expand nothing shown here.
    EXPECT_TRUE(exif_maker_setting_array(17, 0x0001));
    EXPECT_TRUE(exif_maker_setting_array(17, 0x0003));
    EXPECT_FALSE(exif_maker_setting_array(17, 0x0004));
    EXPECT_FALSE(exif_maker_setting_array(16, 0x0001));
    EXPECT_FALSE(exif_maker_setting_array(0, 0x0001));
}

} // namespace

#include "exif_format_maker.h"

#include "exif_buf.h"
#include "exif_embedded.h"
#include "exif_image.h"
#include "exif_read_ctx.h"
#include "exif_setting_arrays.h"
#include "exif_settings.h"
#include "exif_testing.h"
#include "iptc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kValueOffset = 2000;
constexpr exif_maker_id kDimage7i = 22;
constexpr exif_maker_id kDimage7Hi = 19;

class MinoltaFormat : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    // The settings and an empty record, for the next case.
    void start()
    {
        quindle_test::reset_settings();
        image = std::make_unique<exif_image>();
        exif_reset_image(*image, "", "minolta.jpg");
    }
    void TearDown() override { quindle_test::reset_settings(); }

    // The words as the camera stores them (big-endian), as a type-7 array of count bytes.
    std::string format(std::int32_t tag, const std::vector<std::uint32_t>& words, exif_maker_id maker = kDimage7i,
                       bool file_big_endian = true, exif_data_type type = 7, std::uint32_t count = UINT32_MAX)
    {
        bytes = std::make_unique<std::uint8_t[]>(words.size() * 4 + 1);
        for (std::size_t i = 0; i < words.size(); ++i)
            for (int b = 0; b < 4; ++b)
                bytes[i * 4 + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(words[i] >> (24 - 8 * b));
        exif_buf buf{};
        exif_buf_init(&buf, nullptr, bytes.get(), static_cast<std::int32_t>(words.size() * 4), kValueOffset);
        buf.big_endian = file_big_endian ? 1 : 0;
        char text[2000];
        const auto n = count == UINT32_MAX ? static_cast<std::uint32_t>(words.size() * 4) : count;
        // As the walker does: the items first, then the array's own text.
        image->maker_id = maker;
        exif_read_ctx read(image.get(), &iptc_records, exif_walk_embedded_exif);
        exif_expand_setting_array(read, &buf, 17, tag, n, 1, 0);
        exif_format_minolta_tag(&buf, tag, type, n, maker, text);
        return text;
    }

    // The item with this key, or null.
    const exif_field* item(std::int32_t key) const
    {
        for (std::uint32_t i = 0; i < image->field_count; ++i)
            if (image->fields[i].tag == key)
                return &image->fields[i];
        return nullptr;
    }

    std::string value_of(std::int32_t item_number, std::int32_t tag = 0x0001) const
    {
        const exif_field* f = item(exif_item_key(tag, item_number));
        return f != nullptr ? f->value : "<none>";
    }

    std::unique_ptr<exif_image> image;
    std::unique_ptr<std::uint8_t[]> bytes;
};

// Words for items 1..n (item i at index i - 1), one more so the last item is read.
std::vector<std::uint32_t> settings_with(std::initializer_list<std::pair<int, std::uint32_t>> items, int n = 60)
{
    std::vector<std::uint32_t> words(static_cast<std::size_t>(n) + 1, 0);
    for (const auto& [i, v] : items)
        words[static_cast<std::size_t>(i - 1)] = v;
    return words;
}

TEST_F(MinoltaFormat, ItemFormulas)
{
    const struct {
        int item;
        std::uint32_t v;
        const char* expected;
    } cases[] = {
        {9, 48, "5.00"},        {11, 52, "5.50"},       {10, 48, "0.00"},        {14, 9, "1.00"},
        {17, 4, "5"},           {19, 10590, "41.367"},  {20, 1500, "1.500"},     {22, 0x07D30507, "2003/05/07"},
        {22, 0x07D30C1F, "2003/12/31"}, {22, 0x00050507, "5/ 5/07"}, {23, 0x000C0507, "12:05:07"},
        {23, 0x00000000, "0:00:00"}, {24, 36, "3.4"},   {24, 0, "0.7"},          {29, 383, "2.82"},
        {30, 256, "2.00"},      {31, 0xFFFFFFFF, "inf"}, {32, 3, "0"},           {33, 0, "-3"},
        {42, 5, "2"},           {36, 9, "1.00"},        {36, 0, "-2.00"},        {45, 40, "-1.00"},
        {16, 7, "7"},           {18, 4000000000u, "4000000000"},
    };
    for (const auto& c : cases) {
        start();
        format(0x0001, settings_with({{c.item, c.v}}));
        EXPECT_EQ(value_of(c.item), c.expected) << "item " << c.item << " v " << c.v;
    }
}

TEST_F(MinoltaFormat, ItemsAreAppendedWithTheirRowsAndPositions)
{
    const std::string text = format(0x0001, settings_with({{2, 0}, {19, 10590}}));
    const exif_field* exp_mode = item(0x00020001);
    ASSERT_NE(exp_mode, nullptr);
    EXPECT_EQ(exp_mode->def_row, exif_find_field_def(17, 0x00020001, true));
    const char* name = nullptr;
    ASSERT_TRUE(exif_name_from_value(exif_field_def_at(exp_mode->def_row).values, kDimage7i, 0, &name));
    EXPECT_STREQ(exp_mode->value, name);
    EXPECT_STREQ(exp_mode->name, "Exposure Mode");
    EXPECT_EQ(exp_mode->file_offset, kValueOffset + 4); // element 1
    EXPECT_EQ(exp_mode->data_type, 4);
    EXPECT_EQ(exp_mode->count, 1);
    EXPECT_EQ(exp_mode->group, 17);
    EXPECT_EQ(exp_mode->level, 1);
    const exif_field* focal = item(0x00130001);
    ASSERT_NE(focal, nullptr);
    EXPECT_EQ(focal->file_offset, kValueOffset + 18 * 4);
    // Item 1 of the old settings has no row; the array text is the bytes in hexadecimal.
    EXPECT_EQ(item(0x00010001), nullptr);
    EXPECT_EQ(text.substr(0, 16), "0000000000000000");
}

TEST_F(MinoltaFormat, Item52ExistsOnlyOnTheDimage7Hi)
{
    const auto words = settings_with({{52, 1}, {53, 1}, {54, 7}});
    format(0x0001, words, kDimage7Hi);
    const exif_field* profile = item(0x00340001);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->file_offset, kValueOffset + 51 * 4);
    EXPECT_EQ(value_of(0x36), "7");
    start();
    format(0x0001, words, kDimage7i);
    EXPECT_EQ(item(0x00340001), nullptr);
    // Element 51 becomes item 53, element 52 item 54.
    const exif_field* imprint = item(0x00350001);
    ASSERT_NE(imprint, nullptr);
    EXPECT_EQ(imprint->file_offset, kValueOffset + 51 * 4);
    EXPECT_EQ(value_of(0x36), "1");
}

TEST_F(MinoltaFormat, TheLastElementIsNeverRead)
{
    // Two elements: only element 0 is an item (item 1, which only the new settings have).
    format(0x0003, {5, 6});
    ASSERT_EQ(image->field_count, 1u);
    EXPECT_EQ(image->fields[0].tag, 0x00010003);
    EXPECT_STREQ(image->fields[0].value, "5");
    start();
    format(0x0003, {5});
    EXPECT_EQ(image->field_count, 0u);
    start();
    EXPECT_EQ(format(0x0003, {}), "");
    EXPECT_EQ(image->field_count, 0u);
    // A count that is no multiple of 4 counts whole elements only.
    start();
    format(0x0003, {5, 6, 7}, kDimage7i, true, 7, 11);
    EXPECT_EQ(image->field_count, 1u);
}

TEST_F(MinoltaFormat, SettingsAreBigEndianWhateverTheFile)
{
    format(0x0001, settings_with({{19, 10590}}), kDimage7i, false);
    EXPECT_EQ(value_of(19), "41.367");
}

// Outside the settings arrays a tag is read in the order of the note's directory: the DiMAGE 5
// and S304 write the whole note little-endian.
TEST_F(MinoltaFormat, OtherTagsAreReadInTheNotesOrder)
{
    const struct {
        bool big_endian;
        std::int32_t tag;
        exif_data_type type;
        std::uint32_t count;
        std::vector<std::uint8_t> bytes;
        const char* expected;
    } cases[] = {
        {false, 0x0040, 4, 1, {0x70, 0x89, 0x15, 0x00}, "1411440"}, // DiMAGE 5 image data size
        {false, 0x0040, 4, 1, {0x4D, 0x22, 0x1A, 0x00}, "1712717"}, // DiMAGE S304
        {true, 0x0040, 4, 1, {0x00, 0x15, 0x89, 0x70}, "1411440"},
        {false, 0x0089, 3, 2, {0x01, 0x00, 0x02, 0x00}, "1 2"},
        {true, 0x0089, 3, 2, {0x00, 0x01, 0x00, 0x02}, "1 2"},
        {false, 0x0010, 9, 1, {0xFE, 0xFF, 0xFF, 0xFF}, "-2"},
        {false, 0x0000, 7, 4, {'M', 'L', 'T', '0'}, "MLT0"},
    };
    for (const auto& c : cases) {
        start();
        std::vector<std::uint8_t> bytes = c.bytes;
        exif_buf buf{};
        exif_buf_init(&buf, nullptr, bytes.data(), static_cast<std::int32_t>(bytes.size()), kValueOffset);
        buf.big_endian = c.big_endian ? 1 : 0;
        char text[2000];
        exif_format_minolta_tag(&buf, c.tag, c.type, c.count, kDimage7i, text);
        EXPECT_STREQ(text, c.expected) << "tag 0x" << std::hex << c.tag << (c.big_endian ? " big" : " little");
        EXPECT_EQ(buf.error_count, 0);
    }
}

TEST_F(MinoltaFormat, RawModeGivesTheWords)
{
    exif_settings_ptr->raw_values = 1;
    const std::string text = format(0x0001, settings_with({{2, 1}, {19, 10590}}, 20));
    EXPECT_EQ(value_of(2), "1");
    EXPECT_EQ(value_of(19), "10590");
    EXPECT_EQ(text.substr(0, 16), "0000000000000001");
}

TEST_F(MinoltaFormat, FullRecordAndHostileCounts)
{
    static constexpr std::uint8_t raw[4] = {};
    for (int i = 0; i < 199; ++i)
        exif_add_field(*image, 0, 0, 0, 0x0100 + i, 0, "f", "v", 0, 3, 1, raw);
    quindle_test::MessageCapture capture;
    format(0x0001, settings_with({}));
    EXPECT_EQ(image->field_count, 200u);
    EXPECT_EQ(image->fields[199].tag, 0x00020001);
    // A count near 2^32 over three words: two items, then filler words until the error limit.
    start();
    format(0x0003, {1, 2, 3}, kDimage7i, true, 7, 0xFFFFFFFCu);
    EXPECT_EQ(image->field_count, 14u); // 3 read, 11 failed reads
    EXPECT_EQ(value_of(1, 0x0003), "1");
}

TEST_F(MinoltaFormat, TraceLinesOfItems)
{
    exif_settings_ptr->trace = 1;
    quindle_test::MessageCapture capture;
    format(0x0003, {5, 6});
    EXPECT_EQ(capture.out(), "   IFD Entry: " + std::string(exif_group_name(17)) +
                                 " mns2-0003-1     tag=0x00010003, level=1, seq=       0, data_type=ULG, count=1, "
                                 "file_offset=2000(03720)\n");
}

} // namespace

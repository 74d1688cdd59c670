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
constexpr exif_maker_id kDimage5 = 18;
constexpr exif_maker_id kDimage7i = 22;
constexpr exif_maker_id kDimage7Hi = 19;
constexpr exif_maker_id kKonicaMinolta = 21;

class MinoltaFormat : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    // The settings and an empty record, for the next case; `model` goes in as the camera's Model.
    void start(const char* model = nullptr)
    {
        quindle_test::reset_settings();
        image = std::make_unique<exif_image>();
        exif_reset_image(*image, "", "minolta.jpg");
        if (model != nullptr) {
            static constexpr std::uint8_t raw[4] = {};
            exif_add_field(*image, 0, 0, 0, 0x0110, exif_find_field_def(0, 0x0110, true), "Model", model, 0,
                           EXIF_TYPE_STRING, static_cast<std::int32_t>(std::strlen(model) + 1), raw);
        }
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

// Words for items 1..n (item i at index i - 1).
std::vector<std::uint32_t> settings_with(std::initializer_list<std::pair<int, std::uint32_t>> items, int n = 60)
{
    std::vector<std::uint32_t> words(static_cast<std::size_t>(n), 0);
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
        {30, 256, "2.00"},      {31, 352, "2.59"},      {32, 3, "0"},            {33, 0, "-3"},
        {42, 5, "2"},           {36, 9, "1.00"},        {36, 0, "-2.00"},        {45, 40, "-1.00"},
        {16, 7, "7"},           {18, 4000000000u, "4000000000"},
    };
    for (const auto& c : cases) {
        start();
        format(0x0001, settings_with({{c.item, c.v}}));
        EXPECT_EQ(value_of(c.item), c.expected) << "item " << c.item << " v " << c.v;
    }
}

// A word that gives no value a camera can mean (not finite, or 1e9 and beyond) shows as the word
// itself, never as "inf" or dozens of digits; nor does a word wrap round into a small number.
// Below that the formula holds, however unlikely the value: every word a camera writes keeps
// its reading. The last column is a camera's word with its bytes reversed.
TEST_F(MinoltaFormat, WordsNoCameraWritesShowAsTheyStand)
{
    const struct {
        int item;
        const char* zero;
        const char* max_signed;   // 0x7FFFFFFF
        const char* min_signed;   // 0x80000000
        const char* all_ones;     // 0xFFFFFFFF
        std::uint32_t reversed;   // a camera's word in the other byte order
        const char* reversed_text;
    } cases[] = {
        {9, "-1.00", "268435454.88", "268435455.00", "536870910.88", 0x30000000, "100663295.00"},
        {10, "-6.00", "268435449.88", "268435450.00", "536870905.88", 0x3C000000, "125829114.00"},
        {11, "-1.00", "268435454.88", "268435455.00", "536870910.88", 0x38000000, "117440511.00"},
        {14, "-2.00", "715827880.33", "715827880.67", "4294967295", 0x06000000, "33554430.00"},
        {17, "1", "2147483647", "2147483648", "4294967295", 0x01000000, "16777217"},
        {19, "0.000", "8388607.996", "8388608.000", "16777215.996", 0x5E290000, "6170880.000"},
        {20, "0.000", "2147483.647", "2147483.648", "4294967.295", 0xD0070000, "3490119.680"},
        {24, "0.7", "2147483647", "2147483648", "4294967295", 0x24000000, "603979776"},
        {29, "1.00", "2147483647", "2147483648", "4294967295", 0x7F010000, "2130771968"},
        {30, "1.00", "2147483647", "2147483648", "4294967295", 0x00010000, "65536"},
        {31, "1.00", "2147483647", "2147483648", "4294967295", 0x60010000, "1610678272"},
        {32, "-3", "2147483647", "2147483648", "4294967295", 0x03000000, "50331645"},
        {33, "-3", "2147483647", "2147483648", "4294967295", 0x03000000, "50331645"},
        {36, "-2.00", "715827880.33", "715827880.67", "4294967295", 0x06000000, "33554430.00"},
        {42, "-3", "2147483647", "2147483648", "4294967295", 0x03000000, "50331645"},
        {45, "-6.00", "268435449.88", "268435450.00", "536870905.88", 0x30000000, "100663290.00"},
    };
    for (const auto& c : cases) {
        const std::pair<std::uint32_t, const char*> words[] = {{0, c.zero},
                                                               {0x7FFFFFFF, c.max_signed},
                                                               {0x80000000, c.min_signed},
                                                               {0xFFFFFFFF, c.all_ones},
                                                               {c.reversed, c.reversed_text}};
        for (const auto& [word, expected] : words) {
            for (const std::int32_t tag : {0x0001, 0x0003}) {
                start();
                format(tag, settings_with({{c.item, word}}));
                EXPECT_EQ(value_of(c.item, tag), expected) << "item " << c.item << " word 0x" << std::hex << word;
            }
        }
    }
    // Where the formulas turn: 2^(x/16 - 0.5) stays below 1e9 up to word 486, 2^(x/256) up to 7653.
    const struct {
        int item;
        std::uint32_t v;
        const char* expected;
    } edges[] = {
        {24, 486, "984625594.0"}, {24, 487, "487"}, {29, 7653, "998046124.46"}, {29, 7654, "7654"},
        {14, 3000000005u, "999999999.67"}, {14, 3000000006u, "3000000006"}, {17, 999999998, "999999999"},
        {33, 1000000002, "999999999"}, {33, 1000000003, "1000000003"},
    };
    for (const auto& e : edges) {
        start();
        format(0x0001, settings_with({{e.item, e.v}}));
        EXPECT_EQ(value_of(e.item), e.expected) << "item " << e.item << " v " << e.v;
    }
}

// Words spread over the whole 32-bit range, each byte value in every place, give every item a
// camera value or the word itself.
TEST_F(MinoltaFormat, EveryWordGivesAValueOrItself)
{
    char out[2000];
    for (std::int32_t item = 1; item <= 0x39; ++item) {
        const std::int32_t row = exif_find_field_def(17, exif_item_key(0x0001, item), true);
        if (row <= 0)
            continue;
        const exif_field_def& def = exif_field_def_at(row);
        for (std::uint64_t w = 0; w <= 0xFFFFFFFFu; w += 0x01010101u / 64 + 1) {
            for (const std::uint32_t word : {static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(~w)}) {
                std::uint8_t be[4] = {static_cast<std::uint8_t>(word >> 24), static_cast<std::uint8_t>(word >> 16),
                                            static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word)};
                exif_buf buf{};
                exif_buf_init(&buf, nullptr, be, 4, kValueOffset);
                buf.big_endian = 1;
                exif_format_minolta_setting(&buf, static_cast<std::uint32_t>(item), def, kDimage7i, nullptr, out);
                // Packed dates and times, and names from a list, are no quantities worked out.
                if (def.values.empty() && item != 22 && item != 23) {
                    ASSERT_TRUE(quindle_test::shows_value_or_code(out, word)) << "item " << item;
                }
            }
        }
    }
}

// Image size 0 is the camera's full size, which the Model tells.
TEST_F(MinoltaFormat, ImageSizeZeroIsTheCamerasFullSize)
{
    const struct {
        const char* model;
        exif_maker_id maker;
        std::uint32_t size;
        const char* expected;
    } cases[] = {
        {"DiMAGE 5", kDimage5, 0, "2048x1536"},
        {"DiMAGE 7", kDimage7i, 0, "2560x1920"},
        {"DiMAGE 7i", kDimage7i, 0, "2560x1920"},
        {"DiMAGE 7Hi", kDimage7Hi, 0, "2560x1920"},
        {"DiMAGE 7Hi  ", kDimage7Hi, 0, "2560x1920"}, // padded
        {"DiMAGE S404 ", kDimage7i, 0, "2272x1704"},
        {"DiMAGE A1", kDimage7i, 0, "2560x1920"},
        {"DiMAGE S304", kDimage7i, 0, "2048x1536"},
        {"DiMAGE S404", kDimage7i, 0, "2272x1704"},
        {"DiMAGE X1", kDimage7i, 0, "Full"},
        {"DiMAGE A2", kKonicaMinolta, 0, "Full"},
        {"DiMAGE S3040", kDimage7i, 0, "Full"},
        {nullptr, kDimage7i, 0, "Full"},
        // The other sizes are the same on every camera.
        {"DiMAGE S404", kDimage7i, 1, "1600x1200"},
        {"DiMAGE 5", kDimage5, 3, "640x480"},
        {"DiMAGE S304", kDimage7i, 9, "9"},
    };
    for (const auto& c : cases) {
        for (const std::int32_t tag : {0x0001, 0x0003}) {
            start(c.model);
            format(tag, settings_with({{5, c.size}, {6, 2}}, 8), c.maker);
            EXPECT_EQ(value_of(5, tag), c.expected) << (c.model != nullptr ? c.model : "no model") << " " << c.size;
            EXPECT_EQ(value_of(6, tag), "Fine"); // the word after it is read as its own
        }
    }
    start("DiMAGE S304");
    exif_settings_ptr->raw_values = 1;
    format(0x0003, settings_with({{5, 0}}, 8));
    EXPECT_EQ(value_of(5, 0x0003), "0");
    // An array that ends before the size word shows no size.
    start("DiMAGE S304");
    format(0x0003, {0, 0, 0, 0, 0}, kDimage7i, true, 7, 18);
    EXPECT_EQ(value_of(5, 0x0003), "<none>");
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

TEST_F(MinoltaFormat, EveryElementIsAnItem)
{
    // Two elements: items 1 and 2 (item 1 only the new settings have).
    format(0x0003, {5, 6});
    ASSERT_EQ(image->field_count, 2u);
    EXPECT_EQ(image->fields[0].tag, 0x00010003);
    EXPECT_STREQ(image->fields[0].value, "5");
    EXPECT_EQ(image->fields[1].tag, 0x00020003);
    EXPECT_STREQ(image->fields[1].value, "6");
    EXPECT_EQ(image->fields[1].file_offset, kValueOffset + 4);
    start();
    format(0x0003, {5});
    EXPECT_EQ(image->field_count, 1u);
    start();
    EXPECT_EQ(format(0x0003, {}), "");
    EXPECT_EQ(image->field_count, 0u);
    // A count that is no multiple of 4 counts whole elements only.
    start();
    format(0x0003, {5, 6, 7}, kDimage7i, true, 7, 11);
    EXPECT_EQ(image->field_count, 2u);

    // The last word of each camera's array: the DiMAGE 7 and 5 write 39 (Interval Mode), the
    // S304 and S404 43 (Black and White Filter), the 7Hi 57 and the other models 56 (item 57,
    // as item 52 is theirs only).
    const struct {
        const char* what;
        exif_maker_id maker;
        int words;
        int last_item;
        const char* expected;
    } arrays[] = {
        {"DiMAGE 7", kDimage7i, 39, 39, "Time-lapse movie"},
        {"DiMAGE 5", kDimage5, 39, 39, "Time-lapse movie"},
        {"DiMAGE S304", kDimage7i, 43, 43, "1"},
        {"DiMAGE 7Hi", kDimage7Hi, 57, 57, "1"},
        {"DiMAGE 7i", kDimage7i, 56, 57, "1"},
    };
    for (const auto& a : arrays) {
        for (const std::int32_t tag : {0x0001, 0x0003}) {
            start();
            std::vector<std::uint32_t> words(static_cast<std::size_t>(a.words), 0);
            words.back() = 1;
            format(tag, words, a.maker);
            const exif_field* last = item(exif_item_key(tag, a.last_item));
            ASSERT_NE(last, nullptr) << a.what;
            EXPECT_STREQ(last->value, a.expected) << a.what;
            EXPECT_EQ(last->file_offset, kValueOffset + 4 * (a.words - 1)) << a.what;
            EXPECT_EQ(item(exif_item_key(tag, a.last_item + 1)), nullptr) << a.what;
        }
    }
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
                                 "file_offset=2000(03720)\n"
                                 "   IFD Entry: " + std::string(exif_group_name(17)) +
                                 " mns2-exp-mode   tag=0x00020003, level=1, seq=       0, data_type=ULG, count=1, "
                                 "file_offset=2004(03724)\n");
}

} // namespace

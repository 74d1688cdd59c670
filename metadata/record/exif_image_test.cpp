/*
 * Unit tests for the result record: how fields are appended and cut to width without splitting a
 * character of the command code page, the 200-field limit, finding the first value by a tag's low
 * half, the stable sort by group, level, seq and both tag halves, and what a reset clears. Every
 * test shares one static record, which SetUp resets to "dir" and "file.jpg". The settings are
 * reset before and after each test because some tests change the command code page, and that
 * setting decides where cuts may fall.
 */
#include "exif_image.h"
#include "exif_settings.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Four distinct bytes, so a copy that reorders or drops any of them fails the memcmp check.
const std::uint8_t kRaw[4] = {1, 2, 3, 4};

class ResultRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        quindle_test::reset_settings();
        ASSERT_EQ(exif_reset_image(image, "dir", "file.jpg"), EXIF_OK);
    }
    void TearDown() override { quindle_test::reset_settings(); }

    // The arguments the tests do not vary get fixed values: definition row 0, file offset 10, data
    // type 3 and count 1. AppendFillsTheNextEntry reads these back.
    exif_error add(std::uint16_t group, std::uint16_t level, std::uint32_t seq, std::int32_t tag,
                   const char* value = "v", const char* name = "n")
    {
        return exif_add_field(image, group, level, seq, tag, 0, name, value, 10, 3, 1, kRaw);
    }

    // The record holds 200 fields of over 2000 bytes each, so it passes 400 KB. Being static, it
    // outlives each test, and only the reset in SetUp keeps one test's fields from reaching the
    // next.
    static exif_image image; // too large for the stack
};

exif_image ResultRecord::image;

} // namespace

TEST_F(ResultRecord, AppendFillsTheNextEntry)
{
    ASSERT_EQ(add(2, 1, 0, 0x829A, "1/125", "Exposure Time"), EXIF_OK);
    ASSERT_EQ(add(2, 1, 0, 0x829D, "f/2.8", "F-Number"), EXIF_OK);
    ASSERT_EQ(image.field_count, 2u);
    const exif_field& f = image.fields[1];
    // index is the position in reading order, so the second append gets 1.
    EXPECT_EQ(f.index, 1);
    EXPECT_EQ(f.group, 2);
    EXPECT_EQ(f.level, 1);
    EXPECT_EQ(f.tag, 0x829D);
    EXPECT_EQ(f.file_offset, 10);
    EXPECT_EQ(f.data_type, 3);
    EXPECT_EQ(f.count, 1);
    EXPECT_EQ(std::memcmp(f.raw, kRaw, 4), 0);
    EXPECT_STREQ(f.name, "F-Number");
    EXPECT_STREQ(f.value, "f/2.8");
}

TEST_F(ResultRecord, TheTwoHundredAndFirstFieldIsRefused)
{
    // Exactly EXIF_MAX_FIELDS appends succeed. Each tag equals its loop counter, which shows which
    // entry landed last.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(add(0, 0, 0, i), EXIF_OK) << i;
    // The refused append leaves the count at 200 and does not overwrite the last entry.
    EXPECT_EQ(add(0, 0, 0, 999, "late"), EXIF_ERR_TOO_MANY_FIELDS);
    EXPECT_EQ(image.field_count, 200u);
    EXPECT_EQ(image.fields[199].tag, 199);
    EXPECT_EQ(image.fields[199].index, 199);
}

TEST_F(ResultRecord, NameAndValueAreCutToTheirWidths)
{
    const std::string name(40, 'n');
    const std::string value(2500, 'v');
    // A 40-byte name keeps its first 29 bytes, and a 2500-byte value keeps its first 1999.
    ASSERT_EQ(add(0, 0, 0, 1, value.c_str(), name.c_str()), EXIF_OK);
    EXPECT_EQ(std::string(image.fields[0].name), name.substr(0, 29));
    EXPECT_EQ(std::string(image.fields[0].value), value.substr(0, 1999));
    // A null name and value are accepted and stored as empty strings.
    ASSERT_EQ(add(0, 0, 0, 2, nullptr, nullptr), EXIF_OK);
    EXPECT_STREQ(image.fields[1].value, "");
}

TEST_F(ResultRecord, CutsNeverSplitACharacterOfTheCommandCodePage)
{
    // 28 ASCII bytes and a two-byte character that would straddle the 29-byte limit.
    const std::string utf8 = std::string(28, 'a') + "\xC3\xA9" + "z";
    const std::string sjis = std::string(28, 'a') + "\x82\xA0" + "z";

    // Under UTF-8 the two-byte character would take bytes 28 and 29 of a 29-byte name. The cut
    // falls before it and leaves the 28 ASCII bytes.
    exif_settings_ptr->cs_command = EXIF_CP_UTF8;
    ASSERT_EQ(add(0, 0, 0, 1, "v", utf8.c_str()), EXIF_OK);
    EXPECT_EQ(std::string(image.fields[0].name), std::string(28, 'a'));

    // Code page 932 also treats the pair as one character and cuts before it.
    exif_settings_ptr->cs_command = 932;
    ASSERT_EQ(add(0, 0, 0, 2, "v", sjis.c_str()), EXIF_OK);
    EXPECT_EQ(std::string(image.fields[1].name), std::string(28, 'a'));

    // A single-byte code page has no multi-byte characters to protect, so the cut lands at 29 and
    // keeps only the first byte of the pair.
    exif_settings_ptr->cs_command = EXIF_CP_LATIN1;
    ASSERT_EQ(add(0, 0, 0, 3, "v", utf8.c_str()), EXIF_OK);
    EXPECT_EQ(std::string(image.fields[2].name), utf8.substr(0, 29));

    // Values: a three-byte character across the 1999-byte limit.
    exif_settings_ptr->cs_command = EXIF_CP_UTF8;
    // 1997 + 3 = 2000 bytes. The character spans bytes 1997 to 1999, one past the 1999-byte limit,
    // so all three of its bytes are dropped.
    const std::string long_value = std::string(1997, 'x') + "\xE2\x82\xAC";
    ASSERT_EQ(add(0, 0, 0, 4, long_value.c_str()), EXIF_OK);
    EXPECT_EQ(std::string(image.fields[3].value), std::string(1997, 'x'));
}

TEST_F(ResultRecord, FirstValueByTagUsesTheLowHalfAndReadingOrder)
{
    add(0, 0, 0, 0x010F, "Canon");
    // This tag's low half is 0x0001, but the field's whole tag is not 0x0001. Lookups for 0x0001
    // pass it by and reach the next field.
    add(11, 1, 0, 0x00010001, "item");
    add(11, 1, 0, 0x0001, "array");
    add(3, 0, 1, 0x010F, "Later Make");
    // Two fields carry 0x010F, and the first one in reading order wins.
    EXPECT_STREQ(exif_find_value_by_tag(image, 0x010F), "Canon");
    EXPECT_STREQ(exif_find_value_by_tag(image, 0x0001), "array");
    // Only the low 16 bits of the query count, so 0x7FFF0001 finds the same field as 0x0001.
    EXPECT_STREQ(exif_find_value_by_tag(image, 0x7FFF0001), "array");
    EXPECT_EQ(exif_find_value_by_tag(image, 0x0110), nullptr);
}

TEST_F(ResultRecord, SortByGroupLevelSeqAndBothTagHalves)
{
    add(11, 1, 0, 0x00020001, "item 2");
    add(11, 1, 0, 0x00010001, "item 1");
    add(11, 1, 0, 0x0001, "array");
    add(2, 1, 0, 0x829A, "image");
    add(0, 0, 0, 0xA000, "camera");
    add(39, 1, 0, static_cast<std::int32_t>(0xF5020001u), "rmeta value");
    add(39, 1, 0, static_cast<std::int32_t>(0xF5010001u), "rmeta name");
    add(0, 0, 1, 0x0100, "camera seq 1");
    add(0, 0, 0, 0xA000, "camera again"); // equal keys keep their reading order
    add(2, 2, 0, 0x0001, "image level 2");

    exif_sort_fields(image);
    std::vector<std::string> order;
    for (std::uint32_t i = 0; i < image.field_count; ++i)
        order.emplace_back(image.fields[i].value);
    // Group 0 comes first, with seq 0 before seq 1 and its equal keys kept in append order. Group
    // 2 is ordered by level. Group 11 shares the low half 0x0001 and is ordered by the high halves
    // 0, 1, 2. Group 39 puts 0xF501 before 0xF502.
    const std::vector<std::string> expected = {"camera", "camera again", "camera seq 1", "image", "image level 2",
                                               "array", "item 1", "item 2", "rmeta name", "rmeta value"};
    EXPECT_EQ(order, expected);
    // Canon Raw keys sort by their offset half.
    exif_field a{}, b{};
    a.group = b.group = 30;
    a.tag = 0xF02B0;
    b.tag = 0xF0178;
    // The low halves, 0x02B0 and 0x0178, decide before the equal high halves, so a sorts after b.
    EXPECT_EQ(exif_compare_entries(a, b), 1);
    EXPECT_EQ(exif_compare_entries(b, a), -1);
    EXPECT_EQ(exif_compare_entries(a, a), 0);
}

TEST_F(ResultRecord, FullRecordSortsStablyWithEveryFieldIntact)
{
    // Many equal keys and long cycles in the permutation; every field must arrive whole.
    std::uint32_t state = 12345;
    // A linear congruential generator with a fixed seed makes the same data on every run.
    const auto next = [&state] { return state = state * 1103515245u + 12345u; };
    for (int i = 0; i < static_cast<int>(EXIF_MAX_FIELDS); ++i) {
        const std::string text = "value " + std::to_string(i);
        // Four groups, two levels, two seqs and three tags give at most 48 distinct keys for 200
        // fields. Ties are therefore frequent, which puts stability to work.
        add(static_cast<std::uint16_t>(next() % 4), static_cast<std::uint16_t>(next() % 2), next() % 2,
            static_cast<std::int32_t>(next() % 3), text.c_str());
    }
    std::vector<exif_field> expected(image.fields, image.fields + image.field_count);
    // std::stable_sort with the same comparison gives the reference order the record must
    // reproduce.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const exif_field& a, const exif_field& b) { return exif_compare_entries(a, b) < 0; });
    exif_sort_fields(image);
    ASSERT_EQ(image.field_count, expected.size());
    for (std::uint32_t i = 0; i < image.field_count; ++i) {
        // Each value text is unique, so matching values show that every field moved whole.
        EXPECT_STREQ(image.fields[i].value, expected[i].value) << i;
        EXPECT_EQ(image.fields[i].tag, expected[i].tag) << i;
    }
}

TEST_F(ResultRecord, ResetStartsAFreshFile)
{
    add(0, 0, 0, 1);
    image.maker_id = 7;
    image.big_endian = 0;
    image.maker_note_big_endian = 0;
    image.file_size = 5;
    std::strcpy(image.file_date_mod, "2004:01:01 00:00:00");
    image.date_parts_stale = 0;
    image.thumb_offset = 9;
    image.thumb_length = 9;
    image.blocks.app1_offset = 2;
    image.blocks.audio_next = 4;
    image.width = image.height = 640;

    ASSERT_EQ(exif_reset_image(image, "pics", "b.jpg"), EXIF_OK);
    EXPECT_EQ(image.field_count, 0u);
    EXPECT_EQ(image.maker_id, 0);
    EXPECT_EQ(image.big_endian, 1);
    EXPECT_EQ(image.maker_note_big_endian, 1);
    EXPECT_EQ(image.file_size, 0u);
    EXPECT_STREQ(image.file_date_mod, "YYYY:MM:DD HH:MM:SS");
    EXPECT_STREQ(image.file_date_created, "YYYY:MM:DD HH:MM:SS");
    EXPECT_EQ(image.date_parts_stale, 1);
    EXPECT_EQ(image.thumb_offset, 0);
    EXPECT_EQ(image.thumb_length, 0);
    EXPECT_EQ(image.blocks.app1_offset, 0);
    EXPECT_EQ(image.blocks.audio_next, 0);
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    EXPECT_STREQ(image.file_name, "b.jpg");
    EXPECT_STREQ(image.dir_name, "pics");
    EXPECT_EQ(std::string(image.full_path), std::string("pics") + EXIF_PATH_SEP + "b.jpg");
    // The old field with tag 1 is still in the array, but a count of 0 leaves it out of range.
    EXPECT_EQ(exif_find_value_by_tag(image, 1), nullptr); // old fields are out of range
}

TEST_F(ResultRecord, NamesThatDoNotFitFailTheFile)
{
    // A name of EXIF_PATH_MAX bytes leaves no room for the terminator.
    const std::string long_name(EXIF_PATH_MAX, 'x');
    EXPECT_EQ(exif_reset_image(image, "dir", long_name.c_str()), EXIF_ERR_OPEN);
    EXPECT_STREQ(image.file_name, "");
    EXPECT_STREQ(image.full_path, "");
    const std::string half(EXIF_PATH_MAX / 2, 'y');
    // Each half fits on its own, but the two halves plus the separator exceed the limit. The
    // directory is cleared as well.
    EXPECT_EQ(exif_reset_image(image, half.c_str(), half.c_str()), EXIF_ERR_OPEN);
    EXPECT_STREQ(image.dir_name, "");
    const std::string fits(EXIF_PATH_MAX - 1, 'z');
    // With an empty directory the full path is the name alone, with no separator, so EXIF_PATH_MAX
    // - 1 bytes still fit.
    EXPECT_EQ(exif_reset_image(image, "", fits.c_str()), EXIF_OK);
    EXPECT_EQ(std::string(image.full_path), fits);
}

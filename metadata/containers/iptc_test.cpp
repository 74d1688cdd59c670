/*
 * Tests the IPTC field table and the per-file record list built on it. Table tests check each
 * row's ids, keys, limits and value lists, along with the lookups by key, by
 * resource/record/dataset triple and by record group number. Fixture tests fill the list through
 * iptc_add_record and read it back with iptc_get_value. That call joins repeated fields with a
 * separator and converts text to the command code page. The list, each table row's count and first
 * fields, and a block-based string pool are global state, and iptc_reset empties all three.
 */
#include "iptc.h"

#include "exif_settings.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Each test starts with default settings, an initialised table and an empty list for photo.jpg.
// That file name appears in the too-many-fields warning.
class IptcList : public ::testing::Test {
protected:
    void SetUp() override
    {
        quindle_test::reset_settings();
        iptc_init_field_table();
        iptc_reset("some/dir", "photo.jpg");
    }
    void TearDown() override
    {
        // Empty names clear the list, the row counts and the pool, so the next test sees nothing
        // stored by this one.
        iptc_reset("", "");
        quindle_test::reset_settings();
    }

    // Adds a dataset value with the row's own ids.
    exif_error add(std::int32_t row, const std::string& value)
    {
        const iptc_field_def& def = iptc_field_defs[row];
        // The arguments after the value are an empty resource name of length 0, file offset 100,
        // and a file length equal to the value length.
        return iptc_add_record(&iptc_records, row, def.res_id, def.record, def.dataset, value.data(),
                               static_cast<std::int32_t>(value.size()), "", 0, 100, static_cast<std::int32_t>(value.size()));
    }

    // Collects what the code writes as warnings, so tests can compare the exact text; file 2
    // clears it between cases with clear().
    quindle_test::MessageCapture messages;
};

// Expected contents of one table row: row indexes iptc_field_defs and the other members mirror
// that row's fields one for one.
struct RowCase {
    std::int32_t row;
    std::uint16_t res_id;
    std::uint16_t record;
    std::uint8_t dataset;
    const char* key;
    const char* label;
    std::uint16_t type;
    std::uint16_t max_len;
    std::uint16_t max_count;
    std::uint8_t standard;
    std::uint8_t editable;
};

// Samples rows from several records and from the Photoshop resources, plus row 0, which catches
// unknown ids.
TEST(IptcTable, RowsHoldTheirIdsKeysAndLimits)
{
    const RowCase cases[] = {
        {0, 0, 0, 0, "Unknown", "Unknown", 2, 1999, 999, 0, 0},
        {1, 0x0404, 1, 0, "ip1-version", "Dataset 1 Record Version", 3, 1, 1, 1, 1},
        {10, 0x0404, 1, 80, "ip1-time-sent", "Time Sent", 15, 11, 1, 1, 1},
        {15, 0x0404, 2, 0, "ip-version", "Dataset 2 Record Version", 3, 1, 1, 1, 1},
        {26, 0x0404, 2, 25, "ip-keyword", "Keywords", 2, 1999, 999, 1, 1},
        {38, 0x0404, 2, 55, "ip-date", "Creation Date", 14, 8, 1, 1, 1},
        {58, 0x0404, 2, 120, "ip-caption", "Caption", 2, 1999, 1, 1, 1},
        {69, 0x0404, 2, 184, "ip-job-id", "Job Id", 2, 255, 1, 0, 1},
        {80, 0x0404, 2, 232, "ip-exif-info", "Camera EXIF Information", 2, 1999, 1, 0, 1},
        {85, 0x0404, 3, 40, "ip3-pix-size-scan", "Pixel Size - Scan Dirctn", 3, 1, 1, 1, 1},
        {86, 0x0404, 3, 50, "ip3-pix-size-perp", "Pixel Size - Perpedicular", 3, 1, 1, 1, 1},
        {103, 0x0404, 7, 90, "ip7-obj-size", "Object Size Announced", 4, 1, 1, 1, 1},
        {104, 0x040A, 0, 255, "ip-copyrighted", "Mark as Copyrighted", 3, 1, 1, 0, 1},
        {105, 0x040B, 0, 255, "ip-url", "Image URL", 2, 255, 1, 0, 1},
        {106, 0x0422, 0, 255, "ip-exif", "Embedded EXIF", 1, 255, 1, 0, 0},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.row);
        const iptc_field_def& def = iptc_field_defs[c.row];
        EXPECT_EQ(def.res_id, c.res_id);
        EXPECT_EQ(def.record, c.record);
        EXPECT_EQ(def.dataset, c.dataset);
        EXPECT_STREQ(def.key, c.key);
        EXPECT_STREQ(def.label, c.label);
        EXPECT_EQ(def.data_type, c.type);
        EXPECT_EQ(def.max_len, c.max_len);
        EXPECT_EQ(def.max_count, c.max_count);
        EXPECT_EQ(def.standard, c.standard);
        EXPECT_EQ(def.editable, c.editable);
    }
    // The array holds one row past IPTC_FIELD_COUNT as a terminator, and the key lookup below
    // never finds it.
    const iptc_field_def& end = iptc_field_defs[IPTC_FIELD_COUNT];
    EXPECT_EQ(end.res_id, 0xFFFF);
    EXPECT_STREQ(end.key, "end-of-table");
}

TEST(IptcTable, EveryRowHasItsOwnIdAndKeyAndOnlyRowZeroIsNeverListable)
{
    std::set<std::string> keys;
    std::int32_t record2 = 0;
    for (std::int32_t row = 0; row < IPTC_FIELD_COUNT; ++row) {
        SCOPED_TRACE(row);
        const iptc_field_def& def = iptc_field_defs[row];
        // Finding each row from its own triple shows that no earlier row shares that
        // res_id/record/dataset.
        EXPECT_EQ(iptc_find_field_by_id(def.res_id, def.record, def.dataset), row);
        EXPECT_TRUE(keys.insert(def.key).second);
        // Row 0 alone starts with position -2; every other row starts at -1.
        EXPECT_EQ(def.position, row == 0 ? -2 : -1);
        EXPECT_NE(def.res_id, IPTC_RES_END);
        if (def.res_id == IPTC_RES_IIM && def.record == 2) {
            EXPECT_GE(row, 15);
            EXPECT_LE(row, 80);
            ++record2;
        }
    }
    // Rows 15 through 80 are 80 - 15 + 1 = 66 rows, so 66 record 2 rows inside that range fill it
    // with no gap.
    EXPECT_EQ(record2, 66);
}

TEST(IptcTable, ValueNameListsKeepTheirTexts)
{
    const iptc_field_def& orient = iptc_field_defs[iptc_find_field("ip-image-orient")];
    // A field's values hold either names (a numeric value with a description) or bytes (a byte
    // string with its length and a nickname); exif_value_list_length counts the entries.
    ASSERT_NE(orient.values.names, nullptr);
    EXPECT_EQ(orient.values.names[0].value, 'P');
    EXPECT_STREQ(orient.values.names[0].description, "Portrait");

    const iptc_field_def& supp = iptc_field_defs[iptc_find_field("ip3-supp-type")];
    EXPECT_STREQ(supp.values.names[1].description, "Reduced Redolution Image");

    const iptc_field_def& preview = iptc_field_defs[iptc_find_field("ip-preview-format")];
    ASSERT_NE(preview.values.bytes, nullptr);
    EXPECT_EQ(exif_value_list_length(preview.values), 30);
    EXPECT_STREQ(preview.values.bytes[27].description, "Tidningarnas Telegrambyra NITF ");

    const iptc_field_def& charset = iptc_field_defs[iptc_find_field("ip1-char-set")];
    EXPECT_EQ(exif_value_list_length(charset.values), 42);
    const exif_value_bytes& utf8 = charset.values.bytes[41];
    EXPECT_EQ(utf8.length, 3);
    EXPECT_EQ(std::memcmp(utf8.bytes, "\x1B\x25\x47", 3), 0);
    EXPECT_STREQ(utf8.nickname, "196");

    const iptc_field_def& copyrighted = iptc_field_defs[iptc_find_field("ip-copyrighted")];
    EXPECT_EQ(copyrighted.values.names[0].value, 256);
    EXPECT_STREQ(copyrighted.values.names[0].description, "Yes");

    // Help text keeps its embedded newline and the indentation after it.
    EXPECT_NE(std::strstr(iptc_field_defs[iptc_find_field("ip-urgency")].help, "1-8.\n             1=Most"), nullptr);
}

TEST(IptcTable, KeyLookupIsCaseSensitiveWithTrailingStarForPrefixes)
{
    const struct {
        const char* key;
        std::int32_t start;
        std::int32_t expected;
    } cases[] = {
        {"ip-*", 0, 15},       {"ip1-*", 0, 1},         {"ip-*", 16, 16},        {"ip3-*", 0, 81},
        {"ip-caption", 0, 58}, {"IP-CAPTION", 0, -1},   {"ip-captio", 0, -1},    {"Unknown", 0, 0},
        {"no-such-key", 0, -1}, {"*", 0, 0},            {"ip-url", 106, -1},     {"end-of-table", 0, -1},
        {"ip-caption", -1, -1}, {"ip-caption", 5000, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.start));
        EXPECT_EQ(iptc_find_field_by_name_from(c.key, c.start), c.expected);
    }
    EXPECT_EQ(iptc_find_field(nullptr), -1);
}

TEST(IptcTable, IdLookupGivesRowZeroForUnknownIds)
{
    // Only known triples map to their rows. An unknown dataset, record or resource gives row 0,
    // never -1; for example 2/119 has no row.
    EXPECT_EQ(iptc_find_field_by_id(0x0404, 2, 120), 58);
    EXPECT_EQ(iptc_find_field_by_id(0x0404, 2, 121), 59);
    EXPECT_EQ(iptc_find_field_by_id(0x0404, 2, 119), 0);
    EXPECT_EQ(iptc_find_field_by_id(0x0404, 9, 0), 0);
    EXPECT_EQ(iptc_find_field_by_id(0x040A, 0, 255), 104);
    EXPECT_EQ(iptc_find_field_by_id(0x040A, 0, 0), 0);
}

TEST(IptcTable, RecordGroupNames)
{
    // Record numbers 0 to 9 have group names; numbers outside that range, on either side, give
    // "Unknown".
    EXPECT_STREQ(iptc_record_group_name(0), "Photoshop");
    EXPECT_STREQ(iptc_record_group_name(2), "IPTC 2: Editorial");
    EXPECT_STREQ(iptc_record_group_name(9), "IPTC 9: Post Subfile Descriptor");
    EXPECT_STREQ(iptc_record_group_name(10), "Unknown");
    EXPECT_STREQ(iptc_record_group_name(-1), "Unknown");
}

TEST_F(IptcList, InitRemembersTheSpecialRows)
{
    EXPECT_EQ(iptc_records.url_row, 105);
    EXPECT_EQ(iptc_records.copyright_row, 104);
    EXPECT_EQ(iptc_records.exif_row, 106);
    EXPECT_EQ(iptc_records.version_rows[0], 1);
    EXPECT_EQ(iptc_records.version_rows[1], 15);
    EXPECT_EQ(iptc_records.version_rows[2], 81);
}

TEST_F(IptcList, AddRecordFillsTheEntry)
{
    const char name[] = "Caption";
    // The arguments are row 58, resource 0x0404, record 2, dataset 120, a value of 5 bytes, a name
    // of 7 bytes, file offset 1234 and file length 5.
    ASSERT_EQ(iptc_add_record(&iptc_records, 58, 0x0404, 2, 120, "Hello", 5, name, 7, 1234, 5), EXIF_OK);
    ASSERT_EQ(iptc_records.count, 1);
    const iptc_record& e = iptc_records.records[0];
    EXPECT_EQ(e.row, 58);
    EXPECT_EQ(e.res_id, 0x0404);
    EXPECT_EQ(e.record, 2);
    EXPECT_EQ(e.dataset, 120);
    // index is the entry's position in the list; the row's first field below holds that index for
    // its first entry.
    EXPECT_EQ(e.index, 0);
    EXPECT_STREQ(e.res_name, "Caption");
    EXPECT_EQ(e.res_name_len, 7);
    EXPECT_STREQ(e.value, "Hello");
    EXPECT_EQ(e.value_len, 5);
    EXPECT_EQ(e.new_value, nullptr);
    EXPECT_EQ(e.file_offset, 1234);
    EXPECT_EQ(e.file_len, 5);
    EXPECT_EQ(iptc_field_defs[58].count, 1);
    EXPECT_EQ(iptc_field_defs[58].first, 0);
    EXPECT_STREQ(iptc_get_value(58), "Hello");
}

TEST_F(IptcList, RepeatedFieldsJoinEveryOccurrenceInListOrder)
{
    const std::int32_t keyword = iptc_find_field("ip-keyword");
    const std::int32_t city = iptc_find_field("ip-city");
    add(keyword, "a");
    add(keyword, "b");
    add(city, "Paris");
    add(keyword, "c");
    // The city entry sits between the keywords, yet all three keyword entries are joined with "; "
    // in list order. A row with no entries gives an empty string rather than null.
    EXPECT_STREQ(iptc_get_value(keyword), "a; b; c");
    EXPECT_STREQ(iptc_get_value(city), "Paris");
    EXPECT_STREQ(iptc_get_value(58), "");

    // Built once per file: a second call gives the same text without using more pool.
    const std::int32_t free_before = iptc_pool_free_space();
    // Comparing the two pointers shows that both calls return the same pooled string.
    EXPECT_EQ(iptc_get_value(keyword), iptc_get_value(keyword));
    EXPECT_EQ(iptc_pool_free_space(), free_before);

    iptc_reset("d", "f");
    exif_settings_ptr->repeat_separator = '|';
    add(keyword, "x");
    add(keyword, "");
    add(keyword, "y");
    // Only the separator character changes; the space after it stays. The empty middle value still
    // takes its slot: "x" + "| " + "" + "| " + "y".
    EXPECT_STREQ(iptc_get_value(keyword), "x| | y");
}

TEST_F(IptcList, NonRepeatableFieldKeepsItsFirstValueSilently)
{
    // Caption (row 58) allows one occurrence, so the second add still returns EXIF_OK but stores
    // nothing.
    EXPECT_EQ(add(58, "first"), EXIF_OK);
    EXPECT_EQ(add(58, "second"), EXIF_OK);
    EXPECT_EQ(iptc_records.count, 1);
    EXPECT_EQ(iptc_field_defs[58].count, 1);
    EXPECT_STREQ(iptc_get_value(58), "first");
    EXPECT_EQ(messages.err(), "");
}

TEST_F(IptcList, TheTwoHundredFirstValueIsRefusedWithOneWarning)
{
    // Row 0 allows 999 occurrences, so only the list's own cap stops these adds.
    for (int i = 0; i < IPTC_MAX_RECORDS; ++i)
        ASSERT_EQ(add(0, "v" + std::to_string(i)), EXIF_OK);
    EXPECT_EQ(add(0, "over"), EXIF_ERR_TOO_MANY_IPTC);
    // Once the list is full, every row is refused, including one with no entries yet; that row's
    // count stays 0.
    EXPECT_EQ(add(58, "over"), EXIF_ERR_TOO_MANY_IPTC);
    EXPECT_EQ(iptc_records.count, IPTC_MAX_RECORDS);
    EXPECT_EQ(iptc_field_defs[0].count, IPTC_MAX_RECORDS);
    EXPECT_EQ(iptc_field_defs[58].count, 0);
    // Two refused adds produced just one warning line, and it names the current file.
    EXPECT_EQ(messages.err(), "Warning: Too many IPTC fields in photo.jpg, further values ignored\n");

    // The warning is per file, and no_warnings silences it.
    iptc_reset("d", "next.jpg");
    exif_settings_ptr->no_warnings = 1;
    for (int i = 0; i <= IPTC_MAX_RECORDS; ++i)
        add(0, "v");
    // The text still holds only photo.jpg's warning: no_warnings suppressed the one for next.jpg.
    EXPECT_EQ(messages.err(), "Warning: Too many IPTC fields in photo.jpg, further values ignored\n");
}

TEST_F(IptcList, ValuesBeyondTheFirstPoolBlockAreKeptWholeAndNeverMove)
{
    // With this code page the values are stored byte for byte, as the string comparisons below
    // check.
    exif_settings_ptr->cs_iptc = EXIF_CP_UNKNOWN;
    std::vector<std::string> values;
    std::vector<const char*> stored;
    for (int i = 0; i < 60; ++i) {
        // Value i is 1500 + i bytes long, so the 60 values take 91,770 bytes plus 60 terminators.
        values.push_back(std::string(1500 + i, static_cast<char>('a' + i % 26)));
        ASSERT_EQ(add(0, values.back()), EXIF_OK);
        stored.push_back(iptc_records.records[i].value);
    }
    std::string joined;
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        // A pointer taken right after its add must still be the entry's pointer after all later
        // adds, with the full text behind it.
        EXPECT_EQ(iptc_records.records[i].value, stored[i]);
        EXPECT_EQ(std::string(stored[i]), values[i]);
        EXPECT_EQ(iptc_records.records[i].value_len, static_cast<std::int32_t>(values[i].size()));
        joined += (i == 0 ? "" : "; ") + values[i];
    }
    EXPECT_EQ(std::string(iptc_get_value(0)), joined);
    EXPECT_EQ(messages.err(), "");
}

TEST_F(IptcList, ValuesAreConvertedToTheCommandCodePage)
{
    exif_settings_ptr->cs_iptc = EXIF_CP_LATIN1;
    exif_settings_ptr->cs_command = EXIF_CP_UTF8;
    add(58, "caf\xE9");
    EXPECT_STREQ(iptc_get_value(58), "caf\xC3\xA9");
    EXPECT_EQ(iptc_records.records[0].value_len, 5);
    // The one-byte character 0xE9 becomes two bytes in UTF-8, so value_len is 5 while file_len
    // keeps the 4 bytes the file held.
    EXPECT_EQ(iptc_records.records[0].file_len, 4);

    // A text longer than the converter's work area is cut on a character boundary, never emptied.
    iptc_reset("d", "f");
    const std::string long_caption(2500, '\xE9');
    add(58, long_caption);
    const std::string value = iptc_get_value(58);
    ASSERT_FALSE(value.empty());
    // The result is non-empty, has an even length and contains only whole two-byte sequences, so
    // the cut never splits one.
    EXPECT_EQ(value.size() % 2, 0u);
    for (std::size_t i = 0; i < value.size(); i += 2)
        ASSERT_EQ(value.compare(i, 2, "\xC3\xA9"), 0) << i;
}

TEST_F(IptcList, ResetEmptiesTheListAndKeepsNamesTerminated)
{
    add(58, "x");
    add(26, "k");
    const std::string long_name(IPTC_PATH_MAX + 50, 'n');
    // The directory name is cut to IPTC_PATH_MAX - 1 characters plus a terminator. A null file
    // name is stored as empty.
    iptc_reset(long_name.c_str(), nullptr);
    EXPECT_EQ(iptc_records.count, 0);
    EXPECT_EQ(iptc_field_defs[58].count, 0);
    EXPECT_EQ(iptc_field_defs[26].count, 0);
    EXPECT_STREQ(iptc_get_value(58), "");
    EXPECT_EQ(std::strlen(iptc_records.dir_name), static_cast<std::size_t>(IPTC_PATH_MAX - 1));
    EXPECT_STREQ(iptc_records.file_name, "");
    // Reset also gives back the entire pool.
    EXPECT_EQ(iptc_pool_free_space(), IPTC_POOL_SIZE);
}

TEST_F(IptcList, FindRecordGivesTheFirstEntryOfARow)
{
    add(47, "city");
    add(26, "a");
    add(26, "b");
    // The result is the list index of the row's first entry: keywords start at 1, after the city
    // entry. Row 58 has no entry and still gives 0, so a 0 alone does not show the row is present.
    EXPECT_EQ(iptc_find_record(26), 1);
    EXPECT_EQ(iptc_find_record(47), 0);
    EXPECT_EQ(iptc_find_record(58), 0);
}

TEST_F(IptcList, PoolAddAdvanceAndAppend)
{
    const char* a = iptc_pool_add("abc", 3);
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a, "abc");
    // Adding copies the characters and a terminator, so "abc" takes 4 bytes.
    EXPECT_EQ(iptc_pool_free_space(), IPTC_POOL_SIZE - 4);

    // Append steps back over the terminator of the last string, never into the one before.
    const char* b = iptc_pool_add("", 0);
    // b is empty, so its terminator is the pool's last byte; append writes over that byte and
    // returns b.
    EXPECT_EQ(iptc_pool_append("xy", 2), b);
    EXPECT_STREQ(b, "xy");
    EXPECT_STREQ(a, "abc");

    // A string written in place, then advanced over.
    char* place = iptc_pool_reserve(6);
    std::memcpy(place, "hello", 6);
    iptc_pool_advance(5);
    EXPECT_STREQ(iptc_pool_append("!", 1), "hello!");

    // Appending past the block moves the string to a new block; the old copy stays readable.
    const std::int32_t room = iptc_pool_free_space() + 1; // one more than the terminator gives back
    const std::string big(static_cast<std::size_t>(room), 'z');
    // Fitting needs room characters plus a new terminator, one byte more than the free space and
    // the reclaimed terminator give. Append therefore copies "hello!" and the new text into a
    // fresh block.
    const char* moved = iptc_pool_append(big.data(), room);
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, place);
    EXPECT_TRUE(std::string(moved) == "hello!" + big);
    EXPECT_STREQ(place, "hello!");

    // Advancing past the end leaves no room in that block.
    iptc_pool_reset();
    iptc_pool_advance(IPTC_POOL_SIZE);
    EXPECT_EQ(iptc_pool_free_space(), 0);
    // The block that was advanced to its end is full, so the add starts another block.
    EXPECT_STREQ(iptc_pool_add("q", 1), "q");
}

} // namespace

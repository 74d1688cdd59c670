/*
 * Tests template names and the two expanders over the process-wide image record. SetUp resets that
 * record and the IPTC list to /pics/photo.tar.jpg with a 5000000000-byte size. Helpers add decoded
 * fields and IPTC datasets through their table rows, and wrappers call each expander with an
 * expected status. The tests cover name case rules, which row an entry is found by, date splitting
 * and its stale flag, output to standard output or a buffer, file-name cleaning and cutting, and
 * output-name templates that name each other.
 */
#include "exif_template_values.h"

#include "exif_fields.h"
#include "exif_image.h"
#include "exif_testing.h"
#include "iptc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using quindle_test::MessageCapture;

namespace {

class TemplateValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        quindle_test::reset_settings();
        iptc_init_field_table();
        iptc_reset("/pics", "photo.tar.jpg");
        ASSERT_EQ(exif_reset_image(image, "/pics", "photo.tar.jpg"), EXIF_OK);
        // This size is over 2^32, so the "file-size" check only passes if the size is printed at
        // full width.
        image.file_size = 5000000000ull;
    }
    // image refers to the shared exif_image_record, and one test changes the settings, so both are
    // reset to empty to keep tests from seeing each other's state.
    void TearDown() override
    {
        iptc_reset("", "");
        exif_reset_image(image, "", "");
        quindle_test::reset_settings();
    }

    // Takes the group, tag, description and data type from the nickname's row, with count 1 and
    // four zero raw bytes; only the value text matters to the lookups. A failed ASSERT here ends
    // only this helper, not the test.
    void add(const char* nickname, const char* value)
    {
        const std::int32_t row = exif_find_field_by_name(nickname);
        ASSERT_GE(row, 0) << nickname;
        const exif_field_def& def = exif_field_def_at(row);
        const std::uint8_t raw[4] = {};
        ASSERT_EQ(exif_add_field(image, static_cast<std::uint16_t>(def.group), 0, 0, def.tag, row, def.description,
                                 value, 0, def.data_type, 1, raw),
                  EXIF_OK);
    }

    // The res_id, record and dataset come from the key's table row; the value is passed with its
    // byte length.
    void add_iptc(const char* key, const std::string& value)
    {
        const std::int32_t row = iptc_find_field(key);
        ASSERT_GE(row, 0) << key;
        const iptc_field_def& def = iptc_field_defs[row];
        ASSERT_EQ(iptc_add_record(&iptc_records, row, def.res_id, def.record, def.dataset, value.data(),
                                  static_cast<std::int32_t>(value.size()), "", 0, 0,
                                  static_cast<std::int32_t>(value.size())),
                  EXIF_OK);
    }

    static std::string value_of(const char* name, exif_error expected = EXIF_OK)
    {
        const char* value = nullptr;
        EXPECT_EQ(exif_subst_value(name, &value), expected) << name;
        return expected == EXIF_OK && value != nullptr ? std::string(value) : std::string("<none>");
    }

    // The expander's status is ignored: only the text written to the 600-byte buffer is compared.
    static std::string expand(const std::string& text, std::uint16_t section = EXIF_SECTION_FILE)
    {
        char buffer[600];
        exif_expand_template(text.data(), static_cast<std::int32_t>(text.size()), section, buffer, sizeof buffer);
        return buffer;
    }

    static std::string file_name(const std::string& text, exif_error expected = EXIF_OK)
    {
        char buffer[EXIF_PATH_MAX];
        EXPECT_EQ(exif_expand_filename(text.data(), static_cast<std::int32_t>(text.size()), buffer, sizeof buffer),
                  expected);
        return buffer;
    }

    // The expanders read this global record, so entries added through image are the ones they
    // find.
    exif_image& image = exif_image_record;
};

TEST_F(TemplateValues, FieldsIptcAndBuiltIns)
{
    add("make", "Canon");
    add("make", "Nikon");
    add_iptc("ip-caption", "A caption");
    const std::string sep(1, EXIF_PATH_SEP);

    // Nicknames in any case; of several entries of the row the last, as in a list column.
    EXPECT_EQ(value_of("make"), "Nikon");
    EXPECT_EQ(value_of("MaKe"), "Nikon");
    EXPECT_EQ(value_of("model", EXIF_ERR_FIELD_NOT_PRESENT), "<none>");
    // IPTC keys as they are spelled.
    EXPECT_EQ(value_of("ip-caption"), "A caption");
    EXPECT_EQ(value_of("ip-headline", EXIF_ERR_FIELD_NOT_PRESENT), "<none>");
    // IPTC keys must match exactly: the upper-case spelling is unknown, while nicknames and
    // built-in names ignore case.
    EXPECT_EQ(value_of("IP-CAPTION", EXIF_ERR_UNKNOWN_FIELD), "<none>");
    // Built-in names in any case.
    EXPECT_EQ(value_of("file-name"), "photo.tar.jpg");
    EXPECT_EQ(value_of("FILE-DIR"), "/pics");
    EXPECT_EQ(value_of("file-name-full"), "/pics" + sep + "photo.tar.jpg");
    // Only the last extension is dropped: "photo.tar.jpg" gives base "photo.tar" and ext "jpg".
    EXPECT_EQ(value_of("file-base"), "photo.tar");
    EXPECT_EQ(value_of("file-ext"), "jpg");
    EXPECT_EQ(value_of("file-name-backup"), "photo.tar-be.jpg");
    EXPECT_EQ(value_of("file-size"), "5000000000");
    // For this record the date names give the layout text itself, not a date.
    EXPECT_EQ(value_of("file-date-mod"), "YYYY:MM:DD HH:MM:SS");
    EXPECT_EQ(value_of("file-date-created"), "YYYY:MM:DD HH:MM:SS");
    EXPECT_EQ(value_of("file-name-thumb"), "photo.tar-th.jpg");
    EXPECT_EQ(value_of("file-name-audio"), "photo.tar.wav");
    EXPECT_EQ(value_of("file-name-exi"), "photo.tar.exi");
    EXPECT_EQ(value_of("bogus", EXIF_ERR_UNKNOWN_FIELD), "<none>");
    EXPECT_EQ(value_of("", EXIF_ERR_UNKNOWN_FIELD), "<none>");

    // With no dot in the name, ext is empty and "-be" is appended with no dot; the reset also sets
    // the size back to 0.
    ASSERT_EQ(exif_reset_image(image, "", "noext"), EXIF_OK);
    EXPECT_EQ(value_of("file-ext"), "");
    EXPECT_EQ(value_of("file-base"), "noext");
    EXPECT_EQ(value_of("file-name-backup"), "noext-be");
    EXPECT_EQ(value_of("file-size"), "0");
}

// A nickname finds the entries read with its row only: in a Casio note of the later layout tag
// 0x0002 is the preview size, no quality.
TEST_F(TemplateValues, ANicknameFindsOnlyEntriesOfItsRow)
{
    const std::uint8_t raw[4] = {};
    // The entry has the Casio group and tag 0x0002 but the unknown row, so cs-quality, which goes
    // by row, does not find it.
    ASSERT_EQ(exif_add_field(image, EXIF_GROUP_CASIO, 2, 0, 0x0002, EXIF_FIELD_UNKNOWN_ROW, "x", "320 240", 0, 3, 2,
                             raw),
              EXIF_OK);
    EXPECT_EQ(value_of("cs-quality", EXIF_ERR_FIELD_NOT_PRESENT), "<none>");
    add("cs-quality", "Fine");
    EXPECT_EQ(value_of("cs-quality"), "Fine");
}

// An entry read with a row that is never listed (an array whose items are shown in its place)
// fills no column, so a name that also has a listable row gives only that row's entry, as its
// list column does; a name of never-listed rows alone still gives what they read.
TEST_F(TemplateValues, ARowNeverListedGivesNoValueWhereTheNameIsListed)
{
    const std::uint8_t raw[4] = {};
    const std::int32_t items = exif_find_field_def(EXIF_GROUP_CANON, 0x000F, true);
    const std::int32_t whole = exif_name_column_row("cn-custfunc", 0);
    // items is a row asserted at position -2; whole is the only listable row of cn-custfunc,
    // because searching after it gives -1.
    ASSERT_EQ(exif_field_def_at(items).position, -2);
    ASSERT_GT(whole, items);
    EXPECT_EQ(exif_name_column_row("cn-custfunc", whole + 1), -1);
    const std::int32_t settings = exif_find_field_def(EXIF_GROUP_CANON, 0x0001, true);
    EXPECT_EQ(exif_name_column_row("cn-0001", 0), -1);

    ASSERT_EQ(exif_add_field(image, EXIF_GROUP_CANON, 2, 0, 0x000F, items, "Custom Functions", "10 257", 0, 3, 2, raw),
              EXIF_OK);
    ASSERT_EQ(exif_add_field(image, EXIF_GROUP_CANON, 2, 0, 0x0001, settings, "Camera Settings", "4 1", 0, 3, 2, raw),
              EXIF_OK);
    // Only the items-row entry exists, and it fills no column, so cn-custfunc still has no value.
    EXPECT_EQ(value_of("cn-custfunc", EXIF_ERR_FIELD_NOT_PRESENT), "<none>");
    EXPECT_EQ(value_of("cn-0001"), "4 1");
    ASSERT_EQ(exif_add_field(image, EXIF_GROUP_CANON, 2, 0, 0x000F, whole, "Custom Functions", "10 257", 0, 3, 2, raw),
              EXIF_OK);
    EXPECT_EQ(value_of("cn-custfunc"), "10 257");
}

TEST_F(TemplateValues, DatePartsFromTheLastDateTaken)
{
    add("date-taken", "2003:01:02 03:04:05");
    add("date-taken", "2004:12:31 23:59:58");
    // The parts come from the second entry: 2004, 04, 12, Dec, 31, 23, 59, 58.
    EXPECT_EQ(expand("[yyyy]|[yy]|[mm]|[mmm]|[dd]|[hr]|[min]|[sec]"), "2004|04|12|Dec|31|23|59|58");
    EXPECT_EQ(image.date_parts_stale, 0);

    // Split once per file: a changed value shows only after the reader marks the parts stale.
    std::strcpy(image.fields[1].value, "1999:07:04 00:00:01");
    // The value was changed in place, but the cached parts still show 2004-Dec.
    EXPECT_EQ(expand("[yyyy]-[mmm]"), "2004-Dec");
    image.date_parts_stale = 1;
    EXPECT_EQ(expand("[yyyy]-[mmm]"), "1999-Jul");
}

TEST_F(TemplateValues, DatePartsOfOddValues)
{
    struct Case {
        const char* value;  // nullptr: no date-taken field
        const char* parts;
    };
    // A missing field leaves every part empty, even mmm. Any separators work. An out-of-range or
    // missing month gives "xxx", a short value leaves the later parts empty, and an over-long
    // digit run gives 99 for each two-digit part.
    const Case cases[] = {
        {nullptr, "|||||||"},
        {"2004-12-31T23.59.58", "2004|04|12|Dec|31|23|59|58"},
        {"2004:13:01 00:00:00", "2004|04|13|xxx|01|00|00|00"},
        {"2004:0", "2004|04|0|xxx||||"},
        {"20", "20|||xxx||||"},
        {"", "|||xxx||||"},
        {"2004:99999999999999999999999", "2004|04|99|xxx|99|99|99|99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value == nullptr ? "(none)" : c.value);
        // Reset for each case so only that case's date-taken entry exists.
        ASSERT_EQ(exif_reset_image(image, "", "a.jpg"), EXIF_OK);
        if (c.value != nullptr)
            add("date-taken", c.value);
        EXPECT_EQ(expand("[yyyy]|[yy]|[mm]|[mmm]|[dd]|[hr]|[min]|[sec]"), c.parts);
    }
}

TEST_F(TemplateValues, ExpandsToStandardOutputOrBuffer)
{
    add("make", "Ca\"non");
    add_iptc("ip-caption", "cap");
    const std::string text = "[exif-head]\nhead\n[exif-file]\n[make],[model],[ip-caption],[bogus]\n[exif-tail]\ntail\n";
    {
        MessageCapture cap;
        // With a null buffer the output goes to standard output, which MessageCapture collects.
        // Section 1 escapes the quote, leaves the missing model empty and keeps [bogus] as
        // written.
        EXPECT_EQ(exif_expand_template(text.data(), static_cast<std::int32_t>(text.size()), 1, nullptr, 0), EXIF_OK);
        EXPECT_EQ(cap.out(), "Ca\\\"non,,cap,[bogus]\n");
        cap.clear();
        // The head section names no value, so it reports EXIF_ERR_NO_NICKNAMES but still prints
        // its text.
        EXPECT_EQ(exif_expand_template(text.data(), static_cast<std::int32_t>(text.size()), 0, nullptr, 0),
                  EXIF_ERR_NO_NICKNAMES);
        EXPECT_EQ(cap.out(), "head\n");
    }
    EXPECT_EQ(expand(text, 2), "tail\n");
}

TEST_F(TemplateValues, FileNamesFromTemplates)
{
    add("make", "Can/on:\"x\"");
    add("model", "..");
    EXPECT_EQ(file_name("[file-base]-th.jpg"), "photo.tar-th.jpg");
    // "/", ":" and '"' in make each become "-", and ".." becomes "--". The template's own slashes
    // stay.
    EXPECT_EQ(file_name("out/[make]/[model].jpg"), "out/Can-on--x-/--.jpg");
    // The directory value keeps its slash, unlike the make value.
    EXPECT_EQ(file_name("[file-dir]/[file-name-thumb]"), "/pics/photo.tar-th.jpg");

    ASSERT_EQ(exif_reset_image(image, ".", "a.jpg"), EXIF_OK);
    EXPECT_EQ(file_name("[file-dir]/[file-base]-th.jpg"), "./a-th.jpg");

    // A name that does not fit is cut and reported.
    char small[8];
    // The 16-byte template needs "a.jpg-long", but capacity 8 keeps 7 characters plus NUL, so the
    // result is "a.jpg-l".
    EXPECT_EQ(exif_expand_filename("[file-name]-long", 16, small, sizeof small), EXIF_ERR_TEXT_TOO_LONG);
    EXPECT_STREQ(small, "a.jpg-l");
    MessageCapture cap;
    // With no buffer it only reports the cut and prints nothing, unlike exif_expand_template.
    EXPECT_EQ(exif_expand_filename("[file-name]", 11, nullptr, 0), EXIF_ERR_TEXT_TOO_LONG);
    EXPECT_EQ(cap.out(), "");
}

TEST_F(TemplateValues, OutputNameTemplatesThatNameEachOtherEnd)
{
    exif_settings_ptr->thumb_template = "t[file-name-audio]";
    exif_settings_ptr->thumb_template_len = 18;
    exif_settings_ptr->audio_template = "a[file-name-thumb]";
    exif_settings_ptr->audio_template_len = 18;
    exif_settings_ptr->exi_template = "[file-name-exi]x";
    exif_settings_ptr->exi_template_len = 16;
    // Each output name appears at most once on the way down, then expands to nothing.
    EXPECT_EQ(value_of("file-name-thumb"), "ta");
    EXPECT_EQ(value_of("file-name-audio"), "at");
    EXPECT_EQ(value_of("file-name-exi"), "x");
    EXPECT_EQ(file_name("[file-name-thumb]/[file-name-exi]"), "ta/x");
    EXPECT_EQ(expand("[file-name-audio]"), "at");
    // Called directly, as the extraction does, the template itself is not yet marked.
    char name[EXIF_PATH_MAX];
    // Here thumb starts unmarked, so it expands t + audio(a + thumb(t + audio(nothing))), which is
    // "tat".
    EXPECT_EQ(exif_expand_filename(exif_settings_ptr->thumb_template, 18, name, sizeof name), EXIF_OK);
    EXPECT_STREQ(name, "tat");
}

} // namespace

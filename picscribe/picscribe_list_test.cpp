// Separated-list output: cells in each form, quoting, line breaks, columns and the header.
#include "picscribe_testing.h"

#include "exif_fields.h"
#include "exif_image.h"
#include "exif_testing.h"
#include "iptc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using picscribe_test::CleanRecords;

namespace {

constexpr std::int32_t kMakeTag = 0x010F;
constexpr std::int32_t kModelTag = 0x0110;

class ListOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        lister_options_record.separator = ',';
        lister_options_record.newline_replacement = ';';
        iptc_init_field_table();
        iptc_reset("dir", "photo.tar.jpg");
        ASSERT_EQ(exif_reset_image(exif_image_record, "dir", "photo.tar.jpg"), EXIF_OK);
    }
    void TearDown() override { iptc_reset("", ""); }

    void add(std::int32_t tag, const char* value)
    {
        const std::uint8_t raw[4] = {};
        const std::int32_t row = exif_find_field_def(EXIF_GROUP_CAMERA, tag, true);
        ASSERT_EQ(exif_add_field(exif_image_record, EXIF_GROUP_CAMERA, 0, 0, tag, row, "x", value, 0, 2, 1, raw),
                  EXIF_OK);
    }

    void select(const char* list, std::uint8_t form)
    {
        ASSERT_EQ(lister_parse_field_list(list), 0);
        lister_options_record.list_variant = form;
        capture.clear();
    }

    std::string line()
    {
        capture.clear();
        lister_print_list_line(&exif_image_record);
        return capture.out();
    }

    std::string header()
    {
        capture.clear();
        lister_print_list_header();
        return capture.out();
    }

    CleanRecords clean;
    quindle_test::MessageCapture capture;
};

} // namespace

TEST_F(ListOutput, EachFormQuotesAsItShould)
{
    add(kMakeTag, "Canon");
    add(kModelTag, "EOS, \"5D\"");
    struct Case {
        std::uint8_t form;
        char separator;
        const char* expected;
    };
    const Case cases[] = {
        {LISTER_LIST_PLAIN, ',', "photo.tar.jpg,Canon,\"EOS, \\\"5D\\\"\"\n"},
        {LISTER_LIST_HEADER, ',', "photo.tar.jpg,Canon,\"EOS, \\\"5D\\\"\"\n"},
        {LISTER_LIST_NAMES, ',', "file-name=\"photo.tar.jpg\",make=\"Canon\",model=\"EOS, \\\"5D\\\"\"\n"},
        {LISTER_LIST_FULL, ',', "File name: photo.tar.jpg,Make: Canon,Model: \"EOS, \\\"5D\\\"\"\n"},
        // with TAB as separator a comma needs no quotes, and a quote alone never does
        {LISTER_LIST_PLAIN, '\t', "photo.tar.jpg\tCanon\tEOS, \"5D\"\n"},
        {LISTER_LIST_FULL, '\t', "File name: photo.tar.jpg\tMake: Canon\tModel: EOS, \"5D\"\n"},
    };
    for (const Case& c : cases) {
        select("file-name,make,model", c.form);
        lister_options_record.separator = c.separator;
        EXPECT_EQ(line(), c.expected) << int(c.form);
    }
}

TEST_F(ListOutput, QuoteCharacterOfTheSettings)
{
    add(kModelTag, "it's, here");
    select("model", LISTER_LIST_NAMES);
    exif_settings_ptr->quote_char = '\'';
    EXPECT_EQ(line(), "model='it\\'s, here'\n");
}

TEST_F(ListOutput, LineBreaksInValues)
{
    add(kModelTag, "one\r\ntwo\nthree");
    select("model", LISTER_LIST_PLAIN);
    EXPECT_EQ(line(), "one;;two;three\n");
    lister_options_record.newline_replacement = '\0'; // no replacement
    EXPECT_EQ(line(), "one\r\ntwo\nthree\n");
}

TEST_F(ListOutput, ColumnsEndAfterTheHighestFilledOne)
{
    const std::string keywords = iptc_field_defs[iptc_find_field_by_id(IPTC_RES_IIM, 2, 25)].key;
    select("make,model", LISTER_LIST_PLAIN);
    add(kModelTag, "EOS");
    EXPECT_EQ(line(), ",EOS\n"); // make is missing: an empty cell
    ASSERT_EQ(exif_reset_image(exif_image_record, "dir", "photo.tar.jpg"), EXIF_OK);
    add(kMakeTag, "Canon");
    EXPECT_EQ(line(), "Canon\n"); // model is missing and last: nothing
    ASSERT_EQ(lister_parse_field_list(("make,model," + keywords).c_str()), 0);
    EXPECT_EQ(line(), "Canon,,\n"); // a selected IPTC dataset counts even when absent
    // empty cells write no name in the ln form
    lister_options_record.list_variant = LISTER_LIST_NAMES;
    EXPECT_EQ(line(), "make=\"Canon\",,\n");
}

TEST_F(ListOutput, LaterEntryWinsItsColumn)
{
    add(kMakeTag, "first");
    add(kMakeTag, "second");
    select("make", LISTER_LIST_PLAIN);
    EXPECT_EQ(line(), "second\n");
}

// A column is the row an entry was read with, not any row of its group and tag: a Casio note of
// the later layout has tag 0x0002 (the preview size) where the first layout has the quality.
TEST_F(ListOutput, AnEntryFillsTheColumnOfItsOwnRow)
{
    const std::uint8_t raw[4] = {};
    const std::int32_t focus = exif_find_field_by_name("cs-focus-mode");
    ASSERT_GE(focus, 0);
    ASSERT_EQ(exif_add_field(exif_image_record, EXIF_GROUP_CASIO, 2, 0, 0x0002, EXIF_FIELD_UNKNOWN_ROW, "x",
                             "320 240", 0, 3, 2, raw),
              EXIF_OK);
    ASSERT_EQ(exif_add_field(exif_image_record, EXIF_GROUP_CASIO, 2, 0, 0x0003, focus, "x", "Macro", 0, 3, 1, raw),
              EXIF_OK);
    select("cs-quality,cs-focus-mode", LISTER_LIST_NAMES);
    EXPECT_EQ(line(), ",cs-focus-mode=\"Macro\"\n");
}

// A template name gives what its list column gives: the entry read with the row, whatever group
// its directory has (a TIFF's sub-image, a Print Image Matching block of any maker's note), the
// last of several, and for a nickname of two rows the first column that holds a value.
TEST_F(ListOutput, ATemplateNameGivesWhatItsListColumnGives)
{
    struct Entry {
        std::uint16_t group;
        std::int32_t tag;
        const char* row;   // nickname of the row it was read with; nullptr: the unknown row
        std::int32_t nth;  // which row of that nickname
        const char* value;
    };
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        const char* name;
        const char* expected; // the ln cell's value and the template's; "" both empty
    };
    const Case cases[] = {
        {"a sub-image of a TIFF", {{EXIF_GROUP_TIFF_IMAGE_1_0, 0x0100, "tf-width", 0, "2016"}}, "tf-width", "2016"},
        {"Print Image Matching in a Nikon note",
         {{EXIF_GROUP_NIKON_3, 0x0E00, "px-print-im", 0, "5072696e74494d00"}}, "px-print-im", "5072696e74494d00"},
        {"IFD0 and a sub-image",
         {{EXIF_GROUP_TIFF_IMAGE, 0x0100, "tf-width", 0, "160"},
          {EXIF_GROUP_TIFF_IMAGE_1_0, 0x0100, "tf-width", 0, "2016"}},
         "tf-width", "2016"},
        {"only the second row of a nickname", {{EXIF_GROUP_PENTAX, 0x001E, "px-zoom", 1, "0209"}}, "px-zoom", "0209"},
        {"both rows of a nickname",
         {{EXIF_GROUP_PENTAX, 0x001E, "px-zoom", 1, "0209"}, {EXIF_GROUP_PENTAX, 0x000A, "px-zoom", 0, "0210"}},
         "px-zoom", "0210"},
        {"an entry of no row", {{EXIF_GROUP_TIFF_IMAGE, 0x0100, nullptr, 0, "7"}}, "tf-width", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(exif_reset_image(exif_image_record, "dir", "photo.tar.jpg"), EXIF_OK);
        for (const Entry& e : c.entries) {
            std::int32_t row = EXIF_FIELD_UNKNOWN_ROW;
            if (e.row != nullptr) {
                row = exif_find_field_by_name(e.row);
                for (std::int32_t n = 0; n < e.nth; ++n)
                    row = exif_find_field_by_name_from(e.row, row + 1);
                ASSERT_GE(row, 0) << e.row;
            }
            const std::uint8_t raw[4] = {};
            ASSERT_EQ(exif_add_field(exif_image_record, e.group, 0, 0, e.tag, row, "x", e.value, 0, 7, 1, raw),
                      EXIF_OK);
        }
        select(c.name, LISTER_LIST_NAMES);
        // The first cell of the name: its value runs to the next quote (no value here holds one).
        const std::string cells = line();
        const std::string opening = std::string(c.name) + "=\"";
        std::string listed;
        if (const auto at = cells.find(opening); at != std::string::npos) {
            const auto from = at + opening.size();
            listed = cells.substr(from, cells.find('"', from) - from);
        }
        const char* value = nullptr;
        const exif_error found = exif_subst_value(c.name, &value);
        const std::string named = found == EXIF_OK ? value : "";
        EXPECT_EQ(found, *c.expected != '\0' ? EXIF_OK : EXIF_ERR_FIELD_NOT_PRESENT);
        EXPECT_EQ(listed, c.expected) << cells;
        EXPECT_EQ(named, c.expected);
    }
}

TEST_F(ListOutput, IptcValuesJoinedAndPlacedAfterExif)
{
    const std::int32_t row = iptc_find_field_by_id(IPTC_RES_IIM, 2, 25);
    iptc_add_record(&iptc_records, row, IPTC_RES_IIM, 2, 25, "sea", 3, "", 0, 0, 3);
    iptc_add_record(&iptc_records, row, IPTC_RES_IIM, 2, 25, "sky", 3, "", 0, 0, 3);
    add(kMakeTag, "Canon");
    select((std::string(iptc_field_defs[row].key) + ",make").c_str(), LISTER_LIST_PLAIN);
    EXPECT_EQ(line(), "sea; sky,Canon\n");
    exif_settings_ptr->repeat_separator = '|';
    iptc_reset("dir", "photo.tar.jpg");
    iptc_add_record(&iptc_records, row, IPTC_RES_IIM, 2, 25, "a,b", 3, "", 0, 0, 3);
    iptc_add_record(&iptc_records, row, IPTC_RES_IIM, 2, 25, "c", 1, "", 0, 0, 1);
    EXPECT_EQ(line(), "\"a,b| c\",Canon\n");
}

TEST_F(ListOutput, NothingSelectedWritesNothing)
{
    select("yyyy", LISTER_LIST_PLAIN);
    lister_options_record.pseudo[LISTER_PF_YYYY] = 0;
    EXPECT_EQ(line(), "");
    EXPECT_EQ(header(), "\n");
}

TEST_F(ListOutput, PseudoFieldValuesInTheirFixedOrder)
{
    exif_image_record.file_size = 5000000000ull; // beyond 32 bits
    select("file-name-backup,file-ext,file-base,file-size,file-dir,file-name-full,make", LISTER_LIST_PLAIN);
    EXPECT_EQ(line(), std::string("dir") + EXIF_IMAGE_PATH_SEP + "photo.tar.jpg,dir,photo.tar,jpg,5000000000,photo.tar-be.jpg\n");
    EXPECT_EQ(header(), "file-name-full,file-dir,file-base,file-ext,file-size,file-name-backup,make\n");
}

TEST_F(ListOutput, HeaderNamesEverySelectedColumn)
{
    const std::int32_t row = iptc_find_field_by_id(IPTC_RES_IIM, 2, 25);
    select((std::string("file-name-full,model,") + iptc_field_defs[row].key + ",make").c_str(), LISTER_LIST_HEADER);
    EXPECT_EQ(header(), std::string("file-name-full,model,") + iptc_field_defs[row].key + ",make\n");
    // where rows share a column, IPTC (taken last) names it
    iptc_field_defs[row].position = 0;
    EXPECT_EQ(header(), std::string("file-name-full,") + iptc_field_defs[row].key + ",,make\n");
}

TEST_F(ListOutput, QuotedValueIsWrittenWhole)
{
    const std::string long_value = std::string(3000, 'k') + ",";
    capture.clear();
    lister_print_quoted_escaped(long_value.c_str(), '"');
    EXPECT_EQ(capture.out(), "\"" + long_value + "\"");
}

TEST_F(ListOutput, DatePartsAndOutputNames)
{
    const std::uint8_t raw[4] = {};
    const std::int32_t row = exif_find_field_def(EXIF_GROUP_IMAGE, 0x9003, true);
    ASSERT_EQ(exif_add_field(exif_image_record, EXIF_GROUP_IMAGE, 1, 0, 0x9003, row, "Date/Time Original",
                             "2023:04:05 06:07:08", 0, 2, 20, raw),
              EXIF_OK);
    select("yyyy,yy,mm,mmm,dd,hr,min,sec,file-name-thumb,file-name-audio,file-name-exi", LISTER_LIST_PLAIN);
    EXPECT_EQ(line(), "2023,23,04,Apr,05,06,07,08,photo.tar-th.jpg,photo.tar.wav,photo.tar.exi\n");
    EXPECT_EQ(exif_image_record.date_parts_stale, 0);
}

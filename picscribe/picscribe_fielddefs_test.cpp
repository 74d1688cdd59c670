/*
 * Tests the field-definition lister: the one-line value sentences for each data type and count,
 * the value tables for coded and byte-string values, the index listing (mode 1), the full listing
 * (mode 2) and the listing of named fields (mode 3). Helpers set the mode in the shared
 * lister_options_record, capture what lister_list_field_definitions prints, and search the text
 * for row lines that start with a newline, two spaces and the nickname. Which rows should appear
 * is worked out again from exif_field_defs and exif_field_position, so the expectations follow the
 * table. A golden file then pins the full text of both listings plus the columns they leave out.
 */
#include "picscribe_info.h"

#include "exif_fields.h"
#include "exif_testing.h"
#include "iptc.h"
#include "picscribe_testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using picscribe_test::CleanRecords;
using picscribe_test::ParsedCommand;
using quindle_test::MessageCapture;

// Column header that opens the index and the full listing; tests compare the start of the output
// with it.
const std::string kHeader = "\n  ------- Field Name ------ -Attr- -Tag- ----- Description ----------\n";
// Printed before the rows of every value table; an empty value list prints this line and nothing
// else.
const std::string kTableHeader = "             -----Value----- Abbrev --Num- ------Meaning-------\n";

// Sets the mode in the shared options record, runs the lister under a capture, expects an empty
// error stream and returns the standard output. The mode stays set after the call, so each test
// sets it again through this helper.
std::string listing(std::int32_t mode)
{
    lister_options_record.field_listing = mode;
    MessageCapture capture;
    lister_list_field_definitions();
    EXPECT_EQ(capture.err(), "");
    return capture.out();
}

// The block of one row in the full listing: its line up to the blank line that ends it.
std::string block_of(const std::string& out, const std::string& name)
{
    // A row line starts after a newline with two spaces of indent, and the name is followed by a
    // space. This keeps "make" from matching a longer name that begins with it.
    const auto at = out.find("\n  " + name + " ");
    if (at == std::string::npos)
        return {};
    // The search starts one past the row's own leading newline. The substring runs from the row's
    // first character through the first newline of the blank-line pair. For example, with at = 10
    // and end = 50 it takes characters 11 to 50, so the block ends with its last line's newline.
    const auto end = out.find("\n\n", at + 1);
    return out.substr(at + 1, end == std::string::npos ? std::string::npos : end - at);
}

// Uses the same row pattern as block_of, so a nickname that appears only inside a description or
// help text does not count.
bool lists_name(const std::string& out, const std::string& name)
{
    return out.find("\n  " + name + " ") != std::string::npos;
}

// Whether a row with the nickname passes `shown`: rows sharing one (cn-custfunc, the array that
// its items stand for and the array shown whole) are listed under it once.
template <class Shown>
bool any_row_named(const char* nickname, Shown shown)
{
    // Row 0 is the unknown row and is skipped; the loop stops at the sentinel whose tag is -1.
    // Several rows can share one nickname, so the name counts as shown if any one of them passes.
    const auto defs = exif_field_defs();
    for (std::int32_t row = 1; defs[static_cast<std::size_t>(row)].tag != -1; ++row)
        if (std::string(defs[static_cast<std::size_t>(row)].nickname) == nickname && shown(row))
            return true;
    return false;
}

// ---- Value sentences -----------------------------------------------------------------------

TEST(FieldValueSentence, EveryDataTypeAndCount)
{
    // One call's inputs: the data type, the count, whether the field is IPTC, and the exact
    // sentence expected.
    struct Case {
        exif_data_type type;
        std::int32_t count;
        bool iptc;
        const char* expected;
    };
    // The count 0 means variable length. For text the IPTC flag changes how the count is read: {2,
    // 20, false} gives a 19-byte string, while {2, 20, true} gives "up to 20 bytes". With count 0,
    // text reads "up to 1999 bytes". Types 4 and 16 produce the same unsigned range sentence.
    const Case cases[] = {
        {1, 0, false, "     Values: Variable length binary data\n"},
        {6, 1, false, "     Values: One byte of binary data\n"},
        {7, 8, true, "     Values: 8 bytes of binary data\n"},
        {2, 0, false, "     Values: Text string up to 1999 bytes long\n"},
        {2, 1, true, "     Values: Text string 1 byte long\n"},
        {2, 20, false, "     Values: Text string 19 bytes long\n"},
        {2, 20, true, "     Values: Text string up to 20 bytes long\n"},
        {3, 0, false, "     Values: Any number of integers in the range 0 to 65535\n"},
        {3, 1, false, "     Values: An integer in the range 0 to 65535\n"},
        {3, 3, false, "     Values: 3 integers in the range 0 to 65535\n"},
        {4, 0, false, "     Values: Any number of integers in the range 0 to 4294967295\n"},
        {4, 1, true, "     Values: An integer in the range 0 to 4294967295\n"},
        {16, 2, false, "     Values: 2 integers in the range 0 to 4294967295\n"},
        {5, 0, false, "     Values: Any number of positive rational numbers\n"},
        {5, 1, false, "     Values: A positive rational number\n"},
        {5, 3, false, "     Values: 3 positive rational numbers\n"},
        {8, 0, false, "     Values: Any number of integers in the range -32768 to 32767\n"},
        {8, 1, false, "     Values: An integer in the range -32768 to 32767\n"},
        {8, 4, false, "     Values: 4 integers in the range -32768 to 32767\n"},
        {9, 0, false, "     Values: Any number of integers in the range -2147483648 to 2147483647\n"},
        {9, 1, false, "     Values: An integer in the range -2147483648 to 2147483647\n"},
        {9, 2, false, "     Values: 2 integers in the range -2147483648 to 2147483647\n"},
        {10, 0, false, "     Values: Any number of positive or negative rational numbers\n"},
        {10, 1, false, "     Values: A positive or negative rational number\n"},
        {10, 2, false, "     Values: 2 positive or negative rational numbers\n"},
        {14, 8, true, "     Values: A date in the format YYYYMMDD\n"},
        {15, 11, true, "     Values: A time in the format HHMMSS +/-ZZZZ\n"},
    };
    // Each case gets a fresh capture, so one case's output cannot run into the next comparison.
    for (const Case& c : cases) {
        MessageCapture capture;
        lister_list_value_format(c.type, c.count, c.iptc);
        EXPECT_EQ(capture.out(), c.expected) << "type " << c.type << " count " << c.count;
    }
}

TEST(FieldValueSentence, TypesThatCannotBeEditedNameTheirType)
{
    // Float, double and IFD types print a "Not editable" sentence instead of a value range. The
    // type's name is taken from exif_type_names by its index.
    for (exif_data_type type : {EXIF_TYPE_FLOAT, EXIF_TYPE_DOUBLE, EXIF_TYPE_IFD}) {
        MessageCapture capture;
        lister_list_value_format(type, 1, false);
        EXPECT_EQ(capture.out(), std::string("     Not editable (data type ") + exif_type_names[type] +
                                     " not supported for editing)\n");
    }
}

// ---- Value tables --------------------------------------------------------------------------

constexpr std::int32_t kCasio2000 = 13; // "CASIO", model "QV-2000UX"
// Rows under this make have no model list. The suffix then prints the make followed by an empty
// model, which gives the double space in "(CASIO  only)".
constexpr std::int32_t kCasioAny = 16;  // "CASIO", no model list

// The first member picks the camera a value applies to. Rows with 0 get no "only" suffix. The
// all-zero row with null texts ends the list.
const exif_value_name kCodes[] = {
    {0, 'A', "Auto mode", "auto", "A"},
    {kCasio2000, 'B', "Night", "night-scene", "NS"},
    {kCasioAny, 'C', "Casio only", "casio-mode", "CM"},
    {0, 0, nullptr, nullptr, nullptr},
};

// One list printed four ways: editable or not, crossed with a numeric or a text type.
TEST(FieldValueTables, CodedValuesInTheirFourForms)
{
    // Both flags are inputs to lister_list_coded_values; rows holds every line expected after
    // kTableHeader.
    struct Case {
        std::uint8_t editable;
        exif_data_type type;
        std::string rows;
    };
    // For a short type the code shows as a number: 'A' prints as 65 and 'B' as 66. For a string
    // type it shows as the quoted character. When the field is not editable, the nickname and
    // abbreviation columns are blank but keep their width, so the code column stays aligned.
    const Case cases[] = {
        {1, EXIF_TYPE_SHORT,
         "     Values: auto            A         65  Auto mode           \n"
         "             night-scene     NS        66  Night                (CASIO QV-2000UX only)\n"
         "             casio-mode      CM        67  Casio only           (CASIO  only)\n"},
        // a text field's values are single characters
        {1, EXIF_TYPE_STRING,
         "     Values: auto            A        'A'  Auto mode           \n"
         "             night-scene     NS       'B'  Night                (CASIO QV-2000UX only)\n"
         "             casio-mode      CM       'C'  Casio only           (CASIO  only)\n"},
        // not editable: no nickname or abbreviation columns
        {0, EXIF_TYPE_SHORT,
         "     Values:                           65  Auto mode           \n"
         "                                       66  Night                (CASIO QV-2000UX only)\n"
         "                                       67  Casio only           (CASIO  only)\n"},
        {0, EXIF_TYPE_STRING,
         "     Values:                           'A'  Auto mode           \n"
         "                                       'B'  Night                (CASIO QV-2000UX only)\n"
         "                                       'C'  Casio only           (CASIO  only)\n"},
    };
    // Every case lists the same kCodes array; only the editable flag and the type change the
    // layout.
    for (const Case& c : cases) {
        MessageCapture capture;
        lister_list_coded_values(kCodes, c.editable, c.type);
        EXPECT_EQ(capture.out(), kTableHeader + c.rows) << "editable " << int{c.editable} << " type " << c.type;
    }
}

// Byte-string values print "..." in the value column, whatever their bytes or length.
TEST(FieldValueTables, ByteStringsShowDots)
{
    // Each row holds the camera selector, the bytes, their length, then the meaning, nickname and
    // abbreviation. The zero-length row with null texts ends the list.
    const exif_value_bytes list[] = {
        {0, {'N'}, 1, "North", "north", "N"},
        {kCasio2000, {'S', 'W'}, 2, "Somewhere", "south-west", "SW"},
        {0, {}, 0, nullptr, nullptr, nullptr},
    };
    // The editable form shows the nickname and abbreviation columns.
    MessageCapture editable;
    lister_list_text_values(list, 1);
    EXPECT_EQ(editable.out(), kTableHeader +
                                  "     Values: north           N        ...  North               \n"
                                  "             south-west      SW       ...  Somewhere            (CASIO QV-2000UX only)\n");
    // Editable 0 blanks both columns but keeps the "..." value and the camera suffix.
    MessageCapture fixed;
    lister_list_text_values(list, 0);
    EXPECT_EQ(fixed.out(), kTableHeader +
                               "     Values:                            ...  North               \n"
                               "                                        ...  Somewhere            (CASIO QV-2000UX only)\n");
}

TEST(FieldValueTables, AnEmptyListIsTheHeaderAlone)
{
    // The terminator alone, with no value rows before it.
    const exif_value_name none[] = {{0, 0, nullptr, nullptr, nullptr}};
    MessageCapture capture;
    lister_list_coded_values(none, 1, EXIF_TYPE_SHORT);
    EXPECT_EQ(capture.out(), kTableHeader);
}

// ---- The index (/l n) ----------------------------------------------------------------------

TEST(FieldIndex, OpensWithThePseudoFieldsInIndexOrder)
{
    // Most tests here take a CleanRecords first; IptcRowsAreListedWhateverTheirPosition edits a
    // shared table in place.
    CleanRecords clean;
    const std::string out = listing(1);
    // The index starts with the pseudo-field groups File and Date Taken Subfields. The first table
    // group comes next, skipping row 0. Its heading "InterOp  " keeps the trailing spaces of the
    // stored title.
    const std::string opening = kHeader +
                                "\nFile\n"
                                "  file-name                  -R--   N/A  File name\n"
                                "  file-base                  -R--   N/A  Base file name\n"
                                "  file-ext                   -R--   N/A  File name extension\n"
                                "  file-name-full             -R--   N/A  File name with path\n"
                                "  file-dir                   -R--   N/A  File directory\n"
                                "  file-size                  -R--   N/A  File size in bytes\n"
                                "  file-date-mod              -R--   N/A  File date modified\n"
                                "  file-date-created          -R--   N/A  File date created (Windows only)\n"
                                "  file-name-thumb            -R--   N/A  Thumbnail file name\n"
                                "  file-name-audio            -R--   N/A  Audio file name\n"
                                "  file-name-backup           -R--   N/A  Backup file name\n"
                                "  file-name-exi              -R--   N/A  EXIF Save file name\n"
                                "\nDate Taken Subfields\n"
                                "  yyyy                       -R--   N/A  Date Taken - Year    (4 digits)\n"
                                "  yy                         -R--   N/A  Date Taken - Year    (2 digits)\n"
                                "  mm                         -R--   N/A  Date Taken - Month   (2 digits)\n"
                                "  mmm                        -R--   N/A  Date Taken - Month   (3 letters)\n"
                                "  dd                         -R--   N/A  Date Taken - Day     (2 digits)\n"
                                "  hr                         -R--   N/A  Date Taken - Hour    (2 digits 24hr)\n"
                                "  min                        -R--   N/A  Date Taken - Minute  (2 digits)\n"
                                "  sec                        -R--   N/A  Date Taken - Seconds (2 digits)\n"
                                // the first group after the unknown row, its title as stored
                                "\nInterOp  \n"
                                "  iop-index                  ERWS  0001  Interoperability Index\n";
    // Compares only the prefix, so table rows added after the first InterOp row do not change this
    // test.
    EXPECT_EQ(out.substr(0, opening.size()), opening);
    // The index ends with the Photoshop group followed by a blank line. Its rows have no EXIF tag,
    // so the tag column shows dashes.
    const std::string closing = "\nPhotoshop\n"
                                "  ip-copyrighted             -RW-  ----- Mark as Copyrighted\n"
                                "  ip-url                     -RW-  ----- Image URL\n"
                                "  ip-exif                    -R--  ----- Embedded EXIF\n"
                                "\n";
    // Checked first because substr would throw if the output were shorter than the expected
    // ending.
    ASSERT_GE(out.size(), closing.size());
    EXPECT_EQ(out.substr(out.size() - closing.size()), closing);
}

TEST(FieldIndex, RowLinesCarryAttributesAndTheLow16BitsOfTheTag)
{
    CleanRecords clean;
    const std::string out = listing(1);
    // The tag column shows the low 16 bits of the tag in hex. cn-macro-mode's key 0x10001 prints
    // as 0001, and crw-owner's 0xf01d2 prints as 01d2. IPTC rows show record.dataset instead, such
    // as 2.025 and 1.070.
    for (const char* line : {
             "\n  make                       ERWS  010f  Make\n",            // common, editable, standard
             "\n  strip-off                  -R-S  0111  Strip Offsets\n",   // not editable
             "\n  acd-comment                -RW-  000b  ACD Comment\n",     // not standard
             "\n  sub-ifd                    ERWS  014a  Sub-IFD Offsets\n", // hidden, still a name
             "\n  cn-macro-mode              -R--  0001  Macro Mode\n",      // array item 0x10001
             "\n  crw-owner                  -R--  01d2  Owner\n",           // Canon Raw key 0xf01d2
             "\n  rc-name1                   -R--  0001  Custom Field 1 Name\n",
             "\n  ip1-date-sent              -RWS  1.070 Date Sent\n",       // IIM, not record 2
             "\n  ip-keyword                 IRWS  2.025 Keywords\n",
         })
        EXPECT_NE(out.find(line), std::string::npos) << line;
    // IPTC record 2 rows sit under their own group heading.
    EXPECT_NE(out.find("\nIPTC 2: Editorial\n  "), std::string::npos);
}

TEST(FieldIndex, ListsEveryNameButTheUnknownRowAndTheNeverListedOnes)
{
    CleanRecords clean;
    const std::string out = listing(1);
    const auto defs = exif_field_defs();
    // The index must list a name exactly when some row carrying it has a position other than -2.
    // Hidden rows still count, as sub-ifd shows in the previous test.
    for (std::int32_t row = 1; defs[static_cast<std::size_t>(row)].tag != -1; ++row) {
        const exif_field_def& def = defs[static_cast<std::size_t>(row)];
        const bool listable =
            any_row_named(def.nickname, [](std::int32_t r) { return exif_field_position(r) != -2; });
        EXPECT_EQ(lists_name(out, def.nickname), listable) << def.nickname;
    }
    // Names that must never appear in the index, whatever their rows hold.
    for (const char* never : {"exif-offset", "gps-offset", "iptc-fields", "photoshop", "cn-0001", "cn-0004",
                              "mn-settings1", "mn-settings2"})
        EXPECT_FALSE(lists_name(out, never)) << never;
    // Listed once, for the row that shows the custom functions of cameras the items do not describe.
    EXPECT_EQ(out.find("\n  cn-custfunc "), out.rfind("\n  cn-custfunc "));
    EXPECT_TRUE(lists_name(out, "cn-custfunc"));
    // Row 0's nickname must not appear.
    EXPECT_FALSE(lists_name(out, defs[0].nickname)) << "the unknown row";
    // IPTC rows are all listed, whatever their position, the "Unknown" row 0 excepted
    for (std::int32_t row = 1; row < IPTC_FIELD_COUNT; ++row)
        EXPECT_TRUE(lists_name(out, iptc_field_defs[row].key)) << iptc_field_defs[row].key;
    // IPTC row 0 is left out just like the EXIF unknown row.
    EXPECT_FALSE(lists_name(out, iptc_field_defs[0].key));
}

TEST(FieldIndex, IptcRowsAreListedWhateverTheirPosition)
{
    CleanRecords clean;
    // iptc_find_field gives a positive row for a known key; the assertion stops the test before it
    // indexes with a failed lookup.
    const std::int32_t caption = iptc_find_field("ip-caption");
    ASSERT_GT(caption, 0);
    // Writes into the shared IPTC table. For IPTC rows a position of -2 must not keep the row out
    // of the index.
    iptc_field_defs[caption].position = -2;
    EXPECT_TRUE(lists_name(listing(1), "ip-caption"));
}

// ---- The full listing (/l f and /l with a field list) ----------------------------------------

TEST(FieldListing, LeavesOutHiddenAndNeverListedRows)
{
    CleanRecords clean;
    // Mode 2 is the full listing, with a value sentence or table under each row.
    const std::string out = listing(2);
    // 11 is the length of "\nInterOp  \n", so the full listing opens straight with the first table
    // group and has no pseudo-field groups.
    EXPECT_EQ(out.substr(0, kHeader.size() + 11), kHeader + "\nInterOp  \n");
    const auto defs = exif_field_defs();
    for (std::int32_t row = 1; defs[static_cast<std::size_t>(row)].tag != -1; ++row) {
        const exif_field_def& def = defs[static_cast<std::size_t>(row)];
        // The full listing keeps a name when some row carrying it is not hidden and has a position
        // other than -2. This is stricter than the index, which also lists hidden rows.
        const bool listed = any_row_named(def.nickname, [&](std::int32_t r) {
            return defs[static_cast<std::size_t>(r)].hidden == 0 && exif_field_position(r) != -2;
        });
        EXPECT_EQ(lists_name(out, def.nickname), listed) << def.nickname;
    }
    // Hidden rows that the index lists but the full listing must not.
    for (const char* hidden : {"sub-ifd", "inter-offset", "n3-thumb-offset", "ro-2001"})
        EXPECT_FALSE(lists_name(out, hidden)) << hidden;
    EXPECT_TRUE(lists_name(out, "ip-keyword"));
    // file-name appears in the index, but the full listing has no pseudo-fields.
    EXPECT_FALSE(lists_name(out, "file-name")) << "pseudo-fields are only in the index";
}

TEST(FieldListing, RowBlocksInTheirForms)
{
    CleanRecords clean;
    const std::string out = listing(2);
    struct Case {
        const char* name;
        std::string block;
    };
    // Here the tag column shows the whole key in hex, such as 10001 for cn-macro-mode and f5010001
    // for rc-name1, where the index showed only 0001. Rows that are not editable add a "Not
    // Editable" line and the short value table. Help text follows the table with the same indent.
    const Case cases[] = {
        // value sentence
        {"make", "  make                       ERWS  010f  Make\n"
                 "     Values: Text string up to 1999 bytes long\n"},
        // a help text that spans lines
        {"exp-time", "  exp-time                   ERWS  829a  Exposure Time\n"
                     "     Values: An integer number of seconds (eg 30) or a fraction of a\n"
                     "             second specified as 1/x, eg 1/125\n"},
        {"date-taken", "  date-taken                 ERWS  9003  Date/Time Original\n"
                       "     Values: A date/time in the format YYYY:MM:DD HH:MM:SS\n"},
        // the whole array-item key; not editable, so the short table
        {"cn-macro-mode", "  cn-macro-mode              -R--  10001  Macro Mode\n"
                          "     Not Editable\n" +
                              kTableHeader +
                              "     Values:                            1  Macro               \n"
                              "                                        2  Normal              \n"},
        // a value row for one maker only
        {"mns1-image-dim", "  mns1-image-dim             -R--  50001  Image Size\n"
                           "     Not Editable\n" +
                               kTableHeader +
                               "     Values:                            0  2048x1536            (Minolta Co., Ltd. DiMAGE 5 only)\n"
                               "                                        0  2560x1920           \n"
                               "                                        1  1600x1200           \n"
                               "                                        2  1280x960            \n"
                               "                                        3  640x480             \n"
                               "             0 is the camera's full size: 2560x1920 on the DiMAGE 7, 7i,\n"
                               "             7Hi and A1, 2048x1536 on the DiMAGE 5 and S304, 2272x1704\n"
                               "             on the S404, Full on any other camera\n"},
        {"crw-owner", "  crw-owner                  -R--  f01d2  Owner\n"
                      "     Not Editable\n"
                      "     Values: Text string 31 bytes long\n"},
        // signed codes as they are read, the unit left to the row's name
        {"crw-aeb-value", "  crw-aeb-value              -R--  f02a6  AE Bracket Value (EV)\n"
                          "     Not Editable\n" +
                              kTableHeader +
                              "     Values:                          -32  -1                  \n"
                              "                                        0  0                   \n"
                              "                                       32  +1                  \n"},
        // a listed field's help says what it shows beside the named values
        {"cn-iso", "  cn-iso                     -R--  100001  ISO Speed\n"
                   "     Not Editable\n" +
                       kTableHeader +
                       "     Values:                            0  Not used            \n"
                       "                                       15  Auto                \n"
                       "                                       16  ISO 50              \n"
                       "                                       17  ISO 100             \n"
                       "                                       18  ISO 200             \n"
                       "                                       19  ISO 400             \n"
                       "                                    32767  Not recorded here   \n"
                       "             16385 to 32766: ISO (code - 16384), so 16484 is ISO 100;\n"
                       "             any other code shows as its number\n"},
        // the values as read: the colour matrix is signed under the unsigned type
        {"ole-1011", "  ole-1011                   -RW-  1011  Colour Matrix\n"
                     "     Values: Any number of integers in the range -32768 to 32767\n"},
        {"rc-name1", "  rc-name1                   -R--  f5010001  Custom Field 1 Name\n"
                     "     Not Editable\n"
                     "     Values: Text string up to 1999 bytes long\n"},
        {"gps-lat-ref", "  gps-lat-ref                -RWS  0001  Latitude Reference\n" + kTableHeader +
                            "     Values: north           N        ...  North               \n"
                            "             south           S        ...  South               \n"},
        // IPTC: a repeatable text, a single one, a coded table of characters, a help text
        {"ip-keyword", "  ip-keyword                 IRWS  2.025 Keywords\n"
                       "     Values: Text string up to 1999 bytes long\n"
                       "             This field can be repeated up to 999 times.\n"},
        {"ip-caption", "  ip-caption                 IRWS  2.120 Caption\n"
                       "     Values: Text string up to 1999 bytes long\n"},
        {"ip-image-orient", "  ip-image-orient            IRWS  2.131 Image Orientation\n" + kTableHeader +
                                "     Values: portrait        p        'P'  Portrait            \n"
                                "             landscape       l        'L'  Landscape           \n"
                                "             square          s        'S'  Square              \n"},
        {"ip-urgency", "  ip-urgency                 IRWS  2.010 Urgency\n"
                       "     Values: One digit in the range 1-8.\n"
                       "             1=Most Urgent, 5=Normal Urgency, 8=Least Urgent\n"},
        {"ip1-date-sent", "  ip1-date-sent              -RWS  1.070 Date Sent\n"
                          "     Values: A date in the format YYYYMMDD\n"},
        {"ip-url", "  ip-url                     -RW-  ----- Image URL\n"
                   "     Values: Text string up to 255 bytes long\n"},
    };
    // block_of returns an empty string for a missing row, so a row that is not listed fails here
    // with its name.
    for (const Case& c : cases)
        EXPECT_EQ(block_of(out, c.name), c.block) << c.name;
}

TEST(FieldListing, AFieldListShowsTheNamedRowsInTableOrder)
{
    CleanRecords clean;
    MessageCapture capture;
    // Parsing /l with a comma list sets mode 3. The output follows table order, not the order
    // given: make and model come before ip-keyword and ip-caption. The pseudo-fields file-name and
    // yyyy print nothing in this mode.
    ParsedCommand cmd({"/l", "ip-caption,model,file-name,ip-keyword,make,yyyy"});
    ASSERT_GE(cmd.result(), 0) << capture.err();
    ASSERT_EQ(lister_options_record.field_listing, 3);
    // Drops anything printed while parsing, so only the listing is compared.
    capture.clear();
    lister_list_field_definitions();
    // Each row block ends with a blank line, and each group heading is preceded by another one.
    EXPECT_EQ(capture.out(), kHeader +
                                 "\nCamera   \n"
                                 "  make                       ERWS  010f  Make\n"
                                 "     Values: Text string up to 1999 bytes long\n"
                                 "\n"
                                 "  model                      ERWS  0110  Model\n"
                                 "     Values: Text string up to 1999 bytes long\n"
                                 "\n"
                                 "\nIPTC 2: Editorial\n"
                                 "  ip-keyword                 IRWS  2.025 Keywords\n"
                                 "     Values: Text string up to 1999 bytes long\n"
                                 "             This field can be repeated up to 999 times.\n"
                                 "\n"
                                 "  ip-caption                 IRWS  2.120 Caption\n"
                                 "     Values: Text string up to 1999 bytes long\n"
                                 "\n");
    EXPECT_EQ(capture.err(), "");
}

TEST(FieldListing, NothingForOtherModesOrRowsOutsideTheTables)
{
    CleanRecords clean;
    // Modes other than 1, 2 and 3 print nothing, not even the header.
    EXPECT_EQ(listing(0), "");
    EXPECT_EQ(listing(4), "");
    MessageCapture capture;
    // Rows below 0, at or past the table's count, and far beyond it print nothing from either
    // per-row lister.
    for (std::int32_t row : {-1, exif_field_def_count(), exif_field_def_count() + 1, 1 << 20})
        lister_list_exif_field(row);
    for (std::int32_t row : {-1, IPTC_FIELD_COUNT, IPTC_FIELD_COUNT + 1, 1 << 20})
        lister_list_iptc_field(row);
    EXPECT_EQ(capture.out(), "");
}

// ---- Golden listing ------------------------------------------------------------------------

// The descriptions and value lists of most rows are our own texts; this file, the one record of
// the table's content, guards them and every other column against drift (the table's own tests
// check rules, not contents). PICSCRIBE_UPDATE_GOLDEN=1 rewrites it after a deliberate change.
std::filesystem::path golden_path()
{
    // The path is built from __FILE__, so the golden file is found next to this source, wherever
    // the test runs from.
    return std::filesystem::path(__FILE__).parent_path() / "picscribe_fielddefs_golden.txt";
}

// What the listings leave out of the EXIF rows (the SQL quote flag, list positions, the type and
// count of a row with a value list or help, the rows never listed), one line a row, so that the
// golden file records every column of the table.
std::string unlisted_columns()
{
    // Column legend, written into the golden file so a reader can decode each row's line.
    std::string out = "\n---- every EXIF row: group tag nickname type count flags (Hidden, sql-Quote, Date, "
                      "Editable, Common, Standard) position value-rows help ----\n";
    for (const exif_field_def& d : exif_field_defs()) {
        // Stops at the sentinel row, so the sentinel itself is never written.
        if (d.tag == -1)
            break;
        std::string help = d.help != nullptr ? d.help : "-";
        // Turns newlines in the help text into a literal backslash-n, so each row stays on one
        // line. The search restarts at the replaced position, which now holds a backslash.
        for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at))
            help.replace(at, 1, "\\n");
        // N marks a named-value list and B a byte-string list; when both are set, N wins.
        const char list = d.values.names != nullptr ? 'N' : d.values.bytes != nullptr ? 'B' : '-';
        char line[160];
        // The flags print as letters or dashes in the legend's order. standard is printed with %c
        // as its own character. snprintf cuts off anything past the buffer's 159 characters rather
        // than overflowing.
        std::snprintf(line, sizeof line, "%2d %8x %-21s %2u %3d %c%c%c%c%c%c %3d %c%-3d ", static_cast<int>(d.group),
                      static_cast<unsigned>(d.tag), d.nickname, static_cast<unsigned>(d.data_type),
                      static_cast<int>(d.count), d.hidden ? 'H' : '-', d.sql_quote ? 'Q' : '-', d.is_date ? 'D' : '-',
                      d.editable ? 'E' : '-', d.common ? 'C' : '-', d.standard, static_cast<int>(d.position), list,
                      static_cast<int>(exif_value_list_length(d.values)));
        // The help text goes after the fixed columns, outside the buffer, so a long help text is
        // not cut off.
        out += line + help + "\n";
    }
    return out;
}

TEST(FieldListing, IndexAndFullListingMatchTheGoldenFile)
{
    CleanRecords clean;
    // Index, full listing and unlisted columns are joined in that order; the golden file holds the
    // same three parts.
    std::string out = listing(1);
    out += listing(2);
    out += unlisted_columns();
    const auto path = golden_path();
    // In rewrite mode the file is written and the test is skipped, so a rewrite run records the
    // output and never fails.
    if (picscribe_test::rewrite_recorded_files()) {
        std::ofstream(path, std::ios::binary) << out;
        GTEST_SKIP() << "rewrote " << path.string();
    }
    // Appended to every failure message so the reader knows how to write the file anew.
    const std::string update = "\nAfter a deliberate change, write the file anew from the checkout's root with\n" +
                               picscribe_test::rewrite_command("FieldListing.IndexAndFullListingMatchTheGoldenFile") +
                               "\nand review it with git diff " + path.string();
    std::ifstream in(path, std::ios::binary);
    // A missing golden file fails with the rewrite instructions instead of comparing against empty
    // text.
    ASSERT_TRUE(in) << "missing " << path.string() << update;
    // Reads the whole file in binary mode, so line endings are compared byte for byte.
    const std::string golden{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Only a mismatch needs the line-by-line search below.
    if (out == golden)
        return;
    // Name the first differing line rather than dumping both listings.
    std::istringstream a(out), b(golden);
    std::string la, lb;
    // Steps through both texts line by line. Comparing more_a and more_b catches one text being
    // longer than the other even when the last lines read are equal.
    for (int line = 1;; ++line) {
        const bool more_a = static_cast<bool>(std::getline(a, la));
        const bool more_b = static_cast<bool>(std::getline(b, lb));
        if (!more_a && !more_b)
            break;
        if (la != lb || more_a != more_b) {
            ADD_FAILURE() << path.string() << " line " << line << "\n  listed: '" << la << "'\n  golden: '" << lb
                          << "'" << update;
            // Reports only the first differing line, then stops.
            break;
        }
    }
}

} // namespace

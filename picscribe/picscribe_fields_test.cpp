// Field lists: columns in both tables, pseudo-fields, the two groups and the limits.
#include "picscribe_testing.h"

#include "exif_fields.h"
#include "exif_testing.h"
#include "iptc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using picscribe_test::CleanRecords;

namespace {

// Looks up from row 1, so the first row that carries the nickname stands for it.
std::int32_t exif_row(const char* nickname) { return exif_find_field_by_name_from(nickname, 1); }
std::int32_t position_of(const char* nickname) { return exif_field_position(exif_row(nickname)); }

// Every column in use, EXIF and IPTC together.
std::int32_t columns_in_use()
{
    std::int32_t n = 0;
    for (std::int32_t row = 0; row < exif_field_def_count(); ++row)
        n += exif_field_position(row) >= 0;
    for (std::int32_t row = 0; row < IPTC_FIELD_COUNT; ++row)
        n += iptc_field_defs[row].position >= 0;
    return n;
}

// The key text of the row with record 2, dataset 25, used to name an IPTC field in a list.
const char* keywords_key() { return iptc_field_defs[iptc_find_field_by_id(IPTC_RES_IIM, 2, 25)].key; }

// gtest builds a new fixture object for each test, so each test gets its own CleanRecords and
// MessageCapture.
class FieldList : public ::testing::Test {
protected:
    CleanRecords clean;
    quindle_test::MessageCapture capture;
};

} // namespace

TEST_F(FieldList, NamesTakeColumnsInOrderAndClearTheOldSelection)
{
    // Precondition: the starting selection gives exp-time a column, so the -1 seen after parsing
    // shows that the selection was cleared.
    ASSERT_GE(position_of("exp-time"), 0) << "a default column";
    ASSERT_EQ(lister_parse_field_list("model , make"), 0);
    EXPECT_EQ(position_of("exp-time"), -1);
    EXPECT_EQ(position_of("model"), 0);
    EXPECT_EQ(position_of("make"), 1);
    EXPECT_EQ(columns_in_use(), 2);
    // file-name-full is shown only when named
    EXPECT_EQ(lister_options_record.pseudo[LISTER_PF_FILE_NAME_FULL], 0);
    EXPECT_EQ(lister_options_record.extra_selected, 0);
    EXPECT_EQ(capture.err(), "");

    // a later list starts from a clean selection
    ASSERT_EQ(lister_parse_field_list("file-name-full,make"), 0);
    EXPECT_EQ(position_of("make"), 0);
    EXPECT_EQ(position_of("model"), -1);
    EXPECT_EQ(lister_options_record.pseudo[LISTER_PF_FILE_NAME_FULL], 1);
    EXPECT_EQ(lister_options_record.extra_selected, 1);
}

TEST_F(FieldList, PseudoFieldsAreCaseSensitiveAndNeedNoColumn)
{
    ASSERT_EQ(lister_parse_field_list("yyyy,file-size,mmm"), 0);
    const lister_options& o = lister_options_record;
    EXPECT_EQ(o.pseudo[LISTER_PF_YYYY] + o.pseudo[LISTER_PF_FILE_SIZE] + o.pseudo[LISTER_PF_MMM], 3);
    EXPECT_EQ(columns_in_use(), 0);
    capture.clear();
    // Pseudo-field names are compared case-sensitively, so "File-Size" is unknown. With nothing
    // else named, the parse also prints the error and returns 1.
    EXPECT_EQ(lister_parse_field_list("File-Size"), 1);
    EXPECT_EQ(capture.err(),
              "Warning: Unknown field name 'File-Size' ignored.\nError: No valid fields names specified.\n");
}

TEST_F(FieldList, DuplicatesWarnWithTheNameAsWritten)
{
    // EXIF names match regardless of case, so MAKE finds the row that make already holds. The
    // warning shows the name as typed, and only one column is used.
    ASSERT_EQ(lister_parse_field_list("make,MAKE"), 0);
    EXPECT_EQ(capture.err(), "Warning: Duplicate field name 'MAKE' ignored\n");
    EXPECT_EQ(columns_in_use(), 1);
}

TEST_F(FieldList, TrailingStarSelectsEveryMatchingRowInTableOrder)
{
    // The star matches several rows, and they take columns 0, 1, 2 and on in the order the rows
    // stand in the table.
    ASSERT_EQ(lister_parse_field_list("gps-dest*"), 0);
    std::vector<std::int32_t> rows;
    for (std::int32_t row = exif_find_field_by_name_from("gps-dest*", 1); row >= 0;
         row = exif_find_field_by_name_from("gps-dest*", row + 1))
        rows.push_back(row);
    ASSERT_GT(rows.size(), 1u);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(exif_field_position(rows[i]), static_cast<std::int32_t>(i));
    EXPECT_EQ(columns_in_use(), static_cast<std::int32_t>(rows.size()));
}

TEST_F(FieldList, ExifCommonGroup)
{
    ASSERT_EQ(lister_parse_field_list("exif-common"), 0);
    std::int32_t members = 0;
    for (std::int32_t row = 0; row < exif_field_def_count(); ++row) {
        const exif_field_def& d = exif_field_def_at(row);
        // The same membership rule as lister_select_exif_common, checked row by row.
        const bool member = d.common && !d.hidden && (d.group == EXIF_GROUP_CAMERA || d.group == EXIF_GROUP_IMAGE);
        EXPECT_EQ(exif_field_position(row) >= 0, member) << d.nickname;
        members += member;
    }
    EXPECT_GT(members, 0);
    EXPECT_EQ(columns_in_use(), members);
    EXPECT_EQ(capture.err(), "");

    // a member named after the group is a duplicate
    ASSERT_EQ(lister_parse_field_list("exif-common,make"), 0);
    EXPECT_EQ(capture.err(), "Warning: Duplicate field name 'make' ignored\n");

    // a member named before it warns with the row's nickname
    capture.clear();
    // MAKE takes column 0 first. The group then meets that row and warns with the row's nickname,
    // and the total stays at the group size because the row is not counted twice.
    ASSERT_EQ(lister_parse_field_list("MAKE,exif-common"), 0);
    EXPECT_EQ(capture.err(), "Warning: Duplicate field name 'make' ignored\n");
    EXPECT_EQ(position_of("make"), 0);
    EXPECT_EQ(columns_in_use(), members);
}

TEST_F(FieldList, IptcGroupMovesRowsSilently)
{
    const std::string key = keywords_key();
    // The key takes column 0. "iptc" then gives every record-2 row, that one included, a column
    // from 1 on without checking, so column 0 is left with no row and nothing is reported.
    ASSERT_EQ(lister_parse_field_list((key + ",iptc").c_str()), 0);
    EXPECT_EQ(capture.err(), "");
    std::int32_t next = 1; // column 0 stays unused after the move
    for (std::int32_t row = 1; row < IPTC_FIELD_COUNT; ++row) {
        if (iptc_field_defs[row].record == 2) {
            EXPECT_EQ(iptc_field_defs[row].position, next++) << iptc_field_defs[row].key;
        }
    }
    // There are 66 record-2 rows, so the last column given is 66.
    EXPECT_EQ(next - 1, 66);
    EXPECT_EQ(columns_in_use(), 66);

    // In the other order the key goes through select_iptc_rows, which finds its row already in a
    // column and warns.
    ASSERT_EQ(lister_parse_field_list(("iptc," + key).c_str()), 0);
    EXPECT_EQ(capture.err(), "Warning: Duplicate field name '" + key + "' ignored\n");
}

TEST_F(FieldList, FiveHundredColumnsAtMost)
{
    // each "iptc" counts 66 more columns
    std::string list;
    // Seven groups take 462 columns, and the eighth stops at 500 after 38 more. make is then still
    // waiting, so the limit warning appears and make gets no column.
    for (int i = 0; i < 8; ++i)
        list += "iptc,";
    ASSERT_EQ(lister_parse_field_list((list + "make").c_str()), 0);
    EXPECT_EQ(capture.err(), "Warning: More than 500 fields specified, remainder ignored.\n");
    EXPECT_EQ(position_of("make"), -1);

    // nothing waiting: no warning
    capture.clear();
    // Without make, the name read after the limit is empty and no warning is printed.
    ASSERT_EQ(lister_parse_field_list(list.c_str()), 0);
    EXPECT_EQ(capture.err(), "");
}

TEST_F(FieldList, NeverListedRowsAreKnownAndSilent)
{
    std::int32_t row = 1;
    // Looks for a visible row marked -2 whose nickname finds that same row first, so that naming
    // it reaches this row and not an earlier one.
    while (row < exif_field_def_count() &&
           (exif_field_position(row) != -2 || exif_field_def_at(row).hidden ||
            exif_find_field_by_name_from(exif_field_def_at(row).nickname, 1) != row))
        ++row;
    ASSERT_LT(row, exif_field_def_count()) << "the table has a visible row that is never listed";
    const std::string name = exif_field_def_at(row).nickname;
    EXPECT_EQ(lister_parse_field_list((name + ",model").c_str()), 0);
    // The row is known, so there is no unknown-name warning. It keeps -2 and takes no column,
    // which leaves column 0 for model.
    EXPECT_EQ(capture.err(), "");
    EXPECT_EQ(exif_field_position(row), -2);
    EXPECT_EQ(position_of("model"), 0);
}

TEST_F(FieldList, LongInlineListWarnsAndKeepsWholeNames)
{
    std::string list;
    // 408 copies of "make," fill 2040 characters. "model," then sits at 2040 to 2045 and
    // "exp-time" starts at 2046, so the cut at 2048 falls inside it. Walking back to 2046 drops
    // exp-time whole rather than leaving "ex", hence no unknown-name warning. The repeated make
    // are duplicates, which leaves model in column 1.
    while (list.size() < 2040)
        list += "make,";
    list += "model,exp-time"; // crosses the 2048th character
    ASSERT_GT(list.size(), 2048u);
    capture.clear();
    ASSERT_EQ(lister_parse_field_list(list.c_str()), 0);
    const std::string err = capture.err();
    // Offset 0 means the length warning comes before the duplicate warnings, since the list is cut
    // before it is parsed.
    EXPECT_EQ(err.find("Warning: Field list longer than 2048 characters, remainder ignored.\n"), 0u) << err;
    EXPECT_EQ(err.find("Unknown field name"), std::string::npos) << err;
    EXPECT_EQ(position_of("model"), 1);
}

TEST_F(FieldList, ListFilesWithCrLfAndTheirLimit)
{
    quindle_test::ScratchDir dir;
    // \r and \n separate names as commas do, so the CRLF lines give two clean names.
    const auto crlf = dir.write("fields.txt", "make,\r\nmodel\r\n");
    ASSERT_EQ(lister_parse_field_list(("@" + crlf.string()).c_str()), 0);
    EXPECT_EQ(capture.err(), "");
    EXPECT_EQ(position_of("make"), 0);
    EXPECT_EQ(position_of("model"), 1);

    std::string big;
    // 342 copies of "model," make 2052 characters. The cut at 2047 falls inside the copy that
    // starts at 2046 and walks back to it, so the trailing make is dropped and keeps -1.
    while (big.size() < 2047)
        big += "model,";
    big += "make\n";
    const auto long_file = dir.write("long.txt", big);
    capture.clear();
    ASSERT_EQ(lister_parse_field_list(("@" + long_file.string()).c_str()), 0);
    EXPECT_EQ(capture.err().find("Warning: Field list longer than 2047 characters, remainder ignored.\n"), 0u)
        << capture.err();
    EXPECT_EQ(position_of("make"), -1);
}

TEST_F(FieldList, UnknownNamesAndValues)
{
    EXPECT_EQ(lister_parse_field_list("nonsense"), 1);
    EXPECT_EQ(capture.err(),
              "Warning: Unknown field name 'nonsense' ignored.\nError: No valid fields names specified.\n");
    capture.clear();
    // a value in a field list is reported by the tokenizer and skipped
    EXPECT_EQ(lister_parse_field_list("make=Canon,model"), 0);
    EXPECT_EQ(capture.err(), "Unexpected value 'Canon' ignored\n");
    EXPECT_EQ(position_of("make"), 0);
    EXPECT_EQ(position_of("model"), 1);
    capture.clear();
    // /q silences the warnings, not the error
    exif_settings_ptr->no_warnings = 1;
    EXPECT_EQ(lister_parse_field_list("nonsense"), 1);
    EXPECT_EQ(capture.err(), "Error: No valid fields names specified.\n");
}

// SQL output: the statement's layout, quoting and doubling, bare numbers, one column per name.
#include "picscribe_extract.h"
#include "picscribe_sql_testing.h"
#include "picscribe_testing.h"

#include "exif_fields.h"
#include "exif_image.h"
#include "exif_testing.h"
#include "iptc.h"

#include <gtest/gtest.h>

#include <string>

using picscribe_test::CleanRecords;
using picscribe_test::SqlRecords;

namespace {

// Each test starts from a record for dir/photo.jpg and reads the printed output back through
// capture.
class SqlOutput : public ::testing::Test {
protected:
    void SetUp() override { records.reset("dir", "photo.jpg"); }

    // Clears the capture first, so the result is only the single INSERT that is printed for
    // exif_image_record as it stands now.
    std::string statement()
    {
        capture.clear();
        lister_print_sql_insert(&exif_image_record);
        return capture.out();
    }

    CleanRecords clean;
    SqlRecords records;
    quindle_test::MessageCapture capture;
};

TEST_F(SqlOutput, QuotedValuesDoubleTheQuoteAndReplaceLineBreaks)
{
    struct Case {
        const char* value;
        char replacement;
        const char* expected;
    };
    // A 3000-character value ending in a quote checks that doubling still happens at the end of a
    // long string: an opening quote, 3000 q, the doubled quote, then the closing quote.
    const std::string long_value(3000, 'q');
    const Case cases[] = {
        {"O'Brien", ';', "'O''Brien'"},
        {"''", ';', "''''''"},
        {"", ';', "''"},
        {"one\r\ntwo\nthree", ';', "'one;;two;three'"},
        {"one\r\ntwo", '\0', "'one\r\ntwo'"},
        // A replacement that is the quote itself is doubled too: the literal cannot end early.
        {"a\nb", '\'', "'a''b'"},
        {"back\\slash", ';', "'back\\slash'"},
    };
    // Each case sets the replacement before printing, because the printer reads it from
    // lister_options_record. CRLF counts as two breaks ("one\r\ntwo" becomes 'one;;two'), and '\0'
    // leaves breaks as they are.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        lister_options_record.newline_replacement = c.replacement;
        capture.clear();
        lister_print_quoted_doubled(c.value, '\'');
        EXPECT_EQ(capture.out(), c.expected);
    }
    // Written whole, however long.
    capture.clear();
    lister_print_quoted_doubled((long_value + "'").c_str(), '\'');
    EXPECT_EQ(capture.out(), "'" + long_value + "'''");
}

// yyyy and mm come from date-taken and are written as quoted text. 640 goes bare but 1/125 stays
// quoted, and ip-headline, never added, is written as ''.
TEST_F(SqlOutput, OneStatementWithPseudoFieldsFieldsAndIptc)
{
    records.reset("dir", "O'Brien.jpg");
    // A size above 32 bits is written bare and in full.
    exif_image_record.file_size = 5000000000ull;
    records.select("file-name-full,file-size,yyyy,mm,make,width,exp-time,comment,ip-caption,ip-headline");
    records.add("make", "Can'on");
    records.add("width", "640");
    records.add("exp-time", "1/125");
    records.add("comment", "line1\r\nline2");
    records.add("date-taken", "2006:06:05 12:34:56");
    records.add_iptc("ip-caption", "A caption");
    // The expected path joins the directory with EXIF_IMAGE_PATH_SEP and doubles the name's quote.
    const std::string path = std::string("dir") + EXIF_IMAGE_PATH_SEP + "O''Brien.jpg";
    EXPECT_EQ(statement(), "INSERT INTO pictures (\n"
                           "    \"file-name-full\",\n"
                           "    \"file-size\",\n"
                           "    \"yyyy\",\n"
                           "    \"mm\",\n"
                           "    \"make\",\n"
                           "    \"width\",\n"
                           "    \"exp-time\",\n"
                           "    \"comment\",\n"
                           "    \"ip-caption\",\n"
                           "    \"ip-headline\"\n"
                           ") VALUES (\n"
                           "    '" + path + "',\n"
                           "    5000000000,\n"
                           "    '2006',\n"
                           "    '06',\n"
                           "    'Can''on',\n"
                           "    640,\n"
                           "    '1/125',\n"
                           "    'line1;;line2',\n"
                           "    'A caption',\n"
                           "    ''\n"
                           ");\n\n");
}

// A value goes bare only when it is an optional '-' and digits with no leading zero (apart from
// "0" itself), optionally followed by '.' and at least one digit. So "12." and ".5" stay quoted,
// and "1\n2" becomes '1;2' because select set ';'.
TEST_F(SqlOutput, OnlyPlainDecimalsGoBare)
{
    records.select("width");
    struct Case {
        const char* value;
        const char* written;
    };
    const Case cases[] = {
        {"640", "640"},     {"-3", "-3"},       {"0", "0"},         {"12.50", "12.50"}, {"007", "'007'"},
        {"1e5", "'1e5'"},   {" 12", "' 12'"},   {"", "''"},         {"12.", "'12.'"},   {".5", "'.5'"},
        {"-", "'-'"},       {"1/125", "'1/125'"}, {"Unknown value", "'Unknown value'"}, {"1\n2", "'1;2'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Reset for each case, so that exactly one width value is present.
        records.reset("dir", "photo.jpg");
        records.add("width", c.value);
        EXPECT_EQ(statement(), std::string("INSERT INTO pictures (\n    \"width\"\n) VALUES (\n    ") + c.written +
                                   "\n);\n\n");
    }
}

TEST_F(SqlOutput, ColumnsWithoutValuesAndRepeatedNames)
{
    // Nothing selected is present: no statement at all.
    records.select("make,model");
    // Neither selected name has a value, so nothing at all is printed, not even an empty
    // statement.
    EXPECT_EQ(statement(), "");

    // A later entry of a column replaces an earlier one; an IPTC dataset replaces a field.
    records.select("make");
    records.add("make", "First");
    records.add("make", "Second");
    EXPECT_EQ(statement(), "INSERT INTO pictures (\n    \"make\"\n) VALUES (\n    'Second'\n);\n\n");

    // Two rows of one nickname: the name is written once, where it came first.
    records.reset("dir", "photo.jpg");
    // px-zoom names two table rows; add_row with 1 reaches the second by searching on from the
    // first.
    records.select("px-zoom,make");
    records.add_row("px-zoom", 0, "first row");
    records.add_row("px-zoom", 1, "second row");
    records.add("make", "Pentax");
    EXPECT_EQ(statement(), "INSERT INTO pictures (\n    \"px-zoom\",\n    \"make\"\n) VALUES (\n"
                           "    'first row',\n    'Pentax'\n);\n\n");
}

// Pseudo-fields are quoted without line-break replacement: the newline in the name is printed as
// it is, although select set ';'. mmm, dd and hr are '' with no date taken, and file-name-exi
// shows the break as '-'.
TEST_F(SqlOutput, PseudoFieldsAreQuotedTextWithoutReplacement)
{
    records.reset("dir", "two\nlines.jpg");
    records.select("file-name,file-base,mmm,dd,hr,file-name-exi");
    EXPECT_EQ(statement(), "INSERT INTO pictures (\n    \"file-name\",\n    \"file-base\",\n    \"mmm\",\n"
                           "    \"dd\",\n    \"hr\",\n    \"file-name-exi\"\n) VALUES (\n"
                           "    'two\nlines.jpg',\n    'two\nlines',\n    '',\n    '',\n    '',\n    'two-lines.exi'\n);\n\n");
}

} // namespace

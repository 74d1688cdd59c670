// Human-readable output: titles per directory, label layout, wrapping at 50, IPTC blocks.
#include "picscribe_testing.h"

#include "exif_charset.h"
#include "exif_fields.h"
#include "exif_image.h"
#include "exif_testing.h"
#include "iptc.h"

#include <gtest/gtest.h>

#include <string>

using picscribe_test::CleanRecords;

namespace {

// Two blanks, a label padded to 25 and ": " make 29 columns, where continuation lines start.
const std::string kIndent(29, ' ');
// "FILE: " and the full path of dir and x.jpg.
const std::string kFileLine = std::string("FILE: dir") + EXIF_IMAGE_PATH_SEP + "x.jpg\n";

// Each test starts with every section shown, the IPTC table set up, and both records reset to dir
// and x.jpg.
class Readable : public ::testing::Test {
protected:
    void SetUp() override
    {
        lister_options_record.show_exif = lister_options_record.show_iptc = lister_options_record.show_rmeta = 1;
        iptc_init_field_table();
        iptc_reset("dir", "x.jpg");
        ASSERT_EQ(exif_reset_image(exif_image_record, "dir", "x.jpg"), EXIF_OK);
    }
    void TearDown() override { iptc_reset("", ""); }

    // The listing reads only group, level, seq, def_row, name and value, so the raw bytes are
    // zeros.
    void add(std::uint16_t group, std::uint16_t level, std::uint32_t seq, std::int32_t def_row, const char* name,
             const char* value)
    {
        const std::uint8_t raw[4] = {};
        ASSERT_EQ(exif_add_field(exif_image_record, group, level, seq, 0, def_row, name, value, 0, 2, 1, raw), EXIF_OK);
    }

    std::string print()
    {
        // Cleared first, so each call returns only this listing.
        capture.clear();
        lister_print_readable(&exif_image_record);
        return capture.out();
    }

    std::string wrapped(const char* label, const char* value)
    {
        capture.clear();
        lister_print_labelled_value(label, value);
        return capture.out();
    }

    CleanRecords clean;
    quindle_test::MessageCapture capture;
};

// The first definition row from 1 that lister_print_readable always skips; -1 when there is none,
// which callers assert against.
std::int32_t never_listed_row()
{
    for (std::int32_t row = 1; row < exif_field_def_count(); ++row)
        if (exif_field_position(row) == -2)
            return row;
    return -1;
}

} // namespace

// Exif Offset sits between Exposure Time and F-Number yet neither shows nor splits their block.
// Nested, on level 2, repeats the image title. The later checks turn the three sections off one at
// a time.
TEST_F(Readable, TitleForEveryDirectoryAndHiddenContainerRows)
{
    const std::int32_t container = never_listed_row();
    ASSERT_GT(container, 0);
    add(EXIF_GROUP_IMAGE, 1, 0, 0, "Exposure Time", "1/125");
    add(EXIF_GROUP_IMAGE, 1, 0, container, "Exif Offset", "1234");
    add(EXIF_GROUP_IMAGE, 1, 0, 0, "F-Number", "f/2.8");
    add(EXIF_GROUP_IMAGE, 2, 0, 0, "Nested", "n");     // same group, other level
    add(EXIF_GROUP_THUMBNAIL, 0, 1, 0, "Compression", "JPEG");
    add(EXIF_GROUP_RICOH_CUSTOM, 0, 0, 0, "Custom", "r");
    const std::string image = std::string("\n") + exif_group_name(EXIF_GROUP_IMAGE) + "\n";
    const std::string thumb = std::string("\n") + exif_group_name(EXIF_GROUP_THUMBNAIL) + "\n";
    const std::string ricoh = std::string("\n") + exif_group_name(EXIF_GROUP_RICOH_CUSTOM) + "\n";
    const std::string exif_part = image + "  Exposure Time            : 1/125\n"
                                          "  F-Number                 : f/2.8\n" +
                                  image + "  Nested                   : n\n" + thumb +
                                  "  Compression              : JPEG\n";
    const std::string rmeta_part = ricoh + "  Custom                   : r\n";

    EXPECT_EQ(print(), kFileLine + exif_part + rmeta_part + "\n");

    lister_options_record.show_rmeta = 0; // /o e
    lister_options_record.show_iptc = 0;
    EXPECT_EQ(print(), kFileLine + exif_part + "\n");

    lister_options_record.show_exif = 0; // /o r
    lister_options_record.show_rmeta = 1;
    EXPECT_EQ(print(), kFileLine + rmeta_part + "\n");

    // With IPTC on but no records, only the FILE line and the closing blank line remain.
    lister_options_record.show_rmeta = 0; // /o i, and the file has no IPTC
    lister_options_record.show_iptc = 1;
    EXPECT_EQ(print(), kFileLine + "\n");
}

// Records are added out of table order. The output still follows the table, with version's record
// 1 first.
TEST_F(Readable, IptcRowsInTableOrderWithRecordTitles)
{
    const std::int32_t keywords = iptc_find_field_by_id(IPTC_RES_IIM, 2, 25);
    const std::int32_t caption = iptc_find_field_by_id(IPTC_RES_IIM, 2, 120);
    const std::int32_t version = iptc_find_field_by_id(IPTC_RES_IIM, 1, 0);
    ASSERT_GT(keywords, 0);
    ASSERT_GT(caption, keywords);
    ASSERT_GT(version, 0);
    ASSERT_LT(version, keywords);
    iptc_add_record(&iptc_records, caption, IPTC_RES_IIM, 2, 120, "A caption", 9, "", 0, 0, 9);
    iptc_add_record(&iptc_records, keywords, IPTC_RES_IIM, 2, 25, "sea", 3, "", 0, 0, 3);
    iptc_add_record(&iptc_records, keywords, IPTC_RES_IIM, 2, 25, "sky", 3, "", 0, 0, 3);
    // Record 1 still gets its title though this, its only row, shows nothing.
    iptc_add_record(&iptc_records, version, IPTC_RES_IIM, 1, 0, "", 0, "", 0, 0, 0); // empty value

    // Matches the 27-column padding for labels of 25 characters or fewer.
    auto labelled = [](const char* label, const char* value) {
        std::string line = "  " + std::string(label);
        line.resize(27, ' ');
        return line + ": " + value + "\n";
    };
    // The two keyword records come out as one value, "sea; sky".
    const std::string expected =
        kFileLine + "\n" + iptc_record_group_name(1) + "\n" // title even without a value under it
        "\n" + iptc_record_group_name(2) + "\n" +
        labelled(iptc_field_defs[keywords].label, "sea; sky") + labelled(iptc_field_defs[caption].label, "A caption") +
        "\n";
    EXPECT_EQ(print(), expected);
}

TEST_F(Readable, LabelledValueLayoutAndWrapping)
{
    const std::string fifty(50, 'x');
    struct Case {
        const char* what;
        std::string label;
        std::string value;
        std::string expected;
    };
    const Case cases[] = {
        {"empty value", "Label", "", "  Label                    : \n"},
        {"exactly 50", "L", fifty, "  L                        : " + fifty + "\n"},
        {"51 without breaks", "L", fifty + "y",
         "  L                        : " + fifty + "\n" + kIndent + "y\n"},
        {"break at 25 or before is not used", "L", std::string(20, 'a') + " " + std::string(30, 'b'),
         "  L                        : " + std::string(20, 'a') + " " + std::string(29, 'b') + "\n" + kIndent +
             "b\n"},
        {"break character ends its line", "L", std::string(40, 'a') + ", " + std::string(20, 'c'),
         "  L                        : " + std::string(40, 'a') + ", \n" + kIndent + std::string(20, 'c') + "\n"},
        {"CR LF gives an empty continuation line", "L", "one\r\ntwo",
         "  L                        : one\n" + kIndent + "\n" + kIndent + "two\n"},
        {"a final line feed adds nothing", "L", "one\n", "  L                        : one\n"},
        {"a long label is never cut", std::string(28, 'N'), fifty + "z",
         "  " + std::string(28, 'N') + ": " + fifty + "\n" + kIndent + "z\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapped(c.label.c_str(), c.value.c_str()), c.expected) << c.what;
}

TEST_F(Readable, WrapPoint)
{
    EXPECT_EQ(lister_find_wrap_point("abc", 50), 3);
    EXPECT_EQ(lister_find_wrap_point("ab\ncd", 50), 3);
    // A window of 2 holds no CR, the text is longer than 2, and no break is found, so the cut
    // falls at 2.
    EXPECT_EQ(lister_find_wrap_point("ab\rcd", 2), 2); // a line end past the window does not count
    const std::string s = std::string(30, 'a') + ";" + std::string(30, 'b');
    // The ';' is at index 30, inside the searched window 49 down to 26, so 31 is returned.
    EXPECT_EQ(lister_find_wrap_point(s.c_str(), 50), 31);
    EXPECT_TRUE(lister_has_line_break("a\rb"));
    EXPECT_FALSE(lister_has_line_break("ab"));
}

TEST_F(Readable, HardCutKeepsUtf8CharactersWhole)
{
    char16_t probe[2] = {};
    // The probe command_is_utf8 uses; elsewhere a hard cut stays at 50.
    if (charset_cmd_to_wide("\xC3\xA9", 2, probe, sizeof probe) != 2 || probe[0] != u'\u00E9')
        GTEST_SKIP() << "the command code page is not UTF-8 here";
    // "é" takes bytes 49 and 50: the cut moves before it
    const std::string value = std::string(49, 'a') + "\xC3\xA9" + "bc";
    // 49 'a', C3 A9 and "bc" make 53 bytes with no breaks, so the cut at 50 lands on A9 and moves
    // back to 49.
    EXPECT_EQ(lister_find_wrap_point(value.c_str(), 50), 49);
    EXPECT_EQ(wrapped("L", value.c_str()),
              "  L                        : " + std::string(49, 'a') + "\n" + kIndent + "\xC3\xA9" + "bc\n");
}

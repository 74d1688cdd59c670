/*
 * Checks that each print function reaches its stream through the capture sink and that the quiet,
 * no_warnings and trace flags gate only the texts they govern.
 */
#include "exif_testing.h"

#include <gtest/gtest.h>

using quindle_test::MessageCapture;

class MessageSink : public ::testing::Test {
protected:
    // Settings are reset on both sides because tests set flags that would otherwise carry into
    // later tests in the same binary.
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override { quindle_test::reset_settings(); }
};

TEST_F(MessageSink, RoutesEachKindToItsStream)
{
    MessageCapture cap;
    exif_print_error("Error: %s\n", "e");
    exif_print_warning("Warning: %d\n", 7);
    exif_print_out("out %c\n", 'x');
    EXPECT_EQ(cap.err(), "Error: e\nWarning: 7\n");
    EXPECT_EQ(cap.out(), "out x\n");
}

TEST_F(MessageSink, FlagsSilenceErrorsWarningsAndTrace)
{
    MessageCapture cap;
    exif_settings_ptr->quiet = 1;
    exif_settings_ptr->no_warnings = 1;
    exif_print_error("Error: hidden\n");
    exif_print_warning("Warning: hidden\n");
    exif_trace(0, "hidden\n");
    // exif_print_err ignores quiet, and with trace off nothing reaches standard output.
    exif_print_err("always\n");
    EXPECT_EQ(cap.err(), "always\n");
    EXPECT_EQ(cap.out(), "");
}

TEST_F(MessageSink, TraceIndentsThreeBlanksPerLevelUpToSeven)
{
    MessageCapture cap;
    exif_settings_ptr->trace = 1;
    struct Case { int level; const char* expected; };
    // Level 9 is clamped to 7 and -1 to 0.
    const Case cases[] = {
        {0, "t\n"}, {1, "   t\n"}, {2, "      t\n"},
        {7, "                     t\n"}, {9, "                     t\n"}, {-1, "t\n"},
    };
    for (const auto& c : cases) {
        cap.clear();
        exif_trace(c.level, "t\n");
        EXPECT_EQ(cap.out(), c.expected) << "level " << c.level;
    }
}

/*
 * Checks that exif_settings_init sets each default and reads the code-page and comment variables.
 * It also checks that exif_parse_charset_option applies, refuses and reports each kind of pair.
 * The fixture resets the shared settings around each test and holds ScopedEnv members given
 * nullptr for the four variables the init reads, and cases that need a value set one in a nested
 * ScopedEnv. Standard output and standard error are captured apart and compared exactly.
 */
#include "exif_settings_init.h"

#include "exif_env_testing.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using quindle_test::ScopedEnv;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override { quindle_test::reset_settings(); }
    exif_settings& s = *exif_settings_ptr;
    ScopedEnv unicode_{"QUINDLE_UNICODE_COMMENT", nullptr};
    ScopedEnv cmd_{"QUINDLE_CS_CMD", nullptr};
    ScopedEnv exif_{"QUINDLE_CS_EXIF", nullptr};
    ScopedEnv iptc_{"QUINDLE_CS_IPTC", nullptr};
};

TEST_F(SettingsTest, InitSetsEveryDefault)
{
    // Every field starts away from its default, so the test shows that init writes each one.
    s.quiet = s.no_warnings = s.excel_mode = s.raw_values = s.trace = 1;
    s.quote_char = '\'';
    s.repeat_separator = '|';
    s.thumb_template = "x";
    s.cs_exif = 1252;
    s.cs_exif_given = 1;
    quindle_test::MessageCapture capture;
    // debug 1 is passed through; the second call with 0 below shows it follows the argument rather
    // than staying set.
    exif_settings_init(1, 0);
    EXPECT_EQ(s.debug_mode, 1);
    EXPECT_EQ(s.quiet + s.no_warnings + s.excel_mode + s.raw_values + s.trace, 0);
    EXPECT_EQ(s.quote_char, '"');
    EXPECT_EQ(s.repeat_separator, ';');
    EXPECT_STREQ(s.thumb_template, "[file-base]-th.jpg");
    // 18 and 15 are the lengths of the template strings.
    EXPECT_EQ(s.thumb_template_len, 18);
    EXPECT_STREQ(s.audio_template, "[file-base].wav");
    EXPECT_EQ(s.audio_template_len, 15);
    EXPECT_STREQ(s.exi_template, "[file-base].exi");
    EXPECT_EQ(s.exi_template_len, 15);
    EXPECT_EQ(s.unicode_comment, 0);
    EXPECT_EQ(s.cs_input, EXIF_CP_ACP);
    EXPECT_EQ(s.cs_command, EXIF_CP_ACP);
    EXPECT_EQ(s.cs_exif, EXIF_CP_LATIN1);
    EXPECT_EQ(s.cs_exif_given, 0);
    EXPECT_EQ(s.cs_iptc, EXIF_CP_LATIN1);
    EXPECT_EQ(capture.out() + capture.err(), "");
    exif_settings_init(0, 0);
    EXPECT_EQ(s.debug_mode, 0);
}

TEST_F(SettingsTest, CommandCodePageFollowsTheConsoleTest)
{
    // Under ctest standard output is a pipe or a file; at a terminal it is a console.
    const exif_codepage expected = exif_stdout_is_console() != 0 ? EXIF_CP_OEM : EXIF_CP_ACP;
    // The expected page comes from the same console check the init uses, so the test holds with
    // output piped or at a terminal.
    exif_settings_init(0, 1);
    EXPECT_EQ(s.cs_command, expected);
    EXPECT_EQ(s.cs_input, EXIF_CP_ACP);
    exif_settings_init(0, 0);
    EXPECT_EQ(s.cs_command, EXIF_CP_ACP) << "no detection asked for";
}

TEST_F(SettingsTest, UnicodeCommentFromTheEnvironment)
{
    const struct {
        const char* value;
        std::uint8_t expected;
    } cases[] = {{"Yes", 1}, {"y", 1}, {"yes", 1}, {"no", 0}, {"", 0}, {" y", 0}, {nullptr, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "(unset)");
        ScopedEnv env("QUINDLE_UNICODE_COMMENT", c.value);
        exif_settings_init(0, 0);
        EXPECT_EQ(s.unicode_comment, c.expected);
    }
}

TEST_F(SettingsTest, CodePagesFromTheEnvironment)
{
    struct Case {
        const char* variable;
        const char* value;
        exif_codepage input, command, exif, iptc;
        std::uint8_t exif_given; // the EXIF page counts as the user's choice
        const char* out;
        const char* err;
    };
    // input and command always move together, and a numeric page is accepted with a note on
    // standard output. CMD refuses pages other than ACP and OEM, while EXIF and IPTC take any
    // page. A refused value leaves the default and names it as the fallback, and exif_given is 1
    // only when the EXIF variable was taken.
    const Case cases[] = {
        {"QUINDLE_CS_CMD", "oem", 1, 1, 28591, 28591, 0, "", ""},
        {"QUINDLE_CS_CMD", "1", 1, 1, 28591, 28591, 0, "Code Page '1' recognised (entered as numeric value)\n", ""},
        {"QUINDLE_CS_CMD", "UTF-8", 0, 0, 28591, 28591, 0, "",
         "Error: Invalid environment variable value QUINDLE_CS_CMD=UTF-8, defaulting to 'ACP'.\n"},
        {"QUINDLE_CS_CMD", "bogus", 0, 0, 28591, 28591, 0, "",
         "Error: Invalid environment variable value QUINDLE_CS_CMD=bogus, defaulting to 'ACP'.\n"},
        {"QUINDLE_CS_EXIF", "1252", 0, 0, 1252, 28591, 1, "Code Page '1252' recognised (entered as numeric value)\n",
         ""},
        {"QUINDLE_CS_EXIF", "utf8", 0, 0, 65001, 28591, 1, "", ""},
        {"QUINDLE_CS_EXIF", "oem", 0, 0, 1, 28591, 1, "", ""},
        {"QUINDLE_CS_EXIF", "nonsense", 0, 0, 28591, 28591, 0, "",
         "Error: Invalid environment variable value QUINDLE_CS_EXIF=nonsense, defaulting to 'LATIN1'.\n"},
        {"QUINDLE_CS_IPTC", "unknown", 0, 0, 28591, -1, 0, "", ""},
        {"QUINDLE_CS_IPTC", "-5", 0, 0, 28591, 28591, 0, "",
         "Error: Invalid environment variable value QUINDLE_CS_IPTC=-5, defaulting to 'LATIN1'.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variable << "=" << c.value);
        ScopedEnv env(c.variable, c.value);
        quindle_test::MessageCapture capture;
        exif_settings_init(0, 0);
        EXPECT_EQ(s.cs_input, c.input);
        EXPECT_EQ(s.cs_command, c.command);
        EXPECT_EQ(s.cs_exif, c.exif);
        EXPECT_EQ(s.cs_iptc, c.iptc);
        EXPECT_EQ(s.cs_exif_given, c.exif_given);
        EXPECT_EQ(capture.out(), c.out);
        EXPECT_EQ(capture.err(), c.err);
    }
}

TEST_F(SettingsTest, EnvironmentErrorsComeInOrder)
{
    // Three bad values at once: the messages follow the order in which the init reads the
    // variables.
    ScopedEnv cmd("QUINDLE_CS_CMD", "mac");
    ScopedEnv exif("QUINDLE_CS_EXIF", "x");
    ScopedEnv iptc("QUINDLE_CS_IPTC", "y");
    quindle_test::MessageCapture capture;
    exif_settings_init(0, 0);
    EXPECT_EQ(capture.err(), "Error: Invalid environment variable value QUINDLE_CS_CMD=mac, defaulting to 'ACP'.\n"
                             "Error: Invalid environment variable value QUINDLE_CS_EXIF=x, defaulting to 'LATIN1'.\n"
                             "Error: Invalid environment variable value QUINDLE_CS_IPTC=y, defaulting to 'LATIN1'.\n");
}

TEST_F(SettingsTest, CodePageOption)
{
    struct Case {
        const char* text;
        exif_codepage command, exif, iptc; // the start values are ACP, LATIN-1, LATIN-1
        std::uint8_t exif_given;
        std::uint8_t result;
        const char* out;
        const char* err;
    };
    // The result is 1 once any pair fails, even when later pairs succeed. A failed pair is not
    // counted as seen, so "CMD=bogus,CMD=OEM" ends with OEM and "EXIF=x,EXIF=1252" with 1252. A
    // lone CMD gets no value from the list reader and is dropped without counting as an error.
    const Case cases[] = {
        {"CMD=OEM,EXIF=UTF-8,IPTC=LATIN1", 1, 65001, 28591, 1, 0, "", ""},
        {"cmd=oem , exif=utf8", 1, 65001, 28591, 1, 0, "", ""},
        {"EXIF=utf8,Exif=acp", 0, 65001, 28591, 1, 0, "",
         "Warning: Attempt to set EXIF character set mutlple times on /p option, only first value used.\n"},
        {"CMD=OEM,cmd=acp", 1, 28591, 28591, 0, 0, "",
         "Warning: Attempt to set CMD character set mutlple times on /p option, only first value used.\n"},
        {"IPTC=1251,IPTC=1252", 0, 28591, 1251, 0, 0, "Code Page '1251' recognised (entered as numeric value)\n",
         "Warning: Attempt to set IPTC character set mutlple times on /p option, only first value used.\n"},
        {"CMD=LATIN1", 0, 28591, 28591, 0, 1, "",
         "Error: Can't set CMD character set name to 'LATIN1' on /p option, only ACP and OEM are valid.\n"},
        {"CMD=bogus,CMD=OEM", 1, 28591, 28591, 0, 1, "",
         "Error: Unrecognised CMD character set name 'BOGUS' on /p option.\n"},
        {"EXIF=x,EXIF=1252", 0, 1252, 28591, 1, 1, "Code Page '1252' recognised (entered as numeric value)\n",
         "Error: Unrecognised EXIF character set name 'X' on /p option.\n"},
        {"IPTC=utf-16,EXIF=unknown", 0, -1, 28591, 1, 1, "",
         "Error: Unrecognised IPTC character set name 'UTF-16' on /p option.\n"},
        {"FOO=ACP,EXIF=UTF7", 0, 65000, 28591, 1, 1, "", "Error: Invalid character set type 'FOO' on /p option.\n"},
        {"CMD", 0, 28591, 28591, 0, 0, "", "Unexpected end of list where value expected. Field 'CMD' ignored\n"},
        {"", 0, 28591, 28591, 0, 0, "", ""},
        // Naming the default page is a choice too.
        {"exif=latin1", 0, 28591, 28591, 1, 0, "", ""},
        {"EXIF=bogus", 0, 28591, 28591, 0, 1, "",
         "Error: Unrecognised EXIF character set name 'BOGUS' on /p option.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        exif_settings_init(0, 0);
        std::string text = c.text;
        quindle_test::MessageCapture capture;
        EXPECT_EQ(exif_parse_charset_option(text.data()), c.result);
        EXPECT_EQ(s.cs_command, c.command);
        // cs_input must match cs_command after the option, whatever the pairs were.
        EXPECT_EQ(s.cs_input, c.command);
        EXPECT_EQ(s.cs_exif, c.exif);
        EXPECT_EQ(s.cs_iptc, c.iptc);
        EXPECT_EQ(s.cs_exif_given, c.exif_given);
        EXPECT_EQ(capture.out(), c.out);
        EXPECT_EQ(capture.err(), c.err);
    }
}

TEST_F(SettingsTest, CodePageOptionUsesTheQuoteSetting)
{
    // With an apostrophe as quote, double quotes are ordinary: the IPTC value keeps them, is
    // upper-cased and fails to parse.
    s.quote_char = '\'';
    std::string text = "EXIF='utf-8',IPTC=\"x\"";
    quindle_test::MessageCapture capture;
    EXPECT_EQ(exif_parse_charset_option(text.data()), 1);
    EXPECT_EQ(s.cs_exif, EXIF_CP_UTF8);
    EXPECT_EQ(capture.err(), "Error: Unrecognised IPTC character set name '\"X\"' on /p option.\n");
}

TEST_F(SettingsTest, QuietHidesOptionErrorsButNotTheResult)
{
    // Quiet silences the messages of both failing pairs, but the return is still 1.
    s.quiet = 1;
    std::string text = "FOO=1,CMD=UTF8";
    quindle_test::MessageCapture capture;
    EXPECT_EQ(exif_parse_charset_option(text.data()), 1);
    EXPECT_EQ(capture.err(), "");
}

} // namespace

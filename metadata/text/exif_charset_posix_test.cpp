// Linux only: the locale behind ACP and OEM, and the console test on a real terminal.
#include "exif_charset.h"

#include "exif_env_testing.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using quindle_test::ScopedEnv;

// Each test starts with LC_ALL, LC_CTYPE, LANG and LOCPATH held by ScopedEnv members built with
// nullptr. gtest calls TearDown before these members are destroyed, so reset_settings runs while
// they still hold. By then any ScopedEnv made inside the test body has already gone out of scope.
class LocaleTest : public ::testing::Test {
protected:
    void TearDown() override { quindle_test::reset_settings(); }
    ScopedEnv lc_all_{"LC_ALL", nullptr};
    ScopedEnv lc_ctype_{"LC_CTYPE", nullptr};
    ScopedEnv lang_{"LANG", nullptr};
    ScopedEnv locpath_{"LOCPATH", nullptr};
};

// Each of these locale names, including one that names no installed locale, leaves ACP, OEM and
// THREAD_ACP reading the same as UTF-8, while 1252 still differs from ACP.
TEST_F(LocaleTest, CAndMissingLocalesReadAsUtf8)
{
    for (const char* locale : {"C", "POSIX", "C.UTF-8", "xx_NOWHERE.ISO-8859-1"}) {
        SCOPED_TRACE(locale);
        ScopedEnv env("LC_ALL", locale);
        // The settings are reset after LC_ALL is set, so the code pages behind ACP and OEM are
        // derived under this locale.
        quindle_test::reset_settings();
        EXPECT_EQ(charset_differ(EXIF_CP_ACP, EXIF_CP_UTF8), 0);
        EXPECT_EQ(charset_differ(EXIF_CP_OEM, EXIF_CP_UTF8), 0);
        EXPECT_EQ(charset_differ(EXIF_CP_THREAD_ACP, EXIF_CP_UTF8), 0);
        EXPECT_EQ(charset_differ(EXIF_CP_ACP, 1252), 1);
        exif_settings_ptr->cs_command = EXIF_CP_UTF8;
        char out[8];
        // ACP reads as UTF-8 and the command page is UTF-8, so the two bytes pass through
        // unchanged: 2 bytes plus the terminator gives 3.
        EXPECT_EQ(charset_ansi_to_cmd("\xC3\xA9", 2, out, sizeof out), 3);
        EXPECT_STREQ(out, "\xC3\xA9");
    }
}

TEST_F(LocaleTest, Latin1LocaleMakesAcpLatin1)
{
    // A private ISO-8859-1 locale, built where only this test looks.
    quindle_test::ScratchDir dir;
    const std::filesystem::path locale = dir.path() / "en_US.ISO-8859-1";
    const std::string command =
        "localedef -i en_US -f ISO-8859-1 '" + locale.string() + "' >/dev/null 2>&1";
    // std::system gives -1 only when no shell could be run. A localedef that fails is caught by
    // the absent LC_CTYPE file instead, and in both cases the test is skipped.
    if (std::system(command.c_str()) == -1 || !std::filesystem::exists(locale / "LC_CTYPE"))
        GTEST_SKIP() << "localedef could not build an ISO-8859-1 locale";

    ScopedEnv path("LOCPATH", dir.path().c_str());
    ScopedEnv all("LC_ALL", "en_US.ISO-8859-1");
    {
#if defined(__SANITIZE_ADDRESS__)
        // glibc keeps the LOCPATH text of a loaded locale for the life of the process.
        __lsan::ScopedDisabler glibc_keeps_it;
#endif
        // The locale is loaded while the settings are reset; the block limits the leak-check
        // disabler to that one call.
        quindle_test::reset_settings();
    }
    EXPECT_EQ(charset_differ(EXIF_CP_ACP, EXIF_CP_LATIN1), 0);
    EXPECT_EQ(charset_differ(EXIF_CP_ACP, EXIF_CP_UTF8), 1);

    exif_settings_ptr->cs_exif = EXIF_CP_UTF8;
    char out[8];
    // ACP now reads as Latin-1, and the command page as reset here reads the same way. The UTF-8
    // pair C3 A9 becomes the single byte E9, so 1 byte plus the terminator gives 2.
    EXPECT_EQ(charset_exif_to_cmd("\xC3\xA9", 2, out, sizeof out), 2);
    EXPECT_STREQ(out, "\xE9");
    exif_settings_ptr->cs_command = EXIF_CP_UTF8;
    // The other direction: E9, read as Latin-1 ANSI text, is written as the UTF-8 pair C3 A9, so 2
    // + 1 = 3.
    EXPECT_EQ(charset_ansi_to_cmd("\xE9", 1, out, sizeof out), 3);
    EXPECT_STREQ(out, "\xC3\xA9");
    unsigned char wide[4] = {};
    // One UTF-16 unit, U+00E9, written as the little-endian bytes E9 00, so 2 bytes.
    EXPECT_EQ(charset_ansi_to_wide("\xE9", 1, wide, sizeof wide), 2);
    EXPECT_EQ(wide[0], 0xE9);
    EXPECT_EQ(wide[1], 0x00);
    // The process locale was never touched: printf still writes a decimal point.
    char number[16];
    std::snprintf(number, sizeof number, "%.1f", 1.5);
    EXPECT_STREQ(number, "1.5");
}

// With stdout on a pseudo-terminal, the settings start with OEM as the command page and ACP for
// input.
TEST(ConsoleTest, TerminalOutputStartsWithOem)
{
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        GTEST_SKIP() << "no pseudo-terminal";
    // Flushed first, so text already buffered for the real stdout is not written to the
    // pseudo-terminal after dup2.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    ASSERT_GE(saved, 0);
    ASSERT_EQ(dup2(slave, STDOUT_FILENO), STDOUT_FILENO);
    // Both calls run while file descriptor 1 is the slave side of the pseudo-terminal; the two
    // code pages are copied out before stdout is put back.
    const std::uint8_t console = exif_stdout_is_console();
    exif_settings_init(0, 1);
    const exif_codepage command = exif_settings_ptr->cs_command;
    const exif_codepage input = exif_settings_ptr->cs_input;
    // stdout is restored before the expectations run, so gtest's failure messages reach the real
    // stdout.
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(slave);
    close(master);
    quindle_test::reset_settings();

    EXPECT_EQ(console, 1);
    EXPECT_EQ(command, EXIF_CP_OEM);
    EXPECT_EQ(input, EXIF_CP_ACP);
}

} // namespace

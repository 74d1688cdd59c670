/*
 * Drives the option scanner over small argument lists and records, for each call, what it
 * returned, where optind stopped and what it printed. One table holds cases that both builds
 * share. A second table holds cases where the rules for '/'-rooted paths differ by platform, and a
 * last test shows that optind persists between scans. optind, optarg and settings are global, so
 * the fixture resets them around each test.
 */
#include "exif_getopt.h"

#include "exif_fs.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using quindle_test::MessageCapture;

namespace {

// Where '/' roots paths (Linux), only two-character '/' words are options and "--" ends them.
constexpr bool kLinuxRules = EXIF_PATH_SEP == '/';

struct Scan {
    std::string results; // each call: the letter (with "=value"), "?" or "/", then "END"
    int optind_after;
    std::string out;
};

// Builds a null-terminated argv, rewinds the scanner and calls getopt until it returns -1, at most
// 20 times, so a scanner stuck on one word cannot loop forever.
Scan scan(std::vector<std::string> words, const char* optstring)
{
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());
    exif_getopt_reset();
    MessageCapture cap;
    Scan s;
    for (int guard = 0; guard < 20; ++guard) {
        // getopt sets optarg but never clears it, so it is cleared before each call and "=value"
        // shows only for the call that took a value.
        optarg = nullptr;
        const int c = getopt(argc, argv.data(), optstring);
        if (!s.results.empty())
            s.results += ' ';
        if (c == -1) {
            s.results += "END";
            break;
        }
        s.results += static_cast<char>(c);
        if (optarg != nullptr)
            s.results += std::string("=") + optarg;
    }
    s.optind_after = optind;
    s.out = cap.out();
    // The scanner prints its messages to the ordinary output stream, so nothing may reach the
    // error stream.
    EXPECT_EQ(cap.err(), "");
    return s;
}

class OptionScanner : public ::testing::Test {
protected:
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override
    {
        exif_getopt_reset();
        quindle_test::reset_settings();
    }
};

} // namespace

TEST_F(OptionScanner, ScansOptionsOnBothBuilds)
{
    // A letter followed by ':' takes a value. The final '?' makes "/?" a valid option, which
    // getopt returns as '/' so that it differs from the error code '?'.
    const char* opts = "adc:e:f:hij:k:l:n:o:p:qrs:t:uvw:xyz?";
    struct Case {
        std::vector<std::string> words;
        const char* results;
        int optind_after;
        const char* out;
    };
    // Take "/a" then "/f": f needs a value but no word follows, so the call prints the message,
    // returns '?' and still moves optind past "/f" to 3. "//" is consumed and leaves optind at 3,
    // while a lone "-" or a file name is not consumed and optind stays on it.
    const Case cases[] = {
        {{"p"}, "END", 1, ""},
        {{"p", "/a", "-d", "file.jpg", "/r"}, "a d END", 3, ""},
        {{"p", "-ab"}, "a END", 2, ""}, // one option per word: the b is ignored
        {{"p", "/f", "list", "x"}, "f=list END", 3, ""},
        {{"p", "-f", "-a"}, "f=-a END", 3, ""}, // a value is the next word, whatever it begins with
        {{"p", "/t", "/tmp/th.jpg", "x.jpg"}, "t=/tmp/th.jpg END", 3, ""},
        {{"p", "/a", "/f"}, "a ? END", 3, "Quindle: option requires an argument -- f\n"},
        {{"p", "-b", "/a"}, "? a END", 3, "Quindle: illegal option -- b\n"},
        {{"p", "/:"}, "? END", 2, "Quindle: illegal option -- :\n"}, // ':' is never a letter
        {{"p", "/?", "/h"}, "/ h END", 3, ""},
        {{"p", "/a", "//", "/a"}, "a END", 3, ""},
        {{"p", "-/", "-a"}, "END", 2, ""},
        {{"p", "file.jpg", "/a"}, "END", 1, ""},
        {{"p", "-"}, "END", 1, ""}, // a lone "-" or "/" is a file argument
        {{"p", "/", "/a"}, "END", 1, ""},
        {{"p", "/a", "-", "/a"}, "a END", 2, ""},
    };
    for (const auto& c : cases) {
        const Scan s = scan(c.words, opts);
        std::string words;
        for (const auto& w : c.words)
            words += " " + w;
        EXPECT_EQ(s.results, c.results) << words;
        EXPECT_EQ(s.optind_after, c.optind_after) << words;
        EXPECT_EQ(s.out, c.out) << words;
    }
}

TEST_F(OptionScanner, SlashWordsAndDoubleDashByPlatform)
{
    const char* opts = "ab:";
    struct Case {
        std::vector<std::string> words;
        const char* linux_results;
        int linux_optind;
        const char* windows_results;
        int windows_optind;
        const char* windows_out;
    };
    // Where '/' does not root paths, a '/' word of any length is an option named by its second
    // character. "/home/me/a.jpg" is then option h, "/bv" is option b with no value word after it,
    // and "--" is the letter '-', which "ab:" does not know. Under Linux rules those words end the
    // scan: "--" is consumed (optind 2) and a path is not.
    const Case cases[] = {
        // An absolute path is a file argument on Linux; on Windows it is the option h.
        {{"p", "/home/me/a.jpg"}, "END", 1, "? END", 2, "Quindle: illegal option -- h\n"},
        {{"p", "/ab"}, "END", 1, "a END", 2, ""},
        {{"p", "-a", "/tmp/x.jpg", "/a"}, "a END", 2, "a ? a END", 4, "Quindle: illegal option -- t\n"},
        {{"p", "--", "-a"}, "END", 2, "? a END", 3, "Quindle: illegal option -- -\n"},
        {{"p", "-a", "--"}, "a END", 3, "a ? END", 3, "Quindle: illegal option -- -\n"},
        {{"p", "/b", "v", "/bv"}, "b=v END", 3, "b=v ? END", 4, "Quindle: option requires an argument -- b\n"},
    };
    for (const auto& c : cases) {
        const Scan s = scan(c.words, opts);
        std::string words;
        for (const auto& w : c.words)
            words += " " + w;
        if (kLinuxRules) {
            EXPECT_EQ(s.results, c.linux_results) << words;
            EXPECT_EQ(s.optind_after, c.linux_optind) << words;
            EXPECT_EQ(s.out, "") << words;
        } else {
            EXPECT_EQ(s.results, c.windows_results) << words;
            EXPECT_EQ(s.optind_after, c.windows_optind) << words;
            EXPECT_EQ(s.out, c.windows_out) << words;
        }
    }
}

TEST_F(OptionScanner, OptindIsNeverResetByTheScanItself)
{
    std::string w0 = "p", w1 = "/a", w2 = "file";
    char* argv[] = {w0.data(), w1.data(), w2.data(), nullptr};
    exif_getopt_reset();
    EXPECT_EQ(getopt(3, argv, "a"), 'a');
    // The scan stops at "file" without consuming it, which leaves optind at 2.
    EXPECT_EQ(getopt(3, argv, "a"), -1);
    EXPECT_EQ(optind, 2);
    EXPECT_EQ(getopt(3, argv, "a"), -1) << "a second scan goes on from where the first stopped";
    EXPECT_EQ(optind, 2);
    // Only exif_getopt_reset rewinds optind to 1, so the same vector can be scanned again from the
    // start.
    exif_getopt_reset();
    EXPECT_EQ(optind, 1);
    EXPECT_EQ(getopt(3, argv, "a"), 'a');
}

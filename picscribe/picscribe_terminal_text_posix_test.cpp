// Text from a file reaches no terminal as a control character, whatever the console's code page
// and however the outputs join texts: the rule checked on every byte of the output, not on a
// recorded copy of it.
#include "picscribe_testing.h"

#include "exif_env_testing.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using quindle_test::ScopedEnv;

std::string regress_file(const std::string& name)
{
    std::ifstream in(fs::path(__FILE__).parent_path() / "regress" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool is_c0_or_del(unsigned char b) { return (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F; }

// Where code page 932 reads a control in `text`: a C0 or DEL byte, or a lone 0x80 (U+0080; in
// 932 the only single byte in 0x80-0x9F, the others lead a pair). -1 when there is none.
std::ptrdiff_t shift_jis_control_at(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (is_c0_or_del(b) || b == 0x80)
            return static_cast<std::ptrdiff_t>(i);
        if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC))
            ++i; // a lead byte: its trail is part of the character
    }
    return -1;
}

// A private Shift-JIS locale, built where only this test looks; empty when localedef cannot.
class ShiftJisConsole : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path locale = dir_.path() / "ja_JP.SJIS";
        // localedef warns that Shift-JIS is no ASCII superset and exits 1, but writes the locale.
        const std::string command = "localedef -c -i ja_JP -f SHIFT_JIS '" + locale.string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == -1 || !fs::exists(locale / "LC_CTYPE"))
            GTEST_SKIP() << "localedef could not build a Shift-JIS locale";
        path_.emplace("LOCPATH", dir_.path().c_str());
        all_.emplace("LC_ALL", "ja_JP.SJIS");
        // The C library keeps its list of LOCPATH to the end, which the sanitizer build's leak
        // check would report for every run; it is told of that leak and nothing else.
        const fs::path suppressions = dir_.write("lsan.supp", "leak:__argz_add_sep\n");
        const char* lsan = std::getenv("LSAN_OPTIONS");
        leaks_.emplace("LSAN_OPTIONS", ((lsan != nullptr && *lsan != '\0' ? std::string(lsan) + ":" : std::string()) +
                                        "print_suppressions=0:suppressions=" + suppressions.string())
                                           .c_str());
    }

    quindle_test::ScratchDir dir_;
    std::optional<ScopedEnv> path_;
    std::optional<ScopedEnv> all_;
    std::optional<ScopedEnv> leaks_;
};

TEST_F(ShiftJisConsole, NoFormWritesAControlAndPairsStayWhole)
{
    quindle_test::ScratchDir work;
    work.write("texts.jpg", regress_file("shift-jis-texts.jpg"));
    const std::vector<std::vector<std::string>> pages = {
        {}, {"/p", "exif=unknown,iptc=unknown"}, {"/p", "exif=932,iptc=932"}};
    const std::vector<std::vector<std::string>> forms = {
        {"/z"},
        {"/z", "/u"},
        {"/o", "ln", "/f", "make,model,ip-caption"},
        {"/o", "s", "/f", "make,model,ip-caption"},
        {"/o", "t", "/s", "[model][ip-caption]\\n"},
    };
    for (const auto& page : pages) {
        for (const auto& form : forms) {
            std::vector<std::string> args = page;
            args.insert(args.end(), form.begin(), form.end());
            args.push_back("texts.jpg");
            std::string shown;
            for (const std::string& a : args)
                shown += a + " ";
            SCOPED_TRACE(shown);
            const picscribe_test::RunResult run = picscribe_test::run_picscribe(args, work.path());
            ASSERT_EQ(run.exit_code, 0) << run.err;
            for (const std::string* stream : {&run.out, &run.err}) {
                const std::ptrdiff_t at = shift_jis_control_at(*stream);
                EXPECT_EQ(at, -1) << "a control at byte " << at << " of:\n" << *stream;
            }
            // Read as 932, the hiragana a and the multiplication sign (trail byte 0x80) are letters.
            if (!page.empty()) {
                EXPECT_NE(run.out.find("\x82\xA0\x81\x80?"), std::string::npos) << run.out;
            }
        }
    }
}

// A Make that ends in C2 and a Model that begins with 9B, copied as they stand, joined in the
// name of the thumbnail written: the name holds no C1 control.
TEST(JoinedTexts, ANameTemplateFormsNoControl)
{
    quindle_test::ScratchDir work;
    work.write("joined.jpg", regress_file("joined-text-fields.jpg"));
    const picscribe_test::RunResult run = picscribe_test::run_picscribe(
        {"/p", "exif=unknown,iptc=unknown", "/t", "[make][model].jpg", "joined.jpg"}, work.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(work.path()))
        if (entry.path().filename() != "joined.jpg")
            written.push_back(entry.path().filename().string());
    ASSERT_EQ(written.size(), 1u) << run.out << run.err;
    EXPECT_EQ(written[0], "Quindle-\x9B" "2JCam.jpg") << "a name takes - for ?";
    EXPECT_EQ(run.out.find("\xC2\x9B"), std::string::npos) << run.out;
}

// Text that comes from outside the image (file and folder names, arguments, the environment)
// in every output form and message: no C0, DEL or UTF-8 C1 control reaches either stream.
TEST(OutsideTexts, NoneReachesTheOutputAsAControl)
{
    const std::string hostile = "\x1b[2J\x1b]0;t\x07\xC2\x9B" "1m\x7f";
    quindle_test::ScratchDir work;
    work.write("a" + hostile + ".jpg", regress_file("joined-text-fields.jpg"));
    fs::create_directory(work.path() / ("d" + hostile));
    work.write("d" + hostile + "/b.jpg", regress_file("iptc-mac-roman.jpg"));
    work.write("keywords.tif", regress_file("tiff-iptc-in-photoshop-tag.tif"));
    ScopedEnv utf8("LC_ALL", "C.UTF-8");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* variable;
    };
    const Case cases[] = {
        {"readable, with the folder walked", {"/r", "."}, nullptr},
        {"the trace", {"/z", "/r", "."}, nullptr},
        {"a list of the name fields", {"/o", "lh", "/f", "file-name,file-name-full,directory,make", "/r", "."}, nullptr},
        {"SQL", {"/o", "s", "/f", "file-name,file-name-full", "/r", "."}, nullptr},
        {"a template", {"/o", "t", "/s", "[file-name] [file-name-full]\\n", "/r", "."}, nullptr},
        {"an extraction's message", {"/t", "[file-base]-th.jpg", "/r", "."}, nullptr},
        {"a file that is not there", {"x" + hostile + ".jpg"}, nullptr},
        {"an unknown field name", {"/f", "make," + hostile, "."}, nullptr},
        {"an unknown option", {"/\x1b"}, nullptr},
        {"an unknown code page", {"/p", "exif=" + hostile, "."}, nullptr},
        {"a field list file that is not there", {"/f", "@" + hostile, "."}, nullptr},
        {"a template file that is not there", {"/o", "t", "/s", "@" + hostile, "."}, nullptr},
        {"a field listing of unknown names", {"/l", "make," + hostile}, nullptr},
        {"a code page from the environment", {"."}, "QUINDLE_CS_EXIF"},
        {"a repeat separator", {"/o", "l", "/j", "\x1b", "/f", "ip-keyword", "keywords.tif"}, nullptr},
        {"a quote character", {"/o", "ln", "/k", "\x1b", "/f", "ip-keyword", "keywords.tif"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<ScopedEnv> variable;
        if (c.variable != nullptr)
            variable.emplace(c.variable, hostile.c_str());
        const picscribe_test::RunResult run = picscribe_test::run_picscribe(c.args, work.path());
        ASSERT_FALSE(run.timed_out);
        EXPECT_FALSE(run.out.empty() && run.err.empty()) << "the case printed nothing";
        for (const std::string* stream : {&run.out, &run.err}) {
            for (std::size_t i = 0; i < stream->size(); ++i) {
                const auto b = static_cast<unsigned char>((*stream)[i]);
                const bool c1 = b == 0xC2 && i + 1 < stream->size() &&
                                (static_cast<unsigned char>((*stream)[i + 1]) & 0xE0) == 0x80;
                EXPECT_FALSE(is_c0_or_del(b) || c1) << "byte " << i << " of:\n" << *stream;
                if (is_c0_or_del(b) || c1)
                    break;
            }
        }
    }
}

} // namespace

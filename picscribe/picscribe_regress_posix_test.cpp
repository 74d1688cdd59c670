// Regression files: one small file per fault found, each run through the built program with the
// standard output, standard error and exit status it must give.
//
// regress/NAME.case holds '#' lines saying what fault the file shows, then
//   input: FILE      the file in regress/ to read
//   args: ...        the options before the file name, split at blanks
//   exit: N          the exit status
//   expect-file: NAME EXPECTED
//                    (any number) a file the run must write, NAME, with the bytes of regress/EXPECTED
// and regress/NAME.out and regress/NAME.err (absent when empty) the exact bytes of the two streams.
// The file is read from a scratch copy, so that extraction cases write nowhere else; the run must
// leave no file there but the input and the expected ones. regress/make_files.py builds the
// inputs and the expected files. PICSCRIBE_UPDATE_GOLDEN=1 writes .out and .err anew from the
// runs, after a deliberate change.
#include "picscribe_testing.h"

#include "exif_env_testing.h"
#include "exif_testing.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path regress_dir() { return fs::path(__FILE__).parent_path() / "regress"; }

std::string read_all(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Case {
    std::string name;
    std::string input;
    std::vector<std::string> args;
    int exit_code = 0;
    std::map<std::string, std::string> files; // written name -> file in regress/ with its bytes
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

Case load_case(const fs::path& path)
{
    Case c;
    c.name = path.stem().string();
    std::istringstream lines(read_all(path));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("input: ", 0) == 0) {
            c.input = line.substr(7);
        } else if (line.rfind("args: ", 0) == 0) {
            std::istringstream words(line.substr(6));
            for (std::string w; words >> w;)
                c.args.push_back(w);
        } else if (line.rfind("exit: ", 0) == 0) {
            c.exit_code = std::stoi(line.substr(6));
        } else if (line.rfind("expect-file: ", 0) == 0) {
            std::istringstream words(line.substr(13));
            std::string written;
            std::string expected;
            words >> written >> expected;
            c.files[written] = expected;
        }
    }
    return c;
}

std::vector<Case> all_cases()
{
    std::vector<Case> cases;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(regress_dir(), error))
        if (entry.path().extension() == ".case")
            cases.push_back(load_case(entry.path()));
    std::sort(cases.begin(), cases.end(), [](const Case& a, const Case& b) { return a.name < b.name; });
    return cases;
}

// A recorded stream: the file holds the bytes, and is absent when there are none.
void record_stream(const fs::path& path, const std::string& bytes)
{
    if (bytes.empty()) {
        std::error_code ec;
        fs::remove(path, ec);
        return;
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs the case of `dir` and compares with what it records there; with the rewrite switch set,
// a stream that differs is written anew instead (the exit status and expected files stay as
// the case and make_files.py give them).
void check_case(const fs::path& dir, const Case& c)
{
    ASSERT_FALSE(c.input.empty()) << c.name << ".case names no input";
    const fs::path input = dir / c.input;
    ASSERT_TRUE(fs::is_regular_file(input)) << input;

    quindle_test::ScratchDir scratch;
    scratch.write(c.input, read_all(input));
    std::vector<std::string> args = c.args;
    args.push_back(c.input);
    const picscribe_test::RunResult run = picscribe_test::run_picscribe(args, scratch.path());

    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_code, c.exit_code) << "(the exit: line of " << c.name << ".case)";
    const fs::path out = dir / (c.name + ".out");
    const fs::path err = dir / (c.name + ".err");
    if (picscribe_test::rewrite_recorded_files()) {
        if (run.out != read_all(out))
            record_stream(out, run.out);
        if (run.err != read_all(err))
            record_stream(err, run.err);
    }
    const std::string rewrite = "\nAfter a deliberate change, write " + c.name + ".out and .err anew with\n" +
                                picscribe_test::rewrite_command("RegressionFile") + "\nand review them with git diff " +
                                dir.string();
    EXPECT_EQ(run.out, read_all(out)) << rewrite;
    EXPECT_EQ(run.err, read_all(err)) << rewrite;

    for (const auto& [written, expected] : c.files) {
        ASSERT_TRUE(fs::is_regular_file(dir / expected)) << expected;
        EXPECT_TRUE(fs::is_regular_file(scratch.path() / written)) << written << " was not written";
        EXPECT_EQ(read_all(scratch.path() / written), read_all(dir / expected)) << written;
    }
    for (const auto& entry : fs::directory_iterator(scratch.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == c.input || c.files.count(name) != 0) << name << " written, but no case expects it";
    }
}

class RegressionFile : public ::testing::TestWithParam<Case> {};

TEST_P(RegressionFile, GivesItsRecordedOutput) { check_case(regress_dir(), GetParam()); }

INSTANTIATE_TEST_SUITE_P(Faults, RegressionFile, ::testing::ValuesIn(all_cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string n = info.param.name;
                             std::replace_if(n.begin(), n.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
                             return n;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RegressionFile);

// The rewrite switch, on copies of two cases: one whose recorded streams are wrong fails naming
// the switch, and with the switch its .out and .err are written as the program gives them; a
// stream that is now empty leaves no file.
TEST(RegressionRewrite, WritesTheStreamsOfACaseThatDiffers)
{
    const Case both = load_case(regress_dir() / "canon-note-directory-unreadable.case");
    const Case out_only = load_case(regress_dir() / "canon-body-number-eos-1d.case");
    const std::string out = read_all(regress_dir() / (both.name + ".out"));
    const std::string err = read_all(regress_dir() / (both.name + ".err"));
    ASSERT_FALSE(out.empty());
    ASSERT_FALSE(err.empty());
    ASSERT_FALSE(fs::exists(regress_dir() / (out_only.name + ".err")));

    quindle_test::ScratchDir copy;
    for (const Case* c : {&both, &out_only})
        copy.write(c->input, read_all(regress_dir() / c->input));
    copy.write(both.name + ".out", "stale\n");
    copy.write(both.name + ".err", err);
    copy.write(out_only.name + ".out", read_all(regress_dir() / (out_only.name + ".out")));
    copy.write(out_only.name + ".err", "stale\n");
    {
        quindle_test::ScopedEnv off("PICSCRIBE_UPDATE_GOLDEN", nullptr);
        // The command reruns this build's tests, not those of another preset.
        EXPECT_NONFATAL_FAILURE(check_case(copy.path(), both),
                                std::string("PICSCRIBE_UPDATE_GOLDEN=1 ctest ") +
                                    (std::string(QUINDLE_PRESET).empty() ? "--test-dir " QUINDLE_BUILD_DIR
                                                                         : "--preset " QUINDLE_PRESET) +
                                    " -R RegressionFile");
    }
    EXPECT_EQ(read_all(copy.path() / (both.name + ".out")), "stale\n");

    copy.write(both.name + ".err", "stale\n");
    {
        quindle_test::ScopedEnv on("PICSCRIBE_UPDATE_GOLDEN", "1");
        check_case(copy.path(), both);
        check_case(copy.path(), out_only);
    }
    EXPECT_EQ(read_all(copy.path() / (both.name + ".out")), out);
    EXPECT_EQ(read_all(copy.path() / (both.name + ".err")), err);
    EXPECT_EQ(read_all(copy.path() / (out_only.name + ".out")), read_all(regress_dir() / (out_only.name + ".out")));
    EXPECT_FALSE(fs::exists(copy.path() / (out_only.name + ".err")));
}

} // namespace

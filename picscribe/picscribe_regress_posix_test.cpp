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
// inputs and the expected files.
#include "picscribe_testing.h"

#include "exif_testing.h"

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

class RegressionFile : public ::testing::TestWithParam<Case> {};

TEST_P(RegressionFile, GivesItsRecordedOutput)
{
    const Case& c = GetParam();
    ASSERT_FALSE(c.input.empty()) << c.name << ".case names no input";
    const fs::path input = regress_dir() / c.input;
    ASSERT_TRUE(fs::is_regular_file(input)) << input;

    quindle_test::ScratchDir scratch;
    scratch.write(c.input, read_all(input));
    std::vector<std::string> args = c.args;
    args.push_back(c.input);
    const picscribe_test::RunResult run = picscribe_test::run_picscribe(args, scratch.path());

    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(run.out, read_all(regress_dir() / (c.name + ".out")));
    EXPECT_EQ(run.err, read_all(regress_dir() / (c.name + ".err")));

    for (const auto& [written, expected] : c.files) {
        ASSERT_TRUE(fs::is_regular_file(regress_dir() / expected)) << expected;
        EXPECT_TRUE(fs::is_regular_file(scratch.path() / written)) << written << " was not written";
        EXPECT_EQ(read_all(scratch.path() / written), read_all(regress_dir() / expected)) << written;
    }
    for (const auto& entry : fs::directory_iterator(scratch.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == c.input || c.files.count(name) != 0) << name << " written, but no case expects it";
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, RegressionFile, ::testing::ValuesIn(all_cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string n = info.param.name;
                             std::replace_if(n.begin(), n.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
                             return n;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RegressionFile);

} // namespace

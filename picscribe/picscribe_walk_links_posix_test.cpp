// Links a walk cannot follow: reported under their path text, as when named on the command
// line, and the walk goes on; links that lead back up are still not entered.
#include "picscribe_testing.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

using picscribe_test::run_picscribe;
namespace fs = std::filesystem;

namespace {

std::string visited(const std::string& path)
{
    return "Warning: Image file " + path + " does not contain EXIF or IPTC information\n";
}

std::string unknown_type(const std::string& path, int error)
{
    return "Error: file " + path + ": can't determine file type: " + std::strerror(error) + "\n";
}

// tree/a.jpg  gone -> nowhere  round -> round  z.jpg
// tree/sub/c.jpg  up -> ..  gone-too -> ../nowhere
class WalkLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path root = scratch.path();
        fs::create_directories(root / "tree" / "sub");
        const std::string jpeg = picscribe_test::plain_jpeg();
        scratch.write("tree/a.jpg", jpeg);
        scratch.write("tree/z.jpg", jpeg);
        scratch.write("tree/sub/c.jpg", jpeg);
        fs::create_symlink("nowhere", root / "tree" / "gone");
        fs::create_symlink("round", root / "tree" / "round");
        fs::create_directory_symlink("..", root / "tree" / "sub" / "up");
        fs::create_symlink("../nowhere", root / "tree" / "sub" / "gone-too");
    }

    quindle_test::ScratchDir scratch;
};

TEST_F(WalkLinks, ReportedInTheWalkAsOnTheCommandLine)
{
    const auto named = run_picscribe({"tree/gone", "tree/round"}, scratch.path());
    EXPECT_EQ(named.exit_code, 0);
    EXPECT_EQ(named.err, unknown_type("tree/gone", ENOENT) + unknown_type("tree/round", ELOOP));

    const auto walked = run_picscribe({"/r", "tree"}, scratch.path());
    EXPECT_FALSE(walked.timed_out);
    EXPECT_EQ(walked.exit_code, 0);
    // every other entry is still read, in listing order
    EXPECT_EQ(walked.err, visited("tree/a.jpg") + unknown_type("tree/gone", ENOENT) +
                              unknown_type("tree/round", ELOOP) + visited("tree/sub/c.jpg") +
                              unknown_type("tree/sub/gone-too", ENOENT) +
                              "Warning: Directory loop at tree/sub/up, not entered\n" + visited("tree/z.jpg"));
    EXPECT_EQ(walked.out, "");
}

TEST_F(WalkLinks, NamedUnderTheWalksPathText)
{
    // the current directory itself: "./", as the other messages of the walk
    const auto here = run_picscribe({"."}, scratch.path() / "tree");
    EXPECT_EQ(here.err, visited("./a.jpg") + unknown_type("./gone", ENOENT) + unknown_type("./round", ELOOP) +
                            visited("./z.jpg"));

    const std::string root = fs::canonical(scratch.path()).string();
    const auto absolute = run_picscribe({"/a", "tree/sub"}, scratch.path());
    EXPECT_EQ(absolute.err, visited(root + "/tree/sub/c.jpg") + unknown_type(root + "/tree/sub/gone-too", ENOENT));
}

TEST_F(WalkLinks, ExtractionWalkReportsEachOnce)
{
    const auto r = run_picscribe({"/t", ".", "tree"}, scratch.path());
    EXPECT_EQ(r.exit_code, 0);
    const std::string gone = unknown_type("tree/gone", ENOENT);
    const auto first = r.err.find(gone);
    ASSERT_NE(first, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(gone, first + 1), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(scratch.path() / "tree" / "nowhere"));
}

} // namespace

// Which files a run visits, in which order and under which path text: arguments, the walk,
// symlink loops, FIFOs and paths too long to keep. The stand-in reader reports every image as
// one without metadata, so the warnings show each visit.
#include "picscribe_testing.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using picscribe_test::run_picscribe;
namespace fs = std::filesystem;

namespace {

// The warning printed for an image without metadata. plain_jpeg gives one, so each expected line
// marks a file the run reached, in order.
std::string visited(const std::string& path)
{
    return "Warning: Image file " + path + " does not contain EXIF or IPTC information\n";
}

// Printed when a subdirectory's id is already on the walk path.
std::string loop_at(const std::string& path) { return "Warning: Directory loop at " + path + ", not entered\n"; }

// Expected once for each named argument that is not an image; below, b.txt and the FIFO each give
// it.
const std::string kNotImage = "Error: Cannot extract EXIF fields: File is not a recognised image file type\n";

// scratch/elsewhere/e.jpg and the tree:
//   tree/a.jpg  b.txt  fifo  link-out -> ../elsewhere  z.jpg
//   tree/sub/c.jpg  loop -> ..
//   tree/sub/deeper/d.jpg  self -> .
class Walk : public ::testing::Test {
protected:
    // Each test builds its own tree under a fresh ScratchDir, so runs share no files.
    void SetUp() override
    {
        const fs::path root = scratch.path();
        fs::create_directories(root / "elsewhere");
        fs::create_directories(root / "tree" / "sub" / "deeper");
        const std::string jpeg = picscribe_test::plain_jpeg();
        scratch.write("elsewhere/e.jpg", jpeg);
        scratch.write("tree/a.jpg", jpeg);
        scratch.write("tree/b.txt", "not an image\n");
        scratch.write("tree/z.jpg", jpeg);
        scratch.write("tree/sub/c.jpg", jpeg);
        scratch.write("tree/sub/deeper/d.jpg", jpeg);
        // In a walk neither the FIFO nor b.txt adds a line. Named as arguments, each gives
        // kNotImage.
        ASSERT_EQ(::mkfifo((root / "tree" / "fifo").c_str(), 0600), 0);
        // link-out leads outside tree, so its e.jpg is reported under tree/link-out. loop and self
        // lead to directories the walk is already inside.
        fs::create_directory_symlink("../elsewhere", root / "tree" / "link-out");
        fs::create_directory_symlink("..", root / "tree" / "sub" / "loop");
        fs::create_directory_symlink(".", root / "tree" / "sub" / "deeper" / "self");
    }

    quindle_test::ScratchDir scratch;
};

} // namespace

// Entries come in name order: a.jpg, link-out, sub, z.jpg, and in sub c.jpg, deeper, loop. self
// leads back to deeper itself and loop leads back to tree, so neither is entered.
TEST_F(Walk, RecursiveWalkInSortedOrderStopsAtLoopsAndComesBackFromSymlinks)
{
    const auto r = run_picscribe({"/r", "tree"}, scratch.path());
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "");
    // after link-out (a symlink elsewhere) the walk goes on in tree itself
    EXPECT_EQ(r.err, visited("tree/a.jpg") + visited("tree/link-out/e.jpg") + visited("tree/sub/c.jpg") +
                         visited("tree/sub/deeper/d.jpg") + loop_at("tree/sub/deeper/self") +
                         loop_at("tree/sub/loop") + visited("tree/z.jpg"));
}

// Run from inside tree with the dash form of the option. Through sub/loop, tree's a.jpg, link-out
// and z.jpg are reported a second time, and only sub inside it is refused.
TEST_F(Walk, LoopGuardCountsFromTheArgumentDirectory)
{
    // sub/loop leads up to tree, which is not on the walk path; tree/sub then is
    const auto r = run_picscribe({"-r", "sub"}, scratch.path() / "tree");
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.err, visited("sub/c.jpg") + visited("sub/deeper/d.jpg") + loop_at("sub/deeper/self") +
                         visited("sub/loop/a.jpg") + visited("sub/loop/link-out/e.jpg") +
                         loop_at("sub/loop/sub") + visited("sub/loop/z.jpg"));
}

// Without /r no subdirectory is entered, not even the symlinked link-out.
TEST_F(Walk, WithoutRecurseOnlyTheDirectoryItself)
{
    const auto r = run_picscribe({"tree"}, scratch.path());
    EXPECT_EQ(r.err, visited("tree/a.jpg") + visited("tree/z.jpg"));
    // From tree/sub, "." gives c.jpg under ./, and ".." gives tree's two images under ../.
    const auto dots = run_picscribe({".", ".."}, scratch.path() / "tree" / "sub");
    EXPECT_EQ(dots.err, visited("./c.jpg") + visited("../a.jpg") + visited("../z.jpg"));
}

// /q silences the per-file warnings, and the exit code stays 0.
TEST_F(Walk, QuietRunWritesNothing)
{
    const auto r = run_picscribe({"/q", "/r", "tree"}, scratch.path());
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");
}

TEST_F(Walk, AbsolutePaths)
{
    const std::string root = fs::canonical(scratch.path()).string();
    // The arguments are handled in order: deeper with its self loop, then a.jpg, then "." (the
    // scratch root), where elsewhere sorts before tree. link-out keeps its own name in the
    // absolute path, not its target's.
    const auto r = run_picscribe({"/a", "/r", "tree/sub/deeper", "tree/a.jpg", "."}, scratch.path());
    EXPECT_EQ(r.err, visited(root + "/tree/sub/deeper/d.jpg") + loop_at(root + "/tree/sub/deeper/self") +
                         visited(root + "/tree/a.jpg") + visited(root + "/elsewhere/e.jpg") +
                         visited(root + "/tree/a.jpg") + visited(root + "/tree/link-out/e.jpg") +
                         visited(root + "/tree/sub/c.jpg") + visited(root + "/tree/sub/deeper/d.jpg") +
                         loop_at(root + "/tree/sub/deeper/self") + loop_at(root + "/tree/sub/loop") +
                         visited(root + "/tree/z.jpg"));
}

TEST_F(Walk, FileArgumentsAndTheirFailures)
{
    // The absolute argument checks that a path which does not start from the working directory is
    // shown as given.
    const std::string absolute = (scratch.path() / "tree" / "z.jpg").string();
    const auto r = run_picscribe(
        {"tree/sub/c.jpg", "tree/a.jpg", "tree/b.txt", "tree/fifo", "tree/nope.jpg", "nodir/x.jpg", absolute},
        scratch.path());
    // Opening a FIFO for reading blocks until a writer appears, so a run that opened it would hit
    // the time limit.
    EXPECT_FALSE(r.timed_out) << "a FIFO is never opened";
    EXPECT_EQ(r.exit_code, 0);
    // each argument starts again from the start directory
    EXPECT_EQ(r.err, visited("tree/sub/c.jpg") + visited("tree/a.jpg") + kNotImage + kNotImage +
                         "Error: file tree/nope.jpg: can't determine file type: No such file or directory\n" +
                         "Error: file nodir/x.jpg: can't determine file type: No such file or directory\n" +
                         visited(absolute));
}

TEST_F(Walk, NoArgumentsAfterTheOptions)
{
    // Only options: nothing is processed and nothing is printed.
    const auto r = run_picscribe({"/r", "/a"}, scratch.path());
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");
}

namespace {

// Removes a tree whose paths may be longer than the platform takes, one level at a time.
void remove_deep(int parent, const char* name)
{
    // O_NOFOLLOW keeps the removal from going through a symlink. When the open fails (a file or a
    // link), unlinkat removes the entry itself.
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd < 0) {
        ::unlinkat(parent, name, 0);
        return;
    }
    DIR* dir = ::fdopendir(fd);
    // Names are gathered before any removal, so the directory is not changed while readdir is
    // still reading it.
    std::vector<std::string> names;
    while (const dirent* de = ::readdir(dir))
        if (std::strcmp(de->d_name, ".") != 0 && std::strcmp(de->d_name, "..") != 0)
            names.emplace_back(de->d_name);
    // Each call works relative to a directory descriptor, so no path handed to the system grows
    // with the depth.
    for (const std::string& n : names)
        remove_deep(::dirfd(dir), n.c_str());
    ::closedir(dir);
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

} // namespace

TEST(WalkLimits, PathTooLongIsReportedNeverCut)
{
    quindle_test::ScratchDir scratch;
    const std::string component(200, 'd');
    const std::string jpeg = picscribe_test::plain_jpeg();
    // 25 levels of 200 characters; "." and level 20 still fit in 4096 bytes, level 21 does not
    int fd = ::open(scratch.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    // The path text grows by 201 per level: level 20 is 1 + 20 * 201 = 4021 bytes, and level 21 is
    // 4222, which does not fit.
    std::string expected_path = ".";
    std::string expected;
    for (int level = 1; level <= 25; ++level) {
        ASSERT_EQ(::mkdirat(fd, component.c_str(), 0700), 0);
        // Stepping down through descriptors lets the tree go deeper than any whole path the system
        // would take.
        const int next = ::openat(fd, component.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
        ASSERT_GE(fd, 0);
        // Levels 22 to 25 also get p.jpg, but the walk never reaches them, so nothing is expected
        // for them.
        const int file = ::openat(fd, "p.jpg", O_WRONLY | O_CREAT, 0600);
        ASSERT_EQ(::write(file, jpeg.data(), jpeg.size()), static_cast<ssize_t>(jpeg.size()));
        ::close(file);
        expected_path += "/" + component;
        // subdirectories sort before p.jpg, so the deepest level reports first
        if (level <= 20)
            expected = visited(expected_path + "/p.jpg") + expected;
        else if (level == 21)
            expected = "Error: Can't open directory " + expected_path + ":" + std::strerror(ENAMETOOLONG) + "\n" +
                       expected;
    }
    ::close(fd);
    // z.jpg sorts after the directory of 'd's, so its warning comes last.
    scratch.write("z.jpg", jpeg);
    expected += visited("./z.jpg");

    const auto r = run_picscribe({"/r", "."}, scratch.path());
    EXPECT_EQ(r.exit_code, 0);
    // The texts run to kilobytes, so a failure prints their sizes rather than both texts.
    EXPECT_TRUE(r.err == expected) << "got " << r.err.size() << " bytes, expected " << expected.size();

    // The deep tree is removed one level at a time, before the ScratchDir goes.
    const int root = ::open(scratch.path().c_str(), O_RDONLY | O_DIRECTORY);
    remove_deep(root, component.c_str());
    ::close(root);
}

TEST(WalkLimits, NoMemoryForACreatedFileListEndsTheRunWithMinusOne)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer needs more address space than the limit leaves";
#endif
    quindle_test::ScratchDir scratch;
    // every level of the walk holds a list of several megabytes
    std::filesystem::path deep = scratch.path();
    // 200 nested levels, each holding a created-file list, need more than the limit allows.
    for (int level = 0; level < 200; ++level)
        deep /= "d";
    std::filesystem::create_directories(deep);
    // 256ull << 20 is 268435456 bytes, that is 256 MiB of address space.
    const auto r = picscribe_test::run_picscribe_limited({"/r", "."}, scratch.path(), 256ull << 20);
    EXPECT_EQ(r.exit_code, quindle_test::kExitMinusOne);
    // These two messages must end standard error, so the failure ends the run instead of being
    // passed over.
    const std::string tail = "Error: Could not allocate memory for created file list\n"
                             "Error: Can't allocate memory for created file list\n";
    ASSERT_GE(r.err.size(), tail.size()) << r.err;
    EXPECT_EQ(r.err.substr(r.err.size() - tail.size()), tail);
    // Standard error must begin with the failed allocation's report, with nothing printed before
    // it.
    EXPECT_EQ(r.err.find("Can't allocate memory: Type=CF"), 0u) << r.err;
}

// Linux-only behaviour of the file-system layer: descriptors, symlinks, long paths.
#include "exif_fs.h"
#include "exif_names.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using quindle_test::ScratchDir;

namespace fs = std::filesystem;

TEST(FileSystemPosix, SameFileFollowsSymlinks)
{
    ScratchDir dir;
    const std::string a = dir.write("a.jpg", "x").string();
    const std::string link = (dir.path() / "link.jpg").string();
    fs::create_symlink(a, link);
    EXPECT_EQ(exif_fs_same_file(a.c_str(), link.c_str()), 1);
}

TEST(FileSystemPosix, CwdMarkSurvivesARenamedDirectory)
{
    // The mark holds the directory itself, not its text.
    ScratchDir dir;
    fs::create_directory(dir.path() / "before");
    const fs::path start = fs::current_path();
    ASSERT_EQ(exif_fs_chdir((dir.path() / "before").c_str()), 0);
    exif_cwd_mark mark;
    ASSERT_EQ(mark.remember(), 0);
    ASSERT_EQ(exif_fs_chdir(dir.path().c_str()), 0);
    fs::rename(dir.path() / "before", dir.path() / "after");
    ASSERT_EQ(mark.go_back(), 0);
    EXPECT_EQ(fs::current_path(), fs::canonical(dir.path() / "after"));
    fs::current_path(start);
}

TEST(FileSystemPosix, GetcwdGivesNullRatherThanACutPath)
{
    ScratchDir dir;
    const fs::path start = fs::current_path();
    ASSERT_EQ(exif_fs_chdir(dir.path().c_str()), 0);
    exif_cwd_mark top;
    ASSERT_EQ(top.remember(), 0);
    // Go deeper than EXIF_PATH_MAX, one relative step at a time.
    const std::string part(200, 'd');
    int depth = 0;
    while (dir.path().string().size() + static_cast<std::size_t>(depth) * 201 <= EXIF_PATH_MAX) {
        ASSERT_EQ(::mkdir(part.c_str(), 0700), 0);
        ASSERT_EQ(exif_fs_chdir(part.c_str()), 0);
        ++depth;
    }
    char buffer[EXIF_PATH_MAX];
    errno = 0;
    EXPECT_EQ(exif_getcwd(buffer), nullptr);
    // The mark still finds the way back, where a text could not.
    ASSERT_EQ(top.go_back(), 0);
    EXPECT_EQ(fs::current_path(), fs::canonical(dir.path()));
    // Clean up bottom-up with relative steps; the paths are too long for one call.
    for (int i = 0; i < depth - 1; ++i)
        ASSERT_EQ(exif_fs_chdir(part.c_str()), 0);
    for (int i = 0; i < depth; ++i) {
        ASSERT_EQ(::rmdir(part.c_str()), 0);
        if (i < depth - 1) {
            ASSERT_EQ(exif_fs_chdir(".."), 0);
        }
    }
    ASSERT_EQ(top.go_back(), 0);
    fs::current_path(start);
}

TEST(FileSystemPosix, FileExistsIsZeroOnlyForAMissingFile)
{
    ScratchDir dir;
    const std::string file = dir.write("plain", "x").string();
    // ENOTDIR is not "no such file".
    EXPECT_EQ(exif_file_exists((file + "/inside").c_str()), 1);
    EXPECT_EQ(exif_file_exists((dir.path() / "none").c_str()), 0);
}

TEST(FileSystemPosix, PathKindOfAFifoIsFile)
{
    ScratchDir dir;
    const std::string fifo = (dir.path() / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(exif_path_kind(fifo.c_str()), EXIF_KIND_FILE);
}

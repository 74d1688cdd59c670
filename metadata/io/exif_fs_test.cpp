/*
 * Platform-neutral tests of the file-system layer. They cover identity comparison of files and
 * folders, kind and size from exif_fs_stat, errno results for missing names, the working-directory
 * mark, and getcwd's refusal of a small buffer. Each test works inside its own ScratchDir, and the
 * tests that change directory restore the starting one at the end.
 */
#include "exif_fs.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

using quindle_test::ScratchDir;

namespace fs = std::filesystem;

TEST(FileSystem, SameFileByIdentityNotByName)
{
    ScratchDir dir;
    const std::string a = dir.write("a.jpg", "same bytes").string();
    const std::string b = dir.write("b.jpg", "same bytes").string();
    const std::string linked = (dir.path() / "linked.jpg").string();
    // The hard link gives a second name to a's file, while b holds equal bytes but is a separate
    // file; the dotted path differs from a only as text.
    fs::create_hard_link(a, linked);
    const std::string dotted = (dir.path() / "." / "a.jpg").string();

    EXPECT_EQ(exif_fs_same_file(a.c_str(), a.c_str()), 1);
    EXPECT_EQ(exif_fs_same_file(a.c_str(), dotted.c_str()), 1);
    EXPECT_EQ(exif_fs_same_file(a.c_str(), linked.c_str()), 1) << "a hard link is the same file";
    EXPECT_EQ(exif_fs_same_file(a.c_str(), b.c_str()), 0) << "equal contents are not the same file";
    // A missing name compares as a different file, not as an error.
    EXPECT_EQ(exif_fs_same_file(a.c_str(), (dir.path() / "missing").string().c_str()), 0);
}

TEST(FileSystem, DirectoriesHaveAnIdentityToo)
{
    ScratchDir dir;
    fs::create_directory(dir.path() / "sub");
    exif_file_id top{}, top_again{}, sub{};
    ASSERT_EQ(exif_fs_file_id(dir.path().string().c_str(), &top), 0);
    // "sub/.." leads back to the top folder, so its id must equal top's even though the text
    // differs.
    ASSERT_EQ(exif_fs_file_id((dir.path() / "sub" / "..").string().c_str(), &top_again), 0);
    ASSERT_EQ(exif_fs_file_id((dir.path() / "sub").string().c_str(), &sub), 0);
    EXPECT_EQ(top, top_again);
    EXPECT_FALSE(top == sub);
    exif_file_id none{};
    // A failed lookup returns the errno, ENOENT for a missing name.
    EXPECT_EQ(exif_fs_file_id((dir.path() / "missing").string().c_str(), &none), ENOENT);
}

TEST(FileSystem, StatTellsKindAndSize)
{
    ScratchDir dir;
    const std::string file = dir.write("f.jpg", "1234567").string();
    exif_fs_status st{};
    ASSERT_EQ(exif_fs_stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.kind, exif_fs_kind::regular);
    // The seven bytes written give a size of 7.
    EXPECT_EQ(st.size, 7);
    ASSERT_EQ(exif_fs_stat(dir.path().string().c_str(), &st), 0);
    EXPECT_EQ(st.kind, exif_fs_kind::directory);
    EXPECT_EQ(exif_fs_stat((dir.path() / "missing").string().c_str(), &st), ENOENT);
}

TEST(FileSystem, CwdMarkReturnsToTheRememberedDirectory)
{
    ScratchDir dir;
    fs::create_directories(dir.path() / "a" / "b");
    const fs::path start = fs::current_path();
    ASSERT_EQ(exif_fs_chdir(dir.path().string().c_str()), 0);
    {
        exif_cwd_mark mark;
        // Before remember, go_back returns EBADF.
        EXPECT_EQ(mark.go_back(), EBADF) << "nothing remembered yet";
        ASSERT_EQ(mark.remember(), 0);
        ASSERT_EQ(exif_fs_chdir((fs::path("a") / "b").string().c_str()), 0);
        EXPECT_EQ(fs::current_path(), fs::canonical(dir.path() / "a" / "b"));
        ASSERT_EQ(mark.go_back(), 0);
        EXPECT_EQ(fs::current_path(), fs::canonical(dir.path()));
        // A failed chdir returns its errno, here ENOENT.
        EXPECT_EQ(exif_fs_chdir("missing"), ENOENT);
    }
    // The working directory belongs to the whole process and is shared by every test, so the
    // starting one is put back.
    fs::current_path(start);
}

TEST(FileSystem, GetcwdRefusesASmallBuffer)
{
    char small[2];
    // A two-byte buffer is expected to be too small for the working directory, so the call must
    // give null rather than a cut path.
    EXPECT_EQ(exif_fs_getcwd(small, sizeof small), nullptr);
    char buffer[EXIF_PATH_MAX];
    EXPECT_EQ(exif_fs_getcwd(buffer, EXIF_PATH_MAX), buffer);
}

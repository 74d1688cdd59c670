/*
 * Tests the name helpers against real files in a scratch directory. They check that the static
 * list is kept apart from allocated lists, that numbered renames take the lowest free number and
 * stop after 99, and that backup names report how many numbers they tried and warn when all are
 * taken. They also check that temporary names count up within a run and that the platform rename
 * refuses an existing target. Settings are reset around every test, so no test depends on
 * another's state.
 */
#include "exif_write_names.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using quindle_test::MessageCapture;
using quindle_test::ScratchDir;

namespace {

class WriteNames : public ::testing::Test {
protected:
    // Reset on both sides so that a failed test cannot leave changed settings for the next one.
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override { quindle_test::reset_settings(); }
};

} // namespace

TEST_F(WriteNames, StaticListIsSeparateFromAllocatedLists)
{
    exif_created_list* list = exif_created_list_new(__LINE__);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(exif_static_list_has("s.jpg"), 0);
    exif_static_list_add("s.jpg");
    EXPECT_EQ(exif_static_list_has("s.jpg"), 1);
    // The lookup is case-sensitive, and the entry is not visible through a list made with
    // exif_created_list_new.
    EXPECT_EQ(exif_static_list_has("S.jpg"), 0);
    EXPECT_EQ(exif_created_list_has(list, "s.jpg"), 0);
    exif_created_list_free(list);
}

TEST_F(WriteNames, RenameNumberedTakesTheFirstFreeNumber)
{
    ScratchDir dir;
    const auto at = [&](const char* name) { return (dir.path() / name).string(); };
    char to[EXIF_PATH_MAX];

    dir.write("one.jpg", "1");
    std::strcpy(to, at("b.jpg").c_str());
    EXPECT_EQ(exif_rename_numbered(at("one.jpg").c_str(), to), 0);
    EXPECT_EQ(std::string(to), at("b.jpg"));

    dir.write("two.jpg", "2");
    // `to` still holds b.jpg from the first call, which now exists, so the first free number is 1.
    EXPECT_EQ(exif_rename_numbered(at("two.jpg").c_str(), to), 0);
    EXPECT_EQ(std::string(to), at("b(1).jpg"));

    dir.write("three.jpg", "3");
    // With b.jpg and b(1).jpg both taken, numbers 1 is skipped and 2 is used.
    std::strcpy(to, at("b.jpg").c_str());
    EXPECT_EQ(exif_rename_numbered(at("three.jpg").c_str(), to), 0);
    EXPECT_EQ(std::string(to), at("b(2).jpg"));

    std::ifstream first(at("b.jpg"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), "1") << "nothing was overwritten";
}

TEST_F(WriteNames, RenameNumberedGivesUpAfter99)
{
    ScratchDir dir;
    // c.jpg and c(1) through c(99) fill every name the rename may try.
    dir.write("c.jpg", "");
    for (int k = 1; k <= 99; ++k)
        dir.write("c(" + std::to_string(k) + ").jpg", "");
    const std::string from = dir.write("new.jpg", "n").string();
    char to[EXIF_PATH_MAX];
    std::strcpy(to, (dir.path() / "c.jpg").string().c_str());
    errno = 0;
    EXPECT_EQ(exif_rename_numbered(from.c_str(), to), -1);
    // 17 is EEXIST, set once the loop finds no free number; the source file is left in place.
    EXPECT_EQ(errno, 17);
    EXPECT_TRUE(std::filesystem::exists(from));
}

TEST_F(WriteNames, BackupNameCountsNumberedAttempts)
{
    ScratchDir dir;
    const std::string name = (dir.path() / "x.jpg").string();
    char out[EXIF_PATH_MAX];
    MessageCapture cap;
    // x-bak.jpg does not exist yet, so no numbered name is tried and the count is 0.
    EXPECT_EQ(exif_backup_name(name.c_str(), "-bak", out), 0);
    EXPECT_EQ(std::string(out), (dir.path() / "x-bak.jpg").string());
    dir.write("x-bak.jpg", "");
    dir.write("x-bak(1).jpg", "");
    // x-bak.jpg and x-bak(1).jpg are taken, so the second numbered try, x-bak(2).jpg, is free and
    // the count is 2.
    EXPECT_EQ(exif_backup_name(name.c_str(), "-bak", out), 2);
    EXPECT_EQ(std::string(out), (dir.path() / "x-bak(2).jpg").string());
    EXPECT_EQ(cap.err(), "");
}

TEST_F(WriteNames, BackupNameWarnsWhenTheAttemptsRunOut)
{
    ScratchDir dir;
    dir.write("y-bak.jpg", "");
    for (int k = 1; k <= 99; ++k)
        dir.write("y-bak(" + std::to_string(k) + ").jpg", "");
    const std::string name = (dir.path() / "y.jpg").string();
    char out[EXIF_PATH_MAX];
    MessageCapture cap;
    // All 99 numbered names are taken, so the count stops at 99 and the warning names the original
    // file.
    EXPECT_EQ(exif_backup_name(name.c_str(), "-bak", out), 99);
    EXPECT_EQ(cap.err(),
              "Warning: Maximum retry count for backup file reached, backup may not be created for " + name + "\n");
}

TEST_F(WriteNames, TempNamesCountUpWithinTheRun)
{
    char first[EXIF_PATH_MAX];
    char second[EXIF_PATH_MAX];
    exif_temp_name(first);
    exif_temp_name(second);
    char pid[32];
    std::snprintf(pid, sizeof pid, "%lx", static_cast<unsigned long>(exif_fs_process_id()));
    const std::string prefix = std::string("quindle_") + pid;
    ASSERT_EQ(std::string(first).rfind(prefix, 0), 0u) << first;
    ASSERT_EQ(std::string(second).rfind(prefix, 0), 0u) << second;
    // The counter is printed in decimal straight after the hex pid, so the rest of each name
    // parses as the counter.
    EXPECT_EQ(std::stoi(std::string(second).substr(prefix.size())),
              std::stoi(std::string(first).substr(prefix.size())) + 1);
}

TEST_F(WriteNames, RenameNeverReplacesAnExistingFile)
{
    ScratchDir dir;
    const std::string from = dir.write("from.jpg", "new").string();
    const std::string to = dir.write("to.jpg", "old").string();
    errno = 0;
    // The target exists, so the rename fails with EEXIST and the source stays where it was.
    EXPECT_EQ(exif_fs_rename_noreplace(from.c_str(), to.c_str()), -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_TRUE(std::filesystem::exists(from));
    const std::string free_name = (dir.path() / "free.jpg").string();
    EXPECT_EQ(exif_fs_rename_noreplace(from.c_str(), free_name.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(from));
    EXPECT_TRUE(std::filesystem::exists(free_name));
}

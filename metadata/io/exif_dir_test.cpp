/*
 * Tests what both platforms' listings share. list_names walks a listing to its end, checks each
 * entry's fields, and checks that the end reports errno 0 and stays the end. sorted puts the names
 * in order, so the checks do not depend on the order a platform lists in. The tests cover an empty
 * directory, the dot names, the one reused entry, refused paths and closing null.
 */
#include "exif_dir.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

using quindle_test::ScratchDir;

namespace fs = std::filesystem;

namespace {

// Every name a listing gives, in the order given; checks each entry's fields on the way.
std::vector<std::string> list_names(const std::string& path)
{
    std::vector<std::string> names;
    exif_dir_handle* handle = exif_opendir(path.c_str());
    EXPECT_NE(handle, nullptr) << path;
    if (handle == nullptr)
        return names;
    for (;;) {
        // A value no read would set, so the check after a null return only passes if exif_readdir
        // itself set errno to 0.
        errno = 99;
        const exif_dir_entry* e = exif_readdir(handle);
        if (e == nullptr) {
            EXPECT_EQ(errno, 0) << "the end of a listing is no failure";
            break;
        }
        EXPECT_EQ(e->ino, 1);
        EXPECT_EQ(e->namlen, static_cast<std::int32_t>(std::string(e->name).size()));
        // For "a.jpg", namlen is 5 and reclen is 20.
        EXPECT_EQ(e->reclen, e->namlen + 15);
        names.emplace_back(e->name);
    }
    // A read past the end must again give null with errno 0, not a failure.
    errno = 99;
    EXPECT_EQ(exif_readdir(handle), nullptr) << "the end stays the end";
    EXPECT_EQ(errno, 0);
    exif_closedir(handle);
    return names;
}

std::vector<std::string> sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

TEST(DirectoryListing, EmptyDirectoryOpensAndEndsAtOnce)
{
    ScratchDir dir;
    EXPECT_TRUE(list_names(dir.path().string()).empty());
}

TEST(DirectoryListing, ListsFilesAndDirectoriesButNeverTheDots)
{
    ScratchDir dir;
    dir.write("a.jpg", "a");
    dir.write(".hidden", "h");
    dir.write("..twodots", "t");
    fs::create_directory(dir.path() / "sub");
    dir.write("sub/inner.jpg", "i");
    // Only the exact names "." and ".." are skipped; "..twodots" and ".hidden" are listed, and
    // "sub/inner.jpg" is not, since a listing does not descend.
    const std::vector<std::string> expected = {"..twodots", ".hidden", "a.jpg", "sub"};
    EXPECT_EQ(sorted(list_names(dir.path().string())), expected);
    // A path that already ends in the separator gets none added.
    EXPECT_EQ(sorted(list_names(dir.path().string() + EXIF_PATH_SEP)), expected);
}

TEST(DirectoryListing, EntryIsOverwrittenByTheNextRead)
{
    ScratchDir dir;
    dir.write("one", "");
    dir.write("two", "");
    exif_dir_handle* handle = exif_opendir(dir.path().string().c_str());
    ASSERT_NE(handle, nullptr);
    const exif_dir_entry* first = exif_readdir(handle);
    ASSERT_NE(first, nullptr);
    const std::string first_name = first->name;
    const exif_dir_entry* second = exif_readdir(handle);
    ASSERT_NE(second, nullptr);
    // Both reads return the handle's one entry, so the first name had to be copied before the
    // second read.
    EXPECT_EQ(first, second) << "one entry per handle";
    EXPECT_NE(first_name, std::string(second->name));
    exif_closedir(handle);
}

TEST(DirectoryListing, RefusedListingsGiveError22)
{
    ScratchDir dir;
    const std::string file = dir.write("file.jpg", "x").string();
    const std::string missing = (dir.path() / "missing").string();
    // A missing path, a regular file and the empty string all fail as one refused listing, with
    // errno 22.
    for (const std::string& path : {missing, file, std::string()}) {
        errno = 0;
        EXPECT_EQ(exif_opendir(path.c_str()), nullptr) << path;
        EXPECT_EQ(errno, 22) << path;
    }
}

TEST(DirectoryListing, CloseOfNullDoesNothing) { exif_closedir(nullptr); }

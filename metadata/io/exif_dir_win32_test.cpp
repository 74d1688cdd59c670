// Windows listing: a drive path gets "*.*" without a separator.
#include "exif_dir.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using quindle_test::ScratchDir;

namespace {

// Sorted so that the checks do not depend on the order FindNextFileA returns names in.
std::vector<std::string> sorted_names(const char* path)
{
    std::vector<std::string> names;
    exif_dir_handle* handle = exif_opendir(path);
    EXPECT_NE(handle, nullptr) << path;
    if (handle == nullptr)
        return names;
    while (const exif_dir_entry* e = exif_readdir(handle))
        names.emplace_back(e->name);
    exif_closedir(handle);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(DirectoryListingWin32, DrivePathListsTheDrivesCurrentDirectory)
{
    ScratchDir dir;
    dir.write("a.jpg", "");
    dir.write("b.jpg", "");
    const auto start = std::filesystem::current_path();
    ASSERT_EQ(exif_fs_chdir(dir.path().string().c_str()), 0);
    char cwd[EXIF_PATH_MAX];
    ASSERT_NE(exif_fs_getcwd(cwd, EXIF_PATH_MAX), nullptr);
    // A cwd like "C:\..." has its drive letter and colon in the first two bytes.
    ASSERT_EQ(cwd[1], ':') << cwd;
    const std::string drive(cwd, 2); // "Z:" names the current directory of that drive
    // The path ends in ':', so exif_opendir appends "*.*" without a separator, giving "Z:*.*".
    EXPECT_EQ(sorted_names(drive.c_str()), (std::vector<std::string>{"a.jpg", "b.jpg"}));
    // Restores the starting directory so that later tests see the original current path.
    std::filesystem::current_path(start);
}

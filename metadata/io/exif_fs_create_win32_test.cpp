// Creating output files on Windows: a plain file is emptied and written, devices and folders
// are refused, and a symbolic link (where the system lets the test make one) is never opened.
#include "exif_exi.h"
#include "exif_fs.h"

#include "exif_jpeg_testing.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <windows.h>

using quindle_test::ScratchDir;
using quindle_test::slurp;

namespace fs = std::filesystem;

// An existing longer file and a fresh name must both end up holding exactly "new", so the old
// contents are dropped, and neither name is a link afterwards.
TEST(OutputCreateWin32, PlainFilesAreWrittenOtherKindsRefused)
{
    ScratchDir dir;
    const std::string earlier = dir.write("earlier.jpg", "an earlier run's longer output").string();
    const std::string fresh = (dir.path() / "fresh.jpg").string();
    for (const std::string& name : {earlier, fresh}) {
        SCOPED_TRACE(name);
        std::FILE* stream = exif_fs_create_file(name.c_str());
        // On failure, the message shows the mapped errno through exif_fs_strerror.
        ASSERT_NE(stream, nullptr) << exif_fs_strerror(errno);
        ASSERT_GE(std::fputs("new", stream), 0);
        ASSERT_EQ(std::fclose(stream), 0);
        EXPECT_EQ(slurp(name), "new");
        EXPECT_EQ(exif_fs_is_link(name.c_str()), 0);
    }

    errno = 0;
    // NUL is the Windows null device. It opens, but it is not a disk file, so it must be refused
    // with EXIF_FS_ERR_NOT_REGULAR.
    EXPECT_EQ(exif_fs_create_file("NUL"), nullptr);
    EXPECT_EQ(errno, EXIF_FS_ERR_NOT_REGULAR);
    fs::create_directory(dir.path() / "folder.jpg");
    // A folder is refused as well; only the null result is checked here, not which errno is set.
    EXPECT_EQ(exif_fs_create_file((dir.path() / "folder.jpg").string().c_str()), nullptr);
}

TEST(OutputCreateWin32, ASymbolicLinkIsNeverOpened)
{
    ScratchDir dir;
    const std::string target = dir.write("target.jpg", "someone else's file").string();
    const std::string link = (dir.path() / "link.jpg").string();
    // Some runtimes report success and make nothing.
    const BOOL made = ::CreateSymbolicLinkA(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    const DWORD attributes = ::GetFileAttributesA(link.c_str());
    // The link counts as made only if the call succeeded and the name now carries the
    // reparse-point attribute. Otherwise the test is skipped rather than failed.
    if (!made || attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        GTEST_SKIP() << "symbolic links cannot be made here (no privilege, or not shown as reparse points)";
    // The link check, the create and exif_output_refused must all treat the name as a link, and
    // the target's contents must stay unchanged.
    EXPECT_EQ(exif_fs_is_link(link.c_str()), 1);
    errno = 0;
    EXPECT_EQ(exif_fs_create_file(link.c_str()), nullptr);
    EXPECT_EQ(errno, EXIF_FS_ERR_LINK);
    const char* reason = nullptr;
    EXPECT_EQ(exif_output_refused(link.c_str(), target.c_str(), &reason), 1);
    EXPECT_STREQ(reason, "is a symbolic link, not written");
    EXPECT_EQ(slurp(target), "someone else's file");
}

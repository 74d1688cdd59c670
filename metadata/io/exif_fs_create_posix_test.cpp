// Creating output files on Linux: never through a symbolic link, never over anything but a
// regular file, even when the name was not looked at first (a link planted after the check).
#include "exif_exi.h"
#include "exif_file.h"
#include "exif_fs.h"

#include "exif_jpeg_testing.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>

using quindle_test::MessageCapture;
using quindle_test::ScratchDir;
using quindle_test::slurp;

namespace fs = std::filesystem;

namespace {

// Fixture giving each test a scratch tree with an empty "out" folder and a bystander file
// "elsewhere/target.jpg" holding kKept, so any write that goes through a link shows up as a
// changed target. reset_settings and exif_input_clear run before each test, and exif_input_clear
// runs again after it.
class OutputCreate : public ::testing::Test {
protected:
    void SetUp() override
    {
        quindle_test::reset_settings();
        exif_input_clear();
        fs::create_directory(dir.path() / "out");
        fs::create_directory(dir.path() / "elsewhere");
        target = dir.write("elsewhere/target.jpg", kKept);
    }
    void TearDown() override { exif_input_clear(); }
    // Builds a path inside the scratch "out" folder, as a string.
    std::string out(const std::string& name) const { return (dir.path() / "out" / name).string(); }

    static constexpr const char* kKept = "someone else's file";
    ScratchDir dir;
    fs::path target;
};

// Each case plants "out/link.jpg" as a symbolic link to a different kind of destination: a file, a
// dangling name, a folder, and a relative target that resolves from out/ to elsewhere/target.jpg.
// Both the low-level create and exif_create_image must refuse every one with EXIF_FS_ERR_LINK.
TEST_F(OutputCreate, ALinkIsNeverOpenedWhereverItLeads)
{
    fs::create_directory(dir.path() / "elsewhere" / "folder");
    struct Case {
        const char* what;
        fs::path to;
    };
    const Case cases[] = {
        {"a file outside the folder", target},
        {"a name that does not exist yet", dir.path() / "elsewhere" / "new.jpg"},
        {"a folder", dir.path() / "elsewhere" / "folder"},
        {"a relative name", "../elsewhere/target.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string link = out("link.jpg");
        // The previous case's link is removed first, because create_symlink fails on a name that
        // already exists.
        fs::remove(link);
        fs::create_symlink(c.to, link);

        // errno is zeroed so that the check below proves the call itself set it.
        errno = 0;
        std::FILE* stream = exif_fs_create_file(link.c_str());
        EXPECT_EQ(stream, nullptr);
        EXPECT_EQ(errno, EXIF_FS_ERR_LINK);
        // This branch runs only when the expectation above has failed, so the loop does not leak
        // streams.
        if (stream != nullptr)
            std::fclose(stream);

        // What the extractions call: its own message, and the JPEG marker goes nowhere.
        MessageCapture capture;
        MFILE* handle = nullptr;
        // exif_create_image must return EXIF_ERR_OPEN, leave the handle null, keep errno, and
        // print its own message, which is read back through the captured error output.
        EXPECT_EQ(exif_create_image(link.c_str(), EXIF_FILE_JPEG, &handle), EXIF_ERR_OPEN);
        EXPECT_EQ(handle, nullptr);
        EXPECT_EQ(errno, EXIF_FS_ERR_LINK);
        EXPECT_EQ(capture.err(), "Error: Can't open file " + link + ": is a symbolic link, not written\n");

        // After both attempts nothing behind the link has changed: the target still holds kKept,
        // no new.jpg exists, the folder is still a folder, and the link itself is still in place.
        EXPECT_EQ(slurp(target), kKept);
        EXPECT_FALSE(fs::exists(dir.path() / "elsewhere" / "new.jpg"));
        EXPECT_TRUE(fs::is_directory(dir.path() / "elsewhere" / "folder"));
        EXPECT_TRUE(fs::is_symlink(link));
    }
}

TEST_F(OutputCreate, ARegularFileIsEmptiedAndOtherKindsAreRefused)
{
    // An earlier output is replaced, keeping its permissions, as "wb+" would.
    const std::string earlier = out("earlier.jpg");
    dir.write("out/earlier.jpg", "an earlier run's longer output");
    // Narrowing the mode to owner read/write lets the check at the end tell whether the file's own
    // permissions were kept.
    fs::permissions(earlier, fs::perms::owner_read | fs::perms::owner_write);
    std::FILE* stream = exif_fs_create_file(earlier.c_str());
    ASSERT_NE(stream, nullptr);
    // The file is already empty right after the open, before anything is written.
    EXPECT_EQ(fs::file_size(earlier), 0u);
    ASSERT_GE(std::fputs("new", stream), 0);
    ASSERT_EQ(std::fclose(stream), 0);
    EXPECT_EQ(slurp(earlier), "new");
    EXPECT_EQ(fs::status(earlier).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // A new name is created; a link in a folder part of the name is the user's own choice.
    fs::create_directory_symlink(dir.path() / "elsewhere", dir.path() / "out" / "via");
    // Both a plain new name and one reached through the folder link "via" must succeed, because
    // only the last part of the name is refused when it is a link.
    for (const std::string& name : {out("fresh.jpg"), out("via/fresh.jpg")}) {
        SCOPED_TRACE(name);
        stream = exif_fs_create_file(name.c_str());
        ASSERT_NE(stream, nullptr);
        ASSERT_EQ(std::fclose(stream), 0);
        EXPECT_TRUE(fs::is_regular_file(name));
    }

    // A FIFO planted under the name neither holds the open up nor is written.
    const std::string fifo = out("fifo.jpg");
    // Nothing reads this FIFO. The create must still return null with EXIF_FS_ERR_NOT_REGULAR
    // instead of waiting on it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    errno = 0;
    EXPECT_EQ(exif_fs_create_file(fifo.c_str()), nullptr);
    EXPECT_EQ(errno, EXIF_FS_ERR_NOT_REGULAR);
    EXPECT_STREQ(exif_fs_strerror(errno), "not a regular file");

    // Opening a directory for writing fails at the open itself with EISDIR, so errno here is the
    // system's value rather than EXIF_FS_ERR_NOT_REGULAR.
    fs::create_directory(out("folder.jpg"));
    errno = 0;
    EXPECT_EQ(exif_fs_create_file(out("folder.jpg").c_str()), nullptr);
    EXPECT_EQ(errno, EISDIR);
}

// exif_output_refused returns 1 and sets a reason, or returns 0 and leaves the reason null. A link
// to the input is reported as a link, not as an input, so the link check comes before the input
// match.
TEST_F(OutputCreate, TheNameCheckRefusesEveryLinkFirst)
{
    const std::string input = dir.write("out/photo.jpg", "an input").string();
    // photo.jpg is registered as an input, so naming it as the output gives "would overwrite an
    // input file".
    exif_input_add(input.c_str());
    fs::create_directory(dir.path() / "out" / "folder");
    struct Case {
        const char* what;
        std::string name;
        fs::path to;           // empty: `name` is no link
        const char* reason;    // null: free to write
    };
    const Case cases[] = {
        {"a link to a file elsewhere", out("a.jpg"), target, "is a symbolic link, not written"},
        {"a link to an input", out("b.jpg"), input, "is a symbolic link, not written"},
        {"a dangling link", out("c.jpg"), dir.path() / "nowhere", "is a symbolic link, not written"},
        {"a link to a folder", out("d.jpg"), dir.path() / "out" / "folder", "is a symbolic link, not written"},
        {"the input itself", input, {}, "would overwrite an input file"},
        {"a folder", out("folder"), {}, "not a regular file"},
        {"a regular file elsewhere", target.string(), {}, nullptr},
        {"nothing there", out("e.jpg"), {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only cases with a target get a link; the others test the name as it stands.
        if (!c.to.empty())
            fs::create_symlink(c.to, c.name);
        const char* reason = nullptr;
        // The expected result is 1 exactly when a reason is expected. For example, "a folder"
        // gives 1 with "not a regular file", and "nothing there" gives 0.
        EXPECT_EQ(exif_output_refused(c.name.c_str(), input.c_str(), &reason), c.reason != nullptr ? 1 : 0);
        if (c.reason != nullptr) {
            EXPECT_STREQ(reason, c.reason);
        } else {
            EXPECT_EQ(reason, nullptr);
        }
    }
}

} // namespace

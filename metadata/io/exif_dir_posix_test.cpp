// Linux listing: sorted bytewise, only regular files and directories (links followed) and links
// that lead nowhere.
#include "exif_dir.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using quindle_test::ScratchDir;

namespace fs = std::filesystem;

namespace {

std::vector<std::string> list_in_order(const std::string& path)
{
    std::vector<std::string> names;
    exif_dir_handle* handle = exif_opendir(path.c_str());
    EXPECT_NE(handle, nullptr);
    if (handle == nullptr)
        return names;
    while (const exif_dir_entry* e = exif_readdir(handle))
        names.emplace_back(e->name);
    exif_closedir(handle);
    return names;
}

} // namespace

TEST(DirectoryListingPosix, NamesComeSortedBytewise)
{
    ScratchDir dir;
    for (const char* name : {"b.jpg", "a.jpg", "B.jpg", "\xc3\xa9t\xc3\xa9.jpg", "_x", "10.jpg", "9.jpg", "a"})
        dir.write(name, "");
    const std::vector<std::string> expected = {"10.jpg", "9.jpg", "B.jpg", "_x", "a", "a.jpg", "b.jpg",
                                               "\xc3\xa9t\xc3\xa9.jpg"};
    EXPECT_EQ(list_in_order(dir.path().string()), expected);
}

TEST(DirectoryListingPosix, SkipsFifosAndSocketsKeepsDanglingLinks)
{
    ScratchDir dir;
    dir.write("photo.jpg", "x");
    fs::create_directory(dir.path() / "sub");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir.path() / "photo.jpg", dir.path() / "link-to-file");
    fs::create_directory_symlink(dir.path() / "sub", dir.path() / "link-to-dir");
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "dangling");
    fs::create_symlink(dir.path() / "fifo", dir.path() / "link-to-fifo");
    fs::create_symlink(dir.path() / "round", dir.path() / "round"); // leads only to itself

    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string sock_path = (dir.path() / "sock").string();
    bool have_socket = sock_path.size() < sizeof addr.sun_path;
    if (have_socket) {
        sock_path.copy(addr.sun_path, sock_path.size());
        have_socket = ::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    const std::vector<std::string> expected = {"dangling", "link-to-dir", "link-to-file", "photo.jpg", "round", "sub"};
    EXPECT_EQ(list_in_order(dir.path().string()), expected) << (have_socket ? "with a socket" : "no socket");
    ::close(sock);
}

TEST(DirectoryListingPosix, ListingHoldsNoDescriptorOpen)
{
    ScratchDir dir;
    dir.write("a", "");
    dir.write("b", "");
    exif_dir_handle* handle = exif_opendir(dir.path().c_str());
    ASSERT_NE(handle, nullptr);
    // The directory can go while its listing is read: everything was read at open time.
    fs::remove_all(dir.path() / "a");
    fs::remove_all(dir.path() / "b");
    const exif_dir_entry* e = exif_readdir(handle);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->name, "a");
    exif_closedir(handle);
}

// Root reads every directory, so as root the listing is tried as nobody, in a child process, in
// a folder of nobody's under $TMPDIR or /tmp (the build tree may lie where nobody cannot go).
// The folder above the locked one must list, so that the refusal is the locked folder's own.
TEST(DirectoryListingPosix, UnreadableDirectoryIsRefusedWith22)
{
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (uid == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody == nullptr)
            GTEST_SKIP() << "running as root without the user nobody";
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
    }
    std::string name = quindle_test::temp_template("quindle-locked");
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    const fs::path top = name;
    const fs::path locked = top / "locked";
    fs::create_directory(locked);
    ASSERT_EQ(::chown(top.c_str(), uid, gid), 0);
    ASSERT_EQ(::chown(locked.c_str(), uid, gid), 0);
    fs::permissions(locked, fs::perms::none);

    // The child's exit status: 0 refused with 22, 1 not run as the user, 2 the folder above not
    // listed, 3 the locked folder listed, 10 + errno refused with another number.
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() != uid && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
            ::_exit(1);
        exif_dir_handle* above = exif_opendir(top.c_str());
        if (above == nullptr)
            ::_exit(2);
        exif_closedir(above);
        errno = 0;
        exif_dir_handle* handle = exif_opendir(locked.c_str());
        if (handle != nullptr)
            ::_exit(3);
        ::_exit(errno == 22 ? 0 : 10 + errno);
    }
    int status = -1;
    const bool waited = pid > 0 && ::waitpid(pid, &status, 0) == pid;
    fs::permissions(locked, fs::perms::owner_all);
    fs::remove_all(top);
    ASSERT_TRUE(waited);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    const int code = WEXITSTATUS(status);
    const char* const meanings[] = {"", "could not run as the user", "the folder above was not listed",
                                    "the locked folder was listed"};
    EXPECT_EQ(code, 0) << (code < 4 ? meanings[code]
                                    : "EACCES must be reported as 22 like every refused listing, not as " +
                                          std::to_string(code - 10));
}

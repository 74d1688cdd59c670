/*
 * POSIX side of the file-system layer. It answers kind, size and identity queries through stat,
 * detects links with lstat, creates output files without following a link or emptying anything but
 * a regular file, creates files exclusively, and renames. exif_cwd_mark holds an open descriptor
 * on a directory so the process can return to it later. Most calls return 0 or an errno value; the
 * stream creators instead return null and set errno. A mark needs remember before go_back, and
 * forget closes whatever descriptor it holds.
 */
#include "exif_fs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int exif_fs_stat(const char* path, exif_fs_status* status)
{
    struct stat st {};
    if (::stat(path, &st) != 0)
        return errno;
    // stat follows links, so kind and size describe what the name leads to. FIFOs, devices and
    // sockets all count as other.
    status->kind = S_ISDIR(st.st_mode)   ? exif_fs_kind::directory
                   : S_ISREG(st.st_mode) ? exif_fs_kind::regular
                                         : exif_fs_kind::other;
    status->size = static_cast<std::int64_t>(st.st_size);
    return 0;
}

int exif_fs_file_id(const char* path, exif_file_id* id)
{
    struct stat st {};
    if (::stat(path, &st) != 0)
        return errno;
    // Device and inode number together identify a file, so two names with equal ids name the same
    // file.
    id->volume = static_cast<std::uint64_t>(st.st_dev);
    id->index = static_cast<std::uint64_t>(st.st_ino);
    return 0;
}

int exif_fs_is_link(const char* path)
{
    struct stat st {};
    // lstat examines the name itself rather than its destination; a missing name gives 0.
    return ::lstat(path, &st) == 0 && S_ISLNK(st.st_mode) ? 1 : 0;
}

std::FILE* exif_fs_create_file(const char* path)
{
    // Not emptied at the open: whatever is found under the name is looked at first. O_NONBLOCK
    // keeps a FIFO planted there from holding the open up.
    const int fd = ::open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        // O_NOFOLLOW refuses a link as a loop; a loop further up the path stays one.
        errno = error == ELOOP && exif_fs_is_link(path) != 0 ? EXIF_FS_ERR_LINK : error;
        return nullptr;
    }
    int error = 0;
    struct stat st {};
    // fstat examines what was actually opened, so a file swapped in after an earlier name check is
    // judged as it really is.
    if (::fstat(fd, &st) != 0) {
        error = errno;
    } else if (!S_ISREG(st.st_mode)) {
        error = EXIF_FS_ERR_NOT_REGULAR;
    } else if (::ftruncate(fd, 0) != 0) {
        error = errno;
    } else {
        // Blocking mode is restored so that later writes through the stream behave as on an
        // ordinary file.
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
            error = errno;
    }
    if (error == 0) {
        if (std::FILE* stream = ::fdopen(fd, "w+b"); stream != nullptr)
            return stream;
        error = errno;
    }
    ::close(fd);
    errno = error;
    return nullptr;
}

std::FILE* exif_fs_create_new(const char* path)
{
    // With O_CREAT, O_EXCL fails on any existing name, a symlink included, so a returned stream is
    // always over a file this call created.
    const int fd = ::open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    if (std::FILE* stream = ::fdopen(fd, "w+b"); stream != nullptr)
        return stream;
    const int error = errno;
    ::close(fd);
    ::unlink(path);
    errno = error;
    return nullptr;
}

int exif_fs_replace(const char* from, const char* to) { return std::rename(from, to) == 0 ? 0 : errno; }

int exif_fs_may_replace(const char* path)
{
    if (::access(path, W_OK) == 0)
        return 0;
    // A missing file may still be created, so ENOENT counts as allowed; any other access error is
    // returned.
    return errno == ENOENT ? 0 : errno;
}

std::uint32_t exif_fs_process_id() { return static_cast<std::uint32_t>(::getpid()); }

int exif_fs_chdir(const char* path) { return ::chdir(path) == 0 ? 0 : errno; }

char* exif_fs_getcwd(char* buffer, std::int32_t capacity)
{
    if (capacity <= 0)
        return nullptr;
    return ::getcwd(buffer, static_cast<std::size_t>(capacity));
}

void exif_cwd_mark::forget()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    held_ = false;
}

int exif_cwd_mark::remember()
{
    forget();
    // Opening "." holds the directory itself, so go_back still works after the directory is
    // renamed or its path grows too long for getcwd.
    const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    fd_ = fd;
    held_ = true;
    return 0;
}

int exif_cwd_mark::go_back() const
{
    // EBADF is returned when nothing has been remembered, or after forget.
    if (!held_)
        return EBADF;
    return ::fchdir(fd_) == 0 ? 0 : errno;
}

#include "exif_fs.h"

#include <cerrno>
#include <cstdio>
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>

namespace {

// The runtime's errno for the few Win32 errors a name or handle call gives.
int errno_from_win32(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return EACCES;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    default:
        return EINVAL;
    }
}

// What an open handle is, without following anything.
enum class handle_kind { plain, link, other_reparse, not_regular, unknown };

handle_kind kind_of(HANDLE h)
{
    if (::GetFileType(h) != FILE_TYPE_DISK)
        return handle_kind::not_regular;
    FILE_ATTRIBUTE_TAG_INFO info{};
    if (!::GetFileInformationByHandleEx(h, FileAttributeTagInfo, &info, sizeof info)) {
        // Without the tag any reparse point counts as a link.
        BY_HANDLE_FILE_INFORMATION basic{};
        if (!::GetFileInformationByHandle(h, &basic))
            return handle_kind::unknown;
        info.FileAttributes = basic.dwFileAttributes;
        info.ReparseTag = IO_REPARSE_TAG_SYMLINK;
    }
    if ((info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return handle_kind::not_regular;
    if ((info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return handle_kind::plain;
    // Symbolic links, junctions and mount points name another file; cloud placeholders and
    // the like are the file itself.
    return IsReparseTagNameSurrogate(info.ReparseTag) ? handle_kind::link : handle_kind::other_reparse;
}

bool same_file(HANDLE a, HANDLE b)
{
    BY_HANDLE_FILE_INFORMATION ia{}, ib{};
    return ::GetFileInformationByHandle(a, &ia) && ::GetFileInformationByHandle(b, &ib) &&
           ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
           ia.nFileIndexLow == ib.nFileIndexLow;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A stream over an open handle ("w+b"); the handle is closed when that fails. Null with errno set.
std::FILE* stream_of(HANDLE h)
{
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDWR | _O_BINARY);
    if (fd < 0) {
        const int error = errno;
        ::CloseHandle(h);
        errno = error;
        return nullptr;
    }
    std::FILE* stream = ::_fdopen(fd, "w+b");
    if (stream == nullptr) {
        const int error = errno;
        ::_close(fd); // closes the handle too
        errno = error;
    }
    return stream;
}

} // namespace

int exif_fs_is_link(const char* path)
{
    const DWORD attributes = ::GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return 0;
    HANDLE h = ::CreateFileA(path, FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // A reparse point that cannot be looked into is not written through either.
    if (h == INVALID_HANDLE_VALUE)
        return 1;
    const handle_kind kind = kind_of(h);
    ::CloseHandle(h);
    return kind == handle_kind::other_reparse || kind == handle_kind::plain ? 0 : 1;
}

std::FILE* exif_fs_create_file(const char* path)
{
    // The name itself is opened, never what a reparse point leads to, and it is emptied only
    // once known to be a plain file. The runtime's own "wb+" shares reading and writing alike.
    constexpr DWORD kAccess = GENERIC_READ | GENERIC_WRITE;
    constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE;
    HANDLE h = ::CreateFileA(path, kAccess, kShare, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        errno = errno_from_win32(::GetLastError());
        return nullptr;
    }
    int error = 0;
    switch (kind_of(h)) {
    case handle_kind::plain:
        break;
    case handle_kind::link:
        error = EXIF_FS_ERR_LINK;
        break;
    case handle_kind::not_regular:
        error = EXIF_FS_ERR_NOT_REGULAR;
        break;
    case handle_kind::unknown:
        error = errno_from_win32(::GetLastError());
        break;
    case handle_kind::other_reparse: {
        // Written through its file system filter like any other file, as long as the name
        // still leads to the file just examined.
        HANDLE through = ::CreateFileA(path, kAccess, kShare, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (through == INVALID_HANDLE_VALUE) {
            error = errno_from_win32(::GetLastError());
        } else if (!same_file(h, through)) {
            ::CloseHandle(through);
            error = EXIF_FS_ERR_LINK;
        } else {
            ::CloseHandle(h);
            h = through;
        }
        break;
    }
    }
    if (error == 0 && !::SetEndOfFile(h))
        error = errno_from_win32(::GetLastError());
    if (error != 0) {
        ::CloseHandle(h);
        errno = error;
        return nullptr;
    }
    return stream_of(h);
}

std::FILE* exif_fs_create_new(const char* path)
{
    // CREATE_NEW fails on any name that is there, a reparse point included.
    HANDLE h = ::CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        errno = errno_from_win32(::GetLastError());
        return nullptr;
    }
    std::FILE* stream = stream_of(h);
    if (stream == nullptr) {
        const int error = errno;
        ::DeleteFileA(path);
        errno = error;
    }
    return stream;
}

int exif_fs_replace(const char* from, const char* to)
{
    // The runtime's rename refuses an existing target; the move replaces the name itself.
    if (::MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING))
        return 0;
    return errno_from_win32(::GetLastError());
}

int exif_fs_may_replace(const char* path)
{
    const DWORD attributes = ::GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return 0;
    return (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? EACCES : 0;
}

std::uint32_t exif_fs_process_id() { return static_cast<std::uint32_t>(::_getpid()); }

int exif_fs_stat(const char* path, exif_fs_status* status)
{
    struct _stat64 st {};
    if (::_stat64(path, &st) != 0)
        return errno;
    status->kind = (st.st_mode & _S_IFMT) == _S_IFDIR   ? exif_fs_kind::directory
                   : (st.st_mode & _S_IFMT) == _S_IFREG ? exif_fs_kind::regular
                                                         : exif_fs_kind::other;
    status->size = static_cast<std::int64_t>(st.st_size);
    return 0;
}

int exif_fs_file_id(const char* path, exif_file_id* id)
{
    // Backup semantics let a directory be opened too; no access rights are needed for the query.
    HANDLE h = ::CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return errno_from_win32(::GetLastError());
    BY_HANDLE_FILE_INFORMATION info{};
    const BOOL ok = ::GetFileInformationByHandle(h, &info);
    const DWORD error = ok ? 0 : ::GetLastError();
    ::CloseHandle(h);
    if (!ok)
        return errno_from_win32(error);
    id->volume = info.dwVolumeSerialNumber;
    id->index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return 0;
}

int exif_fs_chdir(const char* path) { return ::_chdir(path) == 0 ? 0 : errno; }

char* exif_fs_getcwd(char* buffer, std::int32_t capacity)
{
    if (capacity <= 0)
        return nullptr;
    return ::_getcwd(buffer, capacity);
}

void exif_cwd_mark::forget()
{
    path_.clear();
    held_ = false;
}

int exif_cwd_mark::remember()
{
    forget();
    char buffer[EXIF_PATH_MAX];
    if (::_getcwd(buffer, EXIF_PATH_MAX) == nullptr)
        return errno;
    path_ = buffer;
    held_ = true;
    return 0;
}

int exif_cwd_mark::go_back() const
{
    if (!held_)
        return EBADF;
    return ::_chdir(path_.c_str()) == 0 ? 0 : errno;
}

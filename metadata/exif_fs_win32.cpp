/*
 * The Windows side of the file-system layer. It uses runtime calls for stat, directory changes and
 * renames, and Win32 handle queries for file identity, with each failure turned into an errno
 * value. exif_cwd_mark keeps the current directory as text, so remember must succeed before
 * go_back can work.
 */
#include "exif_fs.h"

#include <cerrno>
#include <cstdio>
#include <direct.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>

namespace {

// The runtime's errno for the few Win32 errors a name or handle call gives.
int errno_from_win32(DWORD error)
{
    // Any Win32 error not listed here falls back to EINVAL.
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
    default:
        return EINVAL;
    }
}

} // namespace

int exif_fs_stat(const char* path, exif_fs_status* status)
{
    struct _stat64 st {};
    if (::_stat64(path, &st) != 0)
        return errno;
    // Only the type bits are compared; anything that is neither a directory nor a regular file
    // counts as other.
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
    // The error is read before CloseHandle, which could replace the thread's last error.
    const DWORD error = ok ? 0 : ::GetLastError();
    ::CloseHandle(h);
    if (!ok)
        return errno_from_win32(error);
    id->volume = info.dwVolumeSerialNumber;
    // The two 32-bit halves form one 64-bit index, so a high half of 1 and a low half of 2 give
    // 4294967298.
    id->index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return 0;
}

int exif_fs_chdir(const char* path) { return ::_chdir(path) == 0 ? 0 : errno; }

char* exif_fs_getcwd(char* buffer, std::int32_t capacity)
{
    // A zero or negative capacity returns null without calling the runtime.
    if (capacity <= 0)
        return nullptr;
    return ::_getcwd(buffer, capacity);
}

int exif_fs_rename_noreplace(const char* from, const char* to)
{
    // The runtime's rename refuses an existing target on Windows.
    return std::rename(from, to) == 0 ? 0 : -1;
}

std::uint32_t exif_fs_process_id() { return static_cast<std::uint32_t>(::_getpid()); }

void exif_cwd_mark::forget()
{
    path_.clear();
    held_ = false;
}

int exif_cwd_mark::remember()
{
    // Forgetting first means that a failed getcwd leaves nothing held, and go_back then returns
    // EBADF.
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

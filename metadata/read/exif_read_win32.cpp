/*
 * Fills a reader status record with the size and the last-write and creation times, as Unix
 * seconds, from the Windows handle behind an open MFILE's C stream, and returns 0 or an
 * errno-style code.
 */
#include "exif_read.h"

#include <cerrno>
#include <cstdio>
#include <io.h>
#include <windows.h>

namespace {
// 100 ns ticks since 1601 to seconds since 1970.
std::int64_t unix_seconds(const FILETIME& t)
{
    // The two 32-bit halves form one 64-bit tick count, and dividing by 10,000,000 gives whole
    // seconds before the epoch shift.
    const std::uint64_t ticks = (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    return static_cast<std::int64_t>(ticks / 10000000ULL) - 11644473600LL;
}
} // namespace

int exif_read_status_of(MFILE* handle, exif_read_file_status* status)
{
    if (handle == nullptr || handle->fp == nullptr)
        return EBADF;
    const int fd = _fileno(handle->fp);
    if (fd < 0)
        return errno;
    const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    BY_HANDLE_FILE_INFORMATION info{};
    if (file == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(file, &info))
        return EIO;
    status->size = (static_cast<std::int64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    status->modified = unix_seconds(info.ftLastWriteTime);
    status->created = unix_seconds(info.ftCreationTime);
    return 0;
}

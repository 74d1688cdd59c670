/*
 * Fills a status record for an open MFILE with its size, modification time and creation time,
 * taken from Linux statx on the stream's descriptor. It returns 0 on success, EBADF when there is
 * no handle or stream, and the errno value from any other failure.
 */
#include "exif_read.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

int exif_read_status_of(MFILE* handle, exif_read_file_status* status)
{
    if (handle == nullptr || handle->fp == nullptr)
        return EBADF;
    const int fd = fileno(handle->fp);
    if (fd < 0)
        return errno;
    struct statx st {};
    // An empty path together with AT_EMPTY_PATH makes statx describe the descriptor itself rather
    // than a name.
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_SIZE | STATX_MTIME | STATX_BTIME, &st) != 0)
        return errno;
    status->size = static_cast<std::int64_t>(st.stx_size);
    status->modified = static_cast<std::int64_t>(st.stx_mtime.tv_sec);
    // Not every file system keeps a birth time.
    status->created = (st.stx_mask & STATX_BTIME) != 0 ? static_cast<std::int64_t>(st.stx_btime.tv_sec)
                                                       : status->modified;
    return 0;
}

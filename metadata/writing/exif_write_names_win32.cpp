#include "exif_write_names.h"

#include <cstdio>
#include <process.h>

int exif_fs_rename_noreplace(const char* from, const char* to)
{
    // The runtime's rename refuses an existing target on Windows.
    return std::rename(from, to) == 0 ? 0 : -1;
}

std::uint32_t exif_fs_process_id() { return static_cast<std::uint32_t>(::_getpid()); }

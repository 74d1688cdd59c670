#include "exif_write_names.h"

#include <cstdio>

int exif_fs_rename_noreplace(const char* from, const char* to)
{
    // The runtime's rename refuses an existing target on Windows.
    return std::rename(from, to) == 0 ? 0 : -1;
}

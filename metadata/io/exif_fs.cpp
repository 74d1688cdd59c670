// The parts of the file-system layer that are the same on both platforms.
#include "exif_fs.h"

#include <cstring>

int exif_fs_same_file(const char* a, const char* b)
{
    exif_file_id ia{}, ib{};
    if (exif_fs_file_id(a, &ia) != 0 || exif_fs_file_id(b, &ib) != 0)
        return 0;
    return ia == ib ? 1 : 0;
}

const char* exif_fs_strerror(int error)
{
    if (error == EXIF_FS_ERR_LINK)
        return "is a symbolic link, not written";
    if (error == EXIF_FS_ERR_NOT_REGULAR)
        return "not a regular file";
    return std::strerror(error);
}

exif_cwd_mark::~exif_cwd_mark() { forget(); }

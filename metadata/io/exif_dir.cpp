// The parts of the directory listing that are the same on both platforms.
#include "exif_dir.h"

#include <cstring>

bool exif_dir_is_dot_or_dot_dot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

void exif_dir_fill_entry(exif_dir_entry& e, const char* name)
{
    std::size_t n = std::strlen(name);
    if (n > static_cast<std::size_t>(EXIF_PATH_MAX - 1))
        n = EXIF_PATH_MAX - 1; // platform names are shorter, so this never cuts
    std::memcpy(e.name, name, n);
    e.name[n] = '\0';
    e.ino = 1;
    e.namlen = static_cast<std::int32_t>(n);
    e.reclen = e.namlen + 15;
}

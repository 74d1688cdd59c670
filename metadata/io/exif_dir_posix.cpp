#include "exif_dir.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <vector>

// The whole listing is read, filtered and sorted at open time, so no descriptor stays open
// while the caller walks the entries (and descends into them).
struct exif_dir_handle {
    std::vector<std::string> names;
    std::size_t next = 0;
    bool read_failed = false; // the listing stopped early: after the names read, errno 2
    exif_dir_entry entry{};
};

namespace {

// Regular files and directories are listed, links followed; FIFOs, sockets and devices would
// only block or fail the reader. A link that leads nowhere is listed too, so that the caller's
// own status query reports it rather than the walk passing it over unseen.
bool is_listed(DIR* dir, const dirent* de)
{
    switch (de->d_type) {
    case DT_REG:
    case DT_DIR:
        return true;
    case DT_LNK:
    case DT_UNKNOWN: {
        struct stat st {};
        if (::fstatat(::dirfd(dir), de->d_name, &st, 0) != 0)
            return ::fstatat(::dirfd(dir), de->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
        return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode);
    }
    default:
        return false;
    }
}

} // namespace

exif_dir_handle* exif_opendir(const char* path)
{
    auto* handle = new (std::nothrow) exif_dir_handle;
    if (handle == nullptr) {
        errno = ENOMEM;
        return nullptr;
    }
    DIR* dir = ::opendir(path);
    if (dir == nullptr) {
        delete handle;
        errno = EINVAL;
        return nullptr;
    }
    try {
        for (;;) {
            errno = 0;
            const dirent* de = ::readdir(dir);
            if (de == nullptr) {
                handle->read_failed = errno != 0;
                break;
            }
            if (exif_dir_is_dot_or_dot_dot(de->d_name) || !is_listed(dir, de))
                continue;
            if (std::strlen(de->d_name) >= static_cast<std::size_t>(EXIF_PATH_MAX))
                continue; // cannot happen: a Linux name has at most 255 bytes
            handle->names.emplace_back(de->d_name);
        }
        // std::string compares as unsigned bytes, like strcmp.
        std::sort(handle->names.begin(), handle->names.end());
    } catch (const std::bad_alloc&) {
        ::closedir(dir);
        delete handle;
        errno = ENOMEM;
        return nullptr;
    }
    ::closedir(dir);
    return handle;
}

exif_dir_entry* exif_readdir(exif_dir_handle* handle)
{
    if (handle->next >= handle->names.size()) {
        errno = handle->read_failed ? ENOENT : 0;
        return nullptr;
    }
    exif_dir_fill_entry(handle->entry, handle->names[handle->next++].c_str());
    return &handle->entry;
}

void exif_closedir(exif_dir_handle* handle) { delete handle; }

#include "exif_dir.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <windows.h>

struct exif_dir_handle {
    HANDLE find = INVALID_HANDLE_VALUE;
    exif_dir_entry entry{};
    std::int32_t first_pending = 0; // the entry the opening call found is not returned yet
    std::int32_t no_entries = 0;    // nothing matched: the listing was never started
};

namespace {

void set_entry(exif_dir_entry& e, const char* name)
{
    std::size_t n = std::strlen(name);
    if (n > static_cast<std::size_t>(EXIF_PATH_MAX - 1))
        n = EXIF_PATH_MAX - 1; // cFileName holds at most MAX_PATH bytes, so this never cuts
    std::memcpy(e.name, name, n);
    e.name[n] = '\0';
    e.ino = 1;
    e.namlen = static_cast<std::int32_t>(n);
    e.reclen = e.namlen + 15;
}

bool is_dot_or_dot_dot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

exif_dir_handle* exif_opendir(const char* path)
{
    auto* handle = new (std::nothrow) exif_dir_handle;
    if (handle == nullptr) {
        errno = ENOMEM;
        return nullptr;
    }
    if (path == nullptr || path[0] == '\0') {
        delete handle; // an empty path would list the root of the current drive
        errno = EINVAL;
        return nullptr;
    }
    // The pattern is sized from the path; one over MAX_PATH is refused by the platform.
    std::string pattern;
    try {
        pattern = path;
        const char last = pattern.back();
        if (last != '\\' && last != ':')
            pattern += '\\';
        pattern += "*.*";
    } catch (const std::bad_alloc&) {
        delete handle;
        errno = ENOMEM;
        return nullptr;
    }
    WIN32_FIND_DATAA found{};
    handle->find = ::FindFirstFileA(pattern.c_str(), &found);
    if (handle->find == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_NO_MORE_FILES || error == ERROR_FILE_NOT_FOUND) {
            handle->no_entries = 1;
            return handle;
        }
        delete handle;
        errno = EINVAL;
        return nullptr;
    }
    set_entry(handle->entry, found.cFileName);
    handle->first_pending = 1;
    return handle;
}

exif_dir_entry* exif_readdir(exif_dir_handle* handle)
{
    if (handle->no_entries) {
        errno = 0;
        return nullptr;
    }
    for (;;) {
        if (handle->first_pending) {
            handle->first_pending = 0; // already in the entry
        } else {
            WIN32_FIND_DATAA found{};
            if (!::FindNextFileA(handle->find, &found)) {
                errno = ::GetLastError() == ERROR_NO_MORE_FILES ? 0 : ENOENT;
                return nullptr;
            }
            set_entry(handle->entry, found.cFileName);
        }
        if (!is_dot_or_dot_dot(handle->entry.name))
            return &handle->entry;
    }
}

void exif_closedir(exif_dir_handle* handle)
{
    if (handle == nullptr)
        return;
    if (!handle->no_entries && handle->find != INVALID_HANDLE_VALUE)
        ::FindClose(handle->find);
    delete handle;
}

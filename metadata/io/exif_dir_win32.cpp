#include "exif_dir.h"

#include <cerrno>
#include <new>
#include <string>
#include <windows.h>

struct exif_dir_handle {
    HANDLE find = INVALID_HANDLE_VALUE;
    exif_dir_entry entry{};
    std::int32_t first_pending = 0; // the entry the opening call found is not returned yet
    std::int32_t no_entries = 0;    // nothing matched: the listing was never started
};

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
    exif_dir_fill_entry(handle->entry, found.cFileName);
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
            exif_dir_fill_entry(handle->entry, found.cFileName);
        }
        if (!exif_dir_is_dot_or_dot_dot(handle->entry.name))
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

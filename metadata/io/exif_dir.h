// Listing the entries of a directory, in the manner of the usual directory-stream calls.
// exif_dir_posix.cpp lists with opendir, exif_dir_win32.cpp with FindFirstFileA.
#pragma once

#include "exif_fs.h"

#include <cstdint>

struct exif_dir_entry {
    std::uint16_t ino;    // always 1
    std::int32_t reclen;  // namlen + 15
    std::int32_t namlen;
    char name[EXIF_PATH_MAX];
};

// One open listing; its layout belongs to the platform file.
struct exif_dir_handle;

// A listing of `path`, or null with errno 12 (no memory) or 22 (the listing was refused).
exif_dir_handle* exif_opendir(const char* path);
// The next entry, never "." or ".." (the handle's own entry, overwritten by the next call);
// null at the end with errno 0, or after a failure with errno 2.
exif_dir_entry* exif_readdir(exif_dir_handle* handle);
// Ends the listing and frees the handle; null does nothing.
void exif_closedir(exif_dir_handle* handle);

// For the platform files: the names never listed, and an entry filled from a name.
bool exif_dir_is_dot_or_dot_dot(const char* name);
void exif_dir_fill_entry(exif_dir_entry& e, const char* name);

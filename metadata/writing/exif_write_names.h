// Names for writing files in place of others, and a second created-file list: the backup and
// temporary names, the rename that never replaces, and one static list. Nothing on the command
// line reaches them.
#pragma once

#include "exif_names.h"

#include <cstdint>

// The created-file list operations on one static list of the same layout.
void exif_static_list_add(const char* name);
std::uint8_t exif_static_list_has(const char* name);

// Renames `from` to `to`, or to the first free numbered variant of `to`, which is then copied into `to`.
std::int32_t exif_rename_numbered(const char* from, char* to);
// A free backup name built from `name` and `suffix`; the number of numbered attempts.
std::int32_t exif_backup_name(const char* name, const char* suffix, char* out);
// "quindle_<pid in hex><counter>".
void exif_temp_name(char* out);

// Platform layer (exif_write_names_posix.cpp, exif_write_names_win32.cpp).
// Renames without replacing an existing `to`: 0, or -1 with errno set (17 when `to` exists).
int exif_fs_rename_noreplace(const char* from, const char* to);

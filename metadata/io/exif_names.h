// File names and paths: the created-file list, path queries, and building names from names.
// Every `out` buffer holds EXIF_PATH_MAX bytes; names are narrow texts in the command code page.
#pragma once

#include "exif_errors.h"
#include "exif_fs.h"
#include "exif_memfile.h"

#include <cstdint>

inline constexpr std::int32_t EXIF_CREATED_MAX = 1000;

// Files this run has written, so that a directory walk does not read them back.
struct exif_created_list {
    std::int32_t count;
    char names[EXIF_CREATED_MAX][EXIF_PATH_MAX];
};

// A new, empty list (tag "CF"), or null after a message.
exif_created_list* exif_created_list_new(std::int32_t line);
void exif_created_list_free(exif_created_list* list);
// Adds a name; a full list or an overlong name ends the process with status 1.
void exif_created_list_add(exif_created_list* list, const char* name);
// 1 when the very same name (case included) is in the list.
std::uint8_t exif_created_list_has(const exif_created_list* list, const char* name);

// What a path names.
enum : std::int32_t {
    EXIF_KIND_DIRECTORY = 0,
    EXIF_KIND_FILE = 1,
    EXIF_KIND_DOT = 2,
    EXIF_KIND_DOT_DOT = 3,
    EXIF_KIND_UNKNOWN = 4, // the status query failed (reported)
};
std::int32_t exif_path_kind(const char* path);
// 0 only when no such file exists.
std::uint8_t exif_file_exists(const char* path);
// Size in bytes; 0 when the status query fails.
std::int32_t exif_file_size(const char* path);
// The current directory into `buffer`; null when it fails or would not fit whole.
char* exif_getcwd(char* buffer);
// Writes `length` bytes at `offset` from the start; 0, 10 (seek refused) or 12 (write incomplete).
exif_error exif_write_block_at(MFILE* handle, const char* name, const void* data, std::int32_t length,
                               std::int32_t offset);
// 1 when the `n` bytes at the current position equal `bytes`; the position is kept.
// More than 100 bytes ends the process (status 1).
std::uint8_t exif_file_match_bytes(MFILE* handle, const void* bytes, std::int32_t n);

// Taking names apart at the last '.' anywhere in the text. A result that would not fit
// gives 1 and the empty text; otherwise 0.
std::int32_t exif_name_extension(const char* name, char* out);
std::int32_t exif_name_strip_extension(const char* name, char* out);
// Splits at the last separator; `name_out` points into `path`. A directory part that would not
// fit gives 1, the empty directory and the whole path as the name.
std::int32_t exif_name_split_dir(const char* path, char* directory_out, const char** name_out);

// Building names.
// `suffix` before the extension; 1 and the empty text when the result would not fit.
std::int32_t exif_name_insert_suffix(const char* name, const char* suffix, char* out);
// "(n)" before the extension, n at most 99; a result that would not fit ends the process (status 1).
void exif_numbered_name(const char* name, std::int32_t n, char* out);
// The extension replaced; a result that would not fit ends the process (status 1).
void exif_name_replace_extension(const char* name, const char* extension, char* out);

// Replacing, in place, what file names may not hold.
void exif_replace_chars(char* text, const char* set, char replacement);
// For a path: directory separators stay (and a Windows drive prefix).
void exif_sanitise_path(char* text, char replacement);
// For one name: separators, `: * ? " < > |`, control bytes and, with `with_space`, the blank.
void exif_sanitise_name(char* text, char replacement, std::uint8_t with_space);

/*
 * Picks file names that do not clash with existing files: a rename target, a backup name and a
 * per-process temporary name, plus add and lookup on one file-scoped created-file list. Rename and
 * backup share the numbered-name form, tried from 1 to 99 against the file system.
 */
#include "exif_write_names.h"

#include "exif_msg.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

exif_created_list static_list; // the second list; nothing in the system uses it

} // namespace

void exif_static_list_add(const char* name) { exif_created_list_add(&static_list, name); }

std::uint8_t exif_static_list_has(const char* name) { return exif_created_list_has(&static_list, name); }

std::int32_t exif_rename_numbered(const char* from, char* to)
{
    // The plain target is tried first; `to` must hold EXIF_PATH_MAX bytes, since a numbered name
    // can be copied back into it.
    if (!exif_file_exists(to))
        return exif_fs_rename_noreplace(from, to);
    char candidate[EXIF_PATH_MAX];
    for (std::int32_t k = 1; k <= 99; ++k) {
        exif_numbered_name(to, k, candidate);
        if (exif_file_exists(candidate))
            continue;
        const std::int32_t result = exif_fs_rename_noreplace(from, candidate);
        // A failed rename returns at once and does not go on to the next number.
        if (result == 0)
            std::strcpy(to, candidate);
        return result;
    }
    errno = EEXIST;
    return -1;
}

std::int32_t exif_backup_name(const char* name, const char* suffix, char* out)
{
    char suffixed[EXIF_PATH_MAX];
    exif_name_insert_suffix(name, suffix, suffixed);
    std::strcpy(out, suffixed);
    std::int32_t attempts = 0;
    while (attempts < 99 && exif_file_exists(out)) {
        ++attempts;
        exif_numbered_name(suffixed, attempts, out);
    }
    if (attempts >= 99)
        exif_print_warning(
            "Warning: Maximum retry count for backup file reached, backup may not be created for %s\n", name);
    return attempts;
}

void exif_temp_name(char* out)
{
    static std::int32_t counter = 0; // run-wide, so names of one run never repeat
    std::snprintf(out, static_cast<std::size_t>(EXIF_PATH_MAX), "quindle_%lx%d",
                  static_cast<unsigned long>(exif_fs_process_id()), counter);
    // Wrapping to 0 at INT32_MAX keeps the increment clear of signed overflow; pid 0x1a2b with
    // counter 3 gives "quindle_1a2b3".
    counter = counter == INT32_MAX ? 0 : counter + 1;
}

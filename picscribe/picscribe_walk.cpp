// The directory walk: every file of a directory through the per-file step, and with /r every
// subdirectory, depth first in listing order.
#include "picscribe.h"

#include "metadata.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The directories from the argument down to the current one: a subdirectory that is one of
// them (through a symlink) would make the walk endless.
using WalkPath = std::vector<exif_file_id>;

bool on_walk_path(const WalkPath& walk_path, const exif_file_id& id)
{
    for (const exif_file_id& d : walk_path)
        if (d == id)
            return true;
    return false;
}

void cannot_open(const char* path, int error)
{
    exif_print_error("Error: Can't open directory %s:%s\n", path, std::strerror(error));
}

void walk_entries(char* path, std::uint8_t recurse, WalkPath& walk_path, exif_created_list* created);

// The kind of entry `name` of the current directory. One that cannot be examined (a link that
// leads nowhere) is reported under its path text, as the file messages of the walk name files.
std::int32_t entry_kind(const char* path, const char* name)
{
    exif_fs_status st{};
    if (const int e = exif_fs_stat(name, &st); e != 0) {
        const std::string shown = path[0] == '\0' ? std::string(name) : std::string(path) + EXIF_PATH_SEP + name;
        exif_print_error("Error: file %s: can't determine file type: %s\n", shown.c_str(), std::strerror(e));
        return EXIF_KIND_UNKNOWN;
    }
    return st.kind == exif_fs_kind::directory ? EXIF_KIND_DIRECTORY : EXIF_KIND_FILE;
}

// Enters subdirectory `name`, walks it and comes back. The path text is extended while it is
// walked; a name that would not fit whole is never cut, the subdirectory is left out instead.
void walk_subdirectory(char* path, const char* name, std::uint8_t recurse, WalkPath& walk_path)
{
    const std::size_t old_len = std::strlen(path);
    std::string sub_path(path);
    if (old_len != 0)
        sub_path += EXIF_PATH_SEP;
    sub_path += name;
    if (sub_path.size() >= static_cast<std::size_t>(EXIF_PATH_MAX)) {
        cannot_open(sub_path.c_str(), ENAMETOOLONG);
        return;
    }

    exif_file_id id{};
    if (const int e = exif_fs_file_id(name, &id); e != 0) {
        cannot_open(sub_path.c_str(), e);
        return;
    }
    if (on_walk_path(walk_path, id)) {
        exif_print_warning("Warning: Directory loop at %s, not entered\n", sub_path.c_str());
        return;
    }

    // Back to this very directory afterwards, even when `name` was a symlink.
    exif_cwd_mark parent;
    if (const int e = parent.remember(); e != 0) {
        cannot_open(sub_path.c_str(), e);
        return;
    }
    if (const int e = exif_fs_chdir(name); e != 0) {
        cannot_open(sub_path.c_str(), e);
        return;
    }
    std::memcpy(path, sub_path.c_str(), sub_path.size() + 1);
    walk_path.push_back(id);

    exif_created_list* created = lister_new_created_list();
    walk_entries(path, recurse, walk_path, created);
    exif_created_list_free(created);

    walk_path.pop_back();
    path[old_len] = '\0';
    if (parent.go_back() != 0)
        exif_print_error("Error: Can't open directory %s\n", path);
}

// Every entry of the current directory, whose directory text is `path`.
// Files written here must never land on one of this folder's inputs, so they are all known first.
void note_inputs_of_this_folder()
{
    exif_dir_handle* listing = exif_opendir(".");
    if (listing == nullptr)
        return; // the walk itself reports it
    while (const exif_dir_entry* entry = exif_readdir(listing)) {
        exif_fs_status st{};
        if (exif_fs_stat(entry->name, &st) == 0 && st.kind != exif_fs_kind::directory)
            exif_input_add(entry->name); // the walk reports the ones it cannot examine
    }
    exif_closedir(listing);
}

void walk_entries(char* path, std::uint8_t recurse, WalkPath& walk_path, exif_created_list* created)
{
    if (lister_extracting())
        note_inputs_of_this_folder();
    exif_dir_handle* listing = exif_opendir(".");
    if (listing == nullptr) {
        cannot_open(path, errno);
        return;
    }
    while (const exif_dir_entry* entry = exif_readdir(listing)) {
        const std::string name = entry->name;
        switch (entry_kind(path, name.c_str())) {
        case EXIF_KIND_DIRECTORY:
            if (recurse)
                walk_subdirectory(path, name.c_str(), recurse, walk_path);
            break;
        case EXIF_KIND_FILE:
            // Files this level wrote are output, not input.
            if (!exif_created_list_has(created, name.c_str()))
                lister_process_file(path, name.c_str(), lister_origin::walk, created);
            break;
        default: // could not be examined (reported)
            break;
        }
    }
    exif_closedir(listing);
}

} // namespace

void lister_walk_directory(char* path, const char* name, std::uint8_t recurse)
{
    WalkPath walk_path;
    if (exif_file_id here{}; exif_fs_file_id(".", &here) == 0)
        walk_path.push_back(here);
    if (std::strcmp(name, ".") != 0) {
        walk_subdirectory(path, name, recurse, walk_path);
        return;
    }
    exif_created_list* created = lister_new_created_list();
    walk_entries(path, recurse, walk_path, created);
    exif_created_list_free(created);
}

// The file-system calls of the library and the lister, behind one small layer:
// exif_fs_posix.cpp on Linux, exif_fs_win32.cpp on Windows.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Every path and name buffer holds this many bytes, terminator included.
#ifdef _WIN32
inline constexpr std::int32_t EXIF_PATH_MAX = 260;
inline constexpr char EXIF_PATH_SEP = '\\';
inline constexpr bool EXIF_PATH_HAS_DRIVES = true;
#else
inline constexpr std::int32_t EXIF_PATH_MAX = 4096;
inline constexpr char EXIF_PATH_SEP = '/';
inline constexpr bool EXIF_PATH_HAS_DRIVES = false;
#endif

enum class exif_fs_kind { directory, regular, other };

struct exif_fs_status {
    exif_fs_kind kind;
    std::int64_t size;
};

// Status of a path, following links: 0, or the errno value of the failure.
int exif_fs_stat(const char* path, exif_fs_status* status);

// Which file a path names: (st_dev, st_ino) on Linux, (volume serial, file index) on Windows.
struct exif_file_id {
    std::uint64_t volume;
    std::uint64_t index;
    bool operator==(const exif_file_id&) const = default;
};

// Identity of the file a path names, following links: 0, or the errno value of the failure.
int exif_fs_file_id(const char* path, exif_file_id* id);

// 1 when both paths name one and the same file; 0 when they do not or either cannot be examined.
int exif_fs_same_file(const char* a, const char* b);

// 1 when the last component of `path` is a symbolic link (on Windows any link-like reparse
// point: symbolic link, junction, mount point); 0 otherwise, also when nothing is there.
int exif_fs_is_link(const char* path);

// Error numbers of exif_fs_create_file beyond the system's own: the name is a link (as
// exif_fs_is_link sees it), or it names something other than a regular file.
inline constexpr int EXIF_FS_ERR_LINK = 0x10001;
inline constexpr int EXIF_FS_ERR_NOT_REGULAR = 0x10002;

// Text of an error number of this layer: the system's, or one of the two above.
const char* exif_fs_strerror(int error);

// Opens `path` for writing and reading ("wb+": created when absent, emptied when present), but
// never through a link in its last component and never anything but a regular file, even one
// planted after the caller looked at the name. Null with errno set on failure.
std::FILE* exif_fs_create_file(const char* path);

// Creates `path` as a new, empty file for writing and reading; fails (EEXIST) when anything is
// there already, a link included. Null with errno set on failure.
std::FILE* exif_fs_create_new(const char* path);

// Renames `from` to `to`, replacing the name `to` if it is there (a link there is replaced, never
// followed): 0, or the errno value of the failure.
int exif_fs_replace(const char* from, const char* to);

// 0 when nothing is at `path` or this process may write the file there; else the errno value
// (EACCES for a read-only file), so that a replacement never removes what could not be written.
int exif_fs_may_replace(const char* path);

// This process's id, for names no other process uses at the same time.
std::uint32_t exif_fs_process_id();

// Changes the current directory: 0, or the errno value of the failure.
int exif_fs_chdir(const char* path);

// The current directory into `buffer` (capacity bytes); null when it fails or does not fit whole.
char* exif_fs_getcwd(char* buffer, std::int32_t capacity);

// A remembered current directory to come back to later. Linux holds an open descriptor,
// so a renamed or symlinked path cannot send the return elsewhere; Windows holds the text.
class exif_cwd_mark {
public:
    exif_cwd_mark() = default;
    ~exif_cwd_mark();
    exif_cwd_mark(const exif_cwd_mark&) = delete;
    exif_cwd_mark& operator=(const exif_cwd_mark&) = delete;

    // Remembers the current directory (forgetting an earlier one): 0, or the errno value.
    int remember();
    // Makes the remembered directory current again: 0, or the errno value (9 when none is held).
    int go_back() const;

private:
    void forget();
    int fd_ = -1;
    std::string path_;
    bool held_ = false;
};

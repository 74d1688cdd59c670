// The file-system calls of the library and the lister, behind one small layer:
// exif_fs_posix.cpp on Linux, exif_fs_win32.cpp on Windows.
#pragma once

#include <cstdint>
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

// Changes the current directory: 0, or the errno value of the failure.
int exif_fs_chdir(const char* path);

// The current directory into `buffer` (capacity bytes); null when it fails or does not fit whole.
char* exif_fs_getcwd(char* buffer, std::int32_t capacity);

// Renames without replacing an existing `to`: 0, or -1 with errno set (17 when `to` exists).
int exif_fs_rename_noreplace(const char* from, const char* to);

std::uint32_t exif_fs_process_id();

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

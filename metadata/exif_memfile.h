// The library's file handle: one set of stream-like calls over a stdio file, standard input
// or a caller's memory block. Memory handles are bounded: reads stop at the data end, writes at
// the block end, and seeks outside the block are refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct MFILE {
    std::FILE* fp;            // null for a memory block; stdin for a standard-input handle
    std::int32_t capacity;    // memory only from here on
    std::uint8_t* data_end;   // one past the last valid byte; only grows
    std::uint8_t* mem_base;
    std::uint8_t* pos;
    std::uint8_t* limit;      // mem_base + capacity
    std::int32_t error;       // 0, or 22 after a refused seek
    // A file whose whole content a caller holds in memory: reads and seeks are served from it,
    // with the stream's own rules, until the caller takes it back.
    const std::uint8_t* held;
    std::int64_t held_length;
    std::int64_t held_pos;
    char* stream_buffer;      // the stream's buffer, owned by the handle
};

// Whence values of mfseek (those of the standard streams).
inline constexpr int EXIF_SEEK_SET = 0;
inline constexpr int EXIF_SEEK_CUR = 1;
inline constexpr int EXIF_SEEK_END = 2;

// The error number a refused memory seek leaves in the handle.
inline constexpr std::int32_t EXIF_MFILE_EINVAL = 22;

MFILE* mfopen_memfile(void* data, std::int32_t capacity, std::int32_t data_length);
// Null without a message when the open fails; errno is the open's.
MFILE* mfopen(const char* path, const char* mode);
MFILE* mfopen_stdin();
// Closes the stream (never stdin) and frees the handle; the platform close's result or 0.
std::int32_t mfclose(MFILE* handle);

// Lends a file handle the file's whole content, `length` bytes read from offset 0, while the
// stream stands at `position`; the bytes must stay unchanged until mfrelease_contents. Ignored
// for memory and standard-input handles.
void mfhold_contents(MFILE* handle, const std::uint8_t* data, std::int64_t length, std::int64_t position);
// Gives the content back and puts the stream where the held position was; 0, or non-zero
// when the stream cannot be put there.
std::int32_t mfrelease_contents(MFILE* handle);

std::size_t mfread(void* buffer, std::size_t size, std::size_t count, MFILE* handle);
std::size_t mfwrite(const void* buffer, std::size_t size, std::size_t count, MFILE* handle);
// Current position; -1 when the stream cannot tell or the position does not fit 32 bits.
std::int32_t mftell(MFILE* handle);
// 0 on success, non-zero when refused (position unchanged).
std::int32_t mfseek(MFILE* handle, std::int32_t offset, int whence);
std::int32_t mferror(MFILE* handle);

// Descriptor layer over five slots; kept for completeness, nothing in the tools uses it.
inline constexpr int EXIF_MFD_SLOTS = 5;
inline constexpr std::int32_t EXIF_MO_WRONLY = 0x0001;
inline constexpr std::int32_t EXIF_MO_RDWR = 0x0002;
inline constexpr std::int32_t EXIF_MO_CREAT = 0x0100;
inline constexpr std::int32_t EXIF_MO_TRUNC = 0x0200;
inline constexpr std::int32_t EXIF_MO_BINARY = 0x8000;

std::int32_t mfind_free_fd();
std::int32_t mopen_memfile(void* data, std::int32_t capacity, std::int32_t data_length);
std::int32_t mopen(const char* path, std::int32_t flags);
std::int32_t mcreat(const char* path, std::int32_t flags);
void mclose(std::int32_t fd);
std::int32_t mtell(std::int32_t fd);
std::int32_t mseek(std::int32_t fd, std::int32_t offset, int whence);
std::int32_t mread(std::int32_t fd, void* buffer, std::int32_t n);
std::int32_t mwrite(std::int32_t fd, const void* buffer, std::int32_t n);

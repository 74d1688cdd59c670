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
    // A block a reader lends a file handle: it stands for `block_length` bytes of the file from
    // `block_offset`, of which the first `block_filled` have been read; the rest are read when
    // first needed. When it stands for the whole file, reads and seeks of the handle are served
    // from it (at `block_pos`), with the stream's own rules.
    std::uint8_t* block;
    std::int64_t block_offset;
    std::int64_t block_length;
    std::int64_t block_filled;
    std::int64_t block_pos;
    bool block_is_file;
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
// An output file opened as mode "wb+" would, but never through a symbolic link and never over
// anything but a regular file (exif_fs_create_file). Null without a message; errno set.
MFILE* mfopen_output(const char* path);
// A new file opened as mode "wb+" would, but only where nothing is there yet, not even a link
// (exif_fs_create_new). Null without a message; errno set.
MFILE* mfopen_new(const char* path);
MFILE* mfopen_stdin();
// Closes the stream (never stdin) and frees the handle; the platform close's result or 0.
std::int32_t mfclose(MFILE* handle);

// Lends a file handle `block` (at least `length` bytes): it stands for the file's `length` bytes
// from `offset`, of which the first `filled` are in it already. With `whole_file` (offset 0,
// length the file's size) the handle's reads and seeks are served from the block from then on,
// the stream standing at `position`. Ignored for memory and standard-input handles.
void mflend_block(MFILE* handle, std::uint8_t* block, std::int64_t offset, std::int64_t length, std::int64_t filled,
                  bool whole_file, std::int64_t position);
// Makes the lent block hold the file's bytes up to block[end - 1] (end clamped to its length).
// Bytes the file no longer has read as zeros. False when not all could be read.
bool mfblock_fill(MFILE* handle, std::int64_t end);
// The lent block now stands for `length` bytes from file offset `offset` >= its old offset:
// the bytes it already held of them move to its front.
void mfblock_move(MFILE* handle, std::int64_t offset, std::int64_t length);
// For a reader whose window may lie in the lent block: when `data` is that block, makes it hold
// the file's bytes up to data[end - 1] as mfblock_fill does; nothing for any other block.
void mfblock_need(MFILE* handle, const std::uint8_t* data, std::int64_t end);
// Bytes of the source when the handle knows them without a seek: a memory block's data, or a
// file held whole in the lent block; -1 otherwise.
std::int64_t mfknown_size(const MFILE* handle);
// Takes the block back and puts the stream where the handle's position was; 0, or non-zero when
// the stream cannot be put there.
std::int32_t mfreturn_block(MFILE* handle);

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

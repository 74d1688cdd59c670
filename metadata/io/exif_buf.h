// The bounded reading buffer: a cursor over a window of file data held in the caller's memory.
// Every parser reads image bytes through it. Positions are 64-bit indices into `data`, never
// pointers built from file values, and every access checks both ends of the window first.
//
//   data[start] .. data[last]   the window (empty when last < start)
//   window_offset               file offset of data[start]
//   base                        index of TIFF offset 0 (may lie outside the window)
//
// Reads past the window print a message, return a filler and count the failure; they never
// touch memory outside it.
#pragma once

#include "exif_errors.h"
#include "exif_file_kind.h"
#include "exif_memfile.h"

#include <cstdint>

struct exif_buf {
    std::int32_t error_count;
    MFILE* file;                // not owned; reloads read from it
    exif_file_type file_type;   // Unknown after init; the reader stores the detected type
    std::int64_t window_offset;
    std::int32_t length;        // bytes a reload reads
    std::int64_t cursor;
    std::int64_t start;
    std::int64_t last;
    std::uint8_t big_endian;
    std::int64_t base;
    std::uint8_t* data;         // the caller's block holding the window; never freed here
    std::uint8_t memory_only;   // the window is not the file's bytes at window_offset: never reload
};

// Fillers returned by reads past the window ("BEAF" as written, not "BEEF").
inline constexpr std::uint32_t EXIF_BUF_FILLER32 = 0xDEADBEAF;
inline constexpr std::uint16_t EXIF_BUF_FILLER16 = 0xDEAD;

// A window over `length` bytes of `data`, read from `file` at `window_offset`. A null file
// makes a memory-only window (decoded or copied bytes). `big_endian` is left as it was.
exif_error exif_buf_init(exif_buf* buf, MFILE* file, std::uint8_t* data, std::int32_t length,
                         std::int64_t window_offset);

// File offset of the cursor, and of a TIFF offset.
std::int64_t exif_buf_offset(const exif_buf* buf);
std::int64_t exif_buf_file_offset_of(const exif_buf* buf, std::int64_t offset);

void exif_buf_copy(const exif_buf* from, exif_buf* to);
// Describes the window as held in another block; cursor and base keep their distance from start.
void exif_buf_rebase(exif_buf* buf, std::uint8_t* block, std::int32_t block_length);
// Moves the cursor to TIFF offset `offset`, reloading the window into the spare block when the
// target is not strictly before the window's last byte. Status 0, 8 (also: the file ends before
// the target), 10, 11 (a read fault, named in a message) or 55.
exif_error exif_buf_seek(exif_buf* buf, std::int64_t offset, std::uint8_t* spare_block,
                         std::int32_t spare_length);
void exif_buf_skip(exif_buf* buf, std::uint32_t n);
// Bytes of the file the window was read from, when its handle knows them without a seek (a
// memory image, or a file held whole in a block); -1 otherwise and for memory-only windows.
std::int64_t exif_buf_source_size(const exif_buf* buf);

// A copy of `from` whose window is the `n` bytes from `from`'s cursor, cut to the bytes `from`
// holds. File offsets and the TIFF base stay right; the copy is memory-only, so it never reloads
// beyond the sub-window. 0 when all n bytes are there, 8 when the window was cut.
exif_error exif_buf_narrow(const exif_buf* from, exif_buf* to, std::int64_t n);
// TIFF offsets count from the cursor from now on.
void exif_buf_set_base(exif_buf* buf);

// Cursor position inside the window (0 = start), bytes left from the cursor, and moving the
// cursor to a window position (0 .. window size; 8 and no move otherwise).
std::int64_t exif_buf_pos(const exif_buf* buf);
std::int64_t exif_buf_remaining(const exif_buf* buf);
exif_error exif_buf_set_pos(exif_buf* buf, std::int64_t pos);

// The n bytes at the cursor, or at a TIFF offset, when all are inside the window; else null.
const std::uint8_t* exif_buf_peek(const exif_buf* buf, std::int64_t n);
const std::uint8_t* exif_buf_peek_at(const exif_buf* buf, std::int64_t offset, std::int64_t n);
// Makes every byte of the window present: for readers that look at `data` directly. (A window
// in a block lent to its file is otherwise read only as far as it is looked at.)
void exif_buf_fill(const exif_buf* buf);
// Copies n bytes from the cursor and moves past them; 8 (nothing copied, nothing printed or
// counted) when fewer are left.
exif_error exif_buf_get_bytes(exif_buf* buf, void* dest, std::int64_t n);

// Readers at the cursor; see the fillers above.
std::uint32_t exif_buf_get32(exif_buf* buf);
std::uint16_t exif_buf_get16(exif_buf* buf);
std::uint16_t exif_buf_get16_be(exif_buf* buf);
std::uint32_t exif_rd32(exif_buf* buf);
std::uint16_t exif_rd16(exif_buf* buf);
float exif_buf_get_rational_float(exif_buf* buf, std::uint8_t* is_fraction);

// Writers at the cursor; 0, or non-zero (after a message, nothing written) when they do not fit.
int exif_buf_put16(exif_buf* buf, std::uint16_t value);
int exif_buf_put16_be(exif_buf* buf, std::uint16_t value);
int exif_buf_put32(exif_buf* buf, std::uint32_t value);
int exif_buf_put_bytes(exif_buf* buf, const void* source, std::uint16_t n);

// The image file directory walker and the guard that keeps one file's walks finite.
#pragma once

#include "exif_errors.h"
#include "exif_fields.h" // EXIF_PARENT_* start markers

#include <cstdint>

struct exif_buf;
struct exif_image;

// Limits of one file read, counted across embedded walks. Every directory met counts against
// EXIF_WALK_MAX_DIRS, also one that is refused because it was read before or lies too deep.
inline constexpr std::int32_t EXIF_WALK_MAX_DEPTH = 16;
inline constexpr std::int32_t EXIF_WALK_MAX_DIRS = 1000;
inline constexpr std::int32_t EXIF_WALK_MAX_ARRAY = 256;

// A directory entered: its absolute file position, or for a memory-only block the block and
// the position in it.
struct exif_walk_dir_key {
    const void* block;
    std::int64_t position;
};

// One per file read; reset at the start of the read.
struct exif_walk_guard {
    exif_image* image;             // the result record of the read
    std::int32_t depth;            // current nesting depth
    std::int32_t dir_count;        // directories entered so far
    std::int32_t visits;           // directories met, entered or refused; bounds the work of a file
    std::uint8_t embedded_active;  // an embedded-EXIF walk (Photoshop resource 0x0422) is running
    exif_walk_dir_key dirs[EXIF_WALK_MAX_DIRS];
};

extern exif_walk_guard exif_walk_ctx;

// Start of a file read: no directories seen, depth 0, and `image` for embedded walks.
void exif_walk_reset(exif_image* image);

// Walks the chain of directories starting at TIFF offset `offset` and appends a field per
// entry to `image`. A walk at depth 0 starts a new file for the guard. 0, or the status that
// ended the walk (9 when the record is full).
exif_error exif_read_ifd_chain(exif_buf* buffer, std::uint32_t offset, std::int32_t parent,
                               std::uint16_t level, std::uint32_t seq, exif_image* image);

// Decodes the entry at the cursor and moves past its 12 bytes. *errors_out gets the entry's
// format errors (0 or 1).
exif_error exif_read_ifd_entry(exif_buf* buffer, std::int32_t parent, std::uint32_t seq, std::uint16_t level,
                               exif_image* image, std::uint32_t* errors_out);

// Recognises the layout of the maker note at `note_offset` and may change *maker_id. `level`
// indents its trace line.
void exif_check_maker_note(exif_buf* buffer, std::uint32_t note_offset, std::int32_t* maker_id,
                           std::uint16_t level = 0);

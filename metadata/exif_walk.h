// The image file directory walker and the guard that keeps one file's walks finite.
#pragma once

#include "exif_errors.h"
#include "exif_fields.h" // EXIF_PARENT_* start markers

#include <cstdint>

struct exif_buf;
struct exif_image;

// Limits of one file read, counted across embedded walks.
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
    std::uint8_t embedded_active;  // an embedded-EXIF walk (Photoshop resource 0x0422) is running
    exif_walk_dir_key dirs[EXIF_WALK_MAX_DIRS];
};

extern exif_walk_guard exif_walk_ctx;

exif_error exif_read_ifd_chain(exif_buf* buffer, std::uint32_t offset, std::int32_t parent,
                               std::uint16_t level, std::uint32_t seq, exif_image* image);

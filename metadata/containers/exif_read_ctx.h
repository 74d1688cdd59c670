// The state of one file read, handed down its calls: the record being filled, the IPTC list,
// the guard that keeps the read's directory walks finite, the walks' spare blocks, and the
// walker that the container parsers hand embedded EXIF to.
#pragma once

#include "exif_errors.h"

#include <cstdint>
#include <vector>

struct exif_buf;
struct exif_image;
struct exif_read_ctx;
struct iptc_record_list;

// Walks the TIFF structure of a Photoshop 0x0422 resource (its header at the buffer's base)
// into the read's record. The parsers lie below the walker, so the read that makes the
// context names it.
using exif_embedded_walk = exif_error (*)(exif_read_ctx& ctx, exif_buf* exif);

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

// Directories seen and depth of one read. Only the first dir_count keys are ever read, so the
// table is left uncleared.
struct exif_walk_guard {
    exif_walk_guard() {}

    std::int32_t depth = 0;            // current nesting depth
    std::int32_t dir_count = 0;        // directories entered so far
    std::int32_t visits = 0;           // directories met, entered or refused; bounds the work of a file
    std::uint8_t embedded_active = 0;  // an embedded-EXIF walk (Photoshop resource 0x0422) is running
    exif_walk_dir_key dirs[EXIF_WALK_MAX_DIRS];
};

// The 256 KiB blocks that walks load a window into when a target lies outside the current one.
// A walk holds its block while it runs, so a nested walk never disturbs the window of the
// directory being walked; given back, a block serves the read's next walk, and all are freed
// (typed allocator, "CB") when the read ends.
class exif_spare_blocks {
public:
    static constexpr std::int32_t block_size = 0x40000;

    exif_spare_blocks() = default;
    ~exif_spare_blocks();
    exif_spare_blocks(const exif_spare_blocks&) = delete;
    exif_spare_blocks& operator=(const exif_spare_blocks&) = delete;

    // A free block, allocated when none is; null (after the allocator's message) when memory
    // cannot be had.
    std::uint8_t* take();
    void give_back(std::uint8_t* block);

private:
    std::vector<std::uint8_t*> free_;
    std::vector<std::uint8_t*> all_;
};

// One per file read, made by the reader (or by an entry point called on its own).
struct exif_read_ctx {
    exif_read_ctx(exif_image* image_in, iptc_record_list* iptc_in, exif_embedded_walk walk_embedded_in)
        : image(image_in), iptc(iptc_in), walk_embedded(walk_embedded_in)
    {
    }
    exif_read_ctx(const exif_read_ctx&) = delete;
    exif_read_ctx& operator=(const exif_read_ctx&) = delete;

    exif_image* image;      // the result record being filled
    iptc_record_list* iptc; // the IPTC values of the file
    exif_embedded_walk walk_embedded; // null: embedded EXIF is kept as a resource, not walked
    exif_walk_guard guard;
    exif_spare_blocks spares;
};

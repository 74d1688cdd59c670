// Positioning a walk's reading buffer: a target outside the loaded window is reached by
// reloading a window into a 256 KiB work block, so that a nested read never disturbs the
// window of the directory being walked.
#pragma once

#include "exif_buf.h"
#include "exif_errors.h"
#include "exif_read_ctx.h"

#include <cstdint>

inline constexpr std::int32_t EXIF_WORK_BLOCK_SIZE = exif_spare_blocks::block_size;

// A 256 KiB block for a window reload, taken only when a reload is needed: from the read's
// spare blocks, or allocated for this use alone.
class exif_work_block {
public:
    exif_work_block() = default;
    explicit exif_work_block(exif_spare_blocks& spares) : spares_(&spares) {}
    exif_work_block(const exif_work_block&) = delete;
    exif_work_block& operator=(const exif_work_block&) = delete;
    ~exif_work_block();

    std::uint8_t* get();

private:
    exif_spare_blocks* spares_ = nullptr;
    std::uint8_t* data_ = nullptr;
};

// Whether the buffer's window may be reloaded from its file.
bool exif_walk_can_reload(const exif_buf* buf);

// Positions the cursor at TIFF offset `offset`, reloading the window when it lies outside.
exif_error exif_walk_seek_at(exif_buf* buf, std::int64_t offset, exif_work_block& block);

// As exif_walk_seek_at; when fewer than `span` bytes follow and the file can give more, the
// window is reloaded to start there, so that a value or directory near a window's end is read whole.
exif_error exif_walk_seek_whole(exif_buf* buf, std::int64_t offset, std::int64_t span, exif_work_block& block);

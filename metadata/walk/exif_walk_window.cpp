/*
 * Positions a walk's buffer at a TIFF offset. A seek stays in the loaded window, with no block,
 * when the target is already inside it, when a JPEG offset is negative or at least 0xFFFF, or when
 * the buffer cannot reload. Otherwise the window is reloaded into a work block that is taken on
 * first use and then either handed back to the spares or freed.
 */
#include "exif_walk_window.h"

#include "exif_alloc.h"
#include "exif_file_kind.h"

exif_work_block::~exif_work_block()
{
    if (spares_ != nullptr)
        spares_->give_back(data_);
    else
        exif_mfree(data_, "CB");
}

std::uint8_t* exif_work_block::get()
{
    // The block is fetched once and then reused by every later reload through this object.
    if (data_ == nullptr)
        data_ = spares_ != nullptr ? spares_->take()
                                   : static_cast<std::uint8_t*>(exif_malloc(EXIF_WORK_BLOCK_SIZE, "CB", __LINE__));
    return data_;
}

bool exif_walk_can_reload(const exif_buf* buf) { return !buf->memory_only && buf->file != nullptr; }

exif_error exif_walk_seek_at(exif_buf* buf, std::int64_t offset, exif_work_block& block)
{
    const std::int64_t target = buf->base + offset;
    const bool in_window = target >= buf->start && target < buf->last;
    // For a JPEG, an offset below 0 or at 0xFFFF and beyond is passed on without a block, so no
    // reload is tried for it.
    const bool jpeg_refusal = buf->file_type == EXIF_FILE_JPEG && (offset < 0 || offset >= 0xFFFF);
    if (in_window || jpeg_refusal || !exif_walk_can_reload(buf))
        return exif_buf_seek(buf, offset, nullptr, 0);
    return exif_buf_seek(buf, offset, block.get(), EXIF_WORK_BLOCK_SIZE);
}

exif_error exif_walk_seek_whole(exif_buf* buf, std::int64_t offset, std::int64_t span, exif_work_block& block)
{
    const exif_error status = exif_walk_seek_at(buf, offset, block);
    if (status != EXIF_OK || exif_buf_remaining(buf) >= span || !exif_walk_can_reload(buf) || buf->cursor == buf->start)
        return status;
    // The state after the first seek is kept, so a failed reload leaves the cursor at `offset` and
    // still returns EXIF_OK, with fewer than `span` bytes in the window.
    const exif_buf positioned = *buf;
    buf->last = buf->start - 1; // an empty window makes the seek reload
    if (exif_buf_seek(buf, offset, block.get(), EXIF_WORK_BLOCK_SIZE) != EXIF_OK)
        *buf = positioned;
    return EXIF_OK;
}

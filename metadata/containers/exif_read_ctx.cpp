/*
 * Take reuses the last block given back before allocating, and the destructor frees every block
 * ever allocated, whether still held or not.
 */
#include "exif_read_ctx.h"

#include "exif_alloc.h"

exif_spare_blocks::~exif_spare_blocks()
{
    for (std::uint8_t* block : all_)
        exif_mfree(block, "CB");
}

std::uint8_t* exif_spare_blocks::take()
{
    if (!free_.empty()) {
        std::uint8_t* block = free_.back();
        free_.pop_back();
        return block;
    }
    auto* block = static_cast<std::uint8_t*>(exif_malloc(block_size, "CB", __LINE__));
    // A failed allocation is never recorded, so nothing null is freed.
    if (block != nullptr)
        all_.push_back(block);
    return block;
}

void exif_spare_blocks::give_back(std::uint8_t* block)
{
    if (block != nullptr)
        free_.push_back(block);
}

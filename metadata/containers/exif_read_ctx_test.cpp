#include "exif_read_ctx.h"

#include "exif_alloc.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A block held by a walk is never handed to another; a block given back serves the next one.
TEST(SpareBlocks, HeldBlocksAreDistinctAndGivenBackOnesServeAgain)
{
    exif_spare_blocks spares;
    std::uint8_t* outer = spares.take();
    std::uint8_t* nested = spares.take();
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(nested, nullptr);
    EXPECT_NE(outer, nested);
    EXPECT_EQ(exif_mem_header_of(outer)->tag1, 'C');
    EXPECT_EQ(exif_mem_header_of(outer)->tag2, 'B');
    // The whole block is usable.
    std::memset(outer, 0xA5, exif_spare_blocks::block_size);

    spares.give_back(nested);
    EXPECT_EQ(spares.take(), nested);
    const std::int32_t allocations = exif_alloc_counter();
    spares.give_back(outer);
    spares.give_back(nested);
    std::uint8_t* again = spares.take();
    EXPECT_TRUE(again == outer || again == nested);
    EXPECT_EQ(exif_alloc_counter(), allocations); // no new block while one is free
    spares.give_back(nullptr); // a walk that never took one
    std::uint8_t* other = spares.take();
    EXPECT_NE(other, nullptr);
    EXPECT_NE(other, again);
}

} // namespace

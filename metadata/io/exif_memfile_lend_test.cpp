// What a reading window asks of the handle it was read from: bytes of a lent block made
// present on demand, and the source size when the handle knows it without a seek.
#include "exif_memfile.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string letters(std::size_t n)
{
    std::string bytes(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

} // namespace

TEST(MemFileLending, NeedFillsOnlyTheLentBlock)
{
    const std::string bytes = letters(100000);
    quindle_test::ScratchDir dir;
    const auto path = dir.write("big.bin", bytes).string();
    MFILE* h = mfopen(path.c_str(), "rb");
    ASSERT_NE(h, nullptr);
    std::vector<std::uint8_t> block(70000, 0xEE);
    std::vector<std::uint8_t> other(70000, 0xEE);
    mflend_block(h, block.data(), 0, 70000, 0, false, 0);

    // Another block is no business of the handle's: nothing is read into either.
    mfblock_need(h, other.data(), 100);
    EXPECT_EQ(block[0], 0xEE);
    EXPECT_EQ(other[0], 0xEE);

    mfblock_need(h, block.data(), 100);
    EXPECT_EQ(std::memcmp(block.data(), bytes.data(), 100), 0);
    EXPECT_EQ(other[0], 0xEE);
    // Asking again for what is there already reads nothing more.
    const std::int64_t filled = h->block_filled;
    mfblock_need(h, block.data(), 50);
    EXPECT_EQ(h->block_filled, filled);
    // Beyond the block's length it stops at the block's end.
    mfblock_need(h, block.data(), 1000000);
    EXPECT_EQ(h->block_filled, 70000);
    EXPECT_EQ(std::memcmp(block.data(), bytes.data(), 70000), 0);
    EXPECT_EQ(mfreturn_block(h), 0);
    EXPECT_EQ(mfclose(h), 0);
}

TEST(MemFileLending, NeedWithoutALentBlockDoesNothing)
{
    std::uint8_t data[4] = {1, 2, 3, 4};
    MFILE* memory = mfopen_memfile(data, 4, 4);
    ASSERT_NE(memory, nullptr);
    mfblock_need(memory, data, 4);
    EXPECT_EQ(data[3], 4);
    mfclose(memory);
}

TEST(MemFileLending, KnownSizeOfMemoryStreamsAndHeldFiles)
{
    std::uint8_t data[10] = {};
    MFILE* memory = mfopen_memfile(data, 10, 4);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(mfknown_size(memory), 4);
    // The data end moves up with a write past it.
    ASSERT_EQ(mfseek(memory, 6, EXIF_SEEK_SET), 0);
    ASSERT_EQ(mfwrite("xy", 1, 2, memory), 2u);
    EXPECT_EQ(mfknown_size(memory), 8);
    mfclose(memory);

    quindle_test::ScratchDir dir;
    const auto path = dir.write("file.bin", letters(5000)).string();
    MFILE* file = mfopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(mfknown_size(file), -1) << "a stream would need a seek";
    std::vector<std::uint8_t> block(5000);
    mflend_block(file, block.data(), 0, 5000, 0, false, 0);
    EXPECT_EQ(mfknown_size(file), -1) << "a block that is only part of the file";
    EXPECT_EQ(mfreturn_block(file), 0);
    mflend_block(file, block.data(), 0, 5000, 0, true, 0);
    EXPECT_EQ(mfknown_size(file), 5000);
    EXPECT_EQ(mfreturn_block(file), 0);
    EXPECT_EQ(mfknown_size(file), -1) << "the block given back";
    EXPECT_EQ(mfclose(file), 0);
}

// The typed allocator: every block carries a two-letter owner tag and the caller's line.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct exif_alloc_header {
    char marker1;  // 'E'
    char marker2;  // 'X'
    char tag1;
    char tag2;     // 0 for a one-character tag
    std::int32_t total_size;
    std::int32_t line;
    std::int32_t serial;
};
#pragma pack(pop)
static_assert(sizeof(exif_alloc_header) == 16, "the block header is 16 packed bytes");

// A block of `size` bytes (not cleared) labelled with `tag`, or null after a message.
void* exif_malloc(std::size_t size, const char* tag, std::int32_t line);
// Frees a block after checking its tag; a wrong tag ends the process with status -1. Null does nothing.
void exif_mfree(void* block, const char* tag);
exif_alloc_header* exif_mem_header_of(void* block);
// Serial number the next successful allocation gets.
std::int32_t exif_alloc_counter();

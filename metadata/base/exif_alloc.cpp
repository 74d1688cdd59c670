/*
 * Hands out heap blocks preceded by a 16-byte header that records an "EX" marker, the caller's
 * tag, the total size, the line and a running serial, and returns the address just past that
 * header. exif_mfree steps back over the header and frees only when the four label bytes match the
 * tag it is given; otherwise it reports, flushes and exits. Refusals go through exif_print_error,
 * so quiet hides them but not the null result.
 */
#include "exif_alloc.h"

#include "exif_msg.h"

#include <cstdlib>
#include <cstring>

namespace {

// Serial of the next successful allocation; refused requests leave it unchanged.
std::int32_t allocation_counter = 0;

// The header keeps size + 16 in a signed 32-bit field; anything larger is refused up front.
constexpr std::size_t max_request = 0x7FFFFFEF;

// Reads tag[1] only when tag[0] is not NUL, so an empty tag is never read past its terminator.
char second_tag_char(const char* tag) { return tag[0] == '\0' ? '\0' : tag[1]; }

} // namespace

void* exif_malloc(std::size_t size, const char* tag, std::int32_t line)
{
    if (size == 0) {
        exif_print_error("Attempt to allocate zero bytes: Type=%s, Line=%d, Size=%d\n", tag, line, 0);
        return nullptr;
    }
    // A size above max_request skips malloc and is reported like a failed allocation.
    void* raw = size <= max_request ? std::malloc(size + sizeof(exif_alloc_header)) : nullptr;
    if (raw == nullptr) {
        exif_print_error("Can't allocate memory: Type=%s, Line=%d, Size=%zu\n", tag, line, size);
        return nullptr;
    }
    exif_alloc_header header{};
    header.marker1 = 'E';
    header.marker2 = 'X';
    header.tag1 = tag[0];
    header.tag2 = second_tag_char(tag);
    // Example: a request of 10 bytes stores 26 here.
    header.total_size = static_cast<std::int32_t>(size + sizeof(exif_alloc_header));
    header.line = line;
    header.serial = allocation_counter++;
    std::memcpy(raw, &header, sizeof header);
    return static_cast<unsigned char*>(raw) + sizeof(exif_alloc_header);
}

// Precondition: block came from exif_malloc, so the header sits in the 16 bytes before it.
exif_alloc_header* exif_mem_header_of(void* block)
{
    return reinterpret_cast<exif_alloc_header*>(static_cast<unsigned char*>(block) - sizeof(exif_alloc_header));
}

void exif_mfree(void* block, const char* tag)
{
    if (block == nullptr)
        return;
    unsigned char* raw = static_cast<unsigned char*>(block) - sizeof(exif_alloc_header);
    const char label[4] = {'E', 'X', tag[0], second_tag_char(tag)};
    // The first four raw bytes are marker1, marker2, tag1 and tag2 in packed order.
    if (std::memcmp(raw, label, sizeof label) == 0) {
        std::free(raw);
        return;
    }
    exif_print_error("Interal Error: exif_mfree buffer type incorrect ('%c%c%c%c' != '%s%s')\n",
                     raw[0], raw[1], raw[2], raw[3], "EX", tag);
    exif_flush_messages();
    std::exit(-1);
}

std::int32_t exif_alloc_counter() { return allocation_counter; }

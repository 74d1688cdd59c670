// What the walker stand-in saw.
#pragma once

#include <cstdint>

struct exif_image;

namespace iptc_standin {

struct walk_call {
    std::uint32_t offset;
    std::int32_t parent;
    std::uint16_t level;
    std::uint32_t seq;
    exif_image* image;
    std::int64_t base_file_offset; // file position of TIFF offset 0
    std::uint8_t embedded_active;
};

extern walk_call last_walk;
extern int walk_calls;

} // namespace iptc_standin

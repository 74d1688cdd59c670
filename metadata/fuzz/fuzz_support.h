// What every fuzz entry shares: one-time library set-up with messages discarded, and a
// memory-only reading window over the input.
#pragma once

#include "exif_buf.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quindle_fuzz {

// Settings, the IPTC table and a message sink that drops everything; once per process.
void prepare();

// A writable copy of the input (parsers may unescape in place) and a memory-only window over it.
struct Window {
    std::vector<std::uint8_t> bytes;
    exif_buf buf{};
    Window(const std::uint8_t* data, std::size_t size, std::uint8_t big_endian);
};

} // namespace quindle_fuzz

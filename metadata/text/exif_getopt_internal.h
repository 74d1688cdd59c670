// The argument-vector blocks shared by the Linux and Windows conversions.
#pragma once

#include "exif_alloc.h"
#include "exif_msg.h"

#include <cstdint>
#include <cstdlib>

// A text block (tag "AV") of `units` characters; allocation failure ends the process with -1.
template <typename Ch>
Ch* exif_argv_alloc_block(std::size_t units, std::int32_t line)
{
    auto* block = static_cast<Ch*>(exif_malloc((units > 0 ? units : 1) * sizeof(Ch), "AV", line));
    if (block == nullptr) {
        exif_print_error("Fatal Error: Can't allocate memory for argv values\n");
        exif_flush_messages();
        std::exit(-1);
    }
    block[0] = 0;
    return block;
}

// A pointer array (tag "AA") of argc entries and a terminating null, its first entry pointing at
// a new text block of `units` characters. Allocation failure ends the process with -1.
template <typename Ch>
Ch** exif_argv_alloc(std::int32_t argc, std::size_t units, std::int32_t line)
{
    const std::size_t entries = static_cast<std::size_t>(argc > 0 ? argc : 1) + 1;
    auto** array = static_cast<Ch**>(exif_malloc(entries * sizeof(Ch*), "AA", line));
    if (array == nullptr) {
        exif_print_error("Fatal Error: Can't allocate memory for argv array\n");
        exif_flush_messages();
        std::exit(-1);
    }
    for (std::size_t i = 0; i < entries; ++i)
        array[i] = nullptr;
    array[0] = exif_argv_alloc_block<Ch>(units, line);
    return array;
}

// Copies each text into the block one after the other; the block must hold them all.
template <typename Ch>
void exif_argv_fill_copies(std::int32_t argc, const Ch* const* from, Ch** to)
{
    Ch* p = to[0];
    for (std::int32_t i = 0; i < argc; ++i) {
        to[i] = p;
        const Ch* s = from[i] != nullptr ? from[i] : p; // a missing entry becomes the empty text
        std::size_t n = 0;
        while (s[n] != 0)
            ++n;
        for (std::size_t k = 0; k < n; ++k)
            p[k] = s[k];
        p[n] = 0;
        p += n + 1;
    }
}

template <typename Ch>
std::size_t exif_argv_units(std::int32_t argc, const Ch* const* texts)
{
    std::size_t total = 0;
    for (std::int32_t i = 0; i < argc; ++i) {
        std::size_t n = 0;
        if (texts[i] != nullptr)
            while (texts[i][n] != 0)
                ++n;
        total += n + 1;
    }
    return total;
}

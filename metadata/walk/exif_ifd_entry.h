// One directory entry as stored, read the same way by the walker, the note placement and the
// Ricoh camera-information block.
#pragma once

#include "exif_fields.h"

#include <cstdint>

struct exif_buf;

// More entries than any writer puts in one directory: such a directory is not read.
inline constexpr std::uint32_t EXIF_WALK_MAX_ENTRIES = 200;

// The four fields of a directory entry as stored.
struct exif_ifd_entry {
    std::uint16_t tag;
    exif_data_type type;
    std::uint32_t count;
    std::uint32_t value; // the value itself, or its offset when it is longer than 4 bytes

    std::int64_t size() const { return std::int64_t{exif_type_size(type)} * count; }
    // Of a type the walker reads, and too long to stand in the entry.
    bool value_elsewhere() const { return type >= EXIF_TYPE_BYTE && type <= EXIF_TYPE_IPTC_TIME && size() > 4; }
};

// Reads the entry at the cursor and moves past its 12 bytes.
exif_ifd_entry exif_read_ifd_entry_fields(exif_buf* buffer);

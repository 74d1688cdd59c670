// Image file types, their table and the signature table that identifies them.
#pragma once

#include "exif_file_kind.h"

#include <cstdint>

struct exif_buf;


struct exif_file_type_info {
    const char* name;
    std::int32_t raf_offset_pos; // file position of the embedded JPEG's 16-bit position (RAF only)
    std::uint8_t eps;            // metadata is a TIFF structure inside an EPS file
};

// One row per type, indexed by the type.
extern const exif_file_type_info exif_file_types[EXIF_FILE_TYPE_COUNT];

// The row of a type; any value outside the table gives the Unknown row.
const exif_file_type_info& exif_file_type_info_of(int type);

struct exif_file_magic {
    const char* label;
    const char* magic;   // raw bytes, compared as bytes (they may hold NULs)
    std::int16_t id_len; // 0 on the closing row
    exif_file_type type;
    std::uint8_t byte_order_mm;
};

// Signatures in matching order; the last row has no magic and stands for Unknown.
inline constexpr int EXIF_FILE_MAGIC_COUNT = 10;
extern const exif_file_magic exif_file_magics[EXIF_FILE_MAGIC_COUNT];

// Matches the signatures at the buffer's cursor; on a match sets the byte order and moves the
// cursor past the magic. Unknown leaves the buffer as it was.
exif_file_type exif_identify_file_type(exif_buf* buffer);

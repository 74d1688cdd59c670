#include "exif_filetype.h"

#include "exif_buf.h"
#include "exif_msg.h"

#include <cstring>

const exif_file_type_info exif_file_types[EXIF_FILE_TYPE_COUNT] = {
    {"Fujifilm .RAF", 86, 0},
    {"Minolta .MRW", 0, 0},
    {"JPEG", 0, 0},
    {"TIFF", 0, 0},
    {"Wave Audio", 0, 0},
    {"Canon .CRW", 0, 0},
    {"EPSF-3.0", 0, 1},
    {"EPS DOS", 0, 1},
    {"Unknown", 0, 0},
};

// Matched in this order; the first hit wins, so JPEG's two bytes are tried before anything else.
const exif_file_magic exif_file_magics[EXIF_FILE_MAGIC_COUNT] = {
    {"JPEG", "\xFF\xD8", 2, EXIF_FILE_JPEG, 1},
    {"TIFF-MM", "MM\x00\x2A", 4, EXIF_FILE_TIFF, 1},
    {"TIFF-II", "II\x2A\x00", 4, EXIF_FILE_TIFF, 0},
    {"Fujifilm .RAF", "FUJIFILMCCD-RAW", 15, EXIF_FILE_RAF, 1},
    {"Minolta .MRW", "\x00MRM", 4, EXIF_FILE_MRW, 1},
    // Not the mirror of CRW-II: big-endian files with header length 00 00 00 1A do not match.
    // Kept as it stands until such a file turns up.
    {"CRW-MM", "MM\x00\x10\x00\x00HEAPCCDR", 14, EXIF_FILE_CRW, 1},
    {"CRW-II", "II\x1A\x00\x00\x00HEAPCCDR", 14, EXIF_FILE_CRW, 0},
    {"EPSF-3.0", "%!PS-Adobe-3.0 EPSF-3.0", 23, EXIF_FILE_EPSF, 0},
    {"EPS DOS", "\xC5\xD0\xD3\xC6", 4, EXIF_FILE_EPS_DOS, 0},
    {"Unknown", "", 0, EXIF_FILE_UNKNOWN, 0},
};

const exif_file_type_info& exif_file_type_info_of(int type)
{
    if (type < 0 || type >= EXIF_FILE_TYPE_COUNT)
        return exif_file_types[EXIF_FILE_UNKNOWN];
    return exif_file_types[type];
}

exif_file_type exif_identify_file_type(exif_buf* buffer)
{
    for (const exif_file_magic& row : exif_file_magics) {
        if (row.id_len == 0)
            break;
        const std::uint8_t* held = exif_buf_peek(buffer, row.id_len);
        if (held == nullptr || std::memcmp(held, row.magic, static_cast<std::size_t>(row.id_len)) != 0)
            continue;
        buffer->big_endian = row.byte_order_mm;
        exif_buf_skip(buffer, static_cast<std::uint32_t>(row.id_len));
        exif_trace(0, "Image file type %d (%s), id_len %d, byte_order_mm %d\n\n", row.type,
                   exif_file_type_info_of(row.type).name, row.id_len, row.byte_order_mm);
        return row.type;
    }
    return EXIF_FILE_UNKNOWN;
}

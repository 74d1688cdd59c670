// Finding the TIFF header behind which each image type keeps its EXIF/TIFF metadata, and
// setting the reading buffer up on it: base on the header's first byte, byte order the header's.
//
// On entry the buffer holds the file's first bytes (window at file offset 0) with the cursor
// right after the signature, and its file type is the identified one. Windows loaded here go
// into the buffer's data block and are at most EXIF_TIFF_WINDOW_BYTES long.
#pragma once

#include "exif_buf.h"
#include "exif_errors.h"
#include "exif_image.h"

#include <cstdint>

inline constexpr std::int32_t EXIF_TIFF_WINDOW_BYTES = 0x40000;

// Where windows go and what the search reports to.
struct exif_tiff_header_ctx {
    std::int32_t block_size; // bytes the buffer's data block holds
    exif_image* image;       // its file name is named in messages; big_endian receives the header's order
    // The file's length when the buffer's first window holds the whole file, else -1: a window
    // wanted inside it is then taken from the bytes held instead of being read again.
    std::int64_t file_length = -1;
};

// Dispatch on the buffer's file type: 0 with the first IFD's offset; JPEG, RAF and MRW give 3
// for any failure, TIFF 10, EPS DOS 4, 7 or 10; CRW and EPSF-3.0 3; anything else 49.
exif_error exif_locate_tiff_header(exif_buf* buffer, std::int64_t* first_ifd_offset_out,
                                   const exif_tiff_header_ctx* ctx);

// JPEG: 0 with the cursor on the first APP1 segment's body; 3 when the scan comes first or the
// segment chain breaks, 10 for a failed seek, 11 when a segment cannot be read.
exif_error exif_find_jpeg_app1(exif_buf* buffer, const exif_tiff_header_ctx* ctx);

// Reads a TIFF header at the cursor, which becomes the base; 0, 4 (no "II"/"MM") or 7 (no 42).
exif_error exif_read_tiff_header(exif_buf* buffer, std::int64_t* first_ifd_offset_out,
                                 const exif_tiff_header_ctx* ctx);

// A window loaded here has its cursor and base on the wanted position; it may begin earlier
// when the bytes before it were already held.

// Plain TIFF: the window is loaded at the first IFD, the base stays at file offset 0; 0 or 10.
exif_error exif_locate_tiff_ifd(exif_buf* buffer, std::int64_t* first_ifd_offset_out,
                                const exif_tiff_header_ctx* ctx);

// EPS with a DOS binary header: the TIFF preview it points to; 0, 4, 7 or 10.
exif_error exif_locate_eps_dos_tiff(exif_buf* buffer, std::int64_t* first_ifd_offset_out,
                                    const exif_tiff_header_ctx* ctx);

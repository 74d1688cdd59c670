// The top-level image reader: one call reads a file (or a caller's memory image) into the result
// record and the IPTC record list. Also the opening of a file for listing, the JPEG APP segment
// walk (segment locations, frame size, RMETA and Photoshop/IPTC segments) and frame-size scans.
#pragma once

#include "exif_errors.h"
#include "exif_memfile.h"

#include <cstdint>

struct exif_image;
struct iptc_record_list;

// Bytes of the first block a read takes from the file start (typed allocator tag "CB").
inline constexpr std::int32_t EXIF_READ_BLOCK_BYTES = 0x40000;

// Reads `name` (or, when memory_image is not null, memory_size bytes there) into the global result
// record and IPTC list, whose addresses go to image_out and iptc_out even when the read fails.
// `directory` only forms the recorded full path. Sorts the fields when the status is 0 and `sort`
// is set. 0, 1 (cannot open), 11 (first block unreadable), 39, 49 (not an image), or the status
// of the TIFF-header location, the directory walk or the CRW / EPSF-3.0 reader.
exif_error exif_read_image_file(const char* directory, const char* name, const void* memory_image,
                                std::int32_t memory_size, exif_image** image_out, iptc_record_list** iptc_out,
                                std::uint8_t sort);

// Records directory, name and full path in the result record and opens `name` for reading, then
// records size and file dates. Null after an error message.
MFILE* exif_open_for_listing(const char* directory, const char* name);
void exif_close_listed(MFILE* handle);

// The JPEG segment walk from offset 2 to the scan: segment locations, frame size, the first APP5
// as RMETA and every Photoshop block of APP13 segments as IPTC. The file's status is not changed.
void exif_walk_app_markers(const char* directory, const char* name, MFILE* handle, std::int32_t* width_out,
                           std::int32_t* height_out);
// A SOF body at the handle's position: height, then width. Outputs unchanged when it cannot be read.
void exif_read_sof_size(MFILE* handle, std::int32_t* width_out, std::int32_t* height_out);
// Frame size of the first SOF segment before the scan; outputs unchanged when there is none.
void exif_scan_jpeg_sof(MFILE* handle, std::int32_t* width_out, std::int32_t* height_out);
// Frame size of a JPEG file (0 x 0 for other types); 0, or the status of the open.
exif_error exif_get_jpeg_size(const char* path, std::int32_t* width_out, std::int32_t* height_out);

// Platform layer (exif_read_posix.cpp, exif_read_win32.cpp): size, modification time and creation
// time (seconds since 1970) of an open file. The creation time is the birth time where the file
// system keeps one, else the modification time. 0, or the errno value of the failure.
struct exif_read_file_status {
    std::int64_t size;
    std::int64_t modified;
    std::int64_t created;
};
int exif_read_status_of(MFILE* handle, exif_read_file_status* status);

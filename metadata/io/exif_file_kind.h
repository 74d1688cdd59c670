// The kinds of image file the library reads: what a reading buffer records of the file it is
// reading. Their table and the signatures that tell them apart are in exif_filetype.h.
#pragma once

#include <cstdint>

enum exif_file_type : std::int16_t {
    EXIF_FILE_RAF = 0,
    EXIF_FILE_MRW = 1,
    EXIF_FILE_JPEG = 2,
    EXIF_FILE_TIFF = 3,
    EXIF_FILE_WAVE = 4,
    EXIF_FILE_CRW = 5,
    EXIF_FILE_EPSF = 6,
    EXIF_FILE_EPS_DOS = 7,
    EXIF_FILE_UNKNOWN = 8,
};
inline constexpr int EXIF_FILE_TYPE_COUNT = 9;

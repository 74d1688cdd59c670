// The camera-information block of a Ricoh maker note (tag 0x2001).
//
// Block:  "[Ricoh Camera Info]" 00 (20) | directory | values
//
// Cameras disagree on where the values' offsets count from: the Caplio RR1 counts them from
// the block's start, the Caplio Pro G3 from the TIFF header. The directory itself always
// stands right after the text.
#pragma once

#include <cstdint>

struct exif_buf;

inline constexpr std::int64_t EXIF_RICOH_CAMERA_INFO_HEADER = 20;

// How far the TIFF base moves for the values of the camera-information directory: the
// block's offset when every value lands behind the directory's entries inside the block only
// when counted from the block's start, else 0. `entry_value` stands on the value field of the
// 0x2001 entry that gives the block at TIFF offset `block_offset`; `directory` on the block's
// directory.
std::int64_t exif_ricoh_camera_info_shift(const exif_buf* entry_value, const exif_buf* directory,
                                          std::int64_t block_offset);

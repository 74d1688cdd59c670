// The Photoshop block of an EPSF-3.0 file: hexadecimal lines after a "%BeginPhotoshop:"
// directive, decoded and handed to the Photoshop resource parser.
#pragma once

#include "exif_errors.h"

#include <cstdint>

struct exif_buf;
struct exif_read_ctx;

inline constexpr const char* EPS_PHOTOSHOP_DIRECTIVE = "%BeginPhotoshop:";
// How much of the file the directive search and the decoding look at.
inline constexpr std::int64_t EPS_SEARCH_LIMIT = 256 * 1024;
// What eps_hex_byte gives when the two characters are no byte.
inline constexpr std::uint16_t EPS_NO_BYTE = 0xFFFF;

// 0; 3 when the window holds no directive or no usable byte count; 8, 39, 57 or 59 from the
// decoding; a reload failure; or the Photoshop parser's 0 or 42. The caller's buffer is not moved.
exif_error eps_read_photoshop(exif_read_ctx& ctx, const char* directory, const char* file_name, exif_buf* buf);

// Decodes `count` bytes from the hex lines after the cursor, reading no further than the
// window's end (at most EPS_SEARCH_LIMIT bytes from the cursor). On 0 *out is a block tagged
// "EP" that the caller frees; on 8, 39, 57 or 59 it is null.
exif_error eps_decode_hex(exif_buf* buf, std::int32_t count, std::uint8_t** out);

// Moves `pos` to the next '%' before `end`: true, with `pos` after "% ", when a blank follows it;
// false at `end` (pos == end) or when anything else follows the '%' (pos on the '%').
bool eps_next_hex_line(const std::uint8_t*& pos, const std::uint8_t* end);
// The byte of the two hex digits at `pos`, or EPS_NO_BYTE when they are not both before `end`
// or either is no hex digit.
std::uint16_t eps_hex_byte(const std::uint8_t* pos, const std::uint8_t* end);

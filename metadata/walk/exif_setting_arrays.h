// Maker-note setting arrays whose items become fields of their own: Canon 0x0001, 0x0004 and
// 0x000F (on an EOS D30 or D60 only), Minolta 0x0001 and 0x0003. The items are appended to the
// read's record before the array itself, with the array's group, level and seq; the formatters
// give their texts.
#pragma once

#include "exif_fields.h"

#include <cstdint>

struct exif_buf;
struct exif_image;
struct exif_read_ctx;

// `value` stands on the array's first byte; it is not moved. Only group 11 has Canon item rows.
// The Canon custom functions are expanded no further than the length their first word states.
void exif_expand_setting_array(exif_read_ctx& ctx, const exif_buf* value, exif_group group, std::int32_t tag,
                               std::uint32_t count, std::uint16_t level, std::uint32_t seq);

// How many of the entry's `count` elements the array that is expanded into items holds: those
// before the maker note's end (`note_end`, a file offset; negative when unknown) and, for the
// Canon custom functions, within the length their first word states; where that word and the
// count agree, the custom functions are read whole wherever the note says it ends. The walker
// expands the array and writes its own text with these alone, so a corrupted count reads as the
// camera wrote it. An entry that is not expanded keeps its count.
std::uint32_t exif_setting_array_count(const exif_image& image, const exif_buf* value, exif_group group,
                                       std::int32_t tag, exif_data_type type, std::uint32_t count,
                                       std::int64_t note_end);

// The row a maker-note entry is shown under, given the row its group and tag found. Canon custom
// functions (0x000F) are numbered as the item rows have them only on the EOS D30 and D60; on any
// other model (or without one) the array is shown whole under its listable row, not as items.
std::int32_t exif_setting_array_row(const exif_image& image, exif_group group, std::int32_t tag, std::int32_t row);

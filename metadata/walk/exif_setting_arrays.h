// Maker-note setting arrays whose items become fields of their own: Canon 0x0001, 0x0004 and
// 0x000F, Minolta 0x0001 and 0x0003. The items are appended to the read's record before the
// array itself, with the array's group, level and seq; the formatters give their texts.
#pragma once

#include "exif_fields.h"

#include <cstdint>

struct exif_buf;
struct exif_read_ctx;

// `value` stands on the array's first byte; it is not moved. Only group 11 has Canon item rows.
void exif_expand_setting_array(exif_read_ctx& ctx, const exif_buf* value, exif_group group, std::int32_t tag,
                               std::uint32_t count, std::uint16_t level, std::uint32_t seq);

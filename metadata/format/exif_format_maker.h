// Value formatters for maker notes and the GPS directory. Each renders the tags it knows and
// gives every other tag the interpreted rendering. The Canon and Minolta formatters also expand
// setting arrays into fields of their own, appended to the record before the array itself.
//
// Same conventions as the generic formatters: the cursor stands on the value's first byte in the
// field's byte order, `out` has room for 2000 bytes, nothing returns a status.
#pragma once

#include "exif_fields.h"

#include <cstdint>

struct exif_buf;
struct exif_image;

void exif_format_nikon1_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                            exif_maker_id maker_id, char* out);
void exif_format_nikon2_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                            exif_maker_id maker_id, char* out);
void exif_format_nikon3_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                            exif_maker_id maker_id, char* out);
void exif_format_gps_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                         exif_maker_id maker_id, char* out);
void exif_format_panasonic_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                               exif_maker_id maker_id, char* out);
void exif_format_casio_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                           exif_maker_id maker_id, char* out);
void exif_format_olympus_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                             exif_maker_id maker_id, char* out);
void exif_format_epson_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                           exif_maker_id maker_id, char* out);
void exif_format_fuji_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                          exif_maker_id maker_id, char* out);

// Groups 11-13. Arrays 0x0001, 0x0004 (settings) and 0x000F (custom functions) append their
// items (group 11 only: the others have no item rows) with the array's group, level and seq.
void exif_format_canon_tag(exif_buf* ctx, exif_image* image, std::int32_t tag, exif_data_type type,
                           std::uint32_t count, exif_maker_id maker_id, exif_group group, std::uint16_t level,
                           std::uint32_t seq, char* out);
// Group 17. Arrays 0x0001 and 0x0003 (big-endian settings words) append their items.
void exif_format_minolta_tag(exif_buf* ctx, exif_image* image, std::int32_t tag, exif_data_type type,
                             std::uint32_t count, exif_maker_id maker_id, exif_group group, std::uint16_t level,
                             std::uint32_t seq, char* out);

// The walker's entry point for groups 6, 8-18, 28 and 31: the formatter of the group, with the
// record's maker id; any other group gets the interpreted rendering.
void exif_format_maker_value(exif_buf* ctx, exif_image* image, exif_group group, std::int32_t tag,
                             exif_data_type type, std::uint32_t count, std::uint16_t level, std::uint32_t seq,
                             char* out);
// Raw mode still expands the Canon and Minolta setting arrays (their items take their raw forms and
// the array keeps its plain rendering); every other entry of raw mode takes the plain rendering.
bool exif_maker_expands_in_raw_mode(exif_group group, std::int32_t tag);

// Value formatters for maker notes and the GPS directory. Each renders the tags it knows and
// gives every other tag the interpreted rendering. The items of the Canon and Minolta setting
// arrays have formatters of their own; the walker makes fields of them.
//
// Same conventions as the generic formatters: the cursor stands on the value's first byte in the
// field's byte order, `out` has room for 2000 bytes, nothing returns a status.
#pragma once

#include "exif_fields.h"

#include <cstdint>
#include <string_view>

struct exif_buf;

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
// Olympus cameras of the SX type (camera type, tag 0x0207, "SX..." but not "SX151"; also
// "D4322") number their JPEG qualities (0x0201) from 0: SQ 0, HQ 1, SHQ 2. The others, whose
// numbering the value list follows, count from 1.
bool exif_olympus_quality_from_zero(std::string_view camera_type);
// The JPEG quality (the SHORT at the cursor) of a camera that numbers from 0, named from the
// quality list `values`.
void exif_format_olympus_quality_from_zero(exif_buf* ctx, exif_value_list values, exif_maker_id maker_id,
                                           char* out);
void exif_format_epson_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                           exif_maker_id maker_id, char* out);
void exif_format_fuji_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                          exif_maker_id maker_id, char* out);

// The Canon groups. Arrays 0x0001, 0x0004 (settings) and 0x000F (custom functions) show their elements.
void exif_format_canon_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                           exif_maker_id maker_id, char* out);
// One item of a Canon settings array (0x0001, 0x0004; item key `key`): the SHORT at the cursor.
void exif_format_canon_setting(exif_buf* ctx, std::int32_t key, const exif_field_def& def, exif_maker_id maker_id,
                               char* out);
// The Canon camera body number (0x000C), whose form depends on the body: `model` is the file's
// Model text, nullptr when it has none. The Canon formatter, which has no model, gives the form
// of a body that no rule below names.
bool exif_canon_body_number(exif_group group, std::int32_t tag);
void exif_format_canon_body_number(exif_buf* ctx, const char* model, char* out);
// The serial number of a Canon Raw file (the LONG at the cursor) as an EOS body shows it: the
// split form of 0x000C on the EOS D30, ten digits on the others. False, with nothing read or
// written, when `model` names no EOS body.
bool exif_format_canon_raw_body_number(exif_buf* ctx, const char* model, char* out);
// The Minolta group. Arrays 0x0001 and 0x0003 show their elements.
void exif_format_minolta_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                             exif_maker_id maker_id, char* out);
// Item `item` of a Minolta camera-settings array: the LONG at the cursor (big-endian words).
// `model` is the camera's Model text (nullptr when there is none): image size 0 is its full size.
void exif_format_minolta_setting(exif_buf* ctx, std::uint32_t item, const exif_field_def& def,
                                 exif_maker_id maker_id, const char* model, char* out);

// The walker's entry point for groups 6, 8-18, 28 and 31: the formatter of the group, with the
// record's maker id; any other group gets the interpreted rendering.
void exif_format_maker_value(exif_buf* ctx, exif_group group, std::int32_t tag, exif_data_type type,
                             std::uint32_t count, exif_maker_id maker_id, char* out);
// The Canon and Minolta setting arrays, whose items the walker makes fields of, in raw mode too
// (the items take their raw forms and the array keeps its plain rendering).
bool exif_maker_setting_array(exif_group group, std::int32_t tag);
// The type a maker-note entry's elements are read as in every output form: the stored type,
// but the signed one for a tag whose cameras store signed numbers under the unsigned type (the
// colour matrix of the Olympus notes, 0x1011).
exif_data_type exif_maker_element_type(exif_group group, std::int32_t tag, exif_data_type type);

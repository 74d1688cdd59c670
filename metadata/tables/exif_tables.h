// Shared pieces of the field-definition table files (exif_tables_*.cpp): the row helper,
// the help texts and the per-group row arrays that exif_fields.cpp joins in table order.
#pragma once

#include "exif_fields.h"

#include <span>

namespace exif_tables {

enum : unsigned { H = 1u, Q = 2u, D = 4u, E = 8u, C = 16u, S = 32u };

// Maker key of a value row that holds for every maker.
inline constexpr exif_maker_id ALL_MAKERS = EXIF_MAKER_GENERIC;

constexpr exif_field_def row(std::uint32_t tag, exif_group group, const char* nickname, const char* description,
                             exif_data_type type, std::int32_t count, std::int32_t position, unsigned flags,
                             exif_value_list values = {}, const char* help = nullptr)
{
    return exif_field_def{static_cast<std::int32_t>(tag),
                          group,
                          nickname,
                          description,
                          type,
                          count,
                          static_cast<std::uint8_t>((flags & H) != 0),
                          position,
                          static_cast<std::uint8_t>((flags & Q) != 0),
                          static_cast<std::uint8_t>((flags & D) != 0),
                          static_cast<std::uint8_t>((flags & E) != 0),
                          static_cast<std::uint8_t>((flags & C) != 0),
                          (flags & S) != 0 ? 'S' : '-',
                          values,
                          help};
}

inline constexpr const char* kHelpAutomatic = "Automatically generated";
inline constexpr const char* kHelpExposureTime =
    "An integer number of seconds (eg 30) or a fraction of a\n             second specified as 1/x, eg 1/125";
inline constexpr const char* kHelpExifVersion = "'0210', or in the range '0220' to '0229' inclusive.";
inline constexpr const char* kHelpComment = "Text string (any length)";
inline constexpr const char* kHelpNoEdit = "Editing of this field is not permitted";
inline constexpr const char* kHelpLatitude =
    "Latitude specified as either 'dd mm.mm' (eg. 45 27.50)\n             or as 'dd mm ss' (eg. 45 27 30)";
inline constexpr const char* kHelpLongitude =
    "Longitude specified as either 'ddd mm.mm' (eg. 415 27.50)\n             or as 'ddd mm ss' (eg. 145 27 30)";

} // namespace exif_tables

// Lists used by rows of more than one file.
extern const exif_value_name exif_normal_soft_hard_names[];

// Rows of each group, in the order the table keeps them.
extern const std::span<const exif_field_def> exif_rows_unknown;
extern const std::span<const exif_field_def> exif_rows_interop;
extern const std::span<const exif_field_def> exif_rows_ifd0;
extern const std::span<const exif_field_def> exif_rows_exif;
extern const std::span<const exif_field_def> exif_rows_thumbnail;
extern const std::span<const exif_field_def> exif_rows_gps;
extern const std::span<const exif_field_def> exif_rows_canon;
extern const std::span<const exif_field_def> exif_rows_casio;
extern const std::span<const exif_field_def> exif_rows_epson;
extern const std::span<const exif_field_def> exif_rows_fujifilm;
extern const std::span<const exif_field_def> exif_rows_minolta;
extern const std::span<const exif_field_def> exif_rows_nikon1;
extern const std::span<const exif_field_def> exif_rows_nikon2;
extern const std::span<const exif_field_def> exif_rows_nikon3;
extern const std::span<const exif_field_def> exif_rows_olympus1;
extern const std::span<const exif_field_def> exif_rows_olympus3;
extern const std::span<const exif_field_def> exif_rows_olympus2;
extern const std::span<const exif_field_def> exif_rows_panasonic;
extern const std::span<const exif_field_def> exif_rows_pentax;
extern const std::span<const exif_field_def> exif_rows_ricoh;
extern const std::span<const exif_field_def> exif_rows_ricoh_camera_info;
extern const std::span<const exif_field_def> exif_rows_tiff;
extern const std::span<const exif_field_def> exif_rows_canon_raw;
extern const std::span<const exif_field_def> exif_rows_ricoh_custom;
// The arrays above in table order, as exif_field_defs() joins them.
std::span<const std::span<const exif_field_def>> exif_row_arrays();

// A tag whose row names only the form one camera generation writes, 16-bit integers (SHORT or
// SSHORT); an entry of any other type keeps the row, its nickname included, under `other_name`.
struct exif_short_form_row {
    exif_group group;
    std::int32_t tag;
    const char* other_name;
};
extern const std::span<const exif_short_form_row> exif_short_form_rows;

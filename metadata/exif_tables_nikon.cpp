// Nikon maker-note rows: the "Nikon" note of the early Coolpix models, the plain note, and the D1/D100 style note.
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

// Each nikon1_ list serves exactly one n1- row of group 8, and none holds anything before its
// closing row of zeros and nulls.
constexpr exif_value_name nikon1_quality_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name nikon1_col_mode_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name nikon1_image_adj_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name nikon1_ccd_sens_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name nikon1_white_bal_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name nikon1_converter_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

// Used only by n2-saturation; the group-18 row n3-saturation, at the same tag 0x0094, takes
// nikon_saturation_names instead.
constexpr exif_value_name nikon2_saturation_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

// A byte-keyed list, with six fields per row where the name lists have five. n3-flash-comp points
// here with count 4; in exif_format_enum_value a count other than 1 is matched as one peeked run
// of bytes through exif_name_from_bytes, not read as a single number.
constexpr exif_value_bytes nikon_flash_comp_bytes[] = {
    {0, {}, 0, nullptr, nullptr, nullptr},
};

// Feeds n3-lens-type, a single-value row whose entry reads one byte-sized value.
constexpr exif_value_name nikon_lens_type_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name nikon_flash_used_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

// Used only by n3-focus-posn; the group-9 row n2-focus-posn, at the same tag 0x0088 with the same
// count 4, has no list.
constexpr exif_value_bytes nikon_focus_position_bytes[] = {
    {0, {}, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name nikon_bracket_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name nikon_saturation_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

// Group 8 rows, every one flagged Q and E with list position -1. Six rows point to a name list,
// all of them with count 1; n1-focus and n1-digi-zoom also have count 1 but no list.
constexpr exif_field_def nikon1_rows[] = {
    row(0x0002, 8, "n1-0002", "Nikon 0x0002", 2, 0, -1, Q | E, {}),
    row(0x0003, 8, "n1-quality", "Quality", 3, 1, -1, Q | E, nikon1_quality_names),
    row(0x0004, 8, "n1-col-mode", "Colour Mode", 3, 1, -1, Q | E, nikon1_col_mode_names),
    row(0x0005, 8, "n1-image-adj", "Image Adjustment", 3, 1, -1, Q | E, nikon1_image_adj_names),
    row(0x0006, 8, "n1-ccd-sens", "CCD Sensitivity", 3, 1, -1, Q | E, nikon1_ccd_sens_names),
    row(0x0007, 8, "n1-white-bal", "White Balance", 3, 1, -1, Q | E, nikon1_white_bal_names),
    row(0x0008, 8, "n1-focus", "Focus Distance", 5, 1, -1, Q | E, {}),
    row(0x0009, 8, "n1-0020", "Nikon 0x0009", 2, 0, -1, Q | E, {}),
    row(0x000A, 8, "n1-digi-zoom", "Digital Zoom", 5, 1, -1, Q | E, {}),
    row(0x000B, 8, "n1-converter", "Lens Converter", 3, 1, -1, Q | E, nikon1_converter_names),
    row(0x0F00, 8, "n1-0f00", "Nikon 0x0F00", 7, 0, -1, Q | E, {}),
};

// Group 9 rows. Many tag numbers and descriptions repeat in nikon3_rows under group 18, and the
// group number is what keeps the two sets apart. n2-saturation is the only row here with a list,
// and every row is flagged Q and E.
constexpr exif_field_def nikon2_rows[] = {
    row(0x0001, 9, "n2-version", "Maker Note Version", 7, 4, -1, Q | E, {}),
    row(0x0002, 9, "n2-iso", "ISO Setting", 3, 2, -1, Q | E, {}),
    row(0x0003, 9, "n2-color-mode", "Colour Mode", 2, 0, -1, Q | E, {}),
    row(0x0004, 9, "n2-quality", "Quality", 2, 0, -1, Q | E, {}),
    row(0x0005, 9, "n2-white-bal", "White Balance", 2, 0, -1, Q | E, {}),
    row(0x0006, 9, "n2-sharpen", "Image Sharpening", 2, 0, -1, Q | E, {}),
    row(0x0007, 9, "n2-focus-mode", "Focus Mode", 2, 0, -1, Q | E, {}),
    row(0x0008, 9, "n2-flash-set", "Flash Setting", 2, 0, -1, Q | E, {}),
    row(0x000A, 9, "n2-000a", "Nikon 0x000A", 5, 0, -1, Q | E, {}),
    row(0x000F, 9, "n2-iso-sel", "ISO Selection", 2, 0, -1, Q | E, {}),
    row(0x0010, 9, "n2-data-dump", "Data Dump", 7, 0, -1, Q | E, {}),
    row(0x0080, 9, "n2-image-adj", "Image Adjustment", 2, 0, -1, Q | E, {}),
    row(0x0082, 9, "n2-adapter", "Lens Adapter", 2, 0, -1, Q | E, {}),
    row(0x0085, 9, "n2-man-focus", "Manual Focus Distance", 5, 1, -1, Q | E, {}),
    row(0x0086, 9, "n2-digi-zoom", "Digital Zoom", 5, 1, -1, Q | E, {}),
    row(0x0088, 9, "n2-focus-posn", "AF Focus Position", 7, 4, -1, Q | E, {}),
    row(0x0094, 9, "n2-saturation", "Saturation", 8, 1, -1, Q | E, nikon2_saturation_names),
    row(0x0095, 9, "n2-noise", "Noise Reduction", 2, 0, -1, Q | E, {}),
};

// Group 18 rows. n3-thumb-offset is flagged H alone: hidden and, lacking E, the only row in this
// file not marked editable. Five others are E without Q: n3-white-bias, n3-008a, n3-hue-adj,
// n3-0103 and n3-0e10. Six rows point to lists: four name lists on count-1 rows (lens type, flash
// used, bracketing, saturation) and two byte lists on count-4 rows (n3-flash-comp, n3-focus-posn).
constexpr exif_field_def nikon3_rows[] = {
    row(0x0001, 18, "n3-version", "Maker Note Version", 7, 4, -1, Q | E, {}),
    row(0x0002, 18, "n3-iso", "ISO Setting", 3, 2, -1, Q | E, {}),
    row(0x0003, 18, "n3-color-mode", "Colour Mode", 2, 0, -1, Q | E, {}),
    row(0x0004, 18, "n3-quality", "Quality", 2, 0, -1, Q | E, {}),
    row(0x0005, 18, "n3-white-bal", "White Balance", 2, 0, -1, Q | E, {}),
    row(0x0006, 18, "n3-sharp", "Image Sharpening", 2, 0, -1, Q | E, {}),
    row(0x0007, 18, "n3-focus", "Focus Mode", 2, 0, -1, Q | E, {}),
    row(0x0008, 18, "n3-flash-set", "Flash Setting", 2, 0, -1, Q | E, {}),
    row(0x0009, 18, "n3-flash-mode", "Flash Mode", 2, 0, -1, Q | E, {}),
    row(0x000A, 18, "n3-000a", "Nikon 0x000A", 5, 0, -1, Q | E, {}),
    row(0x000B, 18, "n3-white-bias", "White Balance Bias", 8, 0, -1, E, {}),
    row(0x000C, 18, "n3-000c", "Nikon 0x000C", 5, 4, -1, Q | E, {}),
    row(0x000D, 18, "n3-000d", "Nikon 0x000D", 7, 4, -1, Q | E, {}),
    row(0x000E, 18, "n3-exp-diff", "Exposure Difference", 7, 4, -1, Q | E, {}),
    row(0x000F, 18, "n3-iso-sel", "ISO Selection", 2, 0, -1, Q | E, {}),
    row(0x0010, 18, "n3-0010", "Nikon 0x0010", 7, 0, -1, Q | E, {}),
    row(0x0011, 18, "n3-thumb-offset", "Thumbnail IFD Offset", 4, 1, -1, H, {}),
    row(0x0012, 18, "n3-flash-comp", "Flash Compensation", 7, 4, -1, Q | E, nikon_flash_comp_bytes),
    row(0x0013, 18, "n3-0013", "Nikon 0x0013", 3, 2, -1, Q | E, {}),
    row(0x0017, 18, "n3-0017", "Nikon 0x0017", 7, 4, -1, Q | E, {}),
    row(0x0018, 18, "n3-0018", "Nikon 0x0018", 7, 4, -1, Q | E, {}),
    row(0x0019, 18, "n3-0019", "Nikon 0x0019", 10, 0, -1, Q | E, {}),
    row(0x0080, 18, "n3-image-adj", "Image Adjustment", 2, 0, -1, Q | E, {}),
    row(0x0081, 18, "n3-tone-comp", "Tone Compensation", 2, 0, -1, Q | E, {}),
    row(0x0083, 18, "n3-lens-type", "Lens Type", 1, 1, -1, Q | E, nikon_lens_type_names),
    row(0x0084, 18, "n3-lens", "Lens Range", 5, 4, -1, Q | E, {}),
    row(0x0085, 18, "n3-man-focus", "Manual Focus Distance", 5, 1, -1, Q | E, {}),
    row(0x0086, 18, "n3-digi-zoom", "Digital Zoom", 5, 1, -1, Q | E, {}),
    row(0x0087, 18, "n3-flash-used", "Flash Used", 1, 1, -1, Q | E, nikon_flash_used_names),
    row(0x0088, 18, "n3-focus-posn", "AF Focus Position", 7, 4, -1, Q | E, nikon_focus_position_bytes),
    row(0x0089, 18, "n3-bracket", "Shooting/Bracketing Mode", 3, 1, -1, Q | E, nikon_bracket_names),
    row(0x008A, 18, "n3-008a", "Nikon 0x008A", 3, 0, -1, E, {}),
    row(0x008B, 18, "n3-008b", "Nikon 0x008B", 7, 4, -1, Q | E, {}),
    row(0x008D, 18, "n3-color-mode2", "Colour Mode 2", 2, 0, -1, Q | E, {}),
    row(0x008E, 18, "n3-008e", "Nikon 0x008E", 2, 0, -1, Q | E, {}),
    row(0x0090, 18, "n3-light-type", "Lighting Type", 2, 0, -1, Q | E, {}),
    row(0x0091, 18, "n3-0091", "Nikon 0x0091", 7, 0, -1, Q | E, {}),
    row(0x0092, 18, "n3-hue-adj", "Hue Adjustment", 8, 1, -1, E, {}),
    row(0x0094, 18, "n3-saturation", "Saturation", 8, 1, -1, Q | E, nikon_saturation_names),
    row(0x0095, 18, "n3-noise", "Noise Reduction", 2, 0, -1, Q | E, {}),
    row(0x0097, 18, "n3-0091", "Nikon 0x0097", 7, 0, -1, Q | E, {}),
    row(0x0098, 18, "n3-0098", "Nikon 0x0098", 7, 0, -1, Q | E, {}),
    row(0x009A, 18, "n3-009a", "Nikon 0x009A", 5, 2, -1, Q | E, {}),
    row(0x0103, 18, "n3-0103", "Nikon 0x0103", 3, 0, -1, E, {}),
    row(0x0E10, 18, "n3-0e10", "Nikon 0x0E10", 4, 0, -1, E, {}),
};

} // namespace

// Three separate spans, each over one array only, so the group-8, 9 and 18 rows are reached under
// different names and one table's rows never appear in another's span.
const std::span<const exif_field_def> exif_rows_nikon1{nikon1_rows};
const std::span<const exif_field_def> exif_rows_nikon2{nikon2_rows};
const std::span<const exif_field_def> exif_rows_nikon3{nikon3_rows};

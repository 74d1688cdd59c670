// Pentax maker-note rows.
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

// Every list in this file holds nothing before its closing row of zeros and nulls; px-mode, a
// single-value row, points here.
constexpr exif_value_name pentax_mode_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name pentax_quality_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name pentax_image_size_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name pentax_picture_mode_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name pentax_iso_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name pentax_meter_mode_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name pentax_white_bal_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

// Shared by px-satur-comp and px-contrast-comp, so a name added here shows for both.
constexpr exif_value_name pentax_normal_low_high_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

// Used only by px-sharp-comp, which takes its own list rather than the shared contrast and
// saturation one.
constexpr exif_value_name pentax_sharp_comp_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

// The file's one byte-keyed list, with six fields per row. px-lens-id points here with count 2,
// and in exif_format_enum_value a count other than 1 is matched as a two-byte run through
// exif_name_from_bytes rather than read as one number.
constexpr exif_value_bytes pentax_lens_bytes[] = {
    {0, {}, 0, nullptr, nullptr, nullptr},
};

// All rows use group 29 and list position -1. The rows follow the listed order, not tag order:
// 0x0E00 sits between 0x004F and 0x0200. Every row with a list has count 1 except px-lens-id, with
// count 2. Six rows are E without Q, among them px-prev-len, px-prev-offset, px-focus-mode and
// px-focal-len; every other row carries Q and E.
constexpr exif_field_def pentax_rows[] = {
    row(0x0001, 29, "px-mode", "Capture Mode", 3, 1, -1, Q | E, pentax_mode_names),
    row(0x0002, 29, "px-prev-size", "Preview Size", 3, 2, -1, Q | E, {}),
    row(0x0003, 29, "px-prev-len", "Preview Length", 4, 1, -1, E, {}),
    row(0x0004, 29, "px-prev-offset", "Preview Offset", 4, 1, -1, E, {}),
    row(0x0005, 29, "px-0005", "Pentax 0x0005", 4, 0, -1, Q | E, {}),
    row(0x0006, 29, "px-0006", "Pentax 0x0006", 7, 4, -1, Q | E, {}),
    row(0x0007, 29, "px-0007", "Pentax 0x0007", 7, 3, -1, Q | E, {}),
    row(0x0008, 29, "px-quality", "Quality", 3, 1, -1, Q | E, pentax_quality_names),
    row(0x0009, 29, "px-image-size", "Image Size", 3, 1, -1, Q | E, pentax_image_size_names),
    row(0x000A, 29, "px-zoom", "Digital Zoom", 4, 1, -1, E, {}),
    row(0x000B, 29, "px-picture-mode", "Picture Mode", 3, 1, -1, Q | E, pentax_picture_mode_names),
    row(0x000C, 29, "px-000c", "Pentax 0x000C", 3, 0, -1, Q | E, {}),
    row(0x000D, 29, "px-focus-mode", "Focus Mode", 3, 1, -1, E, {}),
    row(0x000E, 29, "px-000e", "Pentax 0x000E", 3, 0, -1, Q | E, {}),
    row(0x000F, 29, "px-000f", "Pentax 0x000F", 4, 0, -1, Q | E, {}),
    row(0x0010, 29, "px-0010", "Pentax 0x0010", 3, 0, -1, Q | E, {}),
    row(0x0012, 29, "px-0012", "Pentax 0x0012", 4, 0, -1, Q | E, {}),
    row(0x0013, 29, "px-0013", "Pentax 0x0013", 3, 0, -1, Q | E, {}),
    row(0x0014, 29, "px-iso", "ISO Speed", 3, 1, -1, Q | E, pentax_iso_names),
    row(0x0015, 29, "px-0015", "Pentax 0x0015", 3, 0, -1, Q | E, {}),
    row(0x0017, 29, "px-meter-mode", "Metering Mode", 3, 1, -1, Q | E, pentax_meter_mode_names),
    row(0x0018, 29, "px-0018", "Pentax 0x0018", 3, 0, -1, Q | E, {}),
    row(0x0019, 29, "px-white-bal", "White Balance", 3, 1, -1, Q | E, pentax_white_bal_names),
    row(0x001A, 29, "px-001a", "Pentax 0x001A", 3, 0, -1, Q | E, {}),
    row(0x001D, 29, "px-focal-len", "Focal Length", 4, 1, -1, E, {}),
    row(0x001E, 29, "px-zoom", "Digital Zoom", 4, 1, -1, E, {}),
    row(0x001F, 29, "px-satur-comp", "Saturation", 3, 1, -1, Q | E, pentax_normal_low_high_names),
    row(0x0020, 29, "px-contrast-comp", "Contrast", 3, 1, -1, Q | E, pentax_normal_low_high_names),
    row(0x0021, 29, "px-sharp-comp", "Sharpness", 3, 1, -1, Q | E, pentax_sharp_comp_names),
    row(0x0022, 29, "px-0022", "Pentax 0x0022", 3, 0, -1, Q | E, {}),
    row(0x0023, 29, "px-0023", "Pentax 0x0023", 3, 0, -1, Q | E, {}),
    row(0x0024, 29, "px-0024", "Pentax 0x0024", 3, 0, -1, Q | E, {}),
    row(0x0025, 29, "px-0025", "Pentax 0x0025", 3, 0, -1, Q | E, {}),
    row(0x0026, 29, "px-0026", "Pentax 0x0026", 3, 0, -1, Q | E, {}),
    row(0x0027, 29, "px-0027", "Pentax 0x0027", 7, 0, -1, Q | E, {}),
    row(0x0028, 29, "px-0028", "Pentax 0x0028", 7, 0, -1, Q | E, {}),
    row(0x0029, 29, "px-0029", "Pentax 0x0029", 4, 0, -1, Q | E, {}),
    row(0x002B, 29, "px-002b", "Pentax 0x002B", 3, 0, -1, Q | E, {}),
    row(0x002C, 29, "px-002c", "Pentax 0x002C", 3, 0, -1, Q | E, {}),
    row(0x002D, 29, "px-002d", "Pentax 0x002D", 3, 0, -1, Q | E, {}),
    row(0x0032, 29, "px-0032", "Pentax 0x0032", 7, 4, -1, Q | E, {}),
    row(0x0033, 29, "px-0033", "Pentax 0x0033", 1, 3, -1, Q | E, {}),
    row(0x0034, 29, "px-0034", "Pentax 0x0034", 1, 4, -1, Q | E, {}),
    row(0x0035, 29, "px-0035", "Pentax 0x0035", 3, 2, -1, Q | E, {}),
    row(0x0036, 29, "px-0036", "Pentax 0x0036", 3, 0, -1, Q | E, {}),
    row(0x0037, 29, "px-0037", "Pentax 0x0037", 3, 0, -1, Q | E, {}),
    row(0x003A, 29, "px-003a", "Pentax 0x003A", 7, 0, -1, Q | E, {}),
    row(0x003D, 29, "px-003d", "Pentax 0x003D", 3, 0, -1, Q | E, {}),
    row(0x003E, 29, "px-003e", "Pentax 0x003E", 1, 4, -1, Q | E, {}),
    row(0x003F, 29, "px-lens-id", "Lens", 1, 2, -1, Q | E, pentax_lens_bytes),
    row(0x0041, 29, "px-0041", "Pentax 0x0041", 3, 0, -1, Q | E, {}),
    row(0x0047, 29, "px-0047", "Pentax 0x0047", 6, 0, -1, Q | E, {}),
    row(0x0048, 29, "px-0048", "Pentax 0x0048", 3, 0, -1, Q | E, {}),
    row(0x0049, 29, "px-0049", "Pentax 0x0049", 3, 0, -1, Q | E, {}),
    row(0x004F, 29, "px-004f", "Pentax 0x004F", 3, 0, -1, Q | E, {}),
    row(0x0E00, 29, "px-print-im", "Print Image Matching", 7, 0, -1, Q | E, {}),
    row(0x0200, 29, "px-0200", "Pentax 0x0200", 3, 4, -1, Q | E, {}),
    row(0x0201, 29, "px-0201", "Pentax 0x0201", 3, 4, -1, Q | E, {}),
    row(0x0202, 29, "px-0202", "Pentax 0x0202", 10, 0, -1, Q | E, {}),
    row(0x0203, 29, "px-0203", "Pentax 0x0203", 8, 9, -1, Q | E, {}),
    row(0x0204, 29, "px-0204", "Pentax 0x0204", 8, 9, -1, Q | E, {}),
    row(0x0205, 29, "px-0205", "Pentax 0x0205", 7, 0, -1, Q | E, {}),
    row(0x0206, 29, "px-0206", "Pentax 0x0206", 7, 0, -1, Q | E, {}),
    row(0x0207, 29, "px-0207", "Pentax 0x0207", 7, 0, -1, Q | E, {}),
    row(0x0208, 29, "px-0208", "Pentax 0x0208", 7, 0, -1, Q | E, {}),
    row(0x0209, 29, "px-0209", "Pentax 0x0209", 1, 0, -1, Q | E, {}),
    row(0x020A, 29, "px-020a", "Pentax 0x020A", 1, 0, -1, Q | E, {}),
    row(0x020B, 29, "px-020b", "Pentax 0x020B", 7, 0, -1, Q | E, {}),
    row(0x020D, 29, "px-020d", "Pentax 0x020D", 3, 4, -1, Q | E, {}),
    row(0x020E, 29, "px-020e", "Pentax 0x020E", 3, 4, -1, Q | E, {}),
    row(0x020F, 29, "px-020f", "Pentax 0x020F", 3, 4, -1, Q | E, {}),
    row(0x0210, 29, "px-0210", "Pentax 0x0210", 3, 4, -1, Q | E, {}),
    row(0x0211, 29, "px-0211", "Pentax 0x0211", 3, 4, -1, Q | E, {}),
    row(0x0212, 29, "px-0212", "Pentax 0x0212", 3, 4, -1, Q | E, {}),
    row(0x0213, 29, "px-0213", "Pentax 0x0213", 3, 4, -1, Q | E, {}),
    row(0x0214, 29, "px-0214", "Pentax 0x0214", 3, 4, -1, Q | E, {}),
    row(0x0215, 29, "px-0215", "Pentax 0x0215", 4, 0, -1, Q | E, {}),
    row(0x0216, 29, "px-0216", "Pentax 0x0216", 7, 0, -1, Q | E, {}),
    row(0x021F, 29, "px-021f", "Pentax 0x021F", 7, 0, -1, Q | E, {}),
    row(0x03FF, 29, "px-03ff", "Pentax 0x03FF", 7, 0, -1, Q | E, {}),
    row(0x1000, 29, "px-time-zone", "Time Zone", 7, 0, -1, Q | E, {}),
    row(0x1001, 29, "px-daylight-sav", "Daylight Saving", 7, 0, -1, Q | E, {}),
};

} // namespace

// Publishes the rows as a read-only span whose length comes from the array, so rows added above
// need no other change.
const std::span<const exif_field_def> exif_rows_pentax{pentax_rows};

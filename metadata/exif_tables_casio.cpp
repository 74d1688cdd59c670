// Casio maker-note rows (QV series notes without a prefix, and the "QVC" notes).
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

// Each row's first field splits these names into sets 13, 14 and 0, and one name can carry a
// different value per set: Panorama is 2 under 13 but 7 under 14, and Night Scene is 3 under 13
// but 10 under 14. Single Shutter appears only under 0, with value 1.
constexpr exif_value_name casio_rec_mode_names[] = {
    {13, 2, "Panorama", "panorama", "Pano"},
    {13, 3, "Night Scene", "night-scene", "NS"},
    {13, 4, "Portrait", "portrait", "Port"},
    {13, 5, "Landscape", "landscape", "Land"},
    {14, 7, "Panorama", "panorama", "Pano"},
    {14, 10, "Night Scene", "night-scene", "NS"},
    {14, 15, "Portrait", "portrait", "Port"},
    {14, 16, "Landscape", "landscape", "Land"},
    {0, 1, "Single Shutter", "single-shutter", "SS"},
    {0, 0, nullptr, nullptr, nullptr},
};

// Holds nothing before its closing row of zeros and nulls; cs-quality points here, as the other
// rows whose lists look like this point to theirs.
constexpr exif_value_name casio_quality_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name casio_focus_mode_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

// Off and Red Eye Reduction each appear under 13, 14 and 15, with values one higher under 14 and
// 15 (4 and 5) than under 13 (3 and 4). Auto and On sit under 0 with values 1 and 2.
constexpr exif_value_name casio_flash_mode_names[] = {
    {13, 3, "Off", "off", "Off"},
    {13, 4, "Red Eye Reduction", "red-eye-reduction", "RER"},
    {14, 4, "Off", "off", "Off"},
    {14, 5, "Red Eye Reduction", "red-eye-reduction", "RER"},
    {15, 4, "Off", "off", "Off"},
    {15, 5, "Red Eye Reduction", "red-eye-reduction", "RER"},
    {0, 1, "Auto", "auto", "Auto"},
    {0, 2, "On", "on", "On"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name casio_flash_int_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name casio_white_bal_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name casio_digi_zoom_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

// Shared by two rows, cs-contrast and cs-saturation, so a name added here shows for both.
constexpr exif_value_name casio_normal_low_high_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name casio_ccd_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

// All 29 rows use group 10 and list position -1, and their tags rise in order. Every row flagged E
// without Q also has no value list: cs-obj-dist and the numbered rows, except cs-0015 and cs-0e00,
// which keep Q. Each row with a name list has count 1.
constexpr exif_field_def casio_rows[] = {
    row(0x0001, 10, "cs-rec-mode", "Recording Mode", 3, 1, -1, Q | E, casio_rec_mode_names),
    row(0x0002, 10, "cs-quality", "Quality", 3, 1, -1, Q | E, casio_quality_names),
    row(0x0003, 10, "cs-focus-mode", "Focusing Mode", 3, 1, -1, Q | E, casio_focus_mode_names),
    row(0x0004, 10, "cs-flash-mode", "Flash Mode", 3, 1, -1, Q | E, casio_flash_mode_names),
    row(0x0005, 10, "cs-flash-int", "Flash Intensity", 3, 1, -1, Q | E, casio_flash_int_names),
    row(0x0006, 10, "cs-obj-dist", "Object Distance", 4, 1, -1, E, {}),
    row(0x0007, 10, "cs-white-bal", "White Balance", 3, 1, -1, Q | E, casio_white_bal_names),
    row(0x0008, 10, "cs-0008", "Casio 0x0008", 3, 0, -1, E, {}),
    row(0x0009, 10, "cs-0009", "Casio 0x0009", 3, 0, -1, E, {}),
    row(0x000A, 10, "cs-digi-zoom", "Digital Zoom", 4, 1, -1, Q | E, casio_digi_zoom_names),
    row(0x000B, 10, "cs-sharpness", "Sharpness", 3, 1, -1, Q | E, normal_soft_hard_names),
    row(0x000C, 10, "cs-contrast", "Contrast", 3, 1, -1, Q | E, casio_normal_low_high_names),
    row(0x000D, 10, "cs-saturation", "Saturation", 3, 1, -1, Q | E, casio_normal_low_high_names),
    row(0x000E, 10, "cs-000e", "Casio 0x000E", 3, 0, -1, E, {}),
    row(0x000F, 10, "cs-000f", "Casio 0x000F", 3, 0, -1, E, {}),
    row(0x0010, 10, "cs-0010", "Casio 0x0010", 3, 0, -1, E, {}),
    row(0x0011, 10, "cs-0011", "Casio 0x0011", 4, 0, -1, E, {}),
    row(0x0012, 10, "cs-0012", "Casio 0x0012", 3, 0, -1, E, {}),
    row(0x0013, 10, "cs-0013", "Casio 0x0013", 3, 0, -1, E, {}),
    row(0x0014, 10, "cs-ccd", "CCD Sensitivity", 3, 1, -1, Q | E, casio_ccd_names),
    row(0x0015, 10, "cs-0015", "Casio 0x0015", 2, 18, -1, Q | E, {}),
    row(0x0016, 10, "cs-0016", "Casio 0x0016", 3, 0, -1, E, {}),
    row(0x0017, 10, "cs-0017", "Casio 0x0017", 3, 0, -1, E, {}),
    row(0x0018, 10, "cs-0018", "Casio 0x0018", 3, 0, -1, E, {}),
    row(0x0019, 10, "cs-0019", "Casio 0x0019", 3, 0, -1, E, {}),
    row(0x001A, 10, "cs-001a", "Casio 0x001A", 3, 1, -1, E, {}),
    row(0x001C, 10, "cs-001c", "Casio 0x001C", 3, 1, -1, E, {}),
    row(0x001D, 10, "cs-001d", "Casio 0x001D", 3, 1, -1, E, {}),
    row(0x0E00, 10, "cs-0e00", "Casio 0x0E00", 7, 0, -1, Q | E, {}),
};

} // namespace

// Exposes the internal array as a read-only span whose length comes from the array itself, so rows
// added above are counted without other edits; the array stays confined to this file's unnamed
// namespace.
const std::span<const exif_field_def> exif_rows_casio{casio_rows};

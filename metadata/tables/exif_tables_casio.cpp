// Casio maker-note rows (QV series notes without a prefix, and the "QVC" notes).
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

// Scene numbers differ between the QV-2000UX (13) and the QV-8000SX (14).
constexpr exif_value_name casio_rec_mode_names[] = {
    {13, 2, "Panorama", "panorama", "Panorama"},
    {13, 3, "Night Scene", "night-scene", "NS"},
    {13, 4, "Portrait", "portrait", "Portrait"},
    {13, 5, "Landscape", "landscape", "LAN"},
    {14, 7, "Panorama", "panorama", "Panorama"},
    {14, 10, "Night Scene", "night-scene", "NS"},
    {14, 15, "Portrait", "portrait", "Portrait"},
    {14, 16, "Landscape", "landscape", "LAN"},
    {0, 1, "Single Shutter", "single-shutter", "SS"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name casio_quality_names[] = {
    {0, 1, "Economy", "economy", "Economy"},
    {0, 2, "Normal", "normal", "Normal"},
    {0, 3, "Fine", "fine", "Fine"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name casio_focus_mode_names[] = {
    {0, 2, "Macro", "macro", "Macro"},
    {0, 3, "Auto focus", "auto-focus", "AF"},
    {0, 4, "Manual focus", "manual-focus", "MF"},
    {0, 5, "Infinity", "infinity", "Infinity"},
    {0, 0, nullptr, nullptr, nullptr},
};

// The QV-2000UX numbers Off and red-eye one lower than the QV-8000SX and QV-3500EX.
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
    {0, 11, "Weak", "weak", "Weak"},
    {0, 13, "Normal", "normal", "Normal"},
    {0, 15, "Strong", "strong", "Strong"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name casio_white_bal_names[] = {
    {0, 1, "Auto", "auto", "Auto"},
    {0, 2, "Tungsten", "tungsten", "Tungsten"},
    {0, 3, "Daylight", "daylight", "Daylight"},
    {0, 4, "Fluorescent", "fluorescent", "FLU"},
    {0, 5, "Shade", "shade", "Shade"},
    {0, 129, "Manual", "manual", "Manual"},
    {0, 0, nullptr, nullptr, nullptr},
};

// 16.16 fixed-point zoom factors.
constexpr exif_value_name casio_digi_zoom_names[] = {
    {0, 65536, "Off", "off", "Off"},
    {0, 65537, "2x digital zoom", "2x", "2X"},
    {0, 131072, "2x", "2x-b", "2X2"},
    {0, 262144, "4x", "4x", "4x"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name casio_normal_low_high_names[] = {
    {0, 0, "Normal", "normal", "Normal"},
    {0, 1, "Low", "low", "Low"},
    {0, 2, "High", "high", "High"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name casio_ccd_names[] = {
    {0, 64, "Normal (ISO 64)", "iso-64", "64"},
    {0, 80, "Normal (ISO 80)", "iso-80", "80"},
    {0, 100, "High (ISO 100)", "iso-100", "100"},
    {0, 125, "Plus 1.0", "plus-1", "+1"},
    {0, 244, "Plus 3.0", "plus-3", "+3"},
    {0, 250, "Plus 2.0", "plus-2", "+2"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_field_def casio_rows[] = {
    row(0x0001, 10, "cs-rec-mode", "Recording Mode", 3, 1, -1, Q | E, casio_rec_mode_names),
    row(0x0002, 10, "cs-quality", "Quality", 3, 1, -1, Q | E, casio_quality_names),
    row(0x0003, 10, "cs-focus-mode", "Focusing Mode", 3, 1, -1, Q | E, casio_focus_mode_names),
    row(0x0004, 10, "cs-flash-mode", "Flash Mode", 3, 1, -1, Q | E, casio_flash_mode_names),
    row(0x0005, 10, "cs-flash-int", "Flash Intensity", 3, 1, -1, Q | E, casio_flash_int_names),
    row(0x0006, 10, "cs-obj-dist", "Object Distance", 4, 1, -1, E),
    row(0x0007, 10, "cs-white-bal", "White Balance", 3, 1, -1, Q | E, casio_white_bal_names),
    row(0x0008, 10, "cs-0008", "Casio 0x0008", 3, 0, -1, E),
    row(0x0009, 10, "cs-0009", "Casio 0x0009", 3, 0, -1, E),
    row(0x000A, 10, "cs-digi-zoom", "Digital Zoom", 4, 1, -1, Q | E, casio_digi_zoom_names),
    row(0x000B, 10, "cs-sharpness", "Sharpness", 3, 1, -1, Q | E, exif_normal_soft_hard_names),
    row(0x000C, 10, "cs-contrast", "Contrast", 3, 1, -1, Q | E, casio_normal_low_high_names),
    row(0x000D, 10, "cs-saturation", "Saturation", 3, 1, -1, Q | E, casio_normal_low_high_names),
    row(0x000E, 10, "cs-000e", "Casio 0x000E", 3, 0, -1, E),
    row(0x000F, 10, "cs-000f", "Casio 0x000F", 3, 0, -1, E),
    row(0x0010, 10, "cs-0010", "Casio 0x0010", 3, 0, -1, E),
    row(0x0011, 10, "cs-0011", "Casio 0x0011", 4, 0, -1, Q | E),
    row(0x0012, 10, "cs-0012", "Casio 0x0012", 3, 0, -1, E),
    row(0x0013, 10, "cs-0013", "Casio 0x0013", 3, 0, -1, E),
    row(0x0014, 10, "cs-ccd", "CCD Sensitivity", 3, 1, -1, Q | E, casio_ccd_names),
    row(0x0015, 10, "cs-0015", "Firmware Date", 2, 0, -1, Q | E),
    row(0x0016, 10, "cs-0016", "Enhancement", 3, 0, -1, E),
    row(0x0017, 10, "cs-0017", "Colour Filter", 3, 0, -1, E),
    row(0x0018, 10, "cs-0018", "AF Point", 3, 0, -1, E),
    row(0x0019, 10, "cs-0019", "Flash Intensity 2", 3, 0, -1, E),
    row(0x001A, 10, "cs-001a", "Casio 0x001A", 3, 1, -1, E),
    row(0x001C, 10, "cs-001c", "Casio 0x001C", 3, 1, -1, E),
    row(0x001D, 10, "cs-001d", "Casio 0x001D", 3, 1, -1, E),
    row(0x0E00, 10, "cs-0e00", "Casio 0x0E00", 7, 0, -1, Q | E),
};

} // namespace

const std::span<const exif_field_def> exif_rows_casio{casio_rows};

// Panasonic maker-note rows.
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

constexpr exif_value_name panasonic_quality_names[] = {
    {0, 2, "High", "high", "High"},
    {0, 3, "Standard", "standard", "Standard"},
    {0, 6, "Very high", "very-high", "VH"},
    {0, 7, "RAW", "raw", "RAW"},
    {0, 9, "Motion picture", "motion-picture", "MP"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name panasonic_white_bal_names[] = {
    {0, 1, "Auto", "auto", "Auto"},
    {0, 2, "Daylight", "daylight", "Daylight"},
    {0, 3, "Cloudy", "cloudy", "Cloudy"},
    {0, 4, "Halogen", "halogen", "Halogen"},
    {0, 5, "Manual", "manual", "Manual"},
    {0, 8, "Flash", "flash", "Flash"},
    {0, 10, "Black and white", "black-and-white", "BAW"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name panasonic_focus_mode_names[] = {
    {0, 1, "Auto", "auto", "Auto"},
    {0, 2, "Manual", "manual", "Manual"},
    {0, 0, nullptr, nullptr, nullptr},
};

// Two bytes: 0, then 1 (on) or 16 (off).
constexpr exif_value_bytes panasonic_spot_mode_bytes[] = {
    {0, {0x00, 0x01}, 2, "On", "on", "On"},
    {0, {0x00, 0x10}, 2, "Off", "off", "Off"},
    {0, {}, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name panasonic_stab_mode_names[] = {
    {0, 2, "Mode 1", "mode-1", "M1"},
    {0, 3, "Off", "off", "Off"},
    {0, 4, "Mode 2", "mode-2", "M2"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name panasonic_macro_mode_names[] = {
    {0, 1, "On", "on", "On"},
    {0, 2, "Off", "off", "Off"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name panasonic_shoot_mode_names[] = {
    {0, 1, "Normal", "normal", "Normal"},
    {0, 2, "Portrait", "portrait", "Portrait"},
    {0, 3, "Scenery", "scenery", "Scenery"},
    {0, 4, "Sports", "sports", "Sports"},
    {0, 5, "Night portrait", "night-portrait", "NP"},
    {0, 6, "Program", "program", "Program"},
    {0, 7, "Aperture priority", "aperture-priority", "AP"},
    {0, 8, "Shutter priority", "shutter-priority", "SP"},
    {0, 9, "Macro", "macro", "Macro"},
    {0, 11, "Manual", "manual", "Manual"},
    {0, 13, "Panning", "panning", "Panning"},
    {0, 18, "Fireworks", "fireworks", "FIR"},
    {0, 19, "Party", "party", "Party"},
    {0, 20, "Snow", "snow", "Snow"},
    {0, 21, "Night scenery", "night-scenery", "NS"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name panasonic_audio_names[] = {
    {0, 1, "Yes", "yes", "Yes"},
    {0, 2, "No", "no", "No"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name panasonic_color_effect_names[] = {
    {0, 1, "Off", "off", "Off"},
    {0, 2, "Warm", "warm", "Warm"},
    {0, 3, "Cool", "cool", "Cool"},
    {0, 4, "Black and white", "black-and-white", "BAW"},
    {0, 5, "Sepia", "sepia", "Sepia"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name panasonic_contrast_names[] = {
    {0, 0, "Normal", "normal", "Normal"},
    {0, 1, "Low", "low", "Low"},
    {0, 2, "High", "high", "High"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name panasonic_noise_reduct_names[] = {
    {0, 0, "Standard", "standard", "Standard"},
    {0, 1, "Low", "low", "Low"},
    {0, 2, "High", "high", "High"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_field_def panasonic_rows[] = {
    row(0x0001, 31, "pn-quality", "Quality", 3, 1, -1, Q | E, panasonic_quality_names),
    row(0x0002, 31, "pn-0002", "Firmware Version", 7, 0, -1, Q | E),
    row(0x0003, 31, "pn-white-bal", "White Balance", 3, 1, -1, Q | E, panasonic_white_bal_names),
    row(0x0007, 31, "pn-focus-mode", "Focus Mode", 3, 1, -1, Q | E, panasonic_focus_mode_names),
    row(0x000F, 31, "pn-spot-mode", "Spot Mode", 1, 2, -1, Q | E, panasonic_spot_mode_bytes),
    row(0x001A, 31, "pn-stab-mode", "Image Stabiliser", 3, 1, -1, Q | E, panasonic_stab_mode_names),
    row(0x001C, 31, "pn-macro-mode", "Macro Mode", 3, 1, -1, Q | E, panasonic_macro_mode_names),
    row(0x001F, 31, "pn-shoot-mode", "Shooting Mode", 3, 1, -1, Q | E, panasonic_shoot_mode_names),
    row(0x0020, 31, "pn-audio", "Audio", 3, 1, -1, Q | E, panasonic_audio_names),
    row(0x0021, 31, "pn-0021", "Data Dump", 7, 0, -1, Q | E),
    row(0x0022, 31, "pn-0022", "Panasonic 0x0022", 3, 0, -1, E),
    row(0x0023, 31, "pn-white-adj", "White Balance Adjust", 8, 1, -1, E),
    row(0x0024, 31, "pn-flash-bias", "Flash Bias", 8, 1, -1, E),
    row(0x0025, 31, "pn-0025", "Internal Serial Number", 7, 0, -1, Q | E),
    row(0x0026, 31, "pn-0026", "Maker Note Version", 7, 0, -1, Q | E),
    row(0x0027, 31, "pn-0027", "Video Frame Rate", 3, 0, -1, E),
    row(0x0028, 31, "pn-color-effect", "Colour Effect", 3, 1, -1, Q | E, panasonic_color_effect_names),
    row(0x0029, 31, "pn-0029", "Time Since Power On", 4, 0, -1, E),
    row(0x002A, 31, "pn-002a", "Burst Mode", 3, 0, -1, E),
    row(0x002B, 31, "pn-002b", "Sequence Number", 4, 0, -1, E),
    row(0x002C, 31, "pn-contrast", "Contrast", 3, 1, -1, Q | E, panasonic_contrast_names),
    row(0x002D, 31, "pn-noise-reduct", "Noise Reduction", 3, 1, -1, Q | E, panasonic_noise_reduct_names),
    row(0x002E, 31, "pn-002e", "Self-Timer", 3, 0, -1, E),
    row(0x002F, 31, "pn-002f", "Panasonic 0x002F", 3, 0, -1, E),
    row(0x4449, 31, "pn-4449", "Panasonic 0x4449", 7, 0, -1, Q | E),
};

} // namespace

const std::span<const exif_field_def> exif_rows_panasonic{panasonic_rows};

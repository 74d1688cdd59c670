// Panasonic maker-note rows.
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

// Names the Quality codes 2, 3, 6, 7 and 9 for pn-quality; codes between them, such as 4 or 8,
// have no entry. As with every value list here, the final entry with null strings marks the end.
constexpr exif_value_name panasonic_quality_names[] = {
    {ALL_MAKERS, 2, "High", "high", "High"},
    {ALL_MAKERS, 3, "Standard", "standard", "Standard"},
    {ALL_MAKERS, 6, "Very high", "very-high", "VH"},
    {ALL_MAKERS, 7, "RAW", "raw", "RAW"},
    {ALL_MAKERS, 9, "Motion picture", "motion-picture", "MP"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// White Balance codes for pn-white-bal: 1 to 5, then 8 Flash and 10 Black and white; 6, 7 and 9
// have no entry. Code 10 shares the short label BAW with Colour Effect code 4.
constexpr exif_value_name panasonic_white_bal_names[] = {
    {ALL_MAKERS, 1, "Auto", "auto", "Auto"},
    {ALL_MAKERS, 2, "Daylight", "daylight", "Daylight"},
    {ALL_MAKERS, 3, "Cloudy", "cloudy", "Cloudy"},
    {ALL_MAKERS, 4, "Halogen", "halogen", "Halogen"},
    {ALL_MAKERS, 5, "Manual", "manual", "Manual"},
    {ALL_MAKERS, 8, "Flash", "flash", "Flash"},
    {ALL_MAKERS, 10, "Black and white", "black-and-white", "BAW"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Focus Mode codes for pn-focus-mode; only 1, Auto, and 2, Manual, are named.
constexpr exif_value_name panasonic_focus_mode_names[] = {
    {ALL_MAKERS, 1, "Auto", "auto", "Auto"},
    {ALL_MAKERS, 2, "Manual", "manual", "Manual"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Two bytes naming the autofocus area. The oldest models wrote only 0, 1 (spot mode on) and
// 0, 16 (spot mode off).
constexpr exif_value_bytes panasonic_spot_mode_bytes[] = {
    {ALL_MAKERS, {0x00, 0x01}, 2, "9-area or spot mode on", "9-area", "9A"},
    {ALL_MAKERS, {0x00, 0x10}, 2, "3-area (high speed) or spot mode off", "3-area-hs", "3AHS"},
    {ALL_MAKERS, {0x01, 0x00}, 2, "Spot focusing", "spot-focusing", "SF"},
    {ALL_MAKERS, {0x01, 0x01}, 2, "5-area", "5-area", "5A"},
    {ALL_MAKERS, {0x10, 0x00}, 2, "1-area", "1-area", "1A"},
    {ALL_MAKERS, {0x10, 0x10}, 2, "1-area (high speed)", "1-area-hs", "1AHS"},
    {ALL_MAKERS, {0x20, 0x00}, 2, "Tracking or 3-area (auto)", "tracking", "TRK"},
    {ALL_MAKERS, {0x40, 0x00}, 2, "Face detection", "face-detection", "FD"},
    {ALL_MAKERS, {}, 0, nullptr, nullptr, nullptr},
};

// Image Stabiliser codes for pn-stab-mode; the codes are not in on/off order: 3 is Off, and 2 and
// 4 name Mode 1 and Mode 2.
constexpr exif_value_name panasonic_stab_mode_names[] = {
    {ALL_MAKERS, 2, "Mode 1", "mode-1", "M1"},
    {ALL_MAKERS, 3, "Off", "off", "Off"},
    {ALL_MAKERS, 4, "Mode 2", "mode-2", "M2"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Macro Mode codes for pn-macro-mode, where 1 is On and 2 is Off. These differ from
// olympus_macro_names, where 0 means Normal.
constexpr exif_value_name panasonic_macro_mode_names[] = {
    {ALL_MAKERS, 1, "On", "on", "On"},
    {ALL_MAKERS, 2, "Off", "off", "Off"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Shooting Mode codes for pn-shoot-mode, ascending from 1 to 21 with 10, 12 and 14 to 17 left out.
// A new mode goes at its code's place, before the closing null entry.
constexpr exif_value_name panasonic_shoot_mode_names[] = {
    {ALL_MAKERS, 1, "Normal", "normal", "Normal"},
    {ALL_MAKERS, 2, "Portrait", "portrait", "Portrait"},
    {ALL_MAKERS, 3, "Scenery", "scenery", "Scenery"},
    {ALL_MAKERS, 4, "Sports", "sports", "Sports"},
    {ALL_MAKERS, 5, "Night portrait", "night-portrait", "NP"},
    {ALL_MAKERS, 6, "Program", "program", "Program"},
    {ALL_MAKERS, 7, "Aperture priority", "aperture-priority", "AP"},
    {ALL_MAKERS, 8, "Shutter priority", "shutter-priority", "SP"},
    {ALL_MAKERS, 9, "Macro", "macro", "Macro"},
    {ALL_MAKERS, 11, "Manual", "manual", "Manual"},
    {ALL_MAKERS, 13, "Panning", "panning", "Panning"},
    {ALL_MAKERS, 18, "Fireworks", "fireworks", "FIR"},
    {ALL_MAKERS, 19, "Party", "party", "Party"},
    {ALL_MAKERS, 20, "Snow", "snow", "Snow"},
    {ALL_MAKERS, 21, "Night scenery", "night-scenery", "NS"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Audio codes for pn-audio: 1 is Yes and 2 is No, so 0 has no name.
constexpr exif_value_name panasonic_audio_names[] = {
    {ALL_MAKERS, 1, "Yes", "yes", "Yes"},
    {ALL_MAKERS, 2, "No", "no", "No"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Colour Effect codes 1 to 5 for pn-color-effect, with 1 rather than 0 meaning Off.
constexpr exif_value_name panasonic_color_effect_names[] = {
    {ALL_MAKERS, 1, "Off", "off", "Off"},
    {ALL_MAKERS, 2, "Warm", "warm", "Warm"},
    {ALL_MAKERS, 3, "Cool", "cool", "Cool"},
    {ALL_MAKERS, 4, "Black and white", "black-and-white", "BAW"},
    {ALL_MAKERS, 5, "Sepia", "sepia", "Sepia"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Contrast codes 0 to 2 for pn-contrast. Code 0, Normal, is a real entry with the same code as the
// closing row, which differs only by its null strings.
constexpr exif_value_name panasonic_contrast_names[] = {
    {ALL_MAKERS, 0, "Normal", "normal", "Normal"},
    {ALL_MAKERS, 1, "Low", "low", "Low"},
    {ALL_MAKERS, 2, "High", "high", "High"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Noise Reduction codes 0 to 2 for pn-noise-reduct. As in the contrast list, 0 is a real entry,
// Standard, and the closing row is set apart only by its null strings.
constexpr exif_value_name panasonic_noise_reduct_names[] = {
    {ALL_MAKERS, 0, "Standard", "standard", "Standard"},
    {ALL_MAKERS, 1, "Low", "low", "Low"},
    {ALL_MAKERS, 2, "High", "high", "High"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Rows for EXIF_GROUP_PANASONIC, ascending by tag from 0x0001 to 0x002F and then 0x4449, each
// nickname prefixed pn-. Every row with a value list gives count 1 except Spot Mode. Spot Mode is
// BYTE with count 2, so each value matches one two-byte entry of panasonic_spot_mode_bytes. White
// Balance Adjust and Flash Bias also give count 1, but they have no list and carry only E. Every
// row with a hex nickname gives count 0.
constexpr exif_field_def panasonic_rows[] = {
    row(0x0001, EXIF_GROUP_PANASONIC, "pn-quality", "Quality", EXIF_TYPE_SHORT, 1, -1, Q | E, panasonic_quality_names),
    row(0x0002, EXIF_GROUP_PANASONIC, "pn-0002", "Firmware Version", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x0003, EXIF_GROUP_PANASONIC, "pn-white-bal", "White Balance", EXIF_TYPE_SHORT, 1, -1, Q | E, panasonic_white_bal_names),
    row(0x0007, EXIF_GROUP_PANASONIC, "pn-focus-mode", "Focus Mode", EXIF_TYPE_SHORT, 1, -1, Q | E, panasonic_focus_mode_names),
    row(0x000F, EXIF_GROUP_PANASONIC, "pn-spot-mode", "Spot Mode", EXIF_TYPE_BYTE, 2, -1, Q | E, panasonic_spot_mode_bytes),
    row(0x001A, EXIF_GROUP_PANASONIC, "pn-stab-mode", "Image Stabiliser", EXIF_TYPE_SHORT, 1, -1, Q | E, panasonic_stab_mode_names),
    row(0x001C, EXIF_GROUP_PANASONIC, "pn-macro-mode", "Macro Mode", EXIF_TYPE_SHORT, 1, -1, Q | E, panasonic_macro_mode_names),
    row(0x001F, EXIF_GROUP_PANASONIC, "pn-shoot-mode", "Shooting Mode", EXIF_TYPE_SHORT, 1, -1, Q | E, panasonic_shoot_mode_names),
    row(0x0020, EXIF_GROUP_PANASONIC, "pn-audio", "Audio", EXIF_TYPE_SHORT, 1, -1, Q | E, panasonic_audio_names),
    row(0x0021, EXIF_GROUP_PANASONIC, "pn-0021", "Data Dump", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x0022, EXIF_GROUP_PANASONIC, "pn-0022", "Panasonic 0x0022", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0023, EXIF_GROUP_PANASONIC, "pn-white-adj", "White Balance Adjust", EXIF_TYPE_SSHORT, 1, -1, E),
    row(0x0024, EXIF_GROUP_PANASONIC, "pn-flash-bias", "Flash Bias", EXIF_TYPE_SSHORT, 1, -1, E),
    row(0x0025, EXIF_GROUP_PANASONIC, "pn-0025", "Internal Serial Number", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x0026, EXIF_GROUP_PANASONIC, "pn-0026", "Maker Note Version", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x0027, EXIF_GROUP_PANASONIC, "pn-0027", "Video Frame Rate", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0028, EXIF_GROUP_PANASONIC, "pn-color-effect", "Colour Effect", EXIF_TYPE_SHORT, 1, -1, Q | E, panasonic_color_effect_names),
    row(0x0029, EXIF_GROUP_PANASONIC, "pn-0029", "Time Since Power On", EXIF_TYPE_LONG, 0, -1, E),
    row(0x002A, EXIF_GROUP_PANASONIC, "pn-002a", "Burst Mode", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x002B, EXIF_GROUP_PANASONIC, "pn-002b", "Sequence Number", EXIF_TYPE_LONG, 0, -1, E),
    row(0x002C, EXIF_GROUP_PANASONIC, "pn-contrast", "Contrast", EXIF_TYPE_SHORT, 1, -1, Q | E, panasonic_contrast_names),
    row(0x002D, EXIF_GROUP_PANASONIC, "pn-noise-reduct", "Noise Reduction", EXIF_TYPE_SHORT, 1, -1, Q | E, panasonic_noise_reduct_names),
    row(0x002E, EXIF_GROUP_PANASONIC, "pn-002e", "Self-Timer", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x002F, EXIF_GROUP_PANASONIC, "pn-002f", "Panasonic 0x002F", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x4449, EXIF_GROUP_PANASONIC, "pn-4449", "Panasonic 0x4449", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
};

} // namespace

// Makes panasonic_rows reachable outside this file. The span's length comes from the array, 25
// rows, and there is no closing row.
const std::span<const exif_field_def> exif_rows_panasonic{panasonic_rows};

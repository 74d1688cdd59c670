// Minolta maker-note rows, with the items of the camera-settings arrays.
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

constexpr exif_value_name minolta_exp_mode_names[] = {
    {0, 0, "Program", "program", "Program"},
    {0, 1, "Aperture priority", "aperture-priority", "AP"},
    {0, 2, "Shutter priority", "shutter-priority", "SP"},
    {0, 3, "Manual", "manual", "Manual"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_flash_mode_names[] = {
    {0, 0, "Fill flash", "fill-flash", "FF"},
    {0, 1, "Red-eye reduction", "red-eye-reduction", "RER"},
    {0, 2, "Rear sync", "rear-sync", "RS"},
    {0, 3, "Wireless", "wireless", "Wireless"},
    {0, 4, "Off", "off", "Off"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_white_bal_names[] = {
    {0, 0, "Auto", "auto", "Auto"},
    {0, 1, "Daylight", "daylight", "Daylight"},
    {0, 2, "Cloudy", "cloudy", "Cloudy"},
    {0, 3, "Tungsten", "tungsten", "Tungsten"},
    {0, 5, "Custom", "custom", "Custom"},
    {0, 7, "Fluorescent", "fluorescent", "FLU"},
    {0, 8, "Fluorescent 2", "fluorescent-2", "F2"},
    {0, 11, "Custom 2", "custom-2", "C2"},
    {0, 12, "Custom 3", "custom-3", "C3"},
    {0, 0, nullptr, nullptr, nullptr},
};

// The DiMAGE 5 counts its sizes from 2048x1536.
constexpr exif_value_name minolta_image_dim_names[] = {
    {18, 0, "2048x1536", "2048x1536", "204"},
    {0, 0, "2560x1920", "2560x1920", "256"},
    {0, 1, "1600x1200", "1600x1200", "160"},
    {0, 2, "1280x960", "1280x960", "1280x960"},
    {0, 3, "640x480", "640x480", "640x480"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_image_qual_names[] = {
    {0, 0, "RAW", "raw", "RAW"},
    {0, 1, "Super fine", "super-fine", "SF"},
    {0, 2, "Fine", "fine", "Fine"},
    {0, 3, "Standard", "standard", "Standard"},
    {0, 4, "Economy", "economy", "Economy"},
    {0, 5, "Extra fine", "extra-fine", "EF"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_drive_mode_names[] = {
    {0, 0, "Single", "single", "Single"},
    {0, 1, "Continuous", "continuous", "CON"},
    {0, 2, "Self-timer", "self-timer", "ST"},
    {0, 4, "Bracketing", "bracketing", "BRA"},
    {0, 5, "Interval", "interval", "Interval"},
    {0, 6, "UHS continuous", "uhs-continuous", "UC"},
    {0, 7, "HS continuous", "hs-continuous", "HC"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_meter_mode_names[] = {
    {0, 0, "Multi-segment", "multi-segment", "MS"},
    {0, 1, "Centre-weighted", "centre-weighted", "CW"},
    {0, 2, "Spot", "spot", "Spot"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_macro_mode_names[] = {
    {0, 0, "Off", "off", "Off"},
    {0, 1, "On", "on", "On"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_digital_zoom_names[] = {
    {0, 0, "Off", "off", "Off"},
    {0, 1, "Electronic magnification", "electronic-magnification", "EM"},
    {0, 2, "2x", "2x", "2x"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_bracket_step_names[] = {
    {0, 0, "1/3 EV", "1-3-ev", "13E"},
    {0, 1, "2/3 EV", "2-3-ev", "23E"},
    {0, 2, "1 EV", "1-ev", "1E"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_flashfired_names[] = {
    {0, 0, "Did not fire", "did-not-fire", "DNF"},
    {0, 1, "Fired", "fired", "Fired"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_file_num_mem_names[] = {
    {0, 0, "Off", "off", "Off"},
    {0, 1, "On", "on", "On"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_sharpness_names[] = {
    {0, 0, "Hard", "hard", "Hard"},
    {0, 1, "Normal", "normal", "Normal"},
    {0, 2, "Soft", "soft", "Soft"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_subj_prog_names[] = {
    {0, 0, "None", "none", "None"},
    {0, 1, "Portrait", "portrait", "Portrait"},
    {0, 2, "Text", "text", "Text"},
    {0, 3, "Night portrait", "night-portrait", "NP"},
    {0, 4, "Sunset", "sunset", "Sunset"},
    {0, 5, "Sports action", "sports-action", "SA"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_iso_setting_names[] = {
    {0, 0, "ISO 100", "iso-100", "I100"},
    {0, 1, "ISO 200", "iso-200", "I200"},
    {0, 2, "ISO 400", "iso-400", "I400"},
    {0, 3, "ISO 800", "iso-800", "I800"},
    {0, 4, "Auto", "auto", "Auto"},
    {0, 5, "ISO 64", "iso-64", "I64"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_model_names[] = {
    {0, 0, "DiMAGE 7", "dimage-7", "D7"},
    {0, 1, "DiMAGE 5", "dimage-5", "D5"},
    {0, 2, "DiMAGE S304", "dimage-s304", "S304"},
    {0, 3, "DiMAGE S404", "dimage-s404", "S404"},
    {0, 4, "DiMAGE 7i", "dimage-7i", "D7I"},
    {0, 5, "DiMAGE 7Hi", "dimage-7hi", "D7HI"},
    {0, 6, "DiMAGE A1", "dimage-a1", "A1"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_interval_mode_names[] = {
    {0, 0, "Still image", "still-image", "SI"},
    {0, 1, "Time-lapse movie", "time-lapse-movie", "TLM"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_folder_setting_names[] = {
    {0, 0, "Standard form", "standard-form", "SF"},
    {0, 1, "Data form", "data-form", "DF"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_color_mode_names[] = {
    {0, 0, "Natural colour", "natural-colour", "NC"},
    {0, 1, "Black and white", "black-and-white", "BAW"},
    {0, 2, "Vivid colour", "vivid-colour", "VC"},
    {0, 3, "Solarisation", "solarisation", "SOL"},
    {0, 4, "Adobe RGB", "adobe-rgb", "AR"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_internal_flash_names[] = {
    {0, 0, "Not fired", "not-fired", "NF"},
    {0, 1, "Fired", "fired", "Fired"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_wide_focus_zone_names[] = {
    {0, 0, "No zone", "no-zone", "NZ"},
    {0, 1, "Centre (horizontal)", "centre-h", "CH"},
    {0, 2, "Centre (vertical)", "centre-v", "CV"},
    {0, 3, "Left", "left", "Left"},
    {0, 4, "Right", "right", "Right"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_focus_mode_names[] = {
    {0, 0, "Auto focus", "auto-focus", "AF"},
    {0, 1, "Manual focus", "manual-focus", "MF"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_focus_area_names[] = {
    {0, 0, "Wide focus", "wide-focus", "WF"},
    {0, 1, "Spot focus", "spot-focus", "SF"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_dec_setting_names[] = {
    {0, 0, "Exposure", "exposure", "Exposure"},
    {0, 1, "Contrast", "contrast", "Contrast"},
    {0, 2, "Saturation", "saturation", "SAT"},
    {0, 3, "Filter", "filter", "Filter"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_embedded_profile_names[] = {
    {0, 0, "Not embedded", "not-embedded", "NE"},
    {0, 1, "Embedded", "embedded", "Embedded"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_data_imprint_names[] = {
    {0, 0, "None", "none", "None"},
    {0, 1, "YYYY/MM/DD", "date", "DATE"},
    {0, 2, "MM/DD/HH:MM", "date-time", "DT"},
    {0, 3, "Text", "text", "Text"},
    {0, 4, "Text and ID number", "text-id", "TID"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_colour_mode_names[] = {
    {0, 0, "Natural colour", "natural-colour", "NC"},
    {0, 1, "Black and white", "black-and-white", "BAW"},
    {0, 2, "Vivid colour", "vivid-colour", "VC"},
    {0, 3, "Solarisation", "solarisation", "SOL"},
    {0, 4, "Adobe RGB", "adobe-rgb", "AR"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name minolta_quality_names[] = {
    {0, 0, "RAW", "raw", "RAW"},
    {0, 1, "Super fine", "super-fine", "SF"},
    {0, 2, "Fine", "fine", "Fine"},
    {0, 3, "Standard", "standard", "Standard"},
    {0, 4, "Economy", "economy", "Economy"},
    {0, 5, "Extra fine", "extra-fine", "EF"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_field_def minolta_rows[] = {
    row(0x0000, 17, "mn-version", "Maker Note Version", 7, 4, -1, Q | E),
    row(0x0001, 17, "mn-settings1", "Camera Settings (old)", 7, 0, -2, Q | E),
    row(0x00020001, 17, "mns1-exp-mode", "Exposure Mode", 4, 1, -1, Q, minolta_exp_mode_names),
    row(0x00030001, 17, "mns1-flash-mode", "Flash Mode", 4, 1, -1, Q, minolta_flash_mode_names),
    row(0x00040001, 17, "mns1-white-bal", "White Balance", 4, 1, -1, Q, minolta_white_bal_names),
    row(0x00050001, 17, "mns1-image-dim", "Image Size", 4, 1, -1, Q, minolta_image_dim_names),
    row(0x00060001, 17, "mns1-image-qual", "Image Quality", 4, 1, -1, Q, minolta_image_qual_names),
    row(0x00070001, 17, "mns1-drive-mode", "Drive Mode", 4, 1, -1, Q, minolta_drive_mode_names),
    row(0x00080001, 17, "mns1-meter-mode", "Metering Mode", 4, 1, -1, Q, minolta_meter_mode_names),
    row(0x00090001, 17, "mns1-apex-film-speed", "Film Speed (APEX)", 4, 1, -1, 0),
    row(0x000A0001, 17, "mns1-apex-time", "Exposure Time (APEX)", 4, 1, -1, 0),
    row(0x000B0001, 17, "mns1-apex-aperture", "Aperture (APEX)", 4, 1, -1, 0),
    row(0x000C0001, 17, "mns1-macro-mode", "Macro Mode", 4, 1, -1, Q, minolta_macro_mode_names),
    row(0x000D0001, 17, "mns1-digital-zoom", "Digital Zoom", 4, 1, -1, Q, minolta_digital_zoom_names),
    row(0x000E0001, 17, "mns1-exp-comp", "Exposure Compensation", 4, 1, -1, 0),
    row(0x000F0001, 17, "mns1-bracket-step", "Bracket Step", 4, 1, -1, Q, minolta_bracket_step_names),
    row(0x00100001, 17, "mns1-0003-10", "Setting 0x10", 4, 1, -1, 0),
    row(0x00110001, 17, "mns1-interval-len", "Interval Length", 4, 1, -1, 0),
    row(0x00120001, 17, "mns1-interval-num", "Interval Number", 4, 1, -1, 0),
    row(0x00130001, 17, "mns1-focal-len", "Focal Length", 4, 1, -1, 0),
    row(0x00140001, 17, "mns1-focus-dist", "Focus Distance", 4, 1, -1, 0),
    row(0x00150001, 17, "mns1-flashFired", "Flash Fired", 4, 1, -1, Q, minolta_flashfired_names),
    row(0x00160001, 17, "mns1-date", "Date", 4, 1, -1, Q),
    row(0x00170001, 17, "mns1-time", "Time", 4, 1, -1, Q),
    row(0x00180001, 17, "mns1-max-aper", "Max Aperture", 4, 1, -1, 0),
    row(0x00190001, 17, "mns1-0003-19", "Setting 0x19", 4, 1, -1, 0),
    row(0x001A0001, 17, "mns1-0003-1a", "Setting 0x1A", 4, 1, -1, 0),
    row(0x001B0001, 17, "mns1-file-num-mem", "File Number Memory", 4, 1, -1, Q, minolta_file_num_mem_names),
    row(0x001C0001, 17, "mns1-last-file-num", "Last File Number", 4, 1, -1, 0),
    row(0x001D0001, 17, "mns1-white-bal-red", "White Balance Red", 4, 1, -1, 0),
    row(0x001E0001, 17, "mns1-white-bal-green", "White Balance Green", 4, 1, -1, 0),
    row(0x001F0001, 17, "mns1-white-bal-blue", "White Balance Blue", 4, 1, -1, 0),
    row(0x00200001, 17, "mns1-saturation", "Saturation", 4, 1, -1, 0),
    row(0x00210001, 17, "mns1-Contrast", "Contrast", 4, 1, -1, 0),
    row(0x00220001, 17, "mns1-sharpness", "Sharpness", 4, 1, -1, Q, minolta_sharpness_names),
    row(0x00230001, 17, "mns1-subj-prog", "Subject Program", 4, 1, -1, Q, minolta_subj_prog_names),
    row(0x00240001, 17, "mns1-flash-comp", "Flash Compensation", 4, 1, -1, 0),
    row(0x00250001, 17, "mns1-iso-setting", "ISO Setting", 4, 1, -1, Q, minolta_iso_setting_names),
    row(0x00260001, 17, "mns1-model", "Camera Model", 4, 1, -1, Q, minolta_model_names),
    row(0x00270001, 17, "mns1-interval-mode", "Interval Mode", 4, 1, -1, Q, minolta_interval_mode_names),
    row(0x00280001, 17, "mns1-folder-setting", "Folder Name Setting", 4, 1, -1, Q, minolta_folder_setting_names),
    row(0x00290001, 17, "mns1-color-mode", "Colour Mode", 4, 1, -1, Q, minolta_color_mode_names),
    row(0x002A0001, 17, "mns1-color-filter", "Colour Filter", 4, 1, -1, 0),
    row(0x002B0001, 17, "mns1-bw-filter", "Black and White Filter", 4, 1, -1, 0),
    row(0x002C0001, 17, "mns1-internal-flash", "Internal Flash", 4, 1, -1, Q, minolta_internal_flash_names),
    row(0x002D0001, 17, "mns1-apex-bright", "Brightness (APEX)", 4, 1, -1, 0),
    row(0x002E0001, 17, "mns1-spot-focus-x", "Spot Focus Point X", 4, 1, -1, 0),
    row(0x002F0001, 17, "mns1-spot-focus-y", "Spot Focus Point Y", 4, 1, -1, 0),
    row(0x00300001, 17, "mns1-wide-focus-zone", "Wide Focus Zone", 4, 1, -1, Q, minolta_wide_focus_zone_names),
    row(0x00310001, 17, "mns1-focus-mode", "Focus Mode", 4, 1, -1, Q, minolta_focus_mode_names),
    row(0x00320001, 17, "mns1-focus-area", "Focus Area", 4, 1, -1, Q, minolta_focus_area_names),
    row(0x00330001, 17, "mns1-dec-setting", "DEC Switch Position", 4, 1, -1, Q, minolta_dec_setting_names),
    row(0x00340001, 17, "mns1-embedded-profile", "Colour Profile Embedded", 4, 1, -1, Q, minolta_embedded_profile_names),
    row(0x00350001, 17, "mns1-data-imprint", "Data Imprint", 4, 1, -1, Q, minolta_data_imprint_names),
    row(0x00360001, 17, "mns1-0003-36", "Setting 0x36", 4, 1, -1, 0),
    row(0x00370001, 17, "mns1-0003-37", "Setting 0x37", 4, 1, -1, 0),
    row(0x00380001, 17, "mns1-0003-38", "Setting 0x38", 4, 1, -1, 0),
    row(0x00390001, 17, "mns1-0003-39", "Setting 0x39", 4, 1, -1, 0),
    row(0x0003, 17, "mn-settings2", "Camera Settings", 7, 0, -2, Q | E),
    row(0x00010003, 17, "mns2-0003-1", "Setting 1", 4, 1, -1, 0),
    row(0x00020003, 17, "mns2-exp-mode", "Exposure Mode", 4, 1, -1, Q, minolta_exp_mode_names),
    row(0x00030003, 17, "mns2-flash-mode", "Flash Mode", 4, 1, -1, Q, minolta_flash_mode_names),
    row(0x00040003, 17, "mns2-white-bal", "White Balance", 4, 1, -1, Q, minolta_white_bal_names),
    row(0x00050003, 17, "mns2-image-dim", "Image Size", 4, 1, -1, Q, minolta_image_dim_names),
    row(0x00060003, 17, "mns2-image-qual", "Image Quality", 4, 1, -1, Q, minolta_image_qual_names),
    row(0x00070003, 17, "mns2-drive-mode", "Drive Mode", 4, 1, -1, Q, minolta_drive_mode_names),
    row(0x00080003, 17, "mns2-meter-mode", "Metering Mode", 4, 1, -1, Q, minolta_meter_mode_names),
    row(0x00090003, 17, "mns2-apex-film-speed", "Film Speed (APEX)", 4, 1, -1, 0),
    row(0x000A0003, 17, "mns2-apex-time", "Exposure Time (APEX)", 4, 1, -1, 0),
    row(0x000B0003, 17, "mns2-apex-aperture", "Aperture (APEX)", 4, 1, -1, 0),
    row(0x000C0003, 17, "mns2-macro-mode", "Macro Mode", 4, 1, -1, Q, minolta_macro_mode_names),
    row(0x000D0003, 17, "mns2-digital-zoom", "Digital Zoom", 4, 1, -1, Q, minolta_digital_zoom_names),
    row(0x000E0003, 17, "mns2-exp-comp", "Exposure Compensation", 4, 1, -1, 0),
    row(0x000F0003, 17, "mns2-bracket-step", "Bracket Step", 4, 1, -1, Q, minolta_bracket_step_names),
    row(0x00100003, 17, "mns2-0003-10", "Setting 0x10", 4, 1, -1, 0),
    row(0x00110003, 17, "mns2-interval-len", "Interval Length", 4, 1, -1, 0),
    row(0x00120003, 17, "mns2-interval-num", "Interval Number", 4, 1, -1, 0),
    row(0x00130003, 17, "mns2-focal-len", "Focal Length", 4, 1, -1, 0),
    row(0x00140003, 17, "mns2-focus-dist", "Focus Distance", 4, 1, -1, 0),
    row(0x00150003, 17, "mns2-flashFired", "Flash Fired", 4, 1, -1, Q, minolta_flashfired_names),
    row(0x00160003, 17, "mns2-date", "Date", 4, 1, -1, Q),
    row(0x00170003, 17, "mns2-time", "Time", 4, 1, -1, Q),
    row(0x00180003, 17, "mns2-max-aper", "Max Aperture", 4, 1, -1, 0),
    row(0x00190003, 17, "mns2-0003-19", "Setting 0x19", 4, 1, -1, 0),
    row(0x001A0003, 17, "mns2-0003-1a", "Setting 0x1A", 4, 1, -1, 0),
    row(0x001B0003, 17, "mns2-file-num-mem", "File Number Memory", 4, 1, -1, Q, minolta_file_num_mem_names),
    row(0x001C0003, 17, "mns2-last-file-num", "Last File Number", 4, 1, -1, 0),
    row(0x001D0003, 17, "mns2-white-bal-red", "White Balance Red", 4, 1, -1, 0),
    row(0x001E0003, 17, "mns2-white-bal-green", "White Balance Green", 4, 1, -1, 0),
    row(0x001F0003, 17, "mns2-white-bal-blue", "White Balance Blue", 4, 1, -1, 0),
    row(0x00200003, 17, "mns2-saturation", "Saturation", 4, 1, -1, 0),
    row(0x00210003, 17, "mns2-Contrast", "Contrast", 4, 1, -1, 0),
    row(0x00220003, 17, "mns2-sharpness", "Sharpness", 4, 1, -1, Q, minolta_sharpness_names),
    row(0x00230003, 17, "mns2-subj-prog", "Subject Program", 4, 1, -1, Q, minolta_subj_prog_names),
    row(0x00240003, 17, "mns2-flash-comp", "Flash Compensation", 4, 1, -1, 0),
    row(0x00250003, 17, "mns2-iso-setting", "ISO Setting", 4, 1, -1, Q, minolta_iso_setting_names),
    row(0x00260003, 17, "mns2-model", "Camera Model", 4, 1, -1, Q, minolta_model_names),
    row(0x00270003, 17, "mns2-interval-mode", "Interval Mode", 4, 1, -1, Q, minolta_interval_mode_names),
    row(0x00280003, 17, "mns2-folder-setting", "Folder Name Setting", 4, 1, -1, Q, minolta_folder_setting_names),
    row(0x00290003, 17, "mns2-color-mode", "Colour Mode", 4, 1, -1, Q, minolta_color_mode_names),
    row(0x002A0003, 17, "mns2-color-filter", "Colour Filter", 4, 1, -1, 0),
    row(0x002B0003, 17, "mns2-bw-filter", "Black and White Filter", 4, 1, -1, 0),
    row(0x002C0003, 17, "mns2-internal-flash", "Internal Flash", 4, 1, -1, Q, minolta_internal_flash_names),
    row(0x002D0003, 17, "mns2-apex-bright", "Brightness (APEX)", 4, 1, -1, 0),
    row(0x002E0003, 17, "mns2-spot-focus-x", "Spot Focus Point X", 4, 1, -1, 0),
    row(0x002F0003, 17, "mns2-spot-focus-y", "Spot Focus Point Y", 4, 1, -1, 0),
    row(0x00300003, 17, "mns2-wide-focus-zone", "Wide Focus Zone", 4, 1, -1, Q, minolta_wide_focus_zone_names),
    row(0x00310003, 17, "mns2-focus-mode", "Focus Mode", 4, 1, -1, Q, minolta_focus_mode_names),
    row(0x00320003, 17, "mns2-focus-area", "Focus Area", 4, 1, -1, Q, minolta_focus_area_names),
    row(0x00330003, 17, "mns2-dec-setting", "DEC Switch Position", 4, 1, -1, Q, minolta_dec_setting_names),
    row(0x00340003, 17, "mns2-embedded-profile", "Colour Profile Embedded", 4, 1, -1, Q, minolta_embedded_profile_names),
    row(0x00350003, 17, "mns2-data-imprint", "Data Imprint", 4, 1, -1, Q, minolta_data_imprint_names),
    row(0x00360003, 17, "mns2-0003-36", "Setting 0x36", 4, 1, -1, 0),
    row(0x00370003, 17, "mns2-0003-37", "Setting 0x37", 4, 1, -1, 0),
    row(0x00380003, 17, "mns2-0003-38", "Setting 0x38", 4, 1, -1, 0),
    row(0x00390003, 17, "mns2-0003-39", "Setting 0x39", 4, 1, -1, 0),
    row(0x0010, 17, "mn-0010", "Minolta 0x0010", 7, 0, -1, Q | E),
    row(0x0018, 17, "mn-0018", "Minolta 0x0018", 3, 0, -1, E),
    row(0x0020, 17, "mn-0020", "Minolta 0x0020", 7, 0, -1, Q | E),
    row(0x0040, 17, "mn-image-size", "Image Data Size", 16, 1, -1, E),
    row(0x0081, 17, "mn-thumbnail", "Thumbnail Image", 7, 0, -1, Q | E),
    row(0x0088, 17, "mn-thumb-offset", "Thumbnail Offset", 16, 1, -1, E),
    row(0x0089, 17, "mn-thumb-len", "Thumbnail Length", 16, 1, -1, E),
    row(0x00E0, 17, "mn-00e0", "Minolta 0x00E0", 2, 0, -1, Q | E),
    row(0x0100, 17, "mn-0100", "Minolta 0x0100", 4, 0, -1, E),
    row(0x0101, 17, "mn-color-mode", "Colour Mode", 4, 1, -1, Q | E, minolta_colour_mode_names),
    row(0x0102, 17, "mn-quality", "Image Quality", 4, 1, -1, Q | E, minolta_quality_names),
    row(0x0103, 17, "mn-quality2", "Image Quality 2", 4, 1, -1, Q | E, minolta_quality_names),
    row(0x0106, 17, "mn-0006", "Minolta 0x0106", 4, 0, -1, E),
    row(0x0211, 17, "mn-0211", "Minolta 0x0211", 3, 0, -1, E),
    row(0x0212, 17, "mn-0212", "Minolta 0x0212", 3, 0, -1, E),
    row(0x0213, 17, "mn-0213", "Minolta 0x0213", 4, 0, -1, E),
    row(0x0214, 17, "mn-0214", "Minolta 0x0214", 4, 0, -1, E),
    row(0x0E00, 17, "mn-pim", "Print Image Matching", 7, 0, -1, Q | E),
    row(0x0F00, 17, "mn-settings3", "Camera Settings 3", 7, 0, -1, Q | E),
};

} // namespace

const std::span<const exif_field_def> exif_rows_minolta{minolta_rows};

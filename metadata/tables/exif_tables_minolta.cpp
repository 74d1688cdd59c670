// Minolta maker-note rows, with the items of the camera-settings arrays.
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

// Maps the Minolta maker-note tags to their names, types and value lists. Each value-name array
// pairs a stored number with a display name, a nickname and a short form. Each array ends on an
// entry whose strings are null, and that entry is told apart by its null strings, not by its
// value, since real entries also use 0. The row table below points each enumerated tag at one of
// these arrays, and the two camera-settings arrays get one row per 32-bit item after their parent
// row. Exposure modes here run 0 to 3, and any other stored number has no entry.
constexpr exif_value_name minolta_exp_mode_names[] = {
    {ALL_MAKERS, 0, "Program", "program", "Program"},
    {ALL_MAKERS, 1, "Aperture priority", "aperture-priority", "AP"},
    {ALL_MAKERS, 2, "Shutter priority", "shutter-priority", "SP"},
    {ALL_MAKERS, 3, "Manual", "manual", "Manual"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Flash modes run 0 to 4 with no gaps, so a stored 5 or more has no name. The same array serves
// item 3 of both settings arrays, mns1-flash-mode and mns2-flash-mode.
constexpr exif_value_name minolta_flash_mode_names[] = {
    {ALL_MAKERS, 0, "Fill flash", "fill-flash", "FF"},
    {ALL_MAKERS, 1, "Red-eye reduction", "red-eye-reduction", "RER"},
    {ALL_MAKERS, 2, "Rear sync", "rear-sync", "RS"},
    {ALL_MAKERS, 3, "Wireless", "wireless", "Wireless"},
    {ALL_MAKERS, 4, "Off", "off", "Off"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// White-balance codes skip 4, 6, 9 and 10, so a stored 4 finds no entry even though 3 and 5 do.
// Entries are listed by stored number but need not be contiguous.
constexpr exif_value_name minolta_white_bal_names[] = {
    {ALL_MAKERS, 0, "Auto", "auto", "Auto"},
    {ALL_MAKERS, 1, "Daylight", "daylight", "Daylight"},
    {ALL_MAKERS, 2, "Cloudy", "cloudy", "Cloudy"},
    {ALL_MAKERS, 3, "Tungsten", "tungsten", "Tungsten"},
    {ALL_MAKERS, 5, "Custom", "custom", "Custom"},
    {ALL_MAKERS, 7, "Fluorescent", "fluorescent", "FLU"},
    {ALL_MAKERS, 8, "Fluorescent 2", "fluorescent-2", "F2"},
    {ALL_MAKERS, 11, "Custom 2", "custom-2", "C2"},
    {ALL_MAKERS, 12, "Custom 3", "custom-3", "C3"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// The DiMAGE 5 counts its sizes from 2048x1536.
// Size 0 is the camera's full size, which the Model tells.
constexpr const char* kHelpImageSize =
    "0 is the camera's full size: 2560x1920 on the DiMAGE 7, 7i,\n"
    "             7Hi and A1, 2048x1536 on the DiMAGE 5 and S304, 2272x1704\n"
    "             on the S404, Full on any other camera";

// Value 0 has two entries. The first is limited to EXIF_MAKER_MINOLTA_DIMAGE_5 and names it
// 2048x1536, and the ALL_MAKERS one after it names it 2560x1920. Which name a 0 gets therefore
// depends on the maker test and on these two lines keeping their order. Values 1 to 3 are shared
// by all makers. Both image-size rows attach kHelpImageSize, whose embedded newlines and leading
// spaces break its text over three lines, the later two indented.
constexpr exif_value_name minolta_image_dim_names[] = {
    {EXIF_MAKER_MINOLTA_DIMAGE_5, 0, "2048x1536", "2048x1536", "204"},
    {ALL_MAKERS, 0, "2560x1920", "2560x1920", "256"},
    {ALL_MAKERS, 1, "1600x1200", "1600x1200", "160"},
    {ALL_MAKERS, 2, "1280x960", "1280x960", "1280x960"},
    {ALL_MAKERS, 3, "640x480", "640x480", "640x480"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Quality codes run 0 to 5 and are listed by stored number, so Extra fine sits last at 5 rather
// than next to Super fine at 1. minolta_quality_names further down holds the same six entries for
// tags 0x0102 and 0x0103.
constexpr exif_value_name minolta_image_qual_names[] = {
    {ALL_MAKERS, 0, "RAW", "raw", "RAW"},
    {ALL_MAKERS, 1, "Super fine", "super-fine", "SF"},
    {ALL_MAKERS, 2, "Fine", "fine", "Fine"},
    {ALL_MAKERS, 3, "Standard", "standard", "Standard"},
    {ALL_MAKERS, 4, "Economy", "economy", "Economy"},
    {ALL_MAKERS, 5, "Extra fine", "extra-fine", "EF"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Drive modes skip 3, so a stored 3 has no name. Codes 4 to 7 continue after the gap, and the two
// high-speed continuous modes take 6 and 7.
constexpr exif_value_name minolta_drive_mode_names[] = {
    {ALL_MAKERS, 0, "Single", "single", "Single"},
    {ALL_MAKERS, 1, "Continuous", "continuous", "CON"},
    {ALL_MAKERS, 2, "Self-timer", "self-timer", "ST"},
    {ALL_MAKERS, 4, "Bracketing", "bracketing", "BRA"},
    {ALL_MAKERS, 5, "Interval", "interval", "Interval"},
    {ALL_MAKERS, 6, "UHS continuous", "uhs-continuous", "UC"},
    {ALL_MAKERS, 7, "HS continuous", "hs-continuous", "HC"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Three metering codes, 0 to 2, shared by item 8 of both settings arrays.
constexpr exif_value_name minolta_meter_mode_names[] = {
    {ALL_MAKERS, 0, "Multi-segment", "multi-segment", "MS"},
    {ALL_MAKERS, 1, "Centre-weighted", "centre-weighted", "CW"},
    {ALL_MAKERS, 2, "Spot", "spot", "Spot"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// A plain off/on pair for item 0x0C. minolta_file_num_mem_names below holds the same two entries
// under its own name.
constexpr exif_value_name minolta_macro_mode_names[] = {
    {ALL_MAKERS, 0, "Off", "off", "Off"},
    {ALL_MAKERS, 1, "On", "on", "On"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Code 0 is off, 1 the electronic magnification setting and 2 the fixed 2x zoom. These names are
// used by item 0x0D of both settings arrays.
constexpr exif_value_name minolta_digital_zoom_names[] = {
    {ALL_MAKERS, 0, "Off", "off", "Off"},
    {ALL_MAKERS, 1, "Electronic magnification", "electronic-magnification", "EM"},
    {ALL_MAKERS, 2, "2x", "2x", "2x"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Bracket steps grow with the code: 0 is 1/3 EV, 1 is 2/3 EV and 2 is a full 1 EV. The nicknames
// replace the slash with a hyphen, as in 1-3-ev, so they hold no slash.
constexpr exif_value_name minolta_bracket_step_names[] = {
    {ALL_MAKERS, 0, "1/3 EV", "1-3-ev", "13E"},
    {ALL_MAKERS, 1, "2/3 EV", "2-3-ev", "23E"},
    {ALL_MAKERS, 2, "1 EV", "1-ev", "1E"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Tells whether the flash fired, with 0 for not fired and 1 for fired.
// minolta_internal_flash_names below uses the same two values with different wording.
constexpr exif_value_name minolta_flashfired_names[] = {
    {ALL_MAKERS, 0, "Did not fire", "did-not-fire", "DNF"},
    {ALL_MAKERS, 1, "Fired", "fired", "Fired"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Off/on switch for item 0x1B of each settings array. It has the same two entries as the
// macro-mode list.
constexpr exif_value_name minolta_file_num_mem_names[] = {
    {ALL_MAKERS, 0, "Off", "off", "Off"},
    {ALL_MAKERS, 1, "On", "on", "On"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Sharpness runs from hard at 0 to soft at 2, with normal in the middle at 1, so a higher code
// means softer.
constexpr exif_value_name minolta_sharpness_names[] = {
    {ALL_MAKERS, 0, "Hard", "hard", "Hard"},
    {ALL_MAKERS, 1, "Normal", "normal", "Normal"},
    {ALL_MAKERS, 2, "Soft", "soft", "Soft"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Subject programs run 0 to 5, where 0 means no program is set and each other code names one scene
// type.
constexpr exif_value_name minolta_subj_prog_names[] = {
    {ALL_MAKERS, 0, "None", "none", "None"},
    {ALL_MAKERS, 1, "Portrait", "portrait", "Portrait"},
    {ALL_MAKERS, 2, "Text", "text", "Text"},
    {ALL_MAKERS, 3, "Night portrait", "night-portrait", "NP"},
    {ALL_MAKERS, 4, "Sunset", "sunset", "Sunset"},
    {ALL_MAKERS, 5, "Sports action", "sports-action", "SA"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// ISO codes are not in order of sensitivity. Codes 0 to 3 double from ISO 100 to 800, 4 is Auto,
// and ISO 64 comes last at 5, so a stored 5 names a lower speed than a stored 0.
constexpr exif_value_name minolta_iso_setting_names[] = {
    {ALL_MAKERS, 0, "ISO 100", "iso-100", "I100"},
    {ALL_MAKERS, 1, "ISO 200", "iso-200", "I200"},
    {ALL_MAKERS, 2, "ISO 400", "iso-400", "I400"},
    {ALL_MAKERS, 3, "ISO 800", "iso-800", "I800"},
    {ALL_MAKERS, 4, "Auto", "auto", "Auto"},
    {ALL_MAKERS, 5, "ISO 64", "iso-64", "I64"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Names the camera body from item 0x26, listed by code, so the DiMAGE 5 is 1 and the A1 is 6. The
// image-size help text refers to these same models when it says which full size a 0 stands for.
constexpr exif_value_name minolta_model_names[] = {
    {ALL_MAKERS, 0, "DiMAGE 7", "dimage-7", "D7"},
    {ALL_MAKERS, 1, "DiMAGE 5", "dimage-5", "D5"},
    {ALL_MAKERS, 2, "DiMAGE S304", "dimage-s304", "S304"},
    {ALL_MAKERS, 3, "DiMAGE S404", "dimage-s404", "S404"},
    {ALL_MAKERS, 4, "DiMAGE 7i", "dimage-7i", "D7I"},
    {ALL_MAKERS, 5, "DiMAGE 7Hi", "dimage-7hi", "D7HI"},
    {ALL_MAKERS, 6, "DiMAGE A1", "dimage-a1", "A1"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Item 0x27 tells whether interval shooting saved still images (0) or a time-lapse movie (1).
constexpr exif_value_name minolta_interval_mode_names[] = {
    {ALL_MAKERS, 0, "Still image", "still-image", "SI"},
    {ALL_MAKERS, 1, "Time-lapse movie", "time-lapse-movie", "TLM"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Two folder-naming forms, 0 and 1, for item 0x28 of each settings array.
constexpr exif_value_name minolta_folder_setting_names[] = {
    {ALL_MAKERS, 0, "Standard form", "standard-form", "SF"},
    {ALL_MAKERS, 1, "Data form", "data-form", "DF"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Colour modes 0 to 4, used by item 0x29 of both settings arrays. minolta_colour_mode_names
// further down holds the same five entries for tag 0x0101.
constexpr exif_value_name minolta_color_mode_names[] = {
    {ALL_MAKERS, 0, "Natural colour", "natural-colour", "NC"},
    {ALL_MAKERS, 1, "Black and white", "black-and-white", "BAW"},
    {ALL_MAKERS, 2, "Vivid colour", "vivid-colour", "VC"},
    {ALL_MAKERS, 3, "Solarisation", "solarisation", "SOL"},
    {ALL_MAKERS, 4, "Adobe RGB", "adobe-rgb", "AR"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Same values as minolta_flashfired_names, 0 for not fired and 1 for fired, attached to item 0x2C.
constexpr exif_value_name minolta_internal_flash_names[] = {
    {ALL_MAKERS, 0, "Not fired", "not-fired", "NF"},
    {ALL_MAKERS, 1, "Fired", "fired", "Fired"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Wide focus zones: 0 means no zone, 1 and 2 are the centre in either orientation, and 3 and 4 are
// the sides.
constexpr exif_value_name minolta_wide_focus_zone_names[] = {
    {ALL_MAKERS, 0, "No zone", "no-zone", "NZ"},
    {ALL_MAKERS, 1, "Centre (horizontal)", "centre-h", "CH"},
    {ALL_MAKERS, 2, "Centre (vertical)", "centre-v", "CV"},
    {ALL_MAKERS, 3, "Left", "left", "Left"},
    {ALL_MAKERS, 4, "Right", "right", "Right"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Two focus modes, 0 for automatic and 1 for manual, for item 0x31.
constexpr exif_value_name minolta_focus_mode_names[] = {
    {ALL_MAKERS, 0, "Auto focus", "auto-focus", "AF"},
    {ALL_MAKERS, 1, "Manual focus", "manual-focus", "MF"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Focus area 0 is wide and 1 is spot. The spot point itself is carried by items 0x2E and 0x2F,
// which have no value list and stay plain numbers.
constexpr exif_value_name minolta_focus_area_names[] = {
    {ALL_MAKERS, 0, "Wide focus", "wide-focus", "WF"},
    {ALL_MAKERS, 1, "Spot focus", "spot-focus", "SF"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Position of the DEC switch, item 0x33, with codes 0 to 3 for exposure, contrast, saturation and
// filter.
constexpr exif_value_name minolta_dec_setting_names[] = {
    {ALL_MAKERS, 0, "Exposure", "exposure", "Exposure"},
    {ALL_MAKERS, 1, "Contrast", "contrast", "Contrast"},
    {ALL_MAKERS, 2, "Saturation", "saturation", "SAT"},
    {ALL_MAKERS, 3, "Filter", "filter", "Filter"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Whether a colour profile is embedded, with 0 for no and 1 for yes, for item 0x34.
constexpr exif_value_name minolta_embedded_profile_names[] = {
    {ALL_MAKERS, 0, "Not embedded", "not-embedded", "NE"},
    {ALL_MAKERS, 1, "Embedded", "embedded", "Embedded"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// The display names show the imprint layouts themselves, such as YYYY/MM/DD for 1, while the
// nicknames use the words date and date-time so that they hold no slashes or colons.
constexpr exif_value_name minolta_data_imprint_names[] = {
    {ALL_MAKERS, 0, "None", "none", "None"},
    {ALL_MAKERS, 1, "YYYY/MM/DD", "date", "DATE"},
    {ALL_MAKERS, 2, "MM/DD/HH:MM", "date-time", "DT"},
    {ALL_MAKERS, 3, "Text", "text", "Text"},
    {ALL_MAKERS, 4, "Text and ID number", "text-id", "TID"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Same five entries as minolta_color_mode_names, kept as its own array for the separate tag
// 0x0101, mn-color-mode.
constexpr exif_value_name minolta_colour_mode_names[] = {
    {ALL_MAKERS, 0, "Natural colour", "natural-colour", "NC"},
    {ALL_MAKERS, 1, "Black and white", "black-and-white", "BAW"},
    {ALL_MAKERS, 2, "Vivid colour", "vivid-colour", "VC"},
    {ALL_MAKERS, 3, "Solarisation", "solarisation", "SOL"},
    {ALL_MAKERS, 4, "Adobe RGB", "adobe-rgb", "AR"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Same six entries as minolta_image_qual_names. Tags 0x0102 and 0x0103 both use this one array.
constexpr exif_value_name minolta_quality_names[] = {
    {ALL_MAKERS, 0, "RAW", "raw", "RAW"},
    {ALL_MAKERS, 1, "Super fine", "super-fine", "SF"},
    {ALL_MAKERS, 2, "Fine", "fine", "Fine"},
    {ALL_MAKERS, 3, "Standard", "standard", "Standard"},
    {ALL_MAKERS, 4, "Economy", "economy", "Economy"},
    {ALL_MAKERS, 5, "Extra fine", "extra-fine", "EF"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Each settings array is a parent row of type UNDEFINED, count 0 and list position -2, flagged Q
// and E, followed by one LONG row per item. An item's tag holds the item number in its high 16
// bits and the parent tag in the low 16, so 0x00050003 is item 5 of tag 0x0003. mns1 items start
// at 2, mns2 items at 1, and both end at 0x39. Items carry Q when they have a list or hold a date
// or time, and never carry E. Every standalone tag from 0x0010 on is flagged E.
constexpr exif_field_def minolta_rows[] = {
    row(0x0000, EXIF_GROUP_MINOLTA, "mn-version", "Maker Note Version", EXIF_TYPE_UNDEFINED, 4, -1, Q | E),
    row(0x0001, EXIF_GROUP_MINOLTA, "mn-settings1", "Camera Settings (old)", EXIF_TYPE_UNDEFINED, 0, -2, Q | E),
    row(0x00020001, EXIF_GROUP_MINOLTA, "mns1-exp-mode", "Exposure Mode", EXIF_TYPE_LONG, 1, -1, Q, minolta_exp_mode_names),
    row(0x00030001, EXIF_GROUP_MINOLTA, "mns1-flash-mode", "Flash Mode", EXIF_TYPE_LONG, 1, -1, Q, minolta_flash_mode_names),
    row(0x00040001, EXIF_GROUP_MINOLTA, "mns1-white-bal", "White Balance", EXIF_TYPE_LONG, 1, -1, Q, minolta_white_bal_names),
    row(0x00050001, EXIF_GROUP_MINOLTA, "mns1-image-dim", "Image Size", EXIF_TYPE_LONG, 1, -1, Q, minolta_image_dim_names, kHelpImageSize),
    row(0x00060001, EXIF_GROUP_MINOLTA, "mns1-image-qual", "Image Quality", EXIF_TYPE_LONG, 1, -1, Q, minolta_image_qual_names),
    row(0x00070001, EXIF_GROUP_MINOLTA, "mns1-drive-mode", "Drive Mode", EXIF_TYPE_LONG, 1, -1, Q, minolta_drive_mode_names),
    row(0x00080001, EXIF_GROUP_MINOLTA, "mns1-meter-mode", "Metering Mode", EXIF_TYPE_LONG, 1, -1, Q, minolta_meter_mode_names),
    row(0x00090001, EXIF_GROUP_MINOLTA, "mns1-apex-film-speed", "Film Speed (APEX)", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x000A0001, EXIF_GROUP_MINOLTA, "mns1-apex-time", "Exposure Time (APEX)", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x000B0001, EXIF_GROUP_MINOLTA, "mns1-apex-aperture", "Aperture (APEX)", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x000C0001, EXIF_GROUP_MINOLTA, "mns1-macro-mode", "Macro Mode", EXIF_TYPE_LONG, 1, -1, Q, minolta_macro_mode_names),
    row(0x000D0001, EXIF_GROUP_MINOLTA, "mns1-digital-zoom", "Digital Zoom", EXIF_TYPE_LONG, 1, -1, Q, minolta_digital_zoom_names),
    row(0x000E0001, EXIF_GROUP_MINOLTA, "mns1-exp-comp", "Exposure Compensation", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x000F0001, EXIF_GROUP_MINOLTA, "mns1-bracket-step", "Bracket Step", EXIF_TYPE_LONG, 1, -1, Q, minolta_bracket_step_names),
    row(0x00100001, EXIF_GROUP_MINOLTA, "mns1-0003-10", "Setting 0x10", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00110001, EXIF_GROUP_MINOLTA, "mns1-interval-len", "Interval Length", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00120001, EXIF_GROUP_MINOLTA, "mns1-interval-num", "Interval Number", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00130001, EXIF_GROUP_MINOLTA, "mns1-focal-len", "Focal Length", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00140001, EXIF_GROUP_MINOLTA, "mns1-focus-dist", "Focus Distance", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00150001, EXIF_GROUP_MINOLTA, "mns1-flashFired", "Flash Fired", EXIF_TYPE_LONG, 1, -1, Q, minolta_flashfired_names),
    row(0x00160001, EXIF_GROUP_MINOLTA, "mns1-date", "Date", EXIF_TYPE_LONG, 1, -1, Q),
    row(0x00170001, EXIF_GROUP_MINOLTA, "mns1-time", "Time", EXIF_TYPE_LONG, 1, -1, Q),
    row(0x00180001, EXIF_GROUP_MINOLTA, "mns1-max-aper", "Max Aperture", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00190001, EXIF_GROUP_MINOLTA, "mns1-0003-19", "Setting 0x19", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x001A0001, EXIF_GROUP_MINOLTA, "mns1-0003-1a", "Setting 0x1A", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x001B0001, EXIF_GROUP_MINOLTA, "mns1-file-num-mem", "File Number Memory", EXIF_TYPE_LONG, 1, -1, Q, minolta_file_num_mem_names),
    row(0x001C0001, EXIF_GROUP_MINOLTA, "mns1-last-file-num", "Last File Number", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x001D0001, EXIF_GROUP_MINOLTA, "mns1-white-bal-red", "White Balance Red", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x001E0001, EXIF_GROUP_MINOLTA, "mns1-white-bal-green", "White Balance Green", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x001F0001, EXIF_GROUP_MINOLTA, "mns1-white-bal-blue", "White Balance Blue", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00200001, EXIF_GROUP_MINOLTA, "mns1-saturation", "Saturation", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00210001, EXIF_GROUP_MINOLTA, "mns1-Contrast", "Contrast", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00220001, EXIF_GROUP_MINOLTA, "mns1-sharpness", "Sharpness", EXIF_TYPE_LONG, 1, -1, Q, minolta_sharpness_names),
    row(0x00230001, EXIF_GROUP_MINOLTA, "mns1-subj-prog", "Subject Program", EXIF_TYPE_LONG, 1, -1, Q, minolta_subj_prog_names),
    row(0x00240001, EXIF_GROUP_MINOLTA, "mns1-flash-comp", "Flash Compensation", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00250001, EXIF_GROUP_MINOLTA, "mns1-iso-setting", "ISO Setting", EXIF_TYPE_LONG, 1, -1, Q, minolta_iso_setting_names),
    row(0x00260001, EXIF_GROUP_MINOLTA, "mns1-model", "Camera Model", EXIF_TYPE_LONG, 1, -1, Q, minolta_model_names),
    row(0x00270001, EXIF_GROUP_MINOLTA, "mns1-interval-mode", "Interval Mode", EXIF_TYPE_LONG, 1, -1, Q, minolta_interval_mode_names),
    row(0x00280001, EXIF_GROUP_MINOLTA, "mns1-folder-setting", "Folder Name Setting", EXIF_TYPE_LONG, 1, -1, Q, minolta_folder_setting_names),
    row(0x00290001, EXIF_GROUP_MINOLTA, "mns1-color-mode", "Colour Mode", EXIF_TYPE_LONG, 1, -1, Q, minolta_color_mode_names),
    row(0x002A0001, EXIF_GROUP_MINOLTA, "mns1-color-filter", "Colour Filter", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x002B0001, EXIF_GROUP_MINOLTA, "mns1-bw-filter", "Black and White Filter", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x002C0001, EXIF_GROUP_MINOLTA, "mns1-internal-flash", "Internal Flash", EXIF_TYPE_LONG, 1, -1, Q, minolta_internal_flash_names),
    row(0x002D0001, EXIF_GROUP_MINOLTA, "mns1-apex-bright", "Brightness (APEX)", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x002E0001, EXIF_GROUP_MINOLTA, "mns1-spot-focus-x", "Spot Focus Point X", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x002F0001, EXIF_GROUP_MINOLTA, "mns1-spot-focus-y", "Spot Focus Point Y", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00300001, EXIF_GROUP_MINOLTA, "mns1-wide-focus-zone", "Wide Focus Zone", EXIF_TYPE_LONG, 1, -1, Q, minolta_wide_focus_zone_names),
    row(0x00310001, EXIF_GROUP_MINOLTA, "mns1-focus-mode", "Focus Mode", EXIF_TYPE_LONG, 1, -1, Q, minolta_focus_mode_names),
    row(0x00320001, EXIF_GROUP_MINOLTA, "mns1-focus-area", "Focus Area", EXIF_TYPE_LONG, 1, -1, Q, minolta_focus_area_names),
    row(0x00330001, EXIF_GROUP_MINOLTA, "mns1-dec-setting", "DEC Switch Position", EXIF_TYPE_LONG, 1, -1, Q, minolta_dec_setting_names),
    row(0x00340001, EXIF_GROUP_MINOLTA, "mns1-embedded-profile", "Colour Profile Embedded", EXIF_TYPE_LONG, 1, -1, Q, minolta_embedded_profile_names),
    row(0x00350001, EXIF_GROUP_MINOLTA, "mns1-data-imprint", "Data Imprint", EXIF_TYPE_LONG, 1, -1, Q, minolta_data_imprint_names),
    row(0x00360001, EXIF_GROUP_MINOLTA, "mns1-0003-36", "Setting 0x36", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00370001, EXIF_GROUP_MINOLTA, "mns1-0003-37", "Setting 0x37", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00380001, EXIF_GROUP_MINOLTA, "mns1-0003-38", "Setting 0x38", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00390001, EXIF_GROUP_MINOLTA, "mns1-0003-39", "Setting 0x39", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x0003, EXIF_GROUP_MINOLTA, "mn-settings2", "Camera Settings", EXIF_TYPE_UNDEFINED, 0, -2, Q | E),
    row(0x00010003, EXIF_GROUP_MINOLTA, "mns2-0003-1", "Setting 1", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00020003, EXIF_GROUP_MINOLTA, "mns2-exp-mode", "Exposure Mode", EXIF_TYPE_LONG, 1, -1, Q, minolta_exp_mode_names),
    row(0x00030003, EXIF_GROUP_MINOLTA, "mns2-flash-mode", "Flash Mode", EXIF_TYPE_LONG, 1, -1, Q, minolta_flash_mode_names),
    row(0x00040003, EXIF_GROUP_MINOLTA, "mns2-white-bal", "White Balance", EXIF_TYPE_LONG, 1, -1, Q, minolta_white_bal_names),
    row(0x00050003, EXIF_GROUP_MINOLTA, "mns2-image-dim", "Image Size", EXIF_TYPE_LONG, 1, -1, Q, minolta_image_dim_names, kHelpImageSize),
    row(0x00060003, EXIF_GROUP_MINOLTA, "mns2-image-qual", "Image Quality", EXIF_TYPE_LONG, 1, -1, Q, minolta_image_qual_names),
    row(0x00070003, EXIF_GROUP_MINOLTA, "mns2-drive-mode", "Drive Mode", EXIF_TYPE_LONG, 1, -1, Q, minolta_drive_mode_names),
    row(0x00080003, EXIF_GROUP_MINOLTA, "mns2-meter-mode", "Metering Mode", EXIF_TYPE_LONG, 1, -1, Q, minolta_meter_mode_names),
    row(0x00090003, EXIF_GROUP_MINOLTA, "mns2-apex-film-speed", "Film Speed (APEX)", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x000A0003, EXIF_GROUP_MINOLTA, "mns2-apex-time", "Exposure Time (APEX)", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x000B0003, EXIF_GROUP_MINOLTA, "mns2-apex-aperture", "Aperture (APEX)", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x000C0003, EXIF_GROUP_MINOLTA, "mns2-macro-mode", "Macro Mode", EXIF_TYPE_LONG, 1, -1, Q, minolta_macro_mode_names),
    row(0x000D0003, EXIF_GROUP_MINOLTA, "mns2-digital-zoom", "Digital Zoom", EXIF_TYPE_LONG, 1, -1, Q, minolta_digital_zoom_names),
    row(0x000E0003, EXIF_GROUP_MINOLTA, "mns2-exp-comp", "Exposure Compensation", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x000F0003, EXIF_GROUP_MINOLTA, "mns2-bracket-step", "Bracket Step", EXIF_TYPE_LONG, 1, -1, Q, minolta_bracket_step_names),
    row(0x00100003, EXIF_GROUP_MINOLTA, "mns2-0003-10", "Setting 0x10", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00110003, EXIF_GROUP_MINOLTA, "mns2-interval-len", "Interval Length", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00120003, EXIF_GROUP_MINOLTA, "mns2-interval-num", "Interval Number", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00130003, EXIF_GROUP_MINOLTA, "mns2-focal-len", "Focal Length", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00140003, EXIF_GROUP_MINOLTA, "mns2-focus-dist", "Focus Distance", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00150003, EXIF_GROUP_MINOLTA, "mns2-flashFired", "Flash Fired", EXIF_TYPE_LONG, 1, -1, Q, minolta_flashfired_names),
    row(0x00160003, EXIF_GROUP_MINOLTA, "mns2-date", "Date", EXIF_TYPE_LONG, 1, -1, Q),
    row(0x00170003, EXIF_GROUP_MINOLTA, "mns2-time", "Time", EXIF_TYPE_LONG, 1, -1, Q),
    row(0x00180003, EXIF_GROUP_MINOLTA, "mns2-max-aper", "Max Aperture", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00190003, EXIF_GROUP_MINOLTA, "mns2-0003-19", "Setting 0x19", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x001A0003, EXIF_GROUP_MINOLTA, "mns2-0003-1a", "Setting 0x1A", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x001B0003, EXIF_GROUP_MINOLTA, "mns2-file-num-mem", "File Number Memory", EXIF_TYPE_LONG, 1, -1, Q, minolta_file_num_mem_names),
    row(0x001C0003, EXIF_GROUP_MINOLTA, "mns2-last-file-num", "Last File Number", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x001D0003, EXIF_GROUP_MINOLTA, "mns2-white-bal-red", "White Balance Red", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x001E0003, EXIF_GROUP_MINOLTA, "mns2-white-bal-green", "White Balance Green", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x001F0003, EXIF_GROUP_MINOLTA, "mns2-white-bal-blue", "White Balance Blue", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00200003, EXIF_GROUP_MINOLTA, "mns2-saturation", "Saturation", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00210003, EXIF_GROUP_MINOLTA, "mns2-Contrast", "Contrast", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00220003, EXIF_GROUP_MINOLTA, "mns2-sharpness", "Sharpness", EXIF_TYPE_LONG, 1, -1, Q, minolta_sharpness_names),
    row(0x00230003, EXIF_GROUP_MINOLTA, "mns2-subj-prog", "Subject Program", EXIF_TYPE_LONG, 1, -1, Q, minolta_subj_prog_names),
    row(0x00240003, EXIF_GROUP_MINOLTA, "mns2-flash-comp", "Flash Compensation", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00250003, EXIF_GROUP_MINOLTA, "mns2-iso-setting", "ISO Setting", EXIF_TYPE_LONG, 1, -1, Q, minolta_iso_setting_names),
    row(0x00260003, EXIF_GROUP_MINOLTA, "mns2-model", "Camera Model", EXIF_TYPE_LONG, 1, -1, Q, minolta_model_names),
    row(0x00270003, EXIF_GROUP_MINOLTA, "mns2-interval-mode", "Interval Mode", EXIF_TYPE_LONG, 1, -1, Q, minolta_interval_mode_names),
    row(0x00280003, EXIF_GROUP_MINOLTA, "mns2-folder-setting", "Folder Name Setting", EXIF_TYPE_LONG, 1, -1, Q, minolta_folder_setting_names),
    row(0x00290003, EXIF_GROUP_MINOLTA, "mns2-color-mode", "Colour Mode", EXIF_TYPE_LONG, 1, -1, Q, minolta_color_mode_names),
    row(0x002A0003, EXIF_GROUP_MINOLTA, "mns2-color-filter", "Colour Filter", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x002B0003, EXIF_GROUP_MINOLTA, "mns2-bw-filter", "Black and White Filter", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x002C0003, EXIF_GROUP_MINOLTA, "mns2-internal-flash", "Internal Flash", EXIF_TYPE_LONG, 1, -1, Q, minolta_internal_flash_names),
    row(0x002D0003, EXIF_GROUP_MINOLTA, "mns2-apex-bright", "Brightness (APEX)", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x002E0003, EXIF_GROUP_MINOLTA, "mns2-spot-focus-x", "Spot Focus Point X", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x002F0003, EXIF_GROUP_MINOLTA, "mns2-spot-focus-y", "Spot Focus Point Y", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00300003, EXIF_GROUP_MINOLTA, "mns2-wide-focus-zone", "Wide Focus Zone", EXIF_TYPE_LONG, 1, -1, Q, minolta_wide_focus_zone_names),
    row(0x00310003, EXIF_GROUP_MINOLTA, "mns2-focus-mode", "Focus Mode", EXIF_TYPE_LONG, 1, -1, Q, minolta_focus_mode_names),
    row(0x00320003, EXIF_GROUP_MINOLTA, "mns2-focus-area", "Focus Area", EXIF_TYPE_LONG, 1, -1, Q, minolta_focus_area_names),
    row(0x00330003, EXIF_GROUP_MINOLTA, "mns2-dec-setting", "DEC Switch Position", EXIF_TYPE_LONG, 1, -1, Q, minolta_dec_setting_names),
    row(0x00340003, EXIF_GROUP_MINOLTA, "mns2-embedded-profile", "Colour Profile Embedded", EXIF_TYPE_LONG, 1, -1, Q, minolta_embedded_profile_names),
    row(0x00350003, EXIF_GROUP_MINOLTA, "mns2-data-imprint", "Data Imprint", EXIF_TYPE_LONG, 1, -1, Q, minolta_data_imprint_names),
    row(0x00360003, EXIF_GROUP_MINOLTA, "mns2-0003-36", "Setting 0x36", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00370003, EXIF_GROUP_MINOLTA, "mns2-0003-37", "Setting 0x37", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00380003, EXIF_GROUP_MINOLTA, "mns2-0003-38", "Setting 0x38", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x00390003, EXIF_GROUP_MINOLTA, "mns2-0003-39", "Setting 0x39", EXIF_TYPE_LONG, 1, -1, 0),
    row(0x0010, EXIF_GROUP_MINOLTA, "mn-0010", "Minolta 0x0010", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x0018, EXIF_GROUP_MINOLTA, "mn-0018", "Minolta 0x0018", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0020, EXIF_GROUP_MINOLTA, "mn-0020", "Minolta 0x0020", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x0040, EXIF_GROUP_MINOLTA, "mn-image-size", "Image Data Size", EXIF_TYPE_SHORT_OR_LONG, 1, -1, E),
    row(0x0081, EXIF_GROUP_MINOLTA, "mn-thumbnail", "Thumbnail Image", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x0088, EXIF_GROUP_MINOLTA, "mn-thumb-offset", "Thumbnail Offset", EXIF_TYPE_SHORT_OR_LONG, 1, -1, E),
    row(0x0089, EXIF_GROUP_MINOLTA, "mn-thumb-len", "Thumbnail Length", EXIF_TYPE_SHORT_OR_LONG, 1, -1, E),
    row(0x00E0, EXIF_GROUP_MINOLTA, "mn-00e0", "Minolta 0x00E0", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0100, EXIF_GROUP_MINOLTA, "mn-0100", "Minolta 0x0100", EXIF_TYPE_LONG, 0, -1, E),
    row(0x0101, EXIF_GROUP_MINOLTA, "mn-color-mode", "Colour Mode", EXIF_TYPE_LONG, 1, -1, Q | E, minolta_colour_mode_names),
    row(0x0102, EXIF_GROUP_MINOLTA, "mn-quality", "Image Quality", EXIF_TYPE_LONG, 1, -1, Q | E, minolta_quality_names),
    row(0x0103, EXIF_GROUP_MINOLTA, "mn-quality2", "Image Quality 2", EXIF_TYPE_LONG, 1, -1, Q | E, minolta_quality_names),
    row(0x0106, EXIF_GROUP_MINOLTA, "mn-0006", "Minolta 0x0106", EXIF_TYPE_LONG, 0, -1, E),
    row(0x0211, EXIF_GROUP_MINOLTA, "mn-0211", "Minolta 0x0211", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0212, EXIF_GROUP_MINOLTA, "mn-0212", "Minolta 0x0212", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0213, EXIF_GROUP_MINOLTA, "mn-0213", "Minolta 0x0213", EXIF_TYPE_LONG, 0, -1, E),
    row(0x0214, EXIF_GROUP_MINOLTA, "mn-0214", "Minolta 0x0214", EXIF_TYPE_LONG, 0, -1, E),
    row(0x0E00, EXIF_GROUP_MINOLTA, "mn-pim", "Print Image Matching", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x0F00, EXIF_GROUP_MINOLTA, "mn-settings3", "Camera Settings 3", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
};

} // namespace

// Span over the whole row table. Its length comes from the array, so adding a row needs no count
// kept elsewhere. Being outside the unnamed namespace, it is the only name this file gives other
// files.
const std::span<const exif_field_def> exif_rows_minolta{minolta_rows};

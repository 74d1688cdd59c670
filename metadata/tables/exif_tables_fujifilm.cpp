// Fujifilm maker-note rows.
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

// Each entry pairs a stored value with a full label, a lower-case hyphenated key and a short form,
// and each list closes with a row whose three strings are null. That closing row also carries
// value 0, so in lists where 0 is a real entry, such as white balance, only the null strings set
// the closing row apart.
constexpr exif_value_name fuji_sharpness_names[] = {
    {ALL_MAKERS, 1, "Very soft", "very-soft", "VS"},
    {ALL_MAKERS, 2, "Soft", "soft", "Soft"},
    {ALL_MAKERS, 3, "Normal", "normal", "Normal"},
    {ALL_MAKERS, 4, "Hard", "hard", "Hard"},
    {ALL_MAKERS, 5, "Very hard", "very-hard", "VH"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Values are not consecutive: 0, then 256, 512, 768 to 770, 1024 and 3840. Any other stored
// number, for example 1, has no name here, and the first entry shares its 0 with the closing row.
constexpr exif_value_name fuji_white_bal_names[] = {
    {ALL_MAKERS, 0, "Auto", "auto", "Auto"},
    {ALL_MAKERS, 256, "Daylight", "daylight", "Daylight"},
    {ALL_MAKERS, 512, "Cloudy", "cloudy", "Cloudy"},
    {ALL_MAKERS, 768, "Daylight fluorescent", "daylight-fluorescent", "DF"},
    {ALL_MAKERS, 769, "Day white fluorescent", "day-white-fluorescent", "DWF"},
    {ALL_MAKERS, 770, "White fluorescent", "white-fluorescent", "WF"},
    {ALL_MAKERS, 1024, "Incandescent", "incandescent", "INC"},
    {ALL_MAKERS, 3840, "Custom", "custom", "Custom"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Used only by the flash mode row, tag 0x1010; its values run from 0 to 3 with no gaps.
constexpr exif_value_name fuji_flash_mode_names[] = {
    {ALL_MAKERS, 0, "Auto", "auto", "Auto"},
    {ALL_MAKERS, 1, "On", "on", "On"},
    {ALL_MAKERS, 2, "Off", "off", "Off"},
    {ALL_MAKERS, 3, "Red-eye reduction", "red-eye-reduction", "RER"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Shared by the macro row (0x1020) and the slow synchro row (0x1030), so editing this list changes
// both.
constexpr exif_value_name fuji_off_on_names[] = {
    {ALL_MAKERS, 0, "Off", "off", "Off"},
    {ALL_MAKERS, 1, "On", "on", "On"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Only 0 and 1 are named; the focus mode row at 0x1021 is its only user.
constexpr exif_value_name fuji_focus_mode_names[] = {
    {ALL_MAKERS, 0, "Auto focus", "auto-focus", "AF"},
    {ALL_MAKERS, 1, "Manual focus", "manual-focus", "MF"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// The listed values skip 3 and jump from 6 to 256, 512 and 768, so numbers in those gaps have no
// name.
constexpr exif_value_name fuji_picture_mode_names[] = {
    {ALL_MAKERS, 0, "Auto", "auto", "Auto"},
    {ALL_MAKERS, 1, "Portrait", "portrait", "Portrait"},
    {ALL_MAKERS, 2, "Landscape", "landscape", "LAN"},
    {ALL_MAKERS, 4, "Sports", "sports", "Sports"},
    {ALL_MAKERS, 5, "Night scene", "night-scene", "NS"},
    {ALL_MAKERS, 6, "Program AE", "program-ae", "PA"},
    {ALL_MAKERS, 256, "Aperture priority AE", "av", "AV"},
    {ALL_MAKERS, 512, "Shutter priority AE", "tv", "TV"},
    {ALL_MAKERS, 768, "Manual exposure", "manual", "M"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Holds the same values and strings as the off/on list but is a separate array, so the bracketing
// row at 0x1100 can be changed without touching macro or slow synchro.
constexpr exif_value_name fuji_bracket_names[] = {
    {ALL_MAKERS, 0, "Off", "off", "Off"},
    {ALL_MAKERS, 1, "On", "on", "On"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Shared by the three warning rows, tags 0x1300 to 0x1302.
constexpr exif_value_name fuji_no_yes_names[] = {
    {ALL_MAKERS, 0, "No", "no", "No"},
    {ALL_MAKERS, 1, "Yes", "yes", "Yes"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Rows are in ascending tag order, and every row has list position -1. Rows with a value list have
// count 1 and flags Q | E. The four rows whose nickname is their tag number (0x1003, 0x1022,
// 0x1023, 0x1200) have count 0, only the E flag and no value list. The quality string also has
// count 0 but keeps Q | E.
constexpr exif_field_def fujifilm_rows[] = {
    row(0x0000, EXIF_GROUP_FUJIFILM, "fu-version", "Maker Note Version", EXIF_TYPE_UNDEFINED, 4, -1, Q | E),
    row(0x1000, EXIF_GROUP_FUJIFILM, "fu-quality", "Quality", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x1001, EXIF_GROUP_FUJIFILM, "fu-sharpness", "Sharpness", EXIF_TYPE_SHORT, 1, -1, Q | E, fuji_sharpness_names),
    row(0x1002, EXIF_GROUP_FUJIFILM, "fu-white-bal", "White Balance", EXIF_TYPE_SHORT, 1, -1, Q | E, fuji_white_bal_names),
    row(0x1003, EXIF_GROUP_FUJIFILM, "fu-1003", "Colour Saturation", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x1010, EXIF_GROUP_FUJIFILM, "fu-flash-mode", "Flash Mode", EXIF_TYPE_SHORT, 1, -1, Q | E, fuji_flash_mode_names),
    row(0x1011, EXIF_GROUP_FUJIFILM, "fu-flash-str", "Flash Strength", EXIF_TYPE_SRATIONAL, 1, -1, Q | E),
    row(0x1020, EXIF_GROUP_FUJIFILM, "fu-macro", "Macro", EXIF_TYPE_SHORT, 1, -1, Q | E, fuji_off_on_names),
    row(0x1021, EXIF_GROUP_FUJIFILM, "fu-focus-mode", "Focus Mode", EXIF_TYPE_SHORT, 1, -1, Q | E, fuji_focus_mode_names),
    row(0x1022, EXIF_GROUP_FUJIFILM, "fu-1022", "AF Mode", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x1023, EXIF_GROUP_FUJIFILM, "fu-1023", "Focus Point (pixels)", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x1030, EXIF_GROUP_FUJIFILM, "fu-slow-sync", "Slow Synchro", EXIF_TYPE_SHORT, 1, -1, Q | E, fuji_off_on_names),
    row(0x1031, EXIF_GROUP_FUJIFILM, "fu-picture-mode", "Picture Mode", EXIF_TYPE_SHORT, 1, -1, Q | E, fuji_picture_mode_names),
    row(0x1100, EXIF_GROUP_FUJIFILM, "fu-bracket", "Continuous/Bracketing", EXIF_TYPE_SHORT, 1, -1, Q | E, fuji_bracket_names),
    row(0x1200, EXIF_GROUP_FUJIFILM, "fu-1200", "Fujifilm 0x1200", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x1300, EXIF_GROUP_FUJIFILM, "fu-blur-warn", "Blur Warning", EXIF_TYPE_SHORT, 1, -1, Q | E, fuji_no_yes_names),
    row(0x1301, EXIF_GROUP_FUJIFILM, "fu-focus-warn", "Focus Warning", EXIF_TYPE_SHORT, 1, -1, Q | E, fuji_no_yes_names),
    row(0x1302, EXIF_GROUP_FUJIFILM, "fu-ae-warn", "Auto Exposure Warning", EXIF_TYPE_SHORT, 1, -1, Q | E, fuji_no_yes_names),
};

} // namespace

// Exposes the array under an outside name. The span takes its length from the array, so adding or
// removing a row needs no separate count, and the array's static storage keeps the span valid for
// the whole run.
const std::span<const exif_field_def> exif_rows_fujifilm{fujifilm_rows};

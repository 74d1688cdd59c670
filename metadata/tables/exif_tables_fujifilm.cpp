// Fujifilm maker-note rows.
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

constexpr exif_value_name fuji_sharpness_names[] = {
    {0, 1, "Very soft", "very-soft", "VS"},
    {0, 2, "Soft", "soft", "Soft"},
    {0, 3, "Normal", "normal", "Normal"},
    {0, 4, "Hard", "hard", "Hard"},
    {0, 5, "Very hard", "very-hard", "VH"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name fuji_white_bal_names[] = {
    {0, 0, "Auto", "auto", "Auto"},
    {0, 256, "Daylight", "daylight", "Daylight"},
    {0, 512, "Cloudy", "cloudy", "Cloudy"},
    {0, 768, "Daylight fluorescent", "daylight-fluorescent", "DF"},
    {0, 769, "Day white fluorescent", "day-white-fluorescent", "DWF"},
    {0, 770, "White fluorescent", "white-fluorescent", "WF"},
    {0, 1024, "Incandescent", "incandescent", "INC"},
    {0, 3840, "Custom", "custom", "Custom"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name fuji_flash_mode_names[] = {
    {0, 0, "Auto", "auto", "Auto"},
    {0, 1, "On", "on", "On"},
    {0, 2, "Off", "off", "Off"},
    {0, 3, "Red-eye reduction", "red-eye-reduction", "RER"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name fuji_off_on_names[] = {
    {0, 0, "Off", "off", "Off"},
    {0, 1, "On", "on", "On"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name fuji_focus_mode_names[] = {
    {0, 0, "Auto focus", "auto-focus", "AF"},
    {0, 1, "Manual focus", "manual-focus", "MF"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name fuji_picture_mode_names[] = {
    {0, 0, "Auto", "auto", "Auto"},
    {0, 1, "Portrait", "portrait", "Portrait"},
    {0, 2, "Landscape", "landscape", "LAN"},
    {0, 4, "Sports", "sports", "Sports"},
    {0, 5, "Night scene", "night-scene", "NS"},
    {0, 6, "Program AE", "program-ae", "PA"},
    {0, 256, "Aperture priority AE", "av", "AV"},
    {0, 512, "Shutter priority AE", "tv", "TV"},
    {0, 768, "Manual exposure", "manual", "M"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name fuji_bracket_names[] = {
    {0, 0, "Off", "off", "Off"},
    {0, 1, "On", "on", "On"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name fuji_no_yes_names[] = {
    {0, 0, "No", "no", "No"},
    {0, 1, "Yes", "yes", "Yes"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_field_def fujifilm_rows[] = {
    row(0x0000, 15, "fu-version", "Maker Note Version", 7, 4, -1, Q | E),
    row(0x1000, 15, "fu-quality", "Quality", 2, 0, -1, Q | E),
    row(0x1001, 15, "fu-sharpness", "Sharpness", 3, 1, -1, Q | E, fuji_sharpness_names),
    row(0x1002, 15, "fu-white-bal", "White Balance", 3, 1, -1, Q | E, fuji_white_bal_names),
    row(0x1003, 15, "fu-1003", "Colour Saturation", 3, 0, -1, E),
    row(0x1010, 15, "fu-flash-mode", "Flash Mode", 3, 1, -1, Q | E, fuji_flash_mode_names),
    row(0x1011, 15, "fu-flash-str", "Flash Strength", 10, 1, -1, Q | E),
    row(0x1020, 15, "fu-macro", "Macro", 3, 1, -1, Q | E, fuji_off_on_names),
    row(0x1021, 15, "fu-focus-mode", "Focus Mode", 3, 1, -1, Q | E, fuji_focus_mode_names),
    row(0x1022, 15, "fu-1022", "AF Mode", 3, 0, -1, E),
    row(0x1023, 15, "fu-1023", "Focus Point (pixels)", 3, 0, -1, E),
    row(0x1030, 15, "fu-slow-sync", "Slow Synchro", 3, 1, -1, Q | E, fuji_off_on_names),
    row(0x1031, 15, "fu-picture-mode", "Picture Mode", 3, 1, -1, Q | E, fuji_picture_mode_names),
    row(0x1100, 15, "fu-bracket", "Continuous/Bracketing", 3, 1, -1, Q | E, fuji_bracket_names),
    row(0x1200, 15, "fu-1200", "Fujifilm 0x1200", 3, 0, -1, E),
    row(0x1300, 15, "fu-blur-warn", "Blur Warning", 3, 1, -1, Q | E, fuji_no_yes_names),
    row(0x1301, 15, "fu-focus-warn", "Focus Warning", 3, 1, -1, Q | E, fuji_no_yes_names),
    row(0x1302, 15, "fu-ae-warn", "Auto Exposure Warning", 3, 1, -1, Q | E, fuji_no_yes_names),
};

} // namespace

const std::span<const exif_field_def> exif_rows_fujifilm{fujifilm_rows};

// Fujifilm maker-note rows.
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

// Holds nothing before its closing row of zeros and nulls, as do the other seven lists in this
// file; fu-sharpness points here.
constexpr exif_value_name fuji_sharpness_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name fuji_white_bal_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name fuji_flash_mode_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

// Shared by two rows, fu-macro and fu-slow-sync, so a name added here applies to both.
constexpr exif_value_name fuji_off_on_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name fuji_focus_mode_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name fuji_picture_mode_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name fuji_bracket_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

// Shared by the three warning rows, fu-blur-warn, fu-focus-warn and fu-ae-warn.
constexpr exif_value_name fuji_no_yes_names[] = {
    {0, 0, nullptr, nullptr, nullptr},
};

// All 18 rows use group 15 and list position -1. The numbered rows fu-1003, fu-1022 and fu-1200
// are flagged E alone; fu-1023, also numbered, keeps Q with E like every named row. Each row with
// a name list has count 1.
constexpr exif_field_def fujifilm_rows[] = {
    row(0x0000, 15, "fu-version", "Maker Note Version", 7, 4, -1, Q | E, {}),
    row(0x1000, 15, "fu-quality", "Quality", 2, 0, -1, Q | E, {}),
    row(0x1001, 15, "fu-sharpness", "Sharpness", 3, 1, -1, Q | E, fuji_sharpness_names),
    row(0x1002, 15, "fu-white-bal", "White Balance", 3, 1, -1, Q | E, fuji_white_bal_names),
    row(0x1003, 15, "fu-1003", "Fujifilm 0x1003", 3, 0, -1, E, {}),
    row(0x1010, 15, "fu-flash-mode", "Flash Mode", 3, 1, -1, Q | E, fuji_flash_mode_names),
    row(0x1011, 15, "fu-flash-str", "Flash Strength", 10, 1, -1, Q | E, {}),
    row(0x1020, 15, "fu-macro", "Macro", 3, 1, -1, Q | E, fuji_off_on_names),
    row(0x1021, 15, "fu-focus-mode", "Focus Mode", 3, 1, -1, Q | E, fuji_focus_mode_names),
    row(0x1022, 15, "fu-1022", "Fujifilm 0x1022", 3, 0, -1, E, {}),
    row(0x1023, 15, "fu-1023", "Fujifilm 0x1023", 3, 2, -1, Q | E, {}),
    row(0x1030, 15, "fu-slow-sync", "Slow Synchro", 3, 1, -1, Q | E, fuji_off_on_names),
    row(0x1031, 15, "fu-picture-mode", "Picture Mode", 3, 1, -1, Q | E, fuji_picture_mode_names),
    row(0x1100, 15, "fu-bracket", "Continuous/Bracketing", 3, 1, -1, Q | E, fuji_bracket_names),
    row(0x1200, 15, "fu-1200", "Fujifilm 0x1200", 3, 0, -1, E, {}),
    row(0x1300, 15, "fu-blur-warn", "Blur Warning", 3, 1, -1, Q | E, fuji_no_yes_names),
    row(0x1301, 15, "fu-focus-warn", "Focus Warning", 3, 1, -1, Q | E, fuji_no_yes_names),
    row(0x1302, 15, "fu-ae-warn", "Auto Exposure Warning", 3, 1, -1, Q | E, fuji_no_yes_names),
};

} // namespace

// Publishes the rows as a span over the internal array, its length taken from the array.
const std::span<const exif_field_def> exif_rows_fujifilm{fujifilm_rows};

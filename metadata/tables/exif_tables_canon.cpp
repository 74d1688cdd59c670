// Canon maker-note rows and the Canon Raw (CRW) block fields.
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

// Values worked out beside the list (the ISO Speed item) or instead of one (the Canon Raw ISO and
// shutter speed); a code that gives no camera value shows as the code.
constexpr const char* kHelpIsoSpeed =
    "16385 to 32766: ISO (code - 16384), so 16484 is ISO 100;\n             any other code shows as its number";
// Help text of the crw-iso row. That row passes an empty value list ({}), so this text is the only
// guide to reading its codes. The quoted range, -32768 to 32767, is the whole range of the row's
// SSHORT type. Every stored code is therefore either worked out as a speed or shown as the number
// itself.
constexpr const char* kHelpCrwIso =
    "An ISO speed from a code in 1/32 EV steps (160 is ISO 100),\n"
    "             or the code itself (-32768 to 32767) where it gives none";
// Help text of the crw-shutter row. row() takes the help text only after the value list, so this
// row and crw-iso pass {} as the list before giving their help. Bulb is the only named speed among
// the numeric forms, and any code that yields no speed is shown as its number.
constexpr const char* kHelpCrwShutter =
    "A number of seconds (eg 30.5), a fraction of a second\n"
    "             specified as 1/x (eg 1/125) or Bulb, or the code itself\n"
    "             (-32768 to 32767) where it gives no speed";

// Macro Mode values. Like every list in this file, each entry is keyed to ALL_MAKERS and gives a
// display name, a lower-case hyphenated key and a short code. The list ends with an entry of value
// 0 and null names, and new codes go above that last entry.
constexpr exif_value_name canon_macro_mode_names[] = {
    {ALL_MAKERS, 1, "Macro", "macro", "Macro"},
    {ALL_MAKERS, 2, "Normal", "normal", "Normal"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Elements are read unsigned, so "not set" (-1) is 65535.
constexpr exif_value_name canon_quality_names[] = {
    {ALL_MAKERS, 65535, "Not set", "n-a", "NA"},
    {ALL_MAKERS, 2, "Normal", "normal", "Normal"},
    {ALL_MAKERS, 3, "Fine", "fine", "Fine"},
    {ALL_MAKERS, 4, "RAW", "raw", "RAW"},
    {ALL_MAKERS, 5, "Superfine", "superfine", "SUP"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Codes 0 to 6 run without gaps, then jump to 16 for an external flash, so codes 7 to 15 have no
// name here. Code 0 is a real value here. Its entry and the closing entry share the number 0 and
// differ only in their names.
constexpr exif_value_name canon_flash_mode_names[] = {
    {ALL_MAKERS, 0, "Flash off", "off", "OFF"},
    {ALL_MAKERS, 1, "Auto", "auto", "Auto"},
    {ALL_MAKERS, 2, "Flash on", "on", "ON"},
    {ALL_MAKERS, 3, "Red-eye reduction", "red-eye-reduction", "RER"},
    {ALL_MAKERS, 4, "Slow synchro", "slow-synchro", "SS"},
    {ALL_MAKERS, 5, "Auto with red-eye reduction", "auto-red-eye", "ARE"},
    {ALL_MAKERS, 6, "On with red-eye reduction", "on-red-eye", "ORE"},
    {ALL_MAKERS, 16, "External flash", "external-flash", "EF"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Same codes and names as crw_drive_mode_names further down. The two are separate arrays, so
// editing this one leaves the crw-drive-mode row unchanged.
constexpr exif_value_name canon_drive_mode_names[] = {
    {ALL_MAKERS, 0, "Single frame", "single-frame", "SF"},
    {ALL_MAKERS, 1, "Continuous", "continuous", "CON"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Codes 0 to 3 match crw_autofocus_mode_names, and codes 4 to 6 exist only here. Code 6 repeats
// the meaning of code 3, so it gets its own name and key (mf-6) to keep the keys in this list
// distinct.
constexpr exif_value_name canon_focus_mode_names[] = {
    {ALL_MAKERS, 0, "One-Shot", "one-shot", "OS"},
    {ALL_MAKERS, 1, "AI Servo", "ai-servo", "AS"},
    {ALL_MAKERS, 2, "AI Focus", "ai-focus", "AF"},
    {ALL_MAKERS, 3, "Manual focus", "manual-focus", "MF"},
    {ALL_MAKERS, 4, "Single", "single", "Single"},
    {ALL_MAKERS, 5, "Continuous", "continuous", "CON"},
    {ALL_MAKERS, 6, "Manual focus (6)", "mf-6", "MF6"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Three sizes, largest first, read by the Image Size item (0x000A0001). Codes above 2 have no
// name.
constexpr exif_value_name canon_image_size_names[] = {
    {ALL_MAKERS, 0, "Large", "large", "Large"},
    {ALL_MAKERS, 1, "Medium", "medium", "Medium"},
    {ALL_MAKERS, 2, "Small", "small", "Small"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Codes 0 to 11 with no gaps, for the Easy Shooting Mode item. Keys repeat across lists (macro is
// also in canon_focus_type_names) but never within this one.
constexpr exif_value_name canon_easy_shoot_names[] = {
    {ALL_MAKERS, 0, "Full auto", "full-auto", "FA"},
    {ALL_MAKERS, 1, "Manual", "manual", "Manual"},
    {ALL_MAKERS, 2, "Landscape", "landscape", "LAN"},
    {ALL_MAKERS, 3, "Fast shutter", "fast-shutter", "FS"},
    {ALL_MAKERS, 4, "Slow shutter", "slow-shutter", "SS"},
    {ALL_MAKERS, 5, "Night scene", "night-scene", "NS"},
    {ALL_MAKERS, 6, "Black and white", "black-and-white", "BAW"},
    {ALL_MAKERS, 7, "Sepia", "sepia", "Sepia"},
    {ALL_MAKERS, 8, "Portrait", "portrait", "Portrait"},
    {ALL_MAKERS, 9, "Sports", "sports", "Sports"},
    {ALL_MAKERS, 10, "Macro / close-up", "macro", "MAC"},
    {ALL_MAKERS, 11, "Pan focus", "pan-focus", "PF"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Zoom factors by code: 0 is none, 1 is two times, 2 is four times. Any other code has no name
// here.
constexpr exif_value_name canon_digi_zoom_names[] = {
    {ALL_MAKERS, 0, "None", "none", "None"},
    {ALL_MAKERS, 1, "2x", "2x", "2x"},
    {ALL_MAKERS, 2, "4x", "4x", "4x"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Elements are read unsigned, so low (-1) is 65535.
constexpr exif_value_name canon_low_normal_high_names[] = {
    {ALL_MAKERS, 65535, "Low", "low", "Low"},
    {ALL_MAKERS, 0, "Normal", "normal", "Normal"},
    {ALL_MAKERS, 1, "High", "high", "High"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Only the small codes 15 to 19, 0 and 32767 are named. Codes in the kHelpIsoSpeed range, 16385 to
// 32766, are worked out beside this list by subtracting 16384. For example, 16484 gives ISO 100
// and 16784 gives ISO 400. 32767 lies just above that range, so its named entry does not overlap
// the worked-out codes.
constexpr exif_value_name canon_iso_names[] = {
    {ALL_MAKERS, 0, "Not used", "none", "NONE"},
    {ALL_MAKERS, 15, "Auto", "auto", "Auto"},
    {ALL_MAKERS, 16, "ISO 50", "iso-50", "I50"},
    {ALL_MAKERS, 17, "ISO 100", "iso-100", "I100"},
    {ALL_MAKERS, 18, "ISO 200", "iso-200", "I200"},
    {ALL_MAKERS, 19, "ISO 400", "iso-400", "I400"},
    // Written where only the EXIF data holds the speed.
    {ALL_MAKERS, 32767, "Not recorded here", "not-here", "NH"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Codes start at 3, so 0 to 2 have no names. The contents are identical to crw_meter_mode_names,
// but the two are kept as separate arrays.
constexpr exif_value_name canon_meter_mode_names[] = {
    {ALL_MAKERS, 3, "Evaluative", "evaluative", "EVA"},
    {ALL_MAKERS, 4, "Partial", "partial", "Partial"},
    {ALL_MAKERS, 5, "Centre-weighted", "centre-weighted", "CW"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Only codes 0, 1, 3 and 8 are named. Codes 2 and 4 to 7 fall through unnamed.
constexpr exif_value_name canon_focus_type_names[] = {
    {ALL_MAKERS, 0, "Manual", "manual", "Manual"},
    {ALL_MAKERS, 1, "Auto", "auto", "Auto"},
    {ALL_MAKERS, 3, "Close-up (macro)", "macro", "MAC"},
    {ALL_MAKERS, 8, "Locked (pan mode)", "locked", "LCK"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Selected-point codes from 12288 upward, one name per code, read by the AF Point Selected item
// (0x00130001). Do not swap this list with canon_af_point2_names: the same numbers name different
// points there. For example, 12290 is Right here and Centre there.
constexpr exif_value_name canon_af_point_names[] = {
    {ALL_MAKERS, 12288, "None (manual focus)", "none", "MF"},
    {ALL_MAKERS, 12289, "Auto-selected", "auto-selected", "AS"},
    {ALL_MAKERS, 12290, "Right", "right", "Right"},
    {ALL_MAKERS, 12291, "Centre", "centre", "Centre"},
    {ALL_MAKERS, 12292, "Left", "left", "Left"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Shared by the cn-exp-mode item (SHORT) and the crw-creative-mode row (SSHORT). All codes are 0
// to 5, so they read the same whether the element is taken as signed or unsigned.
constexpr exif_value_name canon_exp_mode_names[] = {
    {ALL_MAKERS, 0, "Easy shooting", "easy-shooting", "ES"},
    {ALL_MAKERS, 1, "Program", "program", "Program"},
    {ALL_MAKERS, 2, "Tv-priority", "tv-priority", "TP"},
    {ALL_MAKERS, 3, "Av-priority", "av-priority", "AP"},
    {ALL_MAKERS, 4, "Manual", "manual", "Manual"},
    {ALL_MAKERS, 5, "A-DEP", "a-dep", "AD"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Two states, 0 for did not fire and 1 for fired, for the Flash Activity item of the Camera
// Settings entry.
constexpr exif_value_name canon_flash_activity_names[] = {
    {ALL_MAKERS, 0, "Did not fire", "did-not-fire", "DNF"},
    {ALL_MAKERS, 1, "Fired", "fired", "Fired"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Read by the Focus Continuous item (0x00200001). Single and continuous are 0 and 1 here but codes
// 4 and 5 in canon_focus_mode_names, so the two lists cannot stand in for each other.
constexpr exif_value_name canon_focus_names[] = {
    {ALL_MAKERS, 0, "Single", "single", "Single"},
    {ALL_MAKERS, 1, "Continuous", "continuous", "CON"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Codes 0 to 6 for the White Balance item of the Shot Information entry (0x00070004).
// crw_white_point_names uses the same codes but names code 1 Daylight instead of Sunny.
constexpr exif_value_name canon_white_bal_names[] = {
    {ALL_MAKERS, 0, "Auto", "auto", "Auto"},
    {ALL_MAKERS, 1, "Sunny", "sunny", "Sunny"},
    {ALL_MAKERS, 2, "Cloudy", "cloudy", "Cloudy"},
    {ALL_MAKERS, 3, "Tungsten", "tungsten", "Tungsten"},
    {ALL_MAKERS, 4, "Fluorescent", "fluorescent", "FLU"},
    {ALL_MAKERS, 5, "Flash", "flash", "Flash"},
    {ALL_MAKERS, 6, "Custom", "custom", "Custom"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Above 12288, the low three bits mark which points were used: 1 is right, 2 is centre, 4 is left,
// and the codes add them together. For example, 12291 = 12288 + 2 + 1 is centre and right, 12293 =
// 12288 + 4 + 1 is left and right, and 12295 sets all three bits.
constexpr exif_value_name canon_af_point2_names[] = {
    {ALL_MAKERS, 12288, "None (manual focus)", "none", "MF"},
    {ALL_MAKERS, 12289, "Right", "right", "Right"},
    {ALL_MAKERS, 12290, "Centre", "centre", "Centre"},
    {ALL_MAKERS, 12291, "Centre and right", "centre-right", "CR"},
    {ALL_MAKERS, 12292, "Left", "left", "Left"},
    {ALL_MAKERS, 12293, "Left and right", "left-right", "LR"},
    {ALL_MAKERS, 12294, "Left and centre", "left-centre", "LC"},
    {ALL_MAKERS, 12295, "All three", "all", "ALL"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Signed steps of 1/32 EV, read as unsigned elements.
constexpr exif_value_name canon_flash_bias_names[] = {
    {ALL_MAKERS, 65472, "-2 EV", "minus-2-ev", "M2E"},
    {ALL_MAKERS, 65488, "-1.50 EV", "minus-1-50-ev", "M1.50E"},
    {ALL_MAKERS, 65504, "-1 EV", "minus-1-ev", "M1E"},
    {ALL_MAKERS, 65520, "-0.50 EV", "minus-0-50-ev", "M0.50E"},
    {ALL_MAKERS, 0, "0 EV", "0-ev", "0E"},
    {ALL_MAKERS, 16, "+0.50 EV", "plus-0-50-ev", "P0.50E"},
    {ALL_MAKERS, 32, "+1 EV", "plus-1-ev", "P1E"},
    {ALL_MAKERS, 48, "+1.50 EV", "plus-1-50-ev", "P1.50E"},
    {ALL_MAKERS, 64, "+2 EV", "plus-2-ev", "P2E"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Plain off and on for the first custom function item (0x0001000F).
constexpr exif_value_name canon_noise_reduct_names[] = {
    {ALL_MAKERS, 0, "Off", "off", "Off"},
    {ALL_MAKERS, 1, "On", "on", "On"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Four button layouts, codes 0 to 3, for custom function item 0x0002000F.
constexpr exif_value_name canon_ae_lock_names[] = {
    {ALL_MAKERS, 0, "AF/AE lock", "af-ae-lock", "AFAE"},
    {ALL_MAKERS, 1, "AE lock/AF", "ae-lock-af", "AEAF"},
    {ALL_MAKERS, 2, "AF/AF lock", "af-af-lock", "AFAF"},
    {ALL_MAKERS, 3, "AE+release/AE+AF", "ae-release", "AER"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Here 0 is Disable and 1 is Enable. The Mirror Lockup and Sensor Cleaning items share this list.
// canon_fill_flash_names puts these in the opposite order, so the two lists are not
// interchangeable.
constexpr exif_value_name canon_disable_enable_names[] = {
    {ALL_MAKERS, 0, "Disable", "disable", "Disable"},
    {ALL_MAKERS, 1, "Enable", "enable", "Enable"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Exposure step size for custom function item 0x0004000F: 0 is half stops, 1 is third stops.
constexpr exif_value_name canon_tv_av_exp_names[] = {
    {ALL_MAKERS, 0, "1/2 stop", "half", "1/2"},
    {ALL_MAKERS, 1, "1/3 stop", "third", "1/3"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Four assist-light behaviours, codes 0 to 3, for custom function item 0x0005000F.
constexpr exif_value_name canon_av_assist_names[] = {
    {ALL_MAKERS, 0, "Emits/fires", "emits-fires", "EF"},
    {ALL_MAKERS, 1, "Does not emit/fires", "does-not-emit-fires", "DNEF"},
    {ALL_MAKERS, 2, "Only external flash emits/fires", "ext-only", "EXT"},
    {ALL_MAKERS, 3, "Emits/does not fire", "no-fire", "NOF"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Two settings for custom function item 0x0006000F: 0 is Auto and 1 is a fixed 1/200.
constexpr exif_value_name canon_shutter_in_av_names[] = {
    {ALL_MAKERS, 0, "Auto", "auto", "Auto"},
    {ALL_MAKERS, 1, "1/200 (fixed)", "fixed-200", "200"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Each code joins two settings, the bracketing order and auto cancel. Even codes are enabled and
// odd codes disabled. Codes 0 and 1 take the order 0,-,+ and codes 2 and 3 take -,0,+, so code 3
// reads as -,0,+ with auto cancel disabled.
constexpr exif_value_name canon_aeb_seq_names[] = {
    {ALL_MAKERS, 0, "0,-,+ / enabled", "zmp-on", "ZMP1"},
    {ALL_MAKERS, 1, "0,-,+ / disabled", "zmp-off", "ZMP0"},
    {ALL_MAKERS, 2, "-,0,+ / enabled", "mzp-on", "MZP1"},
    {ALL_MAKERS, 3, "-,0,+ / disabled", "mzp-off", "MZP0"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Code 0 is first-curtain sync and code 1 is second-curtain sync, for custom function item
// 0x0008000F.
constexpr exif_value_name canon_shutter_curtain_names[] = {
    {ALL_MAKERS, 0, "1st-curtain sync", "first", "1ST"},
    {ALL_MAKERS, 1, "2nd-curtain sync", "second", "2ND"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Three actions of the lens button, codes 0 to 2, for custom function item 0x0009000F.
constexpr exif_value_name canon_lens_func_names[] = {
    {ALL_MAKERS, 0, "AF stop", "af-stop", "AS"},
    {ALL_MAKERS, 1, "Operate AF", "operate-af", "OA"},
    {ALL_MAKERS, 2, "Lock AE and start timer", "ae-timer", "AET"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Here 0 is Enable and 1 is Disable, the reverse of canon_disable_enable_names. For that reason
// the Fill Flash Auto Reduction item cannot reuse that list.
constexpr exif_value_name canon_fill_flash_names[] = {
    {ALL_MAKERS, 0, "Enable", "enable", "Enable"},
    {ALL_MAKERS, 1, "Disable", "disable", "Disable"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Where the menu button returns to, codes 0 to 2, for custom function item 0x000B000F.
constexpr exif_value_name canon_menu_return_names[] = {
    {ALL_MAKERS, 0, "Top", "top", "Top"},
    {ALL_MAKERS, 1, "Previous (volatile)", "prev-volatile", "PV"},
    {ALL_MAKERS, 2, "Previous", "previous", "Previous"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Code 0 leaves the SET button unassigned, and codes 1 to 3 give it a function. Read by custom
// function item 0x000C000F.
constexpr exif_value_name canon_set_button_names[] = {
    {ALL_MAKERS, 0, "Not assigned", "none", "NONE"},
    {ALL_MAKERS, 1, "Change quality", "quality", "QUAL"},
    {ALL_MAKERS, 2, "Change ISO speed", "iso", "ISO"},
    {ALL_MAKERS, 3, "Select parameters", "parameters", "PARM"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Canon Raw lists (kept short). The ISO, aperture and EV fields hold Canon's 1/32-EV codes,
// signed, which the reader works out where no list names them; the ISO has no list.

// APEX aperture value times 32: the whole stops.
constexpr exif_value_name crw_aperture_names[] = {
    {ALL_MAKERS, 64, "f/2.0", "f-2-0", "F2.0"},
    {ALL_MAKERS, 96, "f/2.8", "f-2-8", "F2.8"},
    {ALL_MAKERS, 128, "f/4.0", "f-4-0", "F4.0"},
    {ALL_MAKERS, 160, "f/5.6", "f-5-6", "F5.6"},
    {ALL_MAKERS, 192, "f/8.0", "f-8-0", "F8.0"},
    {ALL_MAKERS, 224, "f/11", "f-11", "F11"},
    {ALL_MAKERS, 256, "f/16", "f-16", "F16"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// A copy of the first four entries of canon_focus_mode_names, for the raw block's Autofocus Mode
// row. Codes 4 to 6 of that list have no name here.
constexpr exif_value_name crw_autofocus_mode_names[] = {
    {ALL_MAKERS, 0, "One-Shot", "one-shot", "OS"},
    {ALL_MAKERS, 1, "AI Servo", "ai-servo", "AS"},
    {ALL_MAKERS, 2, "AI Focus", "ai-focus", "AF"},
    {ALL_MAKERS, 3, "Manual focus", "manual-focus", "MF"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// A copy of canon_meter_mode_names for the raw block's SSHORT Meter Mode row. Codes 3 to 5 are
// positive, so reading them as signed does not change them.
constexpr exif_value_name crw_meter_mode_names[] = {
    {ALL_MAKERS, 3, "Evaluative", "evaluative", "EVA"},
    {ALL_MAKERS, 4, "Partial", "partial", "Partial"},
    {ALL_MAKERS, 5, "Centre-weighted", "centre-weighted", "CW"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// A copy of canon_drive_mode_names for the raw block's Drive Mode row. It is kept separate, so the
// two lists can change independently.
constexpr exif_value_name crw_drive_mode_names[] = {
    {ALL_MAKERS, 0, "Single frame", "single-frame", "SF"},
    {ALL_MAKERS, 1, "Continuous", "continuous", "CON"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Same codes as canon_white_bal_names; only code 1 differs, named Daylight.
constexpr exif_value_name crw_white_point_names[] = {
    {ALL_MAKERS, 0, "Auto", "auto", "Auto"},
    {ALL_MAKERS, 1, "Daylight", "daylight", "Daylight"},
    {ALL_MAKERS, 2, "Cloudy", "cloudy", "Cloudy"},
    {ALL_MAKERS, 3, "Tungsten", "tungsten", "Tungsten"},
    {ALL_MAKERS, 4, "Fluorescent", "fluorescent", "FLU"},
    {ALL_MAKERS, 5, "Flash", "flash", "Flash"},
    {ALL_MAKERS, 6, "Custom", "custom", "Custom"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// These codes are signed 1/32-EV steps read by an SSHORT row, so they are written as negative
// numbers. Compare canon_flash_bias_names, whose SHORT row stores -64 as 65472. Only whole stops
// are named here (-64 / 32 = -2 EV), so a half stop such as 16 has no entry.
constexpr exif_value_name crw_exp_comp_names[] = {
    {ALL_MAKERS, -64, "-2 EV", "minus-2-ev", "M2E"},
    {ALL_MAKERS, -32, "-1 EV", "minus-1-ev", "M1E"},
    {ALL_MAKERS, 0, "0 EV", "0-ev", "0E"},
    {ALL_MAKERS, 32, "+1 EV", "plus-1-ev", "P1E"},
    {ALL_MAKERS, 64, "+2 EV", "plus-2-ev", "P2E"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// The row's name gives the unit.
constexpr exif_value_name crw_flash_comp_names[] = {
    {ALL_MAKERS, -64, "-2", "minus-2-ev", "M2E"},
    {ALL_MAKERS, -32, "-1", "minus-1-ev", "M1E"},
    {ALL_MAKERS, 0, "0", "0-ev", "0E"},
    {ALL_MAKERS, 32, "+1", "plus-1-ev", "P1E"},
    {ALL_MAKERS, 64, "+2", "plus-2-ev", "P2E"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// A subset of canon_flash_mode_names. Codes 5 and 6 are absent, and codes 0 and 2 use the shorter
// names Off and On.
constexpr exif_value_name crw_flash_mode_names[] = {
    {ALL_MAKERS, 0, "Off", "off", "Off"},
    {ALL_MAKERS, 1, "Auto", "auto", "Auto"},
    {ALL_MAKERS, 2, "On", "on", "On"},
    {ALL_MAKERS, 3, "Red-eye reduction", "red-eye-reduction", "RER"},
    {ALL_MAKERS, 4, "Slow synchro", "slow-synchro", "SS"},
    {ALL_MAKERS, 16, "External flash", "external-flash", "EF"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Three orientations, codes 0 to 2. The separate Rotation row, using crw_rotation_names, gives the
// angle in degrees.
constexpr exif_value_name crw_orient_names[] = {
    {ALL_MAKERS, 0, "Normal", "normal", "Normal"},
    {ALL_MAKERS, 1, "Rotated right", "rotated-right", "RR"},
    {ALL_MAKERS, 2, "Rotated left", "rotated-left", "RL"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Each code is the angle itself in degrees, so 90 names 90 degrees. Angles other than these four
// have no name.
constexpr exif_value_name crw_rotation_names[] = {
    {ALL_MAKERS, 0, "0 degrees", "0-degrees", "0D"},
    {ALL_MAKERS, 90, "90 degrees", "90-degrees", "90D"},
    {ALL_MAKERS, 180, "180 degrees", "180-degrees", "180D"},
    {ALL_MAKERS, 270, "270 degrees", "270-degrees", "270D"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// The row's name gives the unit.
constexpr exif_value_name crw_aeb_value_names[] = {
    {ALL_MAKERS, -32, "-1", "minus-1-ev", "M1E"},
    {ALL_MAKERS, 0, "0", "0-ev", "0E"},
    {ALL_MAKERS, 32, "+1", "plus-1-ev", "P1E"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// A tag with a zero high half is a maker-note entry. A tag such as 0x000A0001 is item 10 (its high
// half) of entry 0x0001 (its low half), here Image Size. Entries that hold items (0x0001, 0x0004
// and the first 0x000F) carry position -2, items carry -1, and each entry's items follow it in the
// array. Count 0 leaves an entry's length open, while items have count 1. The items of 0x0001 and
// 0x0004 lack E, but the custom function items carry Q | E. Tag 0x000F appears twice with the same
// nickname, differing only in position.
constexpr exif_field_def canon_rows[] = {
    row(0x0000, EXIF_GROUP_CANON, "cn-0000", "Canon 0x0000", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0001, EXIF_GROUP_CANON, "cn-0001", "Camera Settings", EXIF_TYPE_SHORT, 0, -2, 0),
    row(0x00010001, EXIF_GROUP_CANON, "cn-macro-mode", "Macro Mode", EXIF_TYPE_SHORT, 1, -1, Q, canon_macro_mode_names),
    row(0x00020001, EXIF_GROUP_CANON, "cn-self-timer", "Self-Timer", EXIF_TYPE_SHORT, 1, -1, Q),
    row(0x00030001, EXIF_GROUP_CANON, "cn-quality", "Quality", EXIF_TYPE_SHORT, 1, -1, Q, canon_quality_names),
    row(0x00040001, EXIF_GROUP_CANON, "cn-flash-mode", "Flash Mode", EXIF_TYPE_SHORT, 1, -1, Q, canon_flash_mode_names),
    row(0x00050001, EXIF_GROUP_CANON, "cn-drive-mode", "Drive Mode", EXIF_TYPE_SHORT, 1, -1, Q, canon_drive_mode_names),
    row(0x00070001, EXIF_GROUP_CANON, "cn-focus-mode", "Focus Mode", EXIF_TYPE_SHORT, 1, -1, Q, canon_focus_mode_names),
    row(0x000A0001, EXIF_GROUP_CANON, "cn-image-size", "Image Size", EXIF_TYPE_SHORT, 1, -1, Q, canon_image_size_names),
    row(0x000B0001, EXIF_GROUP_CANON, "cn-easy-shoot", "Easy Shooting Mode", EXIF_TYPE_SHORT, 1, -1, Q, canon_easy_shoot_names),
    row(0x000C0001, EXIF_GROUP_CANON, "cn-digi-zoom", "Digital Zoom", EXIF_TYPE_SHORT, 1, -1, Q, canon_digi_zoom_names),
    row(0x000D0001, EXIF_GROUP_CANON, "cn-contrast", "Contrast", EXIF_TYPE_SHORT, 1, -1, Q, canon_low_normal_high_names),
    row(0x000E0001, EXIF_GROUP_CANON, "cn-saturation", "Saturation", EXIF_TYPE_SHORT, 1, -1, Q, canon_low_normal_high_names),
    row(0x000F0001, EXIF_GROUP_CANON, "cn-sharpness", "Sharpness", EXIF_TYPE_SHORT, 1, -1, Q, canon_low_normal_high_names),
    row(0x00100001, EXIF_GROUP_CANON, "cn-iso", "ISO Speed", EXIF_TYPE_SHORT, 1, -1, Q, canon_iso_names, kHelpIsoSpeed),
    row(0x00110001, EXIF_GROUP_CANON, "cn-meter-mode", "Metering Mode", EXIF_TYPE_SHORT, 1, -1, Q, canon_meter_mode_names),
    row(0x00120001, EXIF_GROUP_CANON, "cn-focus-type", "Focus Type", EXIF_TYPE_SHORT, 1, -1, Q, canon_focus_type_names),
    row(0x00130001, EXIF_GROUP_CANON, "cn-af-point", "AF Point Selected", EXIF_TYPE_SHORT, 1, -1, Q, canon_af_point_names),
    row(0x00140001, EXIF_GROUP_CANON, "cn-exp-mode", "Exposure Mode", EXIF_TYPE_SHORT, 1, -1, Q, canon_exp_mode_names),
    row(0x00170001, EXIF_GROUP_CANON, "cn-focal-len-long", "Longest Focal Length", EXIF_TYPE_SHORT, 1, -1, 0),
    row(0x00180001, EXIF_GROUP_CANON, "cn-focal-len-short", "Shortest Focal Length", EXIF_TYPE_SHORT, 1, -1, 0),
    row(0x00190001, EXIF_GROUP_CANON, "cn-focal-units", "Focal Units per mm", EXIF_TYPE_SHORT, 1, -1, 0),
    row(0x001C0001, EXIF_GROUP_CANON, "cn-flash-activity", "Flash Activity", EXIF_TYPE_SHORT, 1, -1, Q, canon_flash_activity_names),
    row(0x001D0001, EXIF_GROUP_CANON, "cn-flash", "Flash Details", EXIF_TYPE_SHORT, 1, -1, Q),
    row(0x00200001, EXIF_GROUP_CANON, "cn-focus", "Focus Continuous", EXIF_TYPE_SHORT, 1, -1, Q, canon_focus_names),
    row(0x0002, EXIF_GROUP_CANON, "cn-0002", "Focal Length Info", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0003, EXIF_GROUP_CANON, "cn-0003", "Flash Information", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0004, EXIF_GROUP_CANON, "cn-0004", "Shot Information", EXIF_TYPE_SHORT, 0, -2, 0),
    row(0x00070004, EXIF_GROUP_CANON, "cn-white-bal", "White Balance", EXIF_TYPE_SHORT, 1, -1, Q, canon_white_bal_names),
    row(0x00090004, EXIF_GROUP_CANON, "cn-burst-seq", "Sequence Number", EXIF_TYPE_SHORT, 1, -1, 0),
    row(0x000E0004, EXIF_GROUP_CANON, "cn-af-point2", "AF Point Used", EXIF_TYPE_SHORT, 1, -1, Q, canon_af_point2_names),
    row(0x000F0004, EXIF_GROUP_CANON, "cn-flash-bias", "Flash Bias", EXIF_TYPE_SHORT, 1, -1, Q, canon_flash_bias_names),
    row(0x00130004, EXIF_GROUP_CANON, "cn-subj-dist", "Subject Distance", EXIF_TYPE_SHORT, 1, -1, 0),
    row(0x0005, EXIF_GROUP_CANON, "cn-0005", "Canon 0x0005", EXIF_TYPE_LONG, 0, -1, E),
    row(0x0006, EXIF_GROUP_CANON, "cn-image-type", "Image Type", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0007, EXIF_GROUP_CANON, "cn-firm-ver", "Firmware Version", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0008, EXIF_GROUP_CANON, "cn-image-num", "Image Number", EXIF_TYPE_LONG, 1, -1, Q | E),
    row(0x0009, EXIF_GROUP_CANON, "cn-owner", "Owner Name", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x000A, EXIF_GROUP_CANON, "cn-000a", "Canon 0x000A", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x000C, EXIF_GROUP_CANON, "cn-body-num", "Camera Body Number", EXIF_TYPE_LONG, 1, -1, Q | E),
    row(0x000D, EXIF_GROUP_CANON, "cn-000d", "Canon 0x000D", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x000E, EXIF_GROUP_CANON, "cn-000e", "Image File Length", EXIF_TYPE_LONG, 0, -1, E),
    row(0x000F, EXIF_GROUP_CANON, "cn-custfunc", "Custom Functions", EXIF_TYPE_SHORT, 0, -2, E),
    // Custom functions of a camera whose numbering the item rows below do not follow.
    row(0x000F, EXIF_GROUP_CANON, "cn-custfunc", "Custom Functions", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0001000F, EXIF_GROUP_CANON, "cn-noise-reduct", "Long Exp. Noise Reduction", EXIF_TYPE_SHORT, 1, -1, Q | E, canon_noise_reduct_names),
    row(0x0002000F, EXIF_GROUP_CANON, "cn-ae-lock", "Shutter/AE Lock Buttons", EXIF_TYPE_SHORT, 1, -1, Q | E, canon_ae_lock_names),
    row(0x0003000F, EXIF_GROUP_CANON, "cn-mirror-lockup", "Mirror Lockup", EXIF_TYPE_SHORT, 1, -1, Q | E, canon_disable_enable_names),
    row(0x0004000F, EXIF_GROUP_CANON, "cn-tv-av-exp", "Tv/Av and Exposure Level", EXIF_TYPE_SHORT, 1, -1, Q | E, canon_tv_av_exp_names),
    row(0x0005000F, EXIF_GROUP_CANON, "cn-av-assist", "AF Assist Light", EXIF_TYPE_SHORT, 1, -1, Q | E, canon_av_assist_names),
    row(0x0006000F, EXIF_GROUP_CANON, "cn-shutter-in-av", "Shutter Speed in Av Mode", EXIF_TYPE_SHORT, 1, -1, Q | E, canon_shutter_in_av_names),
    row(0x0007000F, EXIF_GROUP_CANON, "cn-aeb-seq", "AEB Sequence/Auto Cancel", EXIF_TYPE_SHORT, 1, -1, Q | E, canon_aeb_seq_names),
    row(0x0008000F, EXIF_GROUP_CANON, "cn-shutter-curtain", "Shutter Curtain Sync", EXIF_TYPE_SHORT, 1, -1, Q | E, canon_shutter_curtain_names),
    row(0x0009000F, EXIF_GROUP_CANON, "cn-lens-func", "Lens AF Stop Button", EXIF_TYPE_SHORT, 1, -1, Q | E, canon_lens_func_names),
    row(0x000A000F, EXIF_GROUP_CANON, "cn-fill-flash", "Fill Flash Auto Reduction", EXIF_TYPE_SHORT, 1, -1, Q | E, canon_fill_flash_names),
    row(0x000B000F, EXIF_GROUP_CANON, "cn-menu-return", "Menu Button Return", EXIF_TYPE_SHORT, 1, -1, Q | E, canon_menu_return_names),
    row(0x000C000F, EXIF_GROUP_CANON, "cn-set-button", "SET Button Function", EXIF_TYPE_SHORT, 1, -1, Q | E, canon_set_button_names),
    row(0x000D000F, EXIF_GROUP_CANON, "cn-sensor-cleaning", "Sensor Cleaning", EXIF_TYPE_SHORT, 1, -1, Q | E, canon_disable_enable_names),
    row(0x0010, EXIF_GROUP_CANON, "cn-0010", "Camera Model Code", EXIF_TYPE_LONG, 0, -1, E),
    row(0x0012, EXIF_GROUP_CANON, "cn-0012", "Canon 0x0012", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0013, EXIF_GROUP_CANON, "cn-0013", "Thumbnail Valid Area", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0015, EXIF_GROUP_CANON, "cn-0015", "Serial Number Format", EXIF_TYPE_LONG, 0, -1, E),
    row(0x0081, EXIF_GROUP_CANON, "cn-0081", "RAW Data Offset", EXIF_TYPE_LONG, 0, -1, E),
    row(0x0082, EXIF_GROUP_CANON, "cn-0082", "Canon 0x0082", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0083, EXIF_GROUP_CANON, "cn-0083", "Original Data Offset", EXIF_TYPE_LONG, 0, -1, E),
    row(0x0090, EXIF_GROUP_CANON, "cn-0090", "Canon 0x0090", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0091, EXIF_GROUP_CANON, "cn-0091", "Canon 0x0091", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0092, EXIF_GROUP_CANON, "cn-0092", "Canon 0x0092", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0094, EXIF_GROUP_CANON, "cn-0094", "AF Points Used (1D)", EXIF_TYPE_SHORT, 0, -1, E),
};

// Every tag here has 0x000F in its high half and an offset-like value in its low half, for example
// 0x000F0288 for ISO Setting. The rows are not sorted by that low half (0x02B0 comes before
// 0x02AE). Strings have a count of 32 and numbers a count of 1. No row carries E. crw-aperture
// reads crw_aperture_names, where 96 is APEX 3 times 32, giving f/2.8.
constexpr exif_field_def canon_raw_rows[] = {
    row(0x000F0000, EXIF_GROUP_CANON_RAW, "crw-date", "Date/Time Taken", EXIF_TYPE_SLONG, 1, -1, Q),
    row(0x000F0178, EXIF_GROUP_CANON_RAW, "crw-file-format", "File Format", EXIF_TYPE_STRING, 32, -1, Q),
    row(0x000F01D2, EXIF_GROUP_CANON_RAW, "crw-owner", "Owner", EXIF_TYPE_STRING, 32, -1, Q),
    row(0x000F01F2, EXIF_GROUP_CANON_RAW, "crw-vendor", "Vendor", EXIF_TYPE_STRING, 32, -1, Q),
    row(0x000F01F8, EXIF_GROUP_CANON_RAW, "crw-model", "Camera Model", EXIF_TYPE_STRING, 32, -1, Q),
    row(0x000F0212, EXIF_GROUP_CANON_RAW, "crw-firm-ver", "Firmware Version", EXIF_TYPE_STRING, 32, -1, Q),
    row(0x000F0236, EXIF_GROUP_CANON_RAW, "crw-serial-num", "Camera Serial Number", EXIF_TYPE_SLONG, 1, -1, 0),
    row(0x000F0288, EXIF_GROUP_CANON_RAW, "crw-iso", "ISO Setting", EXIF_TYPE_SSHORT, 1, -1, Q, {}, kHelpCrwIso),
    row(0x000F02B0, EXIF_GROUP_CANON_RAW, "crw-shutter", "Shutter Speed", EXIF_TYPE_SSHORT, 1, -1, Q, {}, kHelpCrwShutter),
    row(0x000F02AE, EXIF_GROUP_CANON_RAW, "crw-aperture", "Aperture (F-stop)", EXIF_TYPE_SSHORT, 1, -1, Q, crw_aperture_names),
    row(0x000F02E2, EXIF_GROUP_CANON_RAW, "crw-creative-mode", "Creative Mode", EXIF_TYPE_SSHORT, 1, -1, Q, canon_exp_mode_names),
    row(0x000F02C8, EXIF_GROUP_CANON_RAW, "crw-autofocus-mode", "Autofocus Mode", EXIF_TYPE_SSHORT, 1, -1, Q, crw_autofocus_mode_names),
    row(0x000F02DC, EXIF_GROUP_CANON_RAW, "crw-meter-mode", "Meter Mode", EXIF_TYPE_SSHORT, 1, -1, Q, crw_meter_mode_names),
    row(0x000F0296, EXIF_GROUP_CANON_RAW, "crw-photo-in-seq", "Photo no. in Sequence", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F02B4, EXIF_GROUP_CANON_RAW, "crw-bulb-duration", "Bulb Duration", EXIF_TYPE_SLONG, 1, -1, 0),
    row(0x000F02BE, EXIF_GROUP_CANON_RAW, "crw-shutter-delay", "Shutter Delay", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F02C4, EXIF_GROUP_CANON_RAW, "crw-drive-mode", "Drive Mode", EXIF_TYPE_SSHORT, 1, -1, Q, crw_drive_mode_names),
    row(0x000F0292, EXIF_GROUP_CANON_RAW, "crw-white-point", "White Point", EXIF_TYPE_SSHORT, 1, -1, Q, crw_white_point_names),
    row(0x000F0290, EXIF_GROUP_CANON_RAW, "crw-exp-comp", "Exposure Compensation", EXIF_TYPE_SSHORT, 1, -1, Q, crw_exp_comp_names),
    row(0x000F02AC, EXIF_GROUP_CANON_RAW, "crw-focus-lower", "Focus Distance Lower (m)", EXIF_TYPE_SSHORT, 1, -1, Q),
    row(0x000F02AA, EXIF_GROUP_CANON_RAW, "crw-focus-upper", "Focus Distance Upper (m)", EXIF_TYPE_SSHORT, 1, -1, Q),
    row(0x000F02EA, EXIF_GROUP_CANON_RAW, "crw-zoom-lower", "Zoom Range Lower (mm)", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F02E8, EXIF_GROUP_CANON_RAW, "crw-zoom-upper", "Zoom Range Upper (mm)", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F152E, EXIF_GROUP_CANON_RAW, "crw-focal-len-used", "Focal Length Used", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F02A2, EXIF_GROUP_CANON_RAW, "crw-flash-comp", "Flash Compensation (EV)", EXIF_TYPE_SSHORT, 1, -1, Q, crw_flash_comp_names),
    row(0x000F02D4, EXIF_GROUP_CANON_RAW, "crw-param-contrast", "Contrast (parameter)", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F02D6, EXIF_GROUP_CANON_RAW, "crw-param-saturation", "Saturation (parameter)", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F02D8, EXIF_GROUP_CANON_RAW, "crw-param-sharpness", "Sharpness (parameter)", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F030E, EXIF_GROUP_CANON_RAW, "crw-param-tone", "Color Tone (parameter)", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F02C2, EXIF_GROUP_CANON_RAW, "crw-flash-mode", "Flash Mode", EXIF_TYPE_SSHORT, 1, -1, Q, crw_flash_mode_names),
    row(0x000F15F4, EXIF_GROUP_CANON_RAW, "crw-orient", "Orientation", EXIF_TYPE_SSHORT, 1, -1, Q, crw_orient_names),
    row(0x000F000C, EXIF_GROUP_CANON_RAW, "crw-rotation", "Rotation (degrees)", EXIF_TYPE_SSHORT, 1, -1, Q, crw_rotation_names),
    row(0x000F02A4, EXIF_GROUP_CANON_RAW, "crw-aeb-seq", "AE Bracket Sequence", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F02A6, EXIF_GROUP_CANON_RAW, "crw-aeb-value", "AE Bracket Value (EV)", EXIF_TYPE_SSHORT, 1, -1, Q, crw_aeb_value_names),
    row(0x000F0F1C, EXIF_GROUP_CANON_RAW, "crw-custom-2", "Custom Field 2", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F0F1E, EXIF_GROUP_CANON_RAW, "crw-custom-3", "Custom Field 3", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F0F20, EXIF_GROUP_CANON_RAW, "crw-custom-4", "Custom Field 4", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F0F22, EXIF_GROUP_CANON_RAW, "crw-custom-5", "Custom Field 5", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F0F24, EXIF_GROUP_CANON_RAW, "crw-custom-6", "Custom Field 6", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F0F26, EXIF_GROUP_CANON_RAW, "crw-custom-7", "Custom Field 7", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F0F28, EXIF_GROUP_CANON_RAW, "crw-custom-8", "Custom Field 8", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F0F2A, EXIF_GROUP_CANON_RAW, "crw-custom-9", "Custom Field 9", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F0F2C, EXIF_GROUP_CANON_RAW, "crw-custom-10", "Custom Field 10", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F0F2E, EXIF_GROUP_CANON_RAW, "crw-custom-11", "Custom Field 11", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F0F30, EXIF_GROUP_CANON_RAW, "crw-custom-12", "Custom Field 12", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F0F32, EXIF_GROUP_CANON_RAW, "crw-custom-13", "Custom Field 13", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F0F34, EXIF_GROUP_CANON_RAW, "crw-custom-14", "Custom Field 14", EXIF_TYPE_SSHORT, 1, -1, 0),
    row(0x000F0F36, EXIF_GROUP_CANON_RAW, "crw-custom-15", "Custom Field 15", EXIF_TYPE_SSHORT, 1, -1, 0),
};

} // namespace

// A span over canon_rows that takes its length from the array, so adding a row needs no count
// anywhere. The array has internal linkage through the anonymous namespace, so this span, declared
// extern in exif_tables.h, is how other files reach these rows.
const std::span<const exif_field_def> exif_rows_canon{canon_rows};
// A span over canon_raw_rows, exported as a separate array for EXIF_GROUP_CANON_RAW. Both groups
// are defined in this file, but they stay two arrays in the joined table.
const std::span<const exif_field_def> exif_rows_canon_raw{canon_raw_rows};

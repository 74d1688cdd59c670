// Canon maker-note rows and the Canon Raw (CRW) block fields.
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

constexpr exif_value_name canon_macro_mode_names[] = {
    {0, 1, "Macro", "macro", "Macro"},
    {0, 2, "Normal", "normal", "Normal"},
    {0, 0, nullptr, nullptr, nullptr},
};

// Elements are read unsigned, so "not set" (-1) is 65535.
constexpr exif_value_name canon_quality_names[] = {
    {0, 65535, "Not set", "n-a", "NA"},
    {0, 2, "Normal", "normal", "Normal"},
    {0, 3, "Fine", "fine", "Fine"},
    {0, 4, "RAW", "raw", "RAW"},
    {0, 5, "Superfine", "superfine", "SUP"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_flash_mode_names[] = {
    {0, 0, "Flash off", "off", "OFF"},
    {0, 1, "Auto", "auto", "Auto"},
    {0, 2, "Flash on", "on", "ON"},
    {0, 3, "Red-eye reduction", "red-eye-reduction", "RER"},
    {0, 4, "Slow synchro", "slow-synchro", "SS"},
    {0, 5, "Auto with red-eye reduction", "auto-red-eye", "ARE"},
    {0, 6, "On with red-eye reduction", "on-red-eye", "ORE"},
    {0, 16, "External flash", "external-flash", "EF"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_drive_mode_names[] = {
    {0, 0, "Single frame", "single-frame", "SF"},
    {0, 1, "Continuous", "continuous", "CON"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_focus_mode_names[] = {
    {0, 0, "One-Shot", "one-shot", "OS"},
    {0, 1, "AI Servo", "ai-servo", "AS"},
    {0, 2, "AI Focus", "ai-focus", "AF"},
    {0, 3, "Manual focus", "manual-focus", "MF"},
    {0, 4, "Single", "single", "Single"},
    {0, 5, "Continuous", "continuous", "CON"},
    {0, 6, "Manual focus (6)", "mf-6", "MF6"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_image_size_names[] = {
    {0, 0, "Large", "large", "Large"},
    {0, 1, "Medium", "medium", "Medium"},
    {0, 2, "Small", "small", "Small"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_easy_shoot_names[] = {
    {0, 0, "Full auto", "full-auto", "FA"},
    {0, 1, "Manual", "manual", "Manual"},
    {0, 2, "Landscape", "landscape", "LAN"},
    {0, 3, "Fast shutter", "fast-shutter", "FS"},
    {0, 4, "Slow shutter", "slow-shutter", "SS"},
    {0, 5, "Night scene", "night-scene", "NS"},
    {0, 6, "Black and white", "black-and-white", "BAW"},
    {0, 7, "Sepia", "sepia", "Sepia"},
    {0, 8, "Portrait", "portrait", "Portrait"},
    {0, 9, "Sports", "sports", "Sports"},
    {0, 10, "Macro / close-up", "macro", "MAC"},
    {0, 11, "Pan focus", "pan-focus", "PF"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_digi_zoom_names[] = {
    {0, 0, "None", "none", "None"},
    {0, 1, "2x", "2x", "2x"},
    {0, 2, "4x", "4x", "4x"},
    {0, 0, nullptr, nullptr, nullptr},
};

// Elements are read unsigned, so low (-1) is 65535.
constexpr exif_value_name canon_low_normal_high_names[] = {
    {0, 65535, "Low", "low", "Low"},
    {0, 0, "Normal", "normal", "Normal"},
    {0, 1, "High", "high", "High"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_iso_names[] = {
    {0, 0, "Not used", "none", "NONE"},
    {0, 15, "Auto", "auto", "Auto"},
    {0, 16, "ISO 50", "iso-50", "I50"},
    {0, 17, "ISO 100", "iso-100", "I100"},
    {0, 18, "ISO 200", "iso-200", "I200"},
    {0, 19, "ISO 400", "iso-400", "I400"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_meter_mode_names[] = {
    {0, 3, "Evaluative", "evaluative", "EVA"},
    {0, 4, "Partial", "partial", "Partial"},
    {0, 5, "Centre-weighted", "centre-weighted", "CW"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_focus_type_names[] = {
    {0, 0, "Manual", "manual", "Manual"},
    {0, 1, "Auto", "auto", "Auto"},
    {0, 3, "Close-up (macro)", "macro", "MAC"},
    {0, 8, "Locked (pan mode)", "locked", "LCK"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_af_point_names[] = {
    {0, 12288, "None (manual focus)", "none", "MF"},
    {0, 12289, "Auto-selected", "auto-selected", "AS"},
    {0, 12290, "Right", "right", "Right"},
    {0, 12291, "Centre", "centre", "Centre"},
    {0, 12292, "Left", "left", "Left"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_exp_mode_names[] = {
    {0, 0, "Easy shooting", "easy-shooting", "ES"},
    {0, 1, "Program", "program", "Program"},
    {0, 2, "Tv-priority", "tv-priority", "TP"},
    {0, 3, "Av-priority", "av-priority", "AP"},
    {0, 4, "Manual", "manual", "Manual"},
    {0, 5, "A-DEP", "a-dep", "AD"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_flash_activity_names[] = {
    {0, 0, "Did not fire", "did-not-fire", "DNF"},
    {0, 1, "Fired", "fired", "Fired"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_focus_names[] = {
    {0, 0, "Single", "single", "Single"},
    {0, 1, "Continuous", "continuous", "CON"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_white_bal_names[] = {
    {0, 0, "Auto", "auto", "Auto"},
    {0, 1, "Sunny", "sunny", "Sunny"},
    {0, 2, "Cloudy", "cloudy", "Cloudy"},
    {0, 3, "Tungsten", "tungsten", "Tungsten"},
    {0, 4, "Fluorescent", "fluorescent", "FLU"},
    {0, 5, "Flash", "flash", "Flash"},
    {0, 6, "Custom", "custom", "Custom"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_af_point2_names[] = {
    {0, 12288, "None (manual focus)", "none", "MF"},
    {0, 12289, "Right", "right", "Right"},
    {0, 12290, "Centre", "centre", "Centre"},
    {0, 12291, "Centre and right", "centre-right", "CR"},
    {0, 12292, "Left", "left", "Left"},
    {0, 12293, "Left and right", "left-right", "LR"},
    {0, 12294, "Left and centre", "left-centre", "LC"},
    {0, 12295, "All three", "all", "ALL"},
    {0, 0, nullptr, nullptr, nullptr},
};

// Signed steps of 1/32 EV, read as unsigned elements.
constexpr exif_value_name canon_flash_bias_names[] = {
    {0, 65472, "-2 EV", "minus-2-ev", "M2E"},
    {0, 65488, "-1.50 EV", "minus-1-50-ev", "M1.50E"},
    {0, 65504, "-1 EV", "minus-1-ev", "M1E"},
    {0, 65520, "-0.50 EV", "minus-0-50-ev", "M0.50E"},
    {0, 0, "0 EV", "0-ev", "0E"},
    {0, 16, "+0.50 EV", "plus-0-50-ev", "P0.50E"},
    {0, 32, "+1 EV", "plus-1-ev", "P1E"},
    {0, 48, "+1.50 EV", "plus-1-50-ev", "P1.50E"},
    {0, 64, "+2 EV", "plus-2-ev", "P2E"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_noise_reduct_names[] = {
    {0, 0, "Off", "off", "Off"},
    {0, 1, "On", "on", "On"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_ae_lock_names[] = {
    {0, 0, "AF/AE lock", "af-ae-lock", "AFAE"},
    {0, 1, "AE lock/AF", "ae-lock-af", "AEAF"},
    {0, 2, "AF/AF lock", "af-af-lock", "AFAF"},
    {0, 3, "AE+release/AE+AF", "ae-release", "AER"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_disable_enable_names[] = {
    {0, 0, "Disable", "disable", "Disable"},
    {0, 1, "Enable", "enable", "Enable"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_tv_av_exp_names[] = {
    {0, 0, "1/2 stop", "half", "1/2"},
    {0, 1, "1/3 stop", "third", "1/3"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_av_assist_names[] = {
    {0, 0, "Emits/fires", "emits-fires", "EF"},
    {0, 1, "Does not emit/fires", "does-not-emit-fires", "DNEF"},
    {0, 2, "Only external flash emits/fires", "ext-only", "EXT"},
    {0, 3, "Emits/does not fire", "no-fire", "NOF"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_shutter_in_av_names[] = {
    {0, 0, "Auto", "auto", "Auto"},
    {0, 1, "1/200 (fixed)", "fixed-200", "200"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_aeb_seq_names[] = {
    {0, 0, "0,-,+ / enabled", "zmp-on", "ZMP1"},
    {0, 1, "0,-,+ / disabled", "zmp-off", "ZMP0"},
    {0, 2, "-,0,+ / enabled", "mzp-on", "MZP1"},
    {0, 3, "-,0,+ / disabled", "mzp-off", "MZP0"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_shutter_curtain_names[] = {
    {0, 0, "1st-curtain sync", "first", "1ST"},
    {0, 1, "2nd-curtain sync", "second", "2ND"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_lens_func_names[] = {
    {0, 0, "AF stop", "af-stop", "AS"},
    {0, 1, "Operate AF", "operate-af", "OA"},
    {0, 2, "Lock AE and start timer", "ae-timer", "AET"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_fill_flash_names[] = {
    {0, 0, "Enable", "enable", "Enable"},
    {0, 1, "Disable", "disable", "Disable"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_menu_return_names[] = {
    {0, 0, "Top", "top", "Top"},
    {0, 1, "Previous (volatile)", "prev-volatile", "PV"},
    {0, 2, "Previous", "previous", "Previous"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name canon_set_button_names[] = {
    {0, 0, "Not assigned", "none", "NONE"},
    {0, 1, "Change quality", "quality", "QUAL"},
    {0, 2, "Change ISO speed", "iso", "ISO"},
    {0, 3, "Select parameters", "parameters", "PARM"},
    {0, 0, nullptr, nullptr, nullptr},
};

// Canon Raw lists: the camera-settings codes of the PowerShot and EOS notes (kept short).
constexpr exif_value_name crw_iso_names[] = {
    {0, 15, "Auto", "auto", "Auto"},
    {0, 16, "ISO 50", "iso-50", "I50"},
    {0, 17, "ISO 100", "iso-100", "I100"},
    {0, 18, "ISO 200", "iso-200", "I200"},
    {0, 19, "ISO 400", "iso-400", "I400"},
    {0, 0, nullptr, nullptr, nullptr},
};

// APEX aperture value times 32.
constexpr exif_value_name crw_aperture_names[] = {
    {0, 64, "f/2.0", "f-2-0", "F2.0"},
    {0, 96, "f/2.8", "f-2-8", "F2.8"},
    {0, 128, "f/4.0", "f-4-0", "F4.0"},
    {0, 160, "f/5.6", "f-5-6", "F5.6"},
    {0, 192, "f/8.0", "f-8-0", "F8.0"},
    {0, 224, "f/11", "f-11", "F11"},
    {0, 256, "f/16", "f-16", "F16"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name crw_creative_mode_names[] = {
    {0, 0, "Full auto", "full-auto", "FA"},
    {0, 1, "Manual", "manual", "Manual"},
    {0, 2, "Landscape", "landscape", "LAN"},
    {0, 3, "Fast shutter", "fast-shutter", "FS"},
    {0, 4, "Slow shutter", "slow-shutter", "SS"},
    {0, 5, "Night scene", "night-scene", "NS"},
    {0, 8, "Portrait", "portrait", "Portrait"},
    {0, 9, "Sports", "sports", "Sports"},
    {0, 10, "Macro", "macro", "Macro"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name crw_autofocus_mode_names[] = {
    {0, 0, "One-Shot", "one-shot", "OS"},
    {0, 1, "AI Servo", "ai-servo", "AS"},
    {0, 2, "AI Focus", "ai-focus", "AF"},
    {0, 3, "Manual focus", "manual-focus", "MF"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name crw_meter_mode_names[] = {
    {0, 3, "Evaluative", "evaluative", "EVA"},
    {0, 4, "Partial", "partial", "Partial"},
    {0, 5, "Centre-weighted", "centre-weighted", "CW"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name crw_drive_mode_names[] = {
    {0, 0, "Single frame", "single-frame", "SF"},
    {0, 1, "Continuous", "continuous", "CON"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name crw_white_point_names[] = {
    {0, 0, "Auto", "auto", "Auto"},
    {0, 1, "Daylight", "daylight", "Daylight"},
    {0, 2, "Cloudy", "cloudy", "Cloudy"},
    {0, 3, "Tungsten", "tungsten", "Tungsten"},
    {0, 4, "Fluorescent", "fluorescent", "FLU"},
    {0, 5, "Flash", "flash", "Flash"},
    {0, 6, "Custom", "custom", "Custom"},
    {0, 0, nullptr, nullptr, nullptr},
};

// Signed steps of 1/32 EV, read unsigned.
constexpr exif_value_name crw_exp_comp_names[] = {
    {0, 65472, "-2 EV", "minus-2-ev", "M2E"},
    {0, 65504, "-1 EV", "minus-1-ev", "M1E"},
    {0, 0, "0 EV", "0-ev", "0E"},
    {0, 32, "+1 EV", "plus-1-ev", "P1E"},
    {0, 64, "+2 EV", "plus-2-ev", "P2E"},
    {0, 0, nullptr, nullptr, nullptr},
};

// Signed steps of 1/32 EV, read unsigned.
constexpr exif_value_name crw_flash_comp_names[] = {
    {0, 65472, "-2 EV", "minus-2-ev", "M2E"},
    {0, 65504, "-1 EV", "minus-1-ev", "M1E"},
    {0, 0, "0 EV", "0-ev", "0E"},
    {0, 32, "+1 EV", "plus-1-ev", "P1E"},
    {0, 64, "+2 EV", "plus-2-ev", "P2E"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name crw_flash_mode_names[] = {
    {0, 0, "Off", "off", "Off"},
    {0, 1, "Auto", "auto", "Auto"},
    {0, 2, "On", "on", "On"},
    {0, 3, "Red-eye reduction", "red-eye-reduction", "RER"},
    {0, 4, "Slow synchro", "slow-synchro", "SS"},
    {0, 16, "External flash", "external-flash", "EF"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name crw_orient_names[] = {
    {0, 0, "Normal", "normal", "Normal"},
    {0, 1, "Rotated right", "rotated-right", "RR"},
    {0, 2, "Rotated left", "rotated-left", "RL"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name crw_rotation_names[] = {
    {0, 0, "0 degrees", "0-degrees", "0D"},
    {0, 90, "90 degrees", "90-degrees", "90D"},
    {0, 180, "180 degrees", "180-degrees", "180D"},
    {0, 270, "270 degrees", "270-degrees", "270D"},
    {0, 0, nullptr, nullptr, nullptr},
};

// Signed steps of 1/32 EV, read unsigned.
constexpr exif_value_name crw_aeb_value_names[] = {
    {0, 65504, "-1 EV", "minus-1-ev", "M1E"},
    {0, 0, "0 EV", "0-ev", "0E"},
    {0, 32, "+1 EV", "plus-1-ev", "P1E"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_field_def canon_rows[] = {
    row(0x0000, 11, "cn-0000", "Canon 0x0000", 3, 0, -1, E),
    row(0x0001, 11, "cn-0001", "Camera Settings", 3, 0, -2, 0),
    row(0x00010001, 11, "cn-macro-mode", "Macro Mode", 3, 1, -1, Q, canon_macro_mode_names),
    row(0x00020001, 11, "cn-self-timer", "Self-Timer", 3, 1, -1, Q),
    row(0x00030001, 11, "cn-quality", "Quality", 3, 1, -1, Q, canon_quality_names),
    row(0x00040001, 11, "cn-flash-mode", "Flash Mode", 3, 1, -1, Q, canon_flash_mode_names),
    row(0x00050001, 11, "cn-drive-mode", "Drive Mode", 3, 1, -1, Q, canon_drive_mode_names),
    row(0x00070001, 11, "cn-focus-mode", "Focus Mode", 3, 1, -1, Q, canon_focus_mode_names),
    row(0x000A0001, 11, "cn-image-size", "Image Size", 3, 1, -1, Q, canon_image_size_names),
    row(0x000B0001, 11, "cn-easy-shoot", "Easy Shooting Mode", 3, 1, -1, Q, canon_easy_shoot_names),
    row(0x000C0001, 11, "cn-digi-zoom", "Digital Zoom", 3, 1, -1, Q, canon_digi_zoom_names),
    row(0x000D0001, 11, "cn-contrast", "Contrast", 3, 1, -1, Q, canon_low_normal_high_names),
    row(0x000E0001, 11, "cn-saturation", "Saturation", 3, 1, -1, Q, canon_low_normal_high_names),
    row(0x000F0001, 11, "cn-sharpness", "Sharpness", 3, 1, -1, Q, canon_low_normal_high_names),
    row(0x00100001, 11, "cn-iso", "ISO Speed", 3, 1, -1, Q, canon_iso_names),
    row(0x00110001, 11, "cn-meter-mode", "Metering Mode", 3, 1, -1, Q, canon_meter_mode_names),
    row(0x00120001, 11, "cn-focus-type", "Focus Type", 3, 1, -1, Q, canon_focus_type_names),
    row(0x00130001, 11, "cn-af-point", "AF Point Selected", 3, 1, -1, Q, canon_af_point_names),
    row(0x00140001, 11, "cn-exp-mode", "Exposure Mode", 3, 1, -1, Q, canon_exp_mode_names),
    row(0x00170001, 11, "cn-focal-len-long", "Longest Focal Length", 3, 1, -1, 0),
    row(0x00180001, 11, "cn-focal-len-short", "Shortest Focal Length", 3, 1, -1, 0),
    row(0x00190001, 11, "cn-focal-units", "Focal Units per mm", 3, 1, -1, 0),
    row(0x001C0001, 11, "cn-flash-activity", "Flash Activity", 3, 1, -1, Q, canon_flash_activity_names),
    row(0x001D0001, 11, "cn-flash", "Flash Details", 3, 1, -1, Q),
    row(0x00200001, 11, "cn-focus", "Focus Continuous", 3, 1, -1, Q, canon_focus_names),
    row(0x0002, 11, "cn-0002", "Focal Length Info", 3, 0, -1, E),
    row(0x0003, 11, "cn-0003", "Flash Information", 3, 0, -1, E),
    row(0x0004, 11, "cn-0004", "Shot Information", 3, 0, -2, 0),
    row(0x00070004, 11, "cn-white-bal", "White Balance", 3, 1, -1, Q, canon_white_bal_names),
    row(0x00090004, 11, "cn-burst-seq", "Sequence Number", 3, 1, -1, 0),
    row(0x000E0004, 11, "cn-af-point2", "AF Point Used", 3, 1, -1, Q, canon_af_point2_names),
    row(0x000F0004, 11, "cn-flash-bias", "Flash Bias", 3, 1, -1, Q, canon_flash_bias_names),
    row(0x00130004, 11, "cn-subj-dist", "Subject Distance", 3, 1, -1, 0),
    row(0x0005, 11, "cn-0005", "Canon 0x0005", 4, 0, -1, E),
    row(0x0006, 11, "cn-image-type", "Image Type", 2, 0, -1, Q | E),
    row(0x0007, 11, "cn-firm-ver", "Firmware Version", 2, 0, -1, Q | E),
    row(0x0008, 11, "cn-image-num", "Image Number", 4, 1, -1, Q | E),
    row(0x0009, 11, "cn-owner", "Owner Name", 2, 0, -1, Q | E),
    row(0x000A, 11, "cn-000a", "Canon 0x000A", 3, 0, -1, E),
    row(0x000C, 11, "cn-body-num", "Camera Body Number", 4, 1, -1, Q | E),
    row(0x000D, 11, "cn-000d", "Canon 0x000D", 3, 0, -1, E),
    row(0x000E, 11, "cn-000e", "Image File Length", 4, 0, -1, E),
    row(0x000F, 11, "cn-custfunc", "Custom Functions", 3, 0, -2, E),
    row(0x0001000F, 11, "cn-noise-reduct", "Long Exp. Noise Reduction", 3, 1, -1, Q | E, canon_noise_reduct_names),
    row(0x0002000F, 11, "cn-ae-lock", "Shutter/AE Lock Buttons", 3, 1, -1, Q | E, canon_ae_lock_names),
    row(0x0003000F, 11, "cn-mirror-lockup", "Mirror Lockup", 3, 1, -1, Q | E, canon_disable_enable_names),
    row(0x0004000F, 11, "cn-tv-av-exp", "Tv/Av and Exposure Level", 3, 1, -1, Q | E, canon_tv_av_exp_names),
    row(0x0005000F, 11, "cn-av-assist", "AF Assist Light", 3, 1, -1, Q | E, canon_av_assist_names),
    row(0x0006000F, 11, "cn-shutter-in-av", "Shutter Speed in Av Mode", 3, 1, -1, Q | E, canon_shutter_in_av_names),
    row(0x0007000F, 11, "cn-aeb-seq", "AEB Sequence/Auto Cancel", 3, 1, -1, Q | E, canon_aeb_seq_names),
    row(0x0008000F, 11, "cn-shutter-curtain", "Shutter Curtain Sync", 3, 1, -1, Q | E, canon_shutter_curtain_names),
    row(0x0009000F, 11, "cn-lens-func", "Lens AF Stop Button", 3, 1, -1, Q | E, canon_lens_func_names),
    row(0x000A000F, 11, "cn-fill-flash", "Fill Flash Auto Reduction", 3, 1, -1, Q | E, canon_fill_flash_names),
    row(0x000B000F, 11, "cn-menu-return", "Menu Button Return", 3, 1, -1, Q | E, canon_menu_return_names),
    row(0x000C000F, 11, "cn-set-button", "SET Button Function", 3, 1, -1, Q | E, canon_set_button_names),
    row(0x000D000F, 11, "cn-sensor-cleaning", "Sensor Cleaning", 3, 1, -1, Q | E, canon_disable_enable_names),
    row(0x0010, 11, "cn-0010", "Camera Model Code", 4, 0, -1, E),
    row(0x0012, 11, "cn-0012", "Canon 0x0012", 3, 0, -1, E),
    row(0x0013, 11, "cn-0013", "Thumbnail Valid Area", 3, 0, -1, E),
    row(0x0015, 11, "cn-0015", "Serial Number Format", 4, 0, -1, E),
    row(0x0081, 11, "cn-0081", "RAW Data Offset", 4, 0, -1, E),
    row(0x0082, 11, "cn-0082", "Canon 0x0082", 3, 0, -1, E),
    row(0x0083, 11, "cn-0083", "Original Data Offset", 4, 0, -1, E),
    row(0x0090, 11, "cn-0090", "Canon 0x0090", 3, 0, -1, E),
    row(0x0091, 11, "cn-0091", "Canon 0x0091", 3, 0, -1, E),
    row(0x0092, 11, "cn-0092", "Canon 0x0092", 3, 0, -1, E),
    row(0x0094, 11, "cn-0094", "AF Points Used (1D)", 3, 0, -1, E),
};

constexpr exif_field_def canon_raw_rows[] = {
    row(0x000F0000, 30, "crw-date", "Date/Time Taken", 9, 1, -1, Q),
    row(0x000F0178, 30, "crw-file-format", "File Format", 2, 32, -1, Q),
    row(0x000F01D2, 30, "crw-owner", "Owner", 2, 32, -1, Q),
    row(0x000F01F2, 30, "crw-vendor", "Vendor", 2, 32, -1, Q),
    row(0x000F01F8, 30, "crw-model", "Camera Model", 2, 32, -1, Q),
    row(0x000F0212, 30, "crw-firm-ver", "Firmware Version", 2, 32, -1, Q),
    row(0x000F0236, 30, "crw-serial-num", "Camera Serial Number", 9, 1, -1, 0),
    row(0x000F0288, 30, "crw-iso", "ISO Setting", 8, 1, -1, Q, crw_iso_names),
    row(0x000F02B0, 30, "crw-shutter", "Shutter Speed", 8, 1, -1, Q, {}, kHelpCrwShutter),
    row(0x000F02AE, 30, "crw-aperture", "Aperture (F-stop)", 8, 1, -1, Q, crw_aperture_names),
    row(0x000F02E2, 30, "crw-creative-mode", "Creative Mode", 8, 1, -1, Q, crw_creative_mode_names),
    row(0x000F02C8, 30, "crw-autofocus-mode", "Autofocus Mode", 8, 1, -1, Q, crw_autofocus_mode_names),
    row(0x000F02DC, 30, "crw-meter-mode", "Meter Mode", 8, 1, -1, Q, crw_meter_mode_names),
    row(0x000F0296, 30, "crw-photo-in-seq", "Photo no. in Sequence", 8, 1, -1, 0),
    row(0x000F02B4, 30, "crw-bulb-duration", "Bulb Duration", 9, 1, -1, 0),
    row(0x000F02BE, 30, "crw-shutter-delay", "Shutter Delay", 8, 1, -1, 0),
    row(0x000F02C4, 30, "crw-drive-mode", "Drive Mode", 8, 1, -1, Q, crw_drive_mode_names),
    row(0x000F0292, 30, "crw-white-point", "White Point", 8, 1, -1, Q, crw_white_point_names),
    row(0x000F0290, 30, "crw-exp-comp", "Exposure Compensation", 8, 1, -1, Q, crw_exp_comp_names),
    row(0x000F02AA, 30, "crw-focus-lower", "Focus Distance Lower (m)", 8, 1, -1, Q),
    row(0x000F02AC, 30, "crw-focus-upper", "Focus Distance Upper (m)", 8, 1, -1, Q),
    row(0x000F02E8, 30, "crw-zoom-lower", "Zoom Range Lower (mm)", 8, 1, -1, 0),
    row(0x000F02EA, 30, "crw-zoom-upper", "Zoom Range Upper (mm)", 8, 1, -1, 0),
    row(0x000F152E, 30, "crw-focal-len-used", "Focal Length Used", 8, 1, -1, 0),
    row(0x000F02A2, 30, "crw-flash-comp", "Flash Compensation (EV)", 8, 1, -1, Q, crw_flash_comp_names),
    row(0x000F02D4, 30, "crw-param-contrast", "Contrast (parameter)", 8, 1, -1, 0),
    row(0x000F02D6, 30, "crw-param-saturation", "Saturation (parameter)", 8, 1, -1, 0),
    row(0x000F02D8, 30, "crw-param-sharpness", "Sharpness (parameter)", 8, 1, -1, 0),
    row(0x000F030E, 30, "crw-param-tone", "Color Tone (parameter)", 8, 1, -1, 0),
    row(0x000F02C2, 30, "crw-flash-mode", "Flash Mode", 8, 1, -1, Q, crw_flash_mode_names),
    row(0x000F15F4, 30, "crw-orient", "Orientation", 8, 1, -1, Q, crw_orient_names),
    row(0x000F000C, 30, "crw-rotation", "Rotation (degrees)", 8, 1, -1, Q, crw_rotation_names),
    row(0x000F02A4, 30, "crw-aeb-seq", "AE Bracket Sequence", 8, 1, -1, 0),
    row(0x000F02A6, 30, "crw-aeb-value", "AE Bracket Value (EV)", 8, 1, -1, Q, crw_aeb_value_names),
    row(0x000F0F1C, 30, "crw-custom-2", "Custom Field 2", 8, 1, -1, 0),
    row(0x000F0F1E, 30, "crw-custom-3", "Custom Field 3", 8, 1, -1, 0),
    row(0x000F0F20, 30, "crw-custom-4", "Custom Field 4", 8, 1, -1, 0),
    row(0x000F0F22, 30, "crw-custom-5", "Custom Field 5", 8, 1, -1, 0),
    row(0x000F0F24, 30, "crw-custom-6", "Custom Field 6", 8, 1, -1, 0),
    row(0x000F0F26, 30, "crw-custom-7", "Custom Field 7", 8, 1, -1, 0),
    row(0x000F0F28, 30, "crw-custom-8", "Custom Field 8", 8, 1, -1, 0),
    row(0x000F0F2A, 30, "crw-custom-9", "Custom Field 9", 8, 1, -1, 0),
    row(0x000F0F2C, 30, "crw-custom-10", "Custom Field 10", 8, 1, -1, 0),
    row(0x000F0F2E, 30, "crw-custom-11", "Custom Field 11", 8, 1, -1, 0),
    row(0x000F0F30, 30, "crw-custom-12", "Custom Field 12", 8, 1, -1, 0),
    row(0x000F0F32, 30, "crw-custom-13", "Custom Field 13", 8, 1, -1, 0),
    row(0x000F0F34, 30, "crw-custom-14", "Custom Field 14", 8, 1, -1, 0),
    row(0x000F0F36, 30, "crw-custom-15", "Custom Field 15", 8, 1, -1, 0),
};

} // namespace

const std::span<const exif_field_def> exif_rows_canon{canon_rows};
const std::span<const exif_field_def> exif_rows_canon_raw{canon_raw_rows};

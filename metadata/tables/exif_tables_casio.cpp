// Casio maker-note rows (QV series notes without a prefix, and the "QVC" notes).
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

// Scene numbers differ between the QV-2000UX (13) and the QV-8000SX (14).
constexpr exif_value_name casio_rec_mode_names[] = {
    {EXIF_MAKER_CASIO_QV2000UX, 2, "Panorama", "panorama", "Panorama"},
    {EXIF_MAKER_CASIO_QV2000UX, 3, "Night Scene", "night-scene", "NS"},
    {EXIF_MAKER_CASIO_QV2000UX, 4, "Portrait", "portrait", "Portrait"},
    {EXIF_MAKER_CASIO_QV2000UX, 5, "Landscape", "landscape", "LAN"},
    {EXIF_MAKER_CASIO_QV8000SX, 7, "Panorama", "panorama", "Panorama"},
    {EXIF_MAKER_CASIO_QV8000SX, 10, "Night Scene", "night-scene", "NS"},
    {EXIF_MAKER_CASIO_QV8000SX, 15, "Portrait", "portrait", "Portrait"},
    {EXIF_MAKER_CASIO_QV8000SX, 16, "Landscape", "landscape", "LAN"},
    {ALL_MAKERS, 1, "Single Shutter", "single-shutter", "SS"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Quality levels 1 to 3, shared by all makers. No name is given for 0. The only row with value 0
// is the closing one, whose three strings are null, as in the other lists in this file.
constexpr exif_value_name casio_quality_names[] = {
    {ALL_MAKERS, 1, "Economy", "economy", "Economy"},
    {ALL_MAKERS, 2, "Normal", "normal", "Normal"},
    {ALL_MAKERS, 3, "Fine", "fine", "Fine"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Focus modes start at 2, and value 1 has no entry. The fourth column is the lowercase hyphenated
// nickname, and the last column is the short code, e.g. 3 gives auto-focus and AF.
constexpr exif_value_name casio_focus_mode_names[] = {
    {ALL_MAKERS, 2, "Macro", "macro", "Macro"},
    {ALL_MAKERS, 3, "Auto focus", "auto-focus", "AF"},
    {ALL_MAKERS, 4, "Manual focus", "manual-focus", "MF"},
    {ALL_MAKERS, 5, "Infinity", "infinity", "Infinity"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// The QV-2000UX numbers Off and red-eye one lower than the QV-8000SX and QV-3500EX.
constexpr exif_value_name casio_flash_mode_names[] = {
    {EXIF_MAKER_CASIO_QV2000UX, 3, "Off", "off", "Off"},
    {EXIF_MAKER_CASIO_QV2000UX, 4, "Red Eye Reduction", "red-eye-reduction", "RER"},
    {EXIF_MAKER_CASIO_QV8000SX, 4, "Off", "off", "Off"},
    {EXIF_MAKER_CASIO_QV8000SX, 5, "Red Eye Reduction", "red-eye-reduction", "RER"},
    {EXIF_MAKER_CASIO_QV3500EX, 4, "Off", "off", "Off"},
    {EXIF_MAKER_CASIO_QV3500EX, 5, "Red Eye Reduction", "red-eye-reduction", "RER"},
    {ALL_MAKERS, 1, "Auto", "auto", "Auto"},
    {ALL_MAKERS, 2, "On", "on", "On"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Intensity takes only the odd values 11, 13 and 15, so a stored 12 or 14 has no name in this
// list. The cs-flash-int row in casio_rows is the one that points here.
constexpr exif_value_name casio_flash_int_names[] = {
    {ALL_MAKERS, 11, "Weak", "weak", "Weak"},
    {ALL_MAKERS, 13, "Normal", "normal", "Normal"},
    {ALL_MAKERS, 15, "Strong", "strong", "Strong"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Casio white balance runs 1 to 5, then Manual at 129, with nothing named from 6 to 128. These
// numbers differ from the standard EXIF white balance list, which uses 0 and 1, so the Casio row
// keeps its own list.
constexpr exif_value_name casio_white_bal_names[] = {
    {ALL_MAKERS, 1, "Auto", "auto", "Auto"},
    {ALL_MAKERS, 2, "Tungsten", "tungsten", "Tungsten"},
    {ALL_MAKERS, 3, "Daylight", "daylight", "Daylight"},
    {ALL_MAKERS, 4, "Fluorescent", "fluorescent", "FLU"},
    {ALL_MAKERS, 5, "Shade", "shade", "Shade"},
    {ALL_MAKERS, 129, "Manual", "manual", "Manual"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// 16.16 fixed-point zoom factors.
constexpr exif_value_name casio_digi_zoom_names[] = {
    {ALL_MAKERS, 65536, "Off", "off", "Off"},
    {ALL_MAKERS, 65537, "2x digital zoom", "2x", "2X"},
    {ALL_MAKERS, 131072, "2x", "2x-b", "2X2"},
    {ALL_MAKERS, 262144, "4x", "4x", "4x"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Serves both the contrast and the saturation rows of casio_rows. The EXIF file has a list for the
// same 0 to 2 numbers, but its text speaks of saturation, so this one keeps plain Low and High
// names. Since Normal is 0, only the null strings set the closing row apart from it.
constexpr exif_value_name casio_normal_low_high_names[] = {
    {ALL_MAKERS, 0, "Normal", "normal", "Normal"},
    {ALL_MAKERS, 1, "Low", "low", "Low"},
    {ALL_MAKERS, 2, "High", "high", "High"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Descriptions follow the stored number, not the order of the setting. For example, 244 names Plus
// 3.0 while 250 names Plus 2.0, so the list is not sorted by the sensitivity it describes. The
// code column is the short text form, e.g. 100 gives "100".
constexpr exif_value_name casio_ccd_names[] = {
    {ALL_MAKERS, 64, "Normal (ISO 64)", "iso-64", "64"},
    {ALL_MAKERS, 80, "Normal (ISO 80)", "iso-80", "80"},
    {ALL_MAKERS, 100, "High (ISO 100)", "iso-100", "100"},
    {ALL_MAKERS, 125, "Plus 1.0", "plus-1", "+1"},
    {ALL_MAKERS, 244, "Plus 3.0", "plus-3", "+3"},
    {ALL_MAKERS, 250, "Plus 2.0", "plus-2", "+2"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Casio maker-note rows in the CASIO group. Every row here has list position -1 and carries E, and
// every row with a value list also carries Q. Tags without a known meaning take nickname and
// description from the hex tag, e.g. 0x0008 becomes cs-0008 and "Casio 0x0008". Some named tags
// keep the hex nickname too, as 0x0015 Firmware Date does. Through casio_flash_mode_names, a
// stored flash mode of 4 names Red Eye Reduction for the QV-2000UX but Off for the QV-8000SX and
// QV-3500EX.
constexpr exif_field_def casio_rows[] = {
    row(0x0001, EXIF_GROUP_CASIO, "cs-rec-mode", "Recording Mode", EXIF_TYPE_SHORT, 1, -1, Q | E, casio_rec_mode_names),
    row(0x0002, EXIF_GROUP_CASIO, "cs-quality", "Quality", EXIF_TYPE_SHORT, 1, -1, Q | E, casio_quality_names),
    row(0x0003, EXIF_GROUP_CASIO, "cs-focus-mode", "Focusing Mode", EXIF_TYPE_SHORT, 1, -1, Q | E, casio_focus_mode_names),
    row(0x0004, EXIF_GROUP_CASIO, "cs-flash-mode", "Flash Mode", EXIF_TYPE_SHORT, 1, -1, Q | E, casio_flash_mode_names),
    row(0x0005, EXIF_GROUP_CASIO, "cs-flash-int", "Flash Intensity", EXIF_TYPE_SHORT, 1, -1, Q | E, casio_flash_int_names),
    row(0x0006, EXIF_GROUP_CASIO, "cs-obj-dist", "Object Distance", EXIF_TYPE_LONG, 1, -1, E),
    row(0x0007, EXIF_GROUP_CASIO, "cs-white-bal", "White Balance", EXIF_TYPE_SHORT, 1, -1, Q | E, casio_white_bal_names),
    row(0x0008, EXIF_GROUP_CASIO, "cs-0008", "Casio 0x0008", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0009, EXIF_GROUP_CASIO, "cs-0009", "Casio 0x0009", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x000A, EXIF_GROUP_CASIO, "cs-digi-zoom", "Digital Zoom", EXIF_TYPE_LONG, 1, -1, Q | E, casio_digi_zoom_names),
    row(0x000B, EXIF_GROUP_CASIO, "cs-sharpness", "Sharpness", EXIF_TYPE_SHORT, 1, -1, Q | E, exif_normal_soft_hard_names),
    row(0x000C, EXIF_GROUP_CASIO, "cs-contrast", "Contrast", EXIF_TYPE_SHORT, 1, -1, Q | E, casio_normal_low_high_names),
    row(0x000D, EXIF_GROUP_CASIO, "cs-saturation", "Saturation", EXIF_TYPE_SHORT, 1, -1, Q | E, casio_normal_low_high_names),
    row(0x000E, EXIF_GROUP_CASIO, "cs-000e", "Casio 0x000E", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x000F, EXIF_GROUP_CASIO, "cs-000f", "Casio 0x000F", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0010, EXIF_GROUP_CASIO, "cs-0010", "Casio 0x0010", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0011, EXIF_GROUP_CASIO, "cs-0011", "Casio 0x0011", EXIF_TYPE_LONG, 0, -1, Q | E),
    row(0x0012, EXIF_GROUP_CASIO, "cs-0012", "Casio 0x0012", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0013, EXIF_GROUP_CASIO, "cs-0013", "Casio 0x0013", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0014, EXIF_GROUP_CASIO, "cs-ccd", "CCD Sensitivity", EXIF_TYPE_SHORT, 1, -1, Q | E, casio_ccd_names),
    row(0x0015, EXIF_GROUP_CASIO, "cs-0015", "Firmware Date", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0016, EXIF_GROUP_CASIO, "cs-0016", "Enhancement", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0017, EXIF_GROUP_CASIO, "cs-0017", "Colour Filter", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0018, EXIF_GROUP_CASIO, "cs-0018", "AF Point", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0019, EXIF_GROUP_CASIO, "cs-0019", "Flash Intensity 2", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x001A, EXIF_GROUP_CASIO, "cs-001a", "Casio 0x001A", EXIF_TYPE_SHORT, 1, -1, E),
    row(0x001C, EXIF_GROUP_CASIO, "cs-001c", "Casio 0x001C", EXIF_TYPE_SHORT, 1, -1, E),
    row(0x001D, EXIF_GROUP_CASIO, "cs-001d", "Casio 0x001D", EXIF_TYPE_SHORT, 1, -1, E),
    row(0x0E00, EXIF_GROUP_CASIO, "cs-0e00", "Print Image Matching", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
};

} // namespace

// Exports the rows as a span. The span takes its length from the array, so adding or removing a
// row needs no count kept anywhere else.
const std::span<const exif_field_def> exif_rows_casio{casio_rows};

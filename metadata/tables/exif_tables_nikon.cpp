// Nikon maker-note rows: the "Nikon" note of the early Coolpix models, the plain note, and the D1/D100 style note.
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

// Three row tables, one per maker-note group, describe the Nikon tags, and each is published
// through its own span at the end. Tables 2 and 3 share many tag numbers with the same types and
// counts, while table 1 gives some of those numbers other meanings, such as 0x0003 for Quality
// rather than Colour Mode. Value lists either map a stored number to names or, for four-byte
// UNDEFINED values, spell out a whole byte pattern, and both kinds close on a null-named entry.
// Quality codes here start at 1, so a stored 0 has no name.
constexpr exif_value_name nikon1_quality_names[] = {
    {ALL_MAKERS, 1, "VGA Basic", "vga-basic", "VB"},
    {ALL_MAKERS, 2, "VGA Normal", "vga-normal", "VN"},
    {ALL_MAKERS, 3, "VGA Fine", "vga-fine", "VF"},
    {ALL_MAKERS, 4, "SXGA Basic", "sxga-basic", "SB"},
    {ALL_MAKERS, 5, "SXGA Normal", "sxga-normal", "SN"},
    {ALL_MAKERS, 6, "SXGA Fine", "sxga-fine", "SF"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Colour mode codes are 1 and 2 with no 0, as in the quality list above. A SHORT of 0 finds no
// entry.
constexpr exif_value_name nikon1_col_mode_names[] = {
    {ALL_MAKERS, 1, "Colour", "colour", "Colour"},
    {ALL_MAKERS, 2, "Monochrome", "monochrome", "MON"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Image adjustment 0 is normal. Codes 1 and 2 change brightness and 3 and 4 change contrast, each
// pair in the order raise then lower.
constexpr exif_value_name nikon1_image_adj_names[] = {
    {ALL_MAKERS, 0, "Normal", "normal", "Normal"},
    {ALL_MAKERS, 1, "Brighter", "brighter", "Brighter"},
    {ALL_MAKERS, 2, "Darker", "darker", "Darker"},
    {ALL_MAKERS, 3, "More contrast", "more-contrast", "MC"},
    {ALL_MAKERS, 4, "Less contrast", "less-contrast", "LC"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Sensitivity codes are sparse and not ordered by speed: 0, 2 and 4 double from ISO 80 to 320,
// while ISO 100 takes 5. Codes 1 and 3 have no entry, and neither does anything above 5.
constexpr exif_value_name nikon1_ccd_sens_names[] = {
    {ALL_MAKERS, 0, "ISO 80", "iso-80", "I80"},
    {ALL_MAKERS, 2, "ISO 160", "iso-160", "I160"},
    {ALL_MAKERS, 4, "ISO 320", "iso-320", "I320"},
    {ALL_MAKERS, 5, "ISO 100", "iso-100", "I100"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// White balance codes run 0 to 6 with no gaps. Preset is 1 and the speedlight setting is 6, the
// last code.
constexpr exif_value_name nikon1_white_bal_names[] = {
    {ALL_MAKERS, 0, "Auto", "auto", "Auto"},
    {ALL_MAKERS, 1, "Preset", "preset", "Preset"},
    {ALL_MAKERS, 2, "Daylight", "daylight", "Daylight"},
    {ALL_MAKERS, 3, "Incandescent", "incandescent", "INC"},
    {ALL_MAKERS, 4, "Fluorescent", "fluorescent", "FLU"},
    {ALL_MAKERS, 5, "Cloudy", "cloudy", "Cloudy"},
    {ALL_MAKERS, 6, "Speedlight", "speedlight", "SPE"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Code 0 means no converter and 1 the fisheye converter. Row 0x000B of the first table is its only
// user.
constexpr exif_value_name nikon1_converter_names[] = {
    {ALL_MAKERS, 0, "None", "none", "None"},
    {ALL_MAKERS, 1, "Fisheye converter", "fisheye-converter", "FC"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Signed short read unsigned: -3..-1 are 65533..65535.
constexpr exif_value_name nikon2_saturation_names[] = {
    {ALL_MAKERS, 65533, "Black and white", "bw", "BW"},
    {ALL_MAKERS, 65534, "Minus two", "-2", "-2"},
    {ALL_MAKERS, 65535, "Minus one", "-1", "-1"},
    {ALL_MAKERS, 0, "Normal", "normal", "Normal"},
    {ALL_MAKERS, 1, "Plus one", "+1", "+1"},
    {ALL_MAKERS, 2, "Plus two", "+2", "+2"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// EV in sixths: a signed first byte, then 1 and 6.
constexpr exif_value_bytes nikon_flash_comp_bytes[] = {
    {ALL_MAKERS, {0xEE, 0x01, 0x06, 0x00}, 4, "-3.0 EV", "minus-3-0-ev", "M3.0E"},
    {ALL_MAKERS, {0xEF, 0x01, 0x06, 0x00}, 4, "-2.8 EV", "minus-2-8-ev", "M2.8E"},
    {ALL_MAKERS, {0xF0, 0x01, 0x06, 0x00}, 4, "-2.7 EV", "minus-2-7-ev", "M2.7E"},
    {ALL_MAKERS, {0xF1, 0x01, 0x06, 0x00}, 4, "-2.5 EV", "minus-2-5-ev", "M2.5E"},
    {ALL_MAKERS, {0xF2, 0x01, 0x06, 0x00}, 4, "-2.3 EV", "minus-2-3-ev", "M2.3E"},
    {ALL_MAKERS, {0xF3, 0x01, 0x06, 0x00}, 4, "-2.2 EV", "minus-2-2-ev", "M2.2E"},
    {ALL_MAKERS, {0xF4, 0x01, 0x06, 0x00}, 4, "-2.0 EV", "minus-2-0-ev", "M2.0E"},
    {ALL_MAKERS, {0xF5, 0x01, 0x06, 0x00}, 4, "-1.8 EV", "minus-1-8-ev", "M1.8E"},
    {ALL_MAKERS, {0xF6, 0x01, 0x06, 0x00}, 4, "-1.7 EV", "minus-1-7-ev", "M1.7E"},
    {ALL_MAKERS, {0xF7, 0x01, 0x06, 0x00}, 4, "-1.5 EV", "minus-1-5-ev", "M1.5E"},
    {ALL_MAKERS, {0xF8, 0x01, 0x06, 0x00}, 4, "-1.3 EV", "minus-1-3-ev", "M1.3E"},
    {ALL_MAKERS, {0xF9, 0x01, 0x06, 0x00}, 4, "-1.2 EV", "minus-1-2-ev", "M1.2E"},
    {ALL_MAKERS, {0xFA, 0x01, 0x06, 0x00}, 4, "-1.0 EV", "minus-1-0-ev", "M1.0E"},
    {ALL_MAKERS, {0xFB, 0x01, 0x06, 0x00}, 4, "-0.8 EV", "minus-0-8-ev", "M0.8E"},
    {ALL_MAKERS, {0xFC, 0x01, 0x06, 0x00}, 4, "-0.7 EV", "minus-0-7-ev", "M0.7E"},
    {ALL_MAKERS, {0xFD, 0x01, 0x06, 0x00}, 4, "-0.5 EV", "minus-0-5-ev", "M0.5E"},
    {ALL_MAKERS, {0xFE, 0x01, 0x06, 0x00}, 4, "-0.3 EV", "minus-0-3-ev", "M0.3E"},
    {ALL_MAKERS, {0xFF, 0x01, 0x06, 0x00}, 4, "-0.2 EV", "minus-0-2-ev", "M0.2E"},
    {ALL_MAKERS, {0x00, 0x01, 0x06, 0x00}, 4, "0.0 EV", "0-0-ev", "0.0E"},
    {ALL_MAKERS, {0x01, 0x01, 0x06, 0x00}, 4, "+0.2 EV", "plus-0-2-ev", "P0.2E"},
    {ALL_MAKERS, {0x02, 0x01, 0x06, 0x00}, 4, "+0.3 EV", "plus-0-3-ev", "P0.3E"},
    {ALL_MAKERS, {0x03, 0x01, 0x06, 0x00}, 4, "+0.5 EV", "plus-0-5-ev", "P0.5E"},
    {ALL_MAKERS, {0x04, 0x01, 0x06, 0x00}, 4, "+0.7 EV", "plus-0-7-ev", "P0.7E"},
    {ALL_MAKERS, {0x05, 0x01, 0x06, 0x00}, 4, "+0.8 EV", "plus-0-8-ev", "P0.8E"},
    {ALL_MAKERS, {0x06, 0x01, 0x06, 0x00}, 4, "+1.0 EV", "plus-1-0-ev", "P1.0E"},
    {ALL_MAKERS, {}, 0, nullptr, nullptr, nullptr},
};

// Lens type codes are sparse: only 0, 1, 2, 6, 10 and 14 have names. Row 0x0083 reads one BYTE for
// it, and any code outside this set, such as 3, has no entry.
constexpr exif_value_name nikon_lens_type_names[] = {
    {ALL_MAKERS, 0, "AF", "af", "AF"},
    {ALL_MAKERS, 1, "Manual focus", "manual-focus", "MF"},
    {ALL_MAKERS, 2, "AF-D", "af-d", "AD"},
    {ALL_MAKERS, 6, "AF-G", "af-g", "AG"},
    {ALL_MAKERS, 10, "AF-D VR", "af-d-vr", "ADV"},
    {ALL_MAKERS, 14, "AF-G VR", "af-g-vr", "AGV"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Flash-used codes are 0, 1, 3, 7, 8 and 9, so 2 and 4 to 6 have no entry. Row 0x0087 reads one
// BYTE for it.
constexpr exif_value_name nikon_flash_used_names[] = {
    {ALL_MAKERS, 0, "Not used", "not-used", "NU"},
    {ALL_MAKERS, 1, "Fired, manual", "manual", "MAN"},
    {ALL_MAKERS, 3, "Not ready", "not-ready", "NR"},
    {ALL_MAKERS, 7, "Fired, external", "external", "EXT"},
    {ALL_MAKERS, 8, "Fired, commander mode", "commander", "CMD"},
    {ALL_MAKERS, 9, "Fired, TTL", "ttl", "TTL"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Each entry spells out all four bytes, and only the second varies, from 0 for centre to 4 for
// right. The length 4 matches the count of row 0x0088 in the third table, which uses this list.
// The same tag in the second table has no list.
constexpr exif_value_bytes nikon_focus_position_bytes[] = {
    {ALL_MAKERS, {0x00, 0x00, 0x00, 0x00}, 4, "Centre", "centre", "Centre"},
    {ALL_MAKERS, {0x00, 0x01, 0x00, 0x00}, 4, "Top", "top", "Top"},
    {ALL_MAKERS, {0x00, 0x02, 0x00, 0x00}, 4, "Bottom", "bottom", "Bottom"},
    {ALL_MAKERS, {0x00, 0x03, 0x00, 0x00}, 4, "Left", "left", "Left"},
    {ALL_MAKERS, {0x00, 0x04, 0x00, 0x00}, 4, "Right", "right", "Right"},
    {ALL_MAKERS, {}, 0, nullptr, nullptr, nullptr},
};

// Codes 16 and 64 are exposure and white-balance bracketing, and 17 and 65 list them again
// together with continuous shooting, code 1. No other combination, such as 18, has a name.
constexpr exif_value_name nikon_bracket_names[] = {
    {ALL_MAKERS, 0, "Single frame", "single-frame", "SF"},
    {ALL_MAKERS, 1, "Continuous", "continuous", "CON"},
    {ALL_MAKERS, 2, "Delay", "delay", "Delay"},
    {ALL_MAKERS, 4, "PC control", "pc-control", "PC"},
    {ALL_MAKERS, 16, "Exposure bracketing", "exposure-bracketing", "EB"},
    {ALL_MAKERS, 17, "Continuous, exposure bracketing", "cont-bracket", "CEB"},
    {ALL_MAKERS, 64, "White balance bracketing", "white-balance-bracketing", "WBB"},
    {ALL_MAKERS, 65, "Continuous, white balance bracketing", "cont-wb-bracket", "CWB"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Signed short read unsigned: -3..-1 are 65533..65535.
constexpr exif_value_name nikon_saturation_names[] = {
    {ALL_MAKERS, 65533, "Black and white", "bw", "BW"},
    {ALL_MAKERS, 65534, "Minus two", "-2", "-2"},
    {ALL_MAKERS, 65535, "Minus one", "-1", "-1"},
    {ALL_MAKERS, 0, "Normal", "normal", "Normal"},
    {ALL_MAKERS, 1, "Plus one", "+1", "+1"},
    {ALL_MAKERS, 2, "Plus two", "+2", "+2"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Rows for the first group, with tags rising from 0x0002 to 0x0F00. Enumerated SHORT tags point at
// the nikon1 lists, while focus distance and digital zoom are single RATIONALs with no list. Every
// row is flagged Q and E.
constexpr exif_field_def nikon1_rows[] = {
    row(0x0002, EXIF_GROUP_NIKON_1, "n1-0002", "Nikon 0x0002", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0003, EXIF_GROUP_NIKON_1, "n1-quality", "Quality", EXIF_TYPE_SHORT, 1, -1, Q | E, nikon1_quality_names),
    row(0x0004, EXIF_GROUP_NIKON_1, "n1-col-mode", "Colour Mode", EXIF_TYPE_SHORT, 1, -1, Q | E, nikon1_col_mode_names),
    row(0x0005, EXIF_GROUP_NIKON_1, "n1-image-adj", "Image Adjustment", EXIF_TYPE_SHORT, 1, -1, Q | E, nikon1_image_adj_names),
    row(0x0006, EXIF_GROUP_NIKON_1, "n1-ccd-sens", "CCD Sensitivity", EXIF_TYPE_SHORT, 1, -1, Q | E, nikon1_ccd_sens_names),
    row(0x0007, EXIF_GROUP_NIKON_1, "n1-white-bal", "White Balance", EXIF_TYPE_SHORT, 1, -1, Q | E, nikon1_white_bal_names),
    row(0x0008, EXIF_GROUP_NIKON_1, "n1-focus", "Focus Distance", EXIF_TYPE_RATIONAL, 1, -1, Q | E),
    row(0x0009, EXIF_GROUP_NIKON_1, "n1-0020", "Nikon 0x0009", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x000A, EXIF_GROUP_NIKON_1, "n1-digi-zoom", "Digital Zoom", EXIF_TYPE_RATIONAL, 1, -1, Q | E),
    row(0x000B, EXIF_GROUP_NIKON_1, "n1-converter", "Lens Converter", EXIF_TYPE_SHORT, 1, -1, Q | E, nikon1_converter_names),
    row(0x0F00, EXIF_GROUP_NIKON_1, "n1-0f00", "Nikon 0x0F00", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
};

// Rows for the second group, with tags rising. Most settings here are strings of count 0 and take
// no list. Only saturation, an SSHORT, has one, whose -1 to -3 appear as their unsigned 16-bit
// forms. ISO is two SHORTs and the focus position is four UNDEFINED bytes, here with no byte list.
// Every row is flagged Q and E.
constexpr exif_field_def nikon2_rows[] = {
    row(0x0001, EXIF_GROUP_NIKON_2, "n2-version", "Maker Note Version", EXIF_TYPE_UNDEFINED, 4, -1, Q | E),
    row(0x0002, EXIF_GROUP_NIKON_2, "n2-iso", "ISO Setting", EXIF_TYPE_SHORT, 2, -1, Q | E),
    row(0x0003, EXIF_GROUP_NIKON_2, "n2-color-mode", "Colour Mode", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0004, EXIF_GROUP_NIKON_2, "n2-quality", "Quality", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0005, EXIF_GROUP_NIKON_2, "n2-white-bal", "White Balance", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0006, EXIF_GROUP_NIKON_2, "n2-sharpen", "Image Sharpening", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0007, EXIF_GROUP_NIKON_2, "n2-focus-mode", "Focus Mode", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0008, EXIF_GROUP_NIKON_2, "n2-flash-set", "Flash Setting", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x000A, EXIF_GROUP_NIKON_2, "n2-000a", "Nikon 0x000A", EXIF_TYPE_RATIONAL, 0, -1, Q | E),
    row(0x000F, EXIF_GROUP_NIKON_2, "n2-iso-sel", "ISO Selection", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0010, EXIF_GROUP_NIKON_2, "n2-data-dump", "Data Dump", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x0080, EXIF_GROUP_NIKON_2, "n2-image-adj", "Image Adjustment", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0082, EXIF_GROUP_NIKON_2, "n2-adapter", "Lens Adapter", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0085, EXIF_GROUP_NIKON_2, "n2-man-focus", "Manual Focus Distance", EXIF_TYPE_RATIONAL, 1, -1, Q | E),
    row(0x0086, EXIF_GROUP_NIKON_2, "n2-digi-zoom", "Digital Zoom", EXIF_TYPE_RATIONAL, 1, -1, Q | E),
    row(0x0088, EXIF_GROUP_NIKON_2, "n2-focus-posn", "AF Focus Position", EXIF_TYPE_UNDEFINED, 4, -1, Q | E),
    row(0x0094, EXIF_GROUP_NIKON_2, "n2-saturation", "Saturation", EXIF_TYPE_SSHORT, 1, -1, Q | E, nikon2_saturation_names),
    row(0x0095, EXIF_GROUP_NIKON_2, "n2-noise", "Noise Reduction", EXIF_TYPE_STRING, 0, -1, Q | E),
};

// Rows for the third group. Flash compensation, 0x0012, is matched as four bytes against
// nikon_flash_comp_bytes. A first byte 0xF4 is -12 read signed, and -12 sixths is -2.0 EV, its
// label. A byte 0x02 is 2/6, shown rounded as +0.3. That list covers -3.0 to +1.0 EV only. The
// thumbnail IFD offset, 0x0011, is the only row flagged H. White bias, hue and the SHORT or LONG
// rows of count 0 are flagged E only.
constexpr exif_field_def nikon3_rows[] = {
    row(0x0001, EXIF_GROUP_NIKON_3, "n3-version", "Maker Note Version", EXIF_TYPE_UNDEFINED, 4, -1, Q | E),
    row(0x0002, EXIF_GROUP_NIKON_3, "n3-iso", "ISO Setting", EXIF_TYPE_SHORT, 2, -1, Q | E),
    row(0x0003, EXIF_GROUP_NIKON_3, "n3-color-mode", "Colour Mode", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0004, EXIF_GROUP_NIKON_3, "n3-quality", "Quality", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0005, EXIF_GROUP_NIKON_3, "n3-white-bal", "White Balance", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0006, EXIF_GROUP_NIKON_3, "n3-sharp", "Image Sharpening", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0007, EXIF_GROUP_NIKON_3, "n3-focus", "Focus Mode", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0008, EXIF_GROUP_NIKON_3, "n3-flash-set", "Flash Setting", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0009, EXIF_GROUP_NIKON_3, "n3-flash-mode", "Flash Mode", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x000A, EXIF_GROUP_NIKON_3, "n3-000a", "Nikon 0x000A", EXIF_TYPE_RATIONAL, 0, -1, Q | E),
    row(0x000B, EXIF_GROUP_NIKON_3, "n3-white-bias", "White Balance Bias", EXIF_TYPE_SSHORT, 0, -1, E),
    row(0x000C, EXIF_GROUP_NIKON_3, "n3-000c", "White Balance R/B Levels", EXIF_TYPE_RATIONAL, 0, -1, Q | E),
    row(0x000D, EXIF_GROUP_NIKON_3, "n3-000d", "Program Shift", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x000E, EXIF_GROUP_NIKON_3, "n3-exp-diff", "Exposure Difference", EXIF_TYPE_UNDEFINED, 4, -1, Q | E),
    row(0x000F, EXIF_GROUP_NIKON_3, "n3-iso-sel", "ISO Selection", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0010, EXIF_GROUP_NIKON_3, "n3-0010", "Data Dump", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x0011, EXIF_GROUP_NIKON_3, "n3-thumb-offset", "Thumbnail IFD Offset", EXIF_TYPE_LONG, 1, -1, H),
    row(0x0012, EXIF_GROUP_NIKON_3, "n3-flash-comp", "Flash Compensation", EXIF_TYPE_UNDEFINED, 4, -1, Q | E, nikon_flash_comp_bytes),
    row(0x0013, EXIF_GROUP_NIKON_3, "n3-0013", "ISO Setting 2", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0017, EXIF_GROUP_NIKON_3, "n3-0017", "Ext. Flash Compensation", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x0018, EXIF_GROUP_NIKON_3, "n3-0018", "Flash Bracket Value", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x0019, EXIF_GROUP_NIKON_3, "n3-0019", "Exposure Bracket Value", EXIF_TYPE_SRATIONAL, 0, -1, Q | E),
    row(0x0080, EXIF_GROUP_NIKON_3, "n3-image-adj", "Image Adjustment", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0081, EXIF_GROUP_NIKON_3, "n3-tone-comp", "Tone Compensation", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0083, EXIF_GROUP_NIKON_3, "n3-lens-type", "Lens Type", EXIF_TYPE_BYTE, 1, -1, Q | E, nikon_lens_type_names),
    row(0x0084, EXIF_GROUP_NIKON_3, "n3-lens", "Lens Range", EXIF_TYPE_RATIONAL, 4, -1, Q | E),
    row(0x0085, EXIF_GROUP_NIKON_3, "n3-man-focus", "Manual Focus Distance", EXIF_TYPE_RATIONAL, 1, -1, Q | E),
    row(0x0086, EXIF_GROUP_NIKON_3, "n3-digi-zoom", "Digital Zoom", EXIF_TYPE_RATIONAL, 1, -1, Q | E),
    row(0x0087, EXIF_GROUP_NIKON_3, "n3-flash-used", "Flash Used", EXIF_TYPE_BYTE, 1, -1, Q | E, nikon_flash_used_names),
    row(0x0088, EXIF_GROUP_NIKON_3, "n3-focus-posn", "AF Focus Position", EXIF_TYPE_UNDEFINED, 4, -1, Q | E, nikon_focus_position_bytes),
    row(0x0089, EXIF_GROUP_NIKON_3, "n3-bracket", "Shooting/Bracketing Mode", EXIF_TYPE_SHORT, 1, -1, Q | E, nikon_bracket_names),
    row(0x008A, EXIF_GROUP_NIKON_3, "n3-008a", "Nikon 0x008A", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x008B, EXIF_GROUP_NIKON_3, "n3-008b", "Lens f-stops", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x008D, EXIF_GROUP_NIKON_3, "n3-color-mode2", "Colour Mode 2", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x008E, EXIF_GROUP_NIKON_3, "n3-008e", "Nikon 0x008E", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0090, EXIF_GROUP_NIKON_3, "n3-light-type", "Lighting Type", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0091, EXIF_GROUP_NIKON_3, "n3-0091", "Nikon 0x0091", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x0092, EXIF_GROUP_NIKON_3, "n3-hue-adj", "Hue Adjustment", EXIF_TYPE_SSHORT, 1, -1, E),
    row(0x0094, EXIF_GROUP_NIKON_3, "n3-saturation", "Saturation", EXIF_TYPE_SSHORT, 1, -1, Q | E, nikon_saturation_names),
    row(0x0095, EXIF_GROUP_NIKON_3, "n3-noise", "Noise Reduction", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0097, EXIF_GROUP_NIKON_3, "n3-0097", "Nikon 0x0097", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x0098, EXIF_GROUP_NIKON_3, "n3-0098", "Nikon 0x0098", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x009A, EXIF_GROUP_NIKON_3, "n3-009a", "Sensor Pixel Size", EXIF_TYPE_RATIONAL, 0, -1, Q | E),
    row(0x0103, EXIF_GROUP_NIKON_3, "n3-0103", "Nikon 0x0103", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0E10, EXIF_GROUP_NIKON_3, "n3-0e10", "Nikon 0x0E10", EXIF_TYPE_LONG, 0, -1, E),
};

} // namespace

// Span over the first group's rows, sized by its array. The three spans are the only names this
// file exports.
const std::span<const exif_field_def> exif_rows_nikon1{nikon1_rows};
// Span over the second group's rows, whose saturation row uses nikon2_saturation_names.
const std::span<const exif_field_def> exif_rows_nikon2{nikon2_rows};
// Span over the third group's rows. Its saturation row uses nikon_saturation_names, which holds
// the same six entries as the second group's list.
const std::span<const exif_field_def> exif_rows_nikon3{nikon3_rows};

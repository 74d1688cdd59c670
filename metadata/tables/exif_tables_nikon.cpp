// Nikon maker-note rows: the "Nikon" note of the early Coolpix models, the plain note, and the D1/D100 style note.
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

constexpr exif_value_name nikon1_quality_names[] = {
    {0, 1, "VGA Basic", "vga-basic", "VB"},
    {0, 2, "VGA Normal", "vga-normal", "VN"},
    {0, 3, "VGA Fine", "vga-fine", "VF"},
    {0, 4, "SXGA Basic", "sxga-basic", "SB"},
    {0, 5, "SXGA Normal", "sxga-normal", "SN"},
    {0, 6, "SXGA Fine", "sxga-fine", "SF"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name nikon1_col_mode_names[] = {
    {0, 1, "Colour", "colour", "Colour"},
    {0, 2, "Monochrome", "monochrome", "MON"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name nikon1_image_adj_names[] = {
    {0, 0, "Normal", "normal", "Normal"},
    {0, 1, "Brighter", "brighter", "Brighter"},
    {0, 2, "Darker", "darker", "Darker"},
    {0, 3, "More contrast", "more-contrast", "MC"},
    {0, 4, "Less contrast", "less-contrast", "LC"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name nikon1_ccd_sens_names[] = {
    {0, 0, "ISO 80", "iso-80", "I80"},
    {0, 2, "ISO 160", "iso-160", "I160"},
    {0, 4, "ISO 320", "iso-320", "I320"},
    {0, 5, "ISO 100", "iso-100", "I100"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name nikon1_white_bal_names[] = {
    {0, 0, "Auto", "auto", "Auto"},
    {0, 1, "Preset", "preset", "Preset"},
    {0, 2, "Daylight", "daylight", "Daylight"},
    {0, 3, "Incandescent", "incandescent", "INC"},
    {0, 4, "Fluorescent", "fluorescent", "FLU"},
    {0, 5, "Cloudy", "cloudy", "Cloudy"},
    {0, 6, "Speedlight", "speedlight", "SPE"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name nikon1_converter_names[] = {
    {0, 0, "None", "none", "None"},
    {0, 1, "Fisheye converter", "fisheye-converter", "FC"},
    {0, 0, nullptr, nullptr, nullptr},
};

// Signed short read unsigned: -3..-1 are 65533..65535.
constexpr exif_value_name nikon2_saturation_names[] = {
    {0, 65533, "Black and white", "bw", "BW"},
    {0, 65534, "Minus two", "-2", "-2"},
    {0, 65535, "Minus one", "-1", "-1"},
    {0, 0, "Normal", "normal", "Normal"},
    {0, 1, "Plus one", "+1", "+1"},
    {0, 2, "Plus two", "+2", "+2"},
    {0, 0, nullptr, nullptr, nullptr},
};

// EV in sixths: a signed first byte, then 1 and 6.
constexpr exif_value_bytes nikon_flash_comp_bytes[] = {
    {0, {0xEE, 0x01, 0x06, 0x00}, 4, "-3.0 EV", "minus-3-0-ev", "M3.0E"},
    {0, {0xEF, 0x01, 0x06, 0x00}, 4, "-2.8 EV", "minus-2-8-ev", "M2.8E"},
    {0, {0xF0, 0x01, 0x06, 0x00}, 4, "-2.7 EV", "minus-2-7-ev", "M2.7E"},
    {0, {0xF1, 0x01, 0x06, 0x00}, 4, "-2.5 EV", "minus-2-5-ev", "M2.5E"},
    {0, {0xF2, 0x01, 0x06, 0x00}, 4, "-2.3 EV", "minus-2-3-ev", "M2.3E"},
    {0, {0xF3, 0x01, 0x06, 0x00}, 4, "-2.2 EV", "minus-2-2-ev", "M2.2E"},
    {0, {0xF4, 0x01, 0x06, 0x00}, 4, "-2.0 EV", "minus-2-0-ev", "M2.0E"},
    {0, {0xF5, 0x01, 0x06, 0x00}, 4, "-1.8 EV", "minus-1-8-ev", "M1.8E"},
    {0, {0xF6, 0x01, 0x06, 0x00}, 4, "-1.7 EV", "minus-1-7-ev", "M1.7E"},
    {0, {0xF7, 0x01, 0x06, 0x00}, 4, "-1.5 EV", "minus-1-5-ev", "M1.5E"},
    {0, {0xF8, 0x01, 0x06, 0x00}, 4, "-1.3 EV", "minus-1-3-ev", "M1.3E"},
    {0, {0xF9, 0x01, 0x06, 0x00}, 4, "-1.2 EV", "minus-1-2-ev", "M1.2E"},
    {0, {0xFA, 0x01, 0x06, 0x00}, 4, "-1.0 EV", "minus-1-0-ev", "M1.0E"},
    {0, {0xFB, 0x01, 0x06, 0x00}, 4, "-0.8 EV", "minus-0-8-ev", "M0.8E"},
    {0, {0xFC, 0x01, 0x06, 0x00}, 4, "-0.7 EV", "minus-0-7-ev", "M0.7E"},
    {0, {0xFD, 0x01, 0x06, 0x00}, 4, "-0.5 EV", "minus-0-5-ev", "M0.5E"},
    {0, {0xFE, 0x01, 0x06, 0x00}, 4, "-0.3 EV", "minus-0-3-ev", "M0.3E"},
    {0, {0xFF, 0x01, 0x06, 0x00}, 4, "-0.2 EV", "minus-0-2-ev", "M0.2E"},
    {0, {0x00, 0x01, 0x06, 0x00}, 4, "0.0 EV", "0-0-ev", "0.0E"},
    {0, {0x01, 0x01, 0x06, 0x00}, 4, "+0.2 EV", "plus-0-2-ev", "P0.2E"},
    {0, {0x02, 0x01, 0x06, 0x00}, 4, "+0.3 EV", "plus-0-3-ev", "P0.3E"},
    {0, {0x03, 0x01, 0x06, 0x00}, 4, "+0.5 EV", "plus-0-5-ev", "P0.5E"},
    {0, {0x04, 0x01, 0x06, 0x00}, 4, "+0.7 EV", "plus-0-7-ev", "P0.7E"},
    {0, {0x05, 0x01, 0x06, 0x00}, 4, "+0.8 EV", "plus-0-8-ev", "P0.8E"},
    {0, {0x06, 0x01, 0x06, 0x00}, 4, "+1.0 EV", "plus-1-0-ev", "P1.0E"},
    {0, {}, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name nikon_lens_type_names[] = {
    {0, 0, "AF", "af", "AF"},
    {0, 1, "Manual focus", "manual-focus", "MF"},
    {0, 2, "AF-D", "af-d", "AD"},
    {0, 6, "AF-G", "af-g", "AG"},
    {0, 10, "AF-D VR", "af-d-vr", "ADV"},
    {0, 14, "AF-G VR", "af-g-vr", "AGV"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name nikon_flash_used_names[] = {
    {0, 0, "Not used", "not-used", "NU"},
    {0, 1, "Fired, manual", "manual", "MAN"},
    {0, 3, "Not ready", "not-ready", "NR"},
    {0, 7, "Fired, external", "external", "EXT"},
    {0, 8, "Fired, commander mode", "commander", "CMD"},
    {0, 9, "Fired, TTL", "ttl", "TTL"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_bytes nikon_focus_position_bytes[] = {
    {0, {0x00, 0x00, 0x00, 0x00}, 4, "Centre", "centre", "Centre"},
    {0, {0x00, 0x01, 0x00, 0x00}, 4, "Top", "top", "Top"},
    {0, {0x00, 0x02, 0x00, 0x00}, 4, "Bottom", "bottom", "Bottom"},
    {0, {0x00, 0x03, 0x00, 0x00}, 4, "Left", "left", "Left"},
    {0, {0x00, 0x04, 0x00, 0x00}, 4, "Right", "right", "Right"},
    {0, {}, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name nikon_bracket_names[] = {
    {0, 0, "Single frame", "single-frame", "SF"},
    {0, 1, "Continuous", "continuous", "CON"},
    {0, 2, "Delay", "delay", "Delay"},
    {0, 4, "PC control", "pc-control", "PC"},
    {0, 16, "Exposure bracketing", "exposure-bracketing", "EB"},
    {0, 17, "Continuous, exposure bracketing", "cont-bracket", "CEB"},
    {0, 64, "White balance bracketing", "white-balance-bracketing", "WBB"},
    {0, 65, "Continuous, white balance bracketing", "cont-wb-bracket", "CWB"},
    {0, 0, nullptr, nullptr, nullptr},
};

// Signed short read unsigned: -3..-1 are 65533..65535.
constexpr exif_value_name nikon_saturation_names[] = {
    {0, 65533, "Black and white", "bw", "BW"},
    {0, 65534, "Minus two", "-2", "-2"},
    {0, 65535, "Minus one", "-1", "-1"},
    {0, 0, "Normal", "normal", "Normal"},
    {0, 1, "Plus one", "+1", "+1"},
    {0, 2, "Plus two", "+2", "+2"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_field_def nikon1_rows[] = {
    row(0x0002, 8, "n1-0002", "Nikon 0x0002", 2, 0, -1, Q | E),
    row(0x0003, 8, "n1-quality", "Quality", 3, 1, -1, Q | E, nikon1_quality_names),
    row(0x0004, 8, "n1-col-mode", "Colour Mode", 3, 1, -1, Q | E, nikon1_col_mode_names),
    row(0x0005, 8, "n1-image-adj", "Image Adjustment", 3, 1, -1, Q | E, nikon1_image_adj_names),
    row(0x0006, 8, "n1-ccd-sens", "CCD Sensitivity", 3, 1, -1, Q | E, nikon1_ccd_sens_names),
    row(0x0007, 8, "n1-white-bal", "White Balance", 3, 1, -1, Q | E, nikon1_white_bal_names),
    row(0x0008, 8, "n1-focus", "Focus Distance", 5, 1, -1, Q | E),
    row(0x0009, 8, "n1-0020", "Nikon 0x0009", 2, 0, -1, Q | E),
    row(0x000A, 8, "n1-digi-zoom", "Digital Zoom", 5, 1, -1, Q | E),
    row(0x000B, 8, "n1-converter", "Lens Converter", 3, 1, -1, Q | E, nikon1_converter_names),
    row(0x0F00, 8, "n1-0f00", "Nikon 0x0F00", 7, 0, -1, Q | E),
};

constexpr exif_field_def nikon2_rows[] = {
    row(0x0001, 9, "n2-version", "Maker Note Version", 7, 4, -1, Q | E),
    row(0x0002, 9, "n2-iso", "ISO Setting", 3, 2, -1, Q | E),
    row(0x0003, 9, "n2-color-mode", "Colour Mode", 2, 0, -1, Q | E),
    row(0x0004, 9, "n2-quality", "Quality", 2, 0, -1, Q | E),
    row(0x0005, 9, "n2-white-bal", "White Balance", 2, 0, -1, Q | E),
    row(0x0006, 9, "n2-sharpen", "Image Sharpening", 2, 0, -1, Q | E),
    row(0x0007, 9, "n2-focus-mode", "Focus Mode", 2, 0, -1, Q | E),
    row(0x0008, 9, "n2-flash-set", "Flash Setting", 2, 0, -1, Q | E),
    row(0x000A, 9, "n2-000a", "Nikon 0x000A", 5, 0, -1, Q | E),
    row(0x000F, 9, "n2-iso-sel", "ISO Selection", 2, 0, -1, Q | E),
    row(0x0010, 9, "n2-data-dump", "Data Dump", 7, 0, -1, Q | E),
    row(0x0080, 9, "n2-image-adj", "Image Adjustment", 2, 0, -1, Q | E),
    row(0x0082, 9, "n2-adapter", "Lens Adapter", 2, 0, -1, Q | E),
    row(0x0085, 9, "n2-man-focus", "Manual Focus Distance", 5, 1, -1, Q | E),
    row(0x0086, 9, "n2-digi-zoom", "Digital Zoom", 5, 1, -1, Q | E),
    row(0x0088, 9, "n2-focus-posn", "AF Focus Position", 7, 4, -1, Q | E),
    row(0x0094, 9, "n2-saturation", "Saturation", 8, 1, -1, Q | E, nikon2_saturation_names),
    row(0x0095, 9, "n2-noise", "Noise Reduction", 2, 0, -1, Q | E),
};

constexpr exif_field_def nikon3_rows[] = {
    row(0x0001, 18, "n3-version", "Maker Note Version", 7, 4, -1, Q | E),
    row(0x0002, 18, "n3-iso", "ISO Setting", 3, 2, -1, Q | E),
    row(0x0003, 18, "n3-color-mode", "Colour Mode", 2, 0, -1, Q | E),
    row(0x0004, 18, "n3-quality", "Quality", 2, 0, -1, Q | E),
    row(0x0005, 18, "n3-white-bal", "White Balance", 2, 0, -1, Q | E),
    row(0x0006, 18, "n3-sharp", "Image Sharpening", 2, 0, -1, Q | E),
    row(0x0007, 18, "n3-focus", "Focus Mode", 2, 0, -1, Q | E),
    row(0x0008, 18, "n3-flash-set", "Flash Setting", 2, 0, -1, Q | E),
    row(0x0009, 18, "n3-flash-mode", "Flash Mode", 2, 0, -1, Q | E),
    row(0x000A, 18, "n3-000a", "Nikon 0x000A", 5, 0, -1, Q | E),
    row(0x000B, 18, "n3-white-bias", "White Balance Bias", 8, 0, -1, E),
    row(0x000C, 18, "n3-000c", "White Balance R/B Levels", 5, 0, -1, Q | E),
    row(0x000D, 18, "n3-000d", "Program Shift", 7, 0, -1, Q | E),
    row(0x000E, 18, "n3-exp-diff", "Exposure Difference", 7, 4, -1, Q | E),
    row(0x000F, 18, "n3-iso-sel", "ISO Selection", 2, 0, -1, Q | E),
    row(0x0010, 18, "n3-0010", "Data Dump", 7, 0, -1, Q | E),
    row(0x0011, 18, "n3-thumb-offset", "Thumbnail IFD Offset", 4, 1, -1, H),
    row(0x0012, 18, "n3-flash-comp", "Flash Compensation", 7, 4, -1, Q | E, nikon_flash_comp_bytes),
    row(0x0013, 18, "n3-0013", "ISO Setting 2", 3, 0, -1, E),
    row(0x0017, 18, "n3-0017", "Ext. Flash Compensation", 7, 0, -1, Q | E),
    row(0x0018, 18, "n3-0018", "Flash Bracket Value", 7, 0, -1, Q | E),
    row(0x0019, 18, "n3-0019", "Exposure Bracket Value", 10, 0, -1, Q | E),
    row(0x0080, 18, "n3-image-adj", "Image Adjustment", 2, 0, -1, Q | E),
    row(0x0081, 18, "n3-tone-comp", "Tone Compensation", 2, 0, -1, Q | E),
    row(0x0083, 18, "n3-lens-type", "Lens Type", 1, 1, -1, Q | E, nikon_lens_type_names),
    row(0x0084, 18, "n3-lens", "Lens Range", 5, 4, -1, Q | E),
    row(0x0085, 18, "n3-man-focus", "Manual Focus Distance", 5, 1, -1, Q | E),
    row(0x0086, 18, "n3-digi-zoom", "Digital Zoom", 5, 1, -1, Q | E),
    row(0x0087, 18, "n3-flash-used", "Flash Used", 1, 1, -1, Q | E, nikon_flash_used_names),
    row(0x0088, 18, "n3-focus-posn", "AF Focus Position", 7, 4, -1, Q | E, nikon_focus_position_bytes),
    row(0x0089, 18, "n3-bracket", "Shooting/Bracketing Mode", 3, 1, -1, Q | E, nikon_bracket_names),
    row(0x008A, 18, "n3-008a", "Nikon 0x008A", 3, 0, -1, E),
    row(0x008B, 18, "n3-008b", "Lens f-stops", 7, 0, -1, Q | E),
    row(0x008D, 18, "n3-color-mode2", "Colour Mode 2", 2, 0, -1, Q | E),
    row(0x008E, 18, "n3-008e", "Nikon 0x008E", 2, 0, -1, Q | E),
    row(0x0090, 18, "n3-light-type", "Lighting Type", 2, 0, -1, Q | E),
    row(0x0091, 18, "n3-0091", "Nikon 0x0091", 7, 0, -1, Q | E),
    row(0x0092, 18, "n3-hue-adj", "Hue Adjustment", 8, 1, -1, E),
    row(0x0094, 18, "n3-saturation", "Saturation", 8, 1, -1, Q | E, nikon_saturation_names),
    row(0x0095, 18, "n3-noise", "Noise Reduction", 2, 0, -1, Q | E),
    row(0x0097, 18, "n3-0091", "Nikon 0x0097", 7, 0, -1, Q | E),
    row(0x0098, 18, "n3-0098", "Nikon 0x0098", 7, 0, -1, Q | E),
    row(0x009A, 18, "n3-009a", "Sensor Pixel Size", 5, 0, -1, Q | E),
    row(0x0103, 18, "n3-0103", "Nikon 0x0103", 3, 0, -1, E),
    row(0x0E10, 18, "n3-0e10", "Nikon 0x0E10", 4, 0, -1, E),
};

} // namespace

const std::span<const exif_field_def> exif_rows_nikon1{nikon1_rows};
const std::span<const exif_field_def> exif_rows_nikon2{nikon2_rows};
const std::span<const exif_field_def> exif_rows_nikon3{nikon3_rows};

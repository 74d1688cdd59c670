// Standard TIFF and EXIF rows: IFD0, the EXIF and interoperability directories, thumbnails and TIFF images.
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

// Compression values shared by main-comp, th-comp and tf-comp in the IFD0, thumbnail and TIFF
// image groups, so a change here shows in all three. Values 1 to 8 are contiguous and PackBits
// sits alone at 32773. Any other stored number has no name in this list; for example, a stored 7
// gives JPEG with code JPEG.
constexpr exif_value_name compression_names[] = {
    {ALL_MAKERS, 1, "Uncompressed", "uncompressed", "UNC"},
    {ALL_MAKERS, 2, "CCITT 1D Huffman", "ccitt-1d-huffman", "C1DH"},
    {ALL_MAKERS, 3, "CCITT Group 3 Fax", "ccitt-group-3-fax", "CG3F"},
    {ALL_MAKERS, 4, "CCITT Group 4 Fax", "ccitt-group-4-fax", "CG4F"},
    {ALL_MAKERS, 5, "LZW", "lzw", "LZW"},
    {ALL_MAKERS, 6, "JPEG (old style)", "jpeg-old-style", "JOS"},
    {ALL_MAKERS, 7, "JPEG", "jpeg", "JPEG"},
    {ALL_MAKERS, 8, "Adobe Deflate", "adobe-deflate", "AD"},
    {ALL_MAKERS, 32773, "PackBits", "packbits", "PackBits"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Photometric interpretation names, used by the photo-int rows of the same three image groups.
// Value 7 is skipped, so the list jumps from YCbCr at 6 to CIE L*a*b* at 8. Both 0 and 1 are
// grey-scale forms that differ only in which end of the range is white.
constexpr exif_value_name photometric_names[] = {
    {ALL_MAKERS, 0, "White Is Zero", "white-is-zero", "WIZ"},
    {ALL_MAKERS, 1, "Black Is Zero", "black-is-zero", "BIZ"},
    {ALL_MAKERS, 2, "RGB", "rgb", "RGB"},
    {ALL_MAKERS, 3, "RGB Palette", "rgb-palette", "RP"},
    {ALL_MAKERS, 4, "Transparency Mask", "transparency-mask", "TM"},
    {ALL_MAKERS, 5, "CMYK", "cmyk", "CMYK"},
    {ALL_MAKERS, 6, "YCbCr", "ycbcr", "YCbCr"},
    {ALL_MAKERS, 8, "CIE L*a*b*", "cie-l-a-b", "CLAB"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Orientation values 1 to 8. The description and nickname name the transform, while the code
// column gives the TIFF corner form saying where row 0 and column 0 sit. For example, 6 reads
// "Rotated 90 right", with nickname rotate-90 and code right-top. Values 5 and 7 are the mirrored
// forms of the two 90-degree turns, and 2 and 4 are the plain mirrors.
constexpr exif_value_name orientation_names[] = {
    {ALL_MAKERS, 1, "Normal", "normal", "top-left"},
    {ALL_MAKERS, 2, "Mirrored left-right", "mirror-h", "top-right"},
    {ALL_MAKERS, 3, "Rotated 180", "rotate-180", "bottom-right"},
    {ALL_MAKERS, 4, "Mirrored top-bottom", "mirror-v", "bottom-left"},
    {ALL_MAKERS, 5, "Mirrored, rotated 90 left", "mirror-rotate-270", "left-top"},
    {ALL_MAKERS, 6, "Rotated 90 right", "rotate-90", "right-top"},
    {ALL_MAKERS, 7, "Mirrored, rotated 90 right", "mirror-rotate-90", "right-bottom"},
    {ALL_MAKERS, 8, "Rotated 90 left", "rotate-270", "left-bottom"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Planar configuration: 1 keeps the samples of each pixel together, and 2 keeps each component in
// its own plane. The planar-conf rows of IFD0, thumbnail and TIFF image all point here.
constexpr exif_value_name planar_config_names[] = {
    {ALL_MAKERS, 1, "Chunky", "chunky", "Chunky"},
    {ALL_MAKERS, 2, "Planar", "planar", "Planar"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Resolution units, used by res-unit in the three image groups and by fp-res-unit in the EXIF
// rows, so a change here alters all four. Value 3 has "cm" as both its nickname and its code.
constexpr exif_value_name resolution_unit_names[] = {
    {ALL_MAKERS, 1, "None", "none", "None"},
    {ALL_MAKERS, 2, "Inch", "inch", "Inch"},
    {ALL_MAKERS, 3, "Centimetre", "cm", "cm"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// YCbCr positioning, where 1 is centred and 2 is co-sited. The ycbcr-posn rows of the IFD0,
// thumbnail and TIFF image groups share this list.
constexpr exif_value_name ycbcr_position_names[] = {
    {ALL_MAKERS, 1, "Centred", "centred", "Centred"},
    {ALL_MAKERS, 2, "Co-sited", "co-sited", "CS"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Star ratings 0 to 5 for the xp-rating row (tag 0x4746). Here 0 is a real value, Not rated, so
// the closing row differs from it only by its null strings. The code column is the bare digit,
// e.g. 3 gives "3".
constexpr exif_value_name rating_names[] = {
    {ALL_MAKERS, 0, "Not rated", "none", "0"},
    {ALL_MAKERS, 1, "One star", "1-star", "1"},
    {ALL_MAKERS, 2, "Two stars", "2-stars", "2"},
    {ALL_MAKERS, 3, "Three stars", "3-stars", "3"},
    {ALL_MAKERS, 4, "Four stars", "4-stars", "4"},
    {ALL_MAKERS, 5, "Five stars", "5-stars", "5"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Exposure program 0 to 8. Single-letter codes mark manual and the three common automatic modes
// (M, P, A, S), and longer codes mark the scene programs. Only the exp-prog row uses this list.
constexpr exif_value_name exposure_program_names[] = {
    {ALL_MAKERS, 0, "Not defined", "not-defined", "ND"},
    {ALL_MAKERS, 1, "Manual", "manual", "M"},
    {ALL_MAKERS, 2, "Normal program", "program", "P"},
    {ALL_MAKERS, 3, "Aperture priority", "aperture-priority", "A"},
    {ALL_MAKERS, 4, "Shutter priority", "shutter-priority", "S"},
    {ALL_MAKERS, 5, "Creative program", "creative", "C"},
    {ALL_MAKERS, 6, "Action program", "action", "ACT"},
    {ALL_MAKERS, 7, "Portrait mode", "portrait", "POR"},
    {ALL_MAKERS, 8, "Landscape mode", "landscape", "LAN"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Metering modes 0 to 6, plus Other at 255. Values 7 to 254 have no name, so a stored 7 matches
// nothing here. Only the meter-mode row uses this list.
constexpr exif_value_name metering_mode_names[] = {
    {ALL_MAKERS, 0, "Unknown", "unknown", "UNK"},
    {ALL_MAKERS, 1, "Average", "average", "AVG"},
    {ALL_MAKERS, 2, "Centre-weighted average", "centre-weighted", "CWA"},
    {ALL_MAKERS, 3, "Spot", "spot", "SPOT"},
    {ALL_MAKERS, 4, "Multi-spot", "multi-spot", "MSPOT"},
    {ALL_MAKERS, 5, "Multi-segment", "multi-segment", "MSEG"},
    {ALL_MAKERS, 6, "Partial", "partial", "PART"},
    {ALL_MAKERS, 255, "Other", "other", "OTH"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Light sources for the light-src row. Values 5 to 8 and 16 are not listed, and 255 is Other light
// source. Codes are either the full word or initials, e.g. 14 gives CWF and 21 gives D65.
constexpr exif_value_name light_source_names[] = {
    {ALL_MAKERS, 0, "Unknown", "unknown", "Unknown"},
    {ALL_MAKERS, 1, "Daylight", "daylight", "Daylight"},
    {ALL_MAKERS, 2, "Fluorescent", "fluorescent", "FLU"},
    {ALL_MAKERS, 3, "Tungsten", "tungsten", "Tungsten"},
    {ALL_MAKERS, 4, "Flash", "flash", "Flash"},
    {ALL_MAKERS, 9, "Fine weather", "fine-weather", "FW"},
    {ALL_MAKERS, 10, "Cloudy weather", "cloudy-weather", "CW"},
    {ALL_MAKERS, 11, "Shade", "shade", "Shade"},
    {ALL_MAKERS, 12, "Daylight fluorescent", "daylight-fluorescent", "DF"},
    {ALL_MAKERS, 13, "Day white fluorescent", "day-white-fluorescent", "DWF"},
    {ALL_MAKERS, 14, "Cool white fluorescent", "cool-white-fluorescent", "CWF"},
    {ALL_MAKERS, 15, "White fluorescent", "white-fluorescent", "WF"},
    {ALL_MAKERS, 17, "Standard light A", "standard-light-a", "SLA"},
    {ALL_MAKERS, 18, "Standard light B", "standard-light-b", "SLB"},
    {ALL_MAKERS, 19, "Standard light C", "standard-light-c", "SLC"},
    {ALL_MAKERS, 20, "D55", "d55", "D55"},
    {ALL_MAKERS, 21, "D65", "d65", "D65"},
    {ALL_MAKERS, 22, "D75", "d75", "D75"},
    {ALL_MAKERS, 23, "D50", "d50", "D50"},
    {ALL_MAKERS, 24, "ISO studio tungsten", "iso-studio-tungsten", "IST"},
    {ALL_MAKERS, 255, "Other light source", "other-light-source", "OLS"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// EXIF 2.2 flash bits: fired (0), return light (1-2), mode (3-4), no function (5), red-eye (6).
constexpr exif_value_name flash_names[] = {
    {ALL_MAKERS, 0, "No flash", "no-flash", "F00"},
    {ALL_MAKERS, 1, "Flash fired", "flash-fired", "F01"},
    {ALL_MAKERS, 5, "Fired, return not detected", "fired-return-not-detected", "F05"},
    {ALL_MAKERS, 7, "Fired, return detected", "fired-return-detected", "F07"},
    {ALL_MAKERS, 9, "Fired, compulsory", "fired-compulsory", "F09"},
    {ALL_MAKERS, 13, "Fired, compulsory, no return", "fired-compulsory-no-return", "F0D"},
    {ALL_MAKERS, 15, "Fired, compulsory, return", "fired-compulsory-return", "F0F"},
    {ALL_MAKERS, 16, "Not fired, compulsory", "not-fired-compulsory", "F10"},
    {ALL_MAKERS, 24, "Not fired, auto mode", "not-fired-auto-mode", "F18"},
    {ALL_MAKERS, 25, "Fired, auto mode", "fired-auto-mode", "F19"},
    {ALL_MAKERS, 29, "Fired, auto, no return", "fired-auto-no-return", "F1D"},
    {ALL_MAKERS, 31, "Fired, auto, return", "fired-auto-return", "F1F"},
    {ALL_MAKERS, 32, "No flash function", "no-flash-function", "F20"},
    {ALL_MAKERS, 65, "Fired, red-eye reduction", "fired-red-eye-reduction", "F41"},
    {ALL_MAKERS, 69, "Fired, red-eye, no return", "fired-red-eye-no-return", "F45"},
    {ALL_MAKERS, 71, "Fired, red-eye, return", "fired-red-eye-return", "F47"},
    {ALL_MAKERS, 73, "Fired, compulsory, red-eye", "fired-compulsory-red-eye", "F49"},
    {ALL_MAKERS, 77, "Fired, compulsory, red-eye, no return", "fired-compulsory-red-eye-no-return", "F4D"},
    {ALL_MAKERS, 79, "Fired, compulsory, red-eye, return", "fired-compulsory-red-eye-return", "F4F"},
    {ALL_MAKERS, 89, "Fired, auto, red-eye", "fired-auto-red-eye", "F59"},
    {ALL_MAKERS, 93, "Fired, auto, red-eye, no return", "fired-auto-red-eye-no-return", "F5D"},
    {ALL_MAKERS, 95, "Fired, auto, red-eye, return", "fired-auto-red-eye-return", "F5F"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Colour space: 1 is sRGB, and 65535, the largest SHORT value (0xFFFF), is Uncalibrated. No other
// value is named.
constexpr exif_value_name colour_space_names[] = {
    {ALL_MAKERS, 1, "sRGB", "srgb", "sRGB"},
    {ALL_MAKERS, 65535, "Uncalibrated", "uncalibrated", "UNC"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Sensing methods for the sense-method row. Not defined is value 1 here rather than 0, and 6 is
// skipped, so the list jumps from 5 to 7.
constexpr exif_value_name sensing_method_names[] = {
    {ALL_MAKERS, 1, "Not defined", "not-defined", "ND"},
    {ALL_MAKERS, 2, "One-chip colour area sensor", "one-chip", "1CH"},
    {ALL_MAKERS, 3, "Two-chip colour area sensor", "two-chip", "2CH"},
    {ALL_MAKERS, 4, "Three-chip colour area sensor", "three-chip", "3CH"},
    {ALL_MAKERS, 5, "Colour sequential area sensor", "colour-sequential", "CSA"},
    {ALL_MAKERS, 7, "Trilinear sensor", "trilinear", "TRI"},
    {ALL_MAKERS, 8, "Colour sequential linear sensor", "colour-sequential-linear", "CSL"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// File source names only the value 3. The file-src row that uses it is of UNDEFINED type with
// count 1, so the stored value is a single byte.
constexpr exif_value_name file_source_names[] = {
    {ALL_MAKERS, 3, "Digital still camera", "dsc", "DSC"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Scene type names only the value 1. Like file source, its row is of UNDEFINED type with count 1.
constexpr exif_value_name scene_type_names[] = {
    {ALL_MAKERS, 1, "Directly photographed", "direct", "direct"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Custom rendered: 0 is normal processing and 1 is custom processing. Only the custom-render row
// uses this list.
constexpr exif_value_name custom_rendered_names[] = {
    {ALL_MAKERS, 0, "Normal process", "normal-process", "NP"},
    {ALL_MAKERS, 1, "Custom process", "custom-process", "CP"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Exposure mode 0 to 2 for the exp-mode row, where 2 is auto bracketing.
constexpr exif_value_name exposure_mode_names[] = {
    {ALL_MAKERS, 0, "Auto exposure", "auto-exposure", "AE"},
    {ALL_MAKERS, 1, "Manual exposure", "manual-exposure", "ME"},
    {ALL_MAKERS, 2, "Auto bracket", "auto-bracket", "AB"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Standard EXIF white balance, with 0 for auto and 1 for manual. The Casio maker note uses
// different numbers for the same idea and keeps its own list.
constexpr exif_value_name white_balance_names[] = {
    {ALL_MAKERS, 0, "Auto white balance", "auto-white-balance", "AWB"},
    {ALL_MAKERS, 1, "Manual white balance", "manual-white-balance", "MWB"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Scene capture type 0 to 3 for the scene-mode row, where 0 is Standard.
constexpr exif_value_name scene_capture_names[] = {
    {ALL_MAKERS, 0, "Standard", "standard", "Standard"},
    {ALL_MAKERS, 1, "Landscape", "landscape", "LAN"},
    {ALL_MAKERS, 2, "Portrait", "portrait", "Portrait"},
    {ALL_MAKERS, 3, "Night scene", "night-scene", "NS"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Gain control 0 to 4 for the gain row. Up and down each come in a low and a high form, and 0
// means no gain.
constexpr exif_value_name gain_control_names[] = {
    {ALL_MAKERS, 0, "None", "none", "None"},
    {ALL_MAKERS, 1, "Low gain up", "low-gain-up", "LGU"},
    {ALL_MAKERS, 2, "High gain up", "high-gain-up", "HGU"},
    {ALL_MAKERS, 3, "Low gain down", "low-gain-down", "LGD"},
    {ALL_MAKERS, 4, "High gain down", "high-gain-down", "HGD"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Saturation names for the EXIF saturation row. The Casio file keeps its own list for the same 0
// to 2 numbers, because there one list serves both contrast and saturation and its text can't name
// saturation.
constexpr exif_value_name normal_low_high_names[] = {
    {ALL_MAKERS, 0, "Normal", "normal", "Normal"},
    {ALL_MAKERS, 1, "Low saturation", "low-saturation", "LS"},
    {ALL_MAKERS, 2, "High saturation", "high-saturation", "HS"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Subject distance range 0 to 3 for the subj-range row, where 0 is Unknown and 1 is Macro.
constexpr exif_value_name subject_range_names[] = {
    {ALL_MAKERS, 0, "Unknown", "unknown", "Unknown"},
    {ALL_MAKERS, 1, "Macro", "macro", "Macro"},
    {ALL_MAKERS, 2, "Close view", "close-view", "CV"},
    {ALL_MAKERS, 3, "Distant view", "distant-view", "DV"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// A single row with tag 0xFFFF in the unknown group, of UNDEFINED type with count 0. It carries Q
// and C but neither E nor S, so it is marked neither editable nor standard.
constexpr exif_field_def unknown_rows[] = {
    row(0xFFFF, EXIF_GROUP_UNKNOWN, "unknown", "Unknown Field Tag", EXIF_TYPE_UNDEFINED, 0, -1, Q | C),
};

// Interoperability directory rows. The width and length rows hold plain SHORT or LONG numbers and
// lack Q, while the string and version rows carry it. iop-ver is UNDEFINED with a fixed count of
// 4.
constexpr exif_field_def interop_rows[] = {
    row(0x0001, EXIF_GROUP_INTEROP, "iop-index", "Interoperability Index", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0x0002, EXIF_GROUP_INTEROP, "iop-ver", "Interoperability Version", EXIF_TYPE_UNDEFINED, 4, -1, Q | E | C | S),
    row(0x1000, EXIF_GROUP_INTEROP, "iop-form", "Related Image File Format", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0x1001, EXIF_GROUP_INTEROP, "iop-width", "Related Image Width", EXIF_TYPE_SHORT_OR_LONG, 1, -1, E | C | S),
    row(0x1002, EXIF_GROUP_INTEROP, "iop-length", "Related Image Length", EXIF_TYPE_SHORT_OR_LONG, 1, -1, E | C | S),
};

// IFD0 rows in the camera group. They are not all in tag order; for example, 0x4746 and 0x4747
// follow 0x9286. Four rows use list position -2: IPTC, Photoshop, and the EXIF and GPS directory
// offsets. The two offset rows are hidden, lack E and Q, and carry kHelpAutomatic help. Strip
// offsets, rows per strip and strip byte counts lack E. Date rows have count 20, which is the 19
// characters of the EXIF date form plus a terminating NUL. Tag 0x9286 here is comment-old, and the
// same tag is the comment row in exif_rows, told apart by group and nickname.
constexpr exif_field_def ifd0_rows[] = {
    row(0x000B, EXIF_GROUP_CAMERA, "acd-comment", "ACD Comment", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x00FE, EXIF_GROUP_CAMERA, "image-type", "New Subfile Type", EXIF_TYPE_LONG, 1, -1, Q | E | S),
    row(0x0100, EXIF_GROUP_CAMERA, "main-width", "Image Width", EXIF_TYPE_SHORT_OR_LONG, 1, -1, E | S),
    row(0x0101, EXIF_GROUP_CAMERA, "main-len", "Image Length", EXIF_TYPE_SHORT_OR_LONG, 1, -1, E | S),
    row(0x0102, EXIF_GROUP_CAMERA, "main-bits-sam", "Bits Per Sample", EXIF_TYPE_SHORT, 0, -1, Q | E | S),
    row(0x0103, EXIF_GROUP_CAMERA, "main-comp", "Compression", EXIF_TYPE_SHORT, 1, -1, Q | E | S, compression_names),
    row(0x0106, EXIF_GROUP_CAMERA, "photo-int", "Photometric Interpretation", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, photometric_names),
    row(0x010D, EXIF_GROUP_CAMERA, "doc-name", "Document Name", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0x010E, EXIF_GROUP_CAMERA, "description", "Image Description", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0x010F, EXIF_GROUP_CAMERA, "make", "Make", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0x0110, EXIF_GROUP_CAMERA, "model", "Model", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0x0111, EXIF_GROUP_CAMERA, "strip-off", "Strip Offsets", EXIF_TYPE_SHORT_OR_LONG, 0, -1, Q | S),
    row(0x0112, EXIF_GROUP_CAMERA, "orient", "Orientation", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, orientation_names),
    row(0x0115, EXIF_GROUP_CAMERA, "sample-pix", "Samples Per Pixel", EXIF_TYPE_SHORT, 1, -1, E | C | S),
    row(0x0116, EXIF_GROUP_CAMERA, "row-strip", "Rows Per Strip", EXIF_TYPE_SHORT_OR_LONG, 1, -1, S),
    row(0x0117, EXIF_GROUP_CAMERA, "strip-cnt", "Strip Byte Counts", EXIF_TYPE_SHORT_OR_LONG, 0, -1, Q | S),
    row(0x011A, EXIF_GROUP_CAMERA, "x-res", "X Resolution", EXIF_TYPE_RATIONAL, 1, -1, Q | E | C | S),
    row(0x011B, EXIF_GROUP_CAMERA, "y-res", "Y Resolution", EXIF_TYPE_RATIONAL, 1, -1, Q | E | C | S),
    row(0x011C, EXIF_GROUP_CAMERA, "planar-conf", "Planar Configuration", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, planar_config_names),
    row(0x011D, EXIF_GROUP_CAMERA, "page-name", "Page Name", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0x011E, EXIF_GROUP_CAMERA, "page-x-pos", "X Position", EXIF_TYPE_RATIONAL, 1, -1, Q | E | C | S),
    row(0x011F, EXIF_GROUP_CAMERA, "page-y-pos", "Y Position", EXIF_TYPE_RATIONAL, 1, -1, Q | E | C | S),
    row(0x0128, EXIF_GROUP_CAMERA, "res-unit", "Resolution Unit", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, resolution_unit_names),
    row(0x0129, EXIF_GROUP_CAMERA, "page-num", "Page Number", EXIF_TYPE_SHORT, 2, -1, Q | E | C | S),
    row(0x012D, EXIF_GROUP_CAMERA, "trans-func", "Transfer Function", EXIF_TYPE_SHORT, 0, -1, Q | E | S),
    row(0x0131, EXIF_GROUP_CAMERA, "firm-ver", "Software/Firmware Version", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0x0132, EXIF_GROUP_CAMERA, "date-mod", "Date/Time Modified", EXIF_TYPE_STRING, 20, -1, Q | D | E | C | S),
    row(0x013B, EXIF_GROUP_CAMERA, "artist", "Artist", EXIF_TYPE_STRING, 0, -1, Q | E | S),
    row(0x013E, EXIF_GROUP_CAMERA, "white-point", "White Point", EXIF_TYPE_RATIONAL, 2, -1, Q | E | C | S),
    row(0x013F, EXIF_GROUP_CAMERA, "prim-chrom", "Primary Chromaticities", EXIF_TYPE_RATIONAL, 6, -1, Q | E | C | S),
    row(0x014A, EXIF_GROUP_CAMERA, "sub-ifd", "Sub-IFD Offsets", EXIF_TYPE_LONG, 0, -1, Q | H | E | C | S),
    row(0x0211, EXIF_GROUP_CAMERA, "ycbcr-coeff", "YCbCr Coefficients", EXIF_TYPE_RATIONAL, 3, -1, Q | E | C | S),
    row(0x0213, EXIF_GROUP_CAMERA, "ycbcr-posn", "YCbCr Positioning", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, ycbcr_position_names),
    row(0x0214, EXIF_GROUP_CAMERA, "ref-bw", "Reference Black/White", EXIF_TYPE_RATIONAL, 6, -1, Q | E | C | S),
    row(0x0320, EXIF_GROUP_CAMERA, "xp-title-text", "Image Title Text", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0x827D, EXIF_GROUP_CAMERA, "camera-num", "Camera Number", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0x8298, EXIF_GROUP_CAMERA, "copyright", "Copyright", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0x83BB, EXIF_GROUP_CAMERA, "iptc-fields", "IPTC/NAA Data", EXIF_TYPE_LONG, 0, -2, Q | E),
    row(0x8649, EXIF_GROUP_CAMERA, "photoshop", "Photoshop Resources", EXIF_TYPE_BYTE, 0, -2, Q | E),
    row(0x8769, EXIF_GROUP_CAMERA, "exif-offset", "EXIF Sub-IFD Offset", EXIF_TYPE_LONG, 1, -2, H | C | S, {}, kHelpAutomatic),
    row(0x8825, EXIF_GROUP_CAMERA, "gps-offset", "GPS IFD Offset", EXIF_TYPE_LONG, 1, -2, H | C | S, {}, kHelpAutomatic),
    row(0x9286, EXIF_GROUP_CAMERA, "comment-old", "User Comment (old position)", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x4746, EXIF_GROUP_CAMERA, "xp-rating", "Rating (Windows)", EXIF_TYPE_SHORT, 1, -1, Q | E, rating_names),
    row(0x4747, EXIF_GROUP_CAMERA, "xp-dip-tags", "DIP Tags (Windows)", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x9C9B, EXIF_GROUP_CAMERA, "xp-title", "Title (Windows)", EXIF_TYPE_BYTE, 0, -1, Q | E),
    row(0x9C9C, EXIF_GROUP_CAMERA, "xp-comment", "Comment (Windows)", EXIF_TYPE_BYTE, 0, -1, Q | E),
    row(0x9C9D, EXIF_GROUP_CAMERA, "xp-author", "Author (Windows)", EXIF_TYPE_BYTE, 0, -1, Q | E),
    row(0x9C9E, EXIF_GROUP_CAMERA, "xp-keyword", "Keywords (Windows)", EXIF_TYPE_BYTE, 0, -1, Q | E),
    row(0x9C9F, EXIF_GROUP_CAMERA, "xp-subject", "Subject (Windows)", EXIF_TYPE_BYTE, 0, -1, Q | E),
    row(0xC4A5, EXIF_GROUP_CAMERA, "print-im", "Print Image Matching", EXIF_TYPE_UNDEFINED, 0, -1, Q | E | S),
};

// EXIF sub-directory rows in the image group. Only these rows use list positions of 0 and above,
// running from width at 0 and height at 1 up to flash at 10; the other rows keep -1. Signed values
// such as shutter, brightness and exposure bias are SRATIONAL. exp-time and shutter share
// kHelpExposureTime. The maker note row lacks E. Flash values are bit sets: 25 is 0x19, which sets
// bits 0, 3 and 4, meaning fired in mode 3 (auto). Its code F19 is F followed by the value's two
// hex digits.
constexpr exif_field_def exif_rows[] = {
    row(0x829A, EXIF_GROUP_IMAGE, "exp-time", "Exposure Time", EXIF_TYPE_RATIONAL, 1, 2, Q | E | C | S, {}, kHelpExposureTime),
    row(0x829D, EXIF_GROUP_IMAGE, "f-number", "F-Number", EXIF_TYPE_RATIONAL, 1, 3, Q | E | C | S),
    row(0x8822, EXIF_GROUP_IMAGE, "exp-prog", "Exposure Program", EXIF_TYPE_SHORT, 1, 5, Q | E | C | S, exposure_program_names),
    row(0x8824, EXIF_GROUP_IMAGE, "spec-sens", "Spectral Sensitivity", EXIF_TYPE_STRING, 0, 4, Q | D | E | C | S),
    row(0x8827, EXIF_GROUP_IMAGE, "iso-speed", "ISO Speed Ratings", EXIF_TYPE_SHORT, 0, -1, Q | E | C | S),
    row(0x8828, EXIF_GROUP_IMAGE, "oecf", "Opto-Electronic Conversion", EXIF_TYPE_UNDEFINED, 0, -1, Q | E | C | S),
    row(0x9000, EXIF_GROUP_IMAGE, "exif-ver", "EXIF Version", EXIF_TYPE_UNDEFINED, 4, -1, Q | E | C | S, {}, kHelpExifVersion),
    row(0x9003, EXIF_GROUP_IMAGE, "date-taken", "Date/Time Original", EXIF_TYPE_STRING, 20, 4, Q | D | E | C | S),
    row(0x9004, EXIF_GROUP_IMAGE, "date-digi", "Date/Time Digitized", EXIF_TYPE_STRING, 20, -1, Q | D | E | C | S),
    row(0x9101, EXIF_GROUP_IMAGE, "comp-conf", "Components Configuration", EXIF_TYPE_UNDEFINED, 4, -1, Q | E | S),
    row(0x9102, EXIF_GROUP_IMAGE, "ave-comp", "Compressed Bits Per Pixel", EXIF_TYPE_RATIONAL, 1, -1, Q | E | C | S),
    row(0x9201, EXIF_GROUP_IMAGE, "shutter", "Shutter Speed Value", EXIF_TYPE_SRATIONAL, 1, 6, Q | E | C | S, {}, kHelpExposureTime),
    row(0x9202, EXIF_GROUP_IMAGE, "aperture", "Aperture Value", EXIF_TYPE_RATIONAL, 1, 7, Q | E | C | S),
    row(0x9203, EXIF_GROUP_IMAGE, "brightness", "Brightness Value", EXIF_TYPE_SRATIONAL, 1, -1, Q | E | C | S),
    row(0x9204, EXIF_GROUP_IMAGE, "exp-bias", "Exposure Bias", EXIF_TYPE_SRATIONAL, 1, 8, Q | E | C | S),
    row(0x9205, EXIF_GROUP_IMAGE, "max-aper", "Max Aperture Value", EXIF_TYPE_RATIONAL, 1, -1, Q | E | C | S),
    row(0x9206, EXIF_GROUP_IMAGE, "subj-dist", "Subject Distance", EXIF_TYPE_RATIONAL, 1, -1, Q | E | C | S),
    row(0x9207, EXIF_GROUP_IMAGE, "meter-mode", "Metering Mode", EXIF_TYPE_SHORT, 1, 9, Q | E | C | S, metering_mode_names),
    row(0x9208, EXIF_GROUP_IMAGE, "light-src", "Light Source", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, light_source_names),
    row(0x9209, EXIF_GROUP_IMAGE, "flash", "Flash", EXIF_TYPE_SHORT, 1, 10, Q | E | C | S, flash_names),
    row(0x920A, EXIF_GROUP_IMAGE, "focal-len", "Focal Length", EXIF_TYPE_RATIONAL, 1, -1, Q | E | C | S),
    row(0x9213, EXIF_GROUP_IMAGE, "history", "Image History", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0x9214, EXIF_GROUP_IMAGE, "subj-area", "Subject Area", EXIF_TYPE_SHORT, 0, -1, Q | E | C | S),
    row(0x927C, EXIF_GROUP_IMAGE, "maker-note", "Maker Note", EXIF_TYPE_UNDEFINED, 0, -1, Q | S),
    row(0x9286, EXIF_GROUP_IMAGE, "comment", "User Comment", EXIF_TYPE_UNDEFINED, 0, -1, Q | E | C | S, {}, kHelpComment),
    row(0x9290, EXIF_GROUP_IMAGE, "sub-time", "Sub-Second Time", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0x9291, EXIF_GROUP_IMAGE, "sub-time-orig", "Sub-Second Time Original", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0x9292, EXIF_GROUP_IMAGE, "sub-time-digi", "Sub-Second Time Digitized", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0xA000, EXIF_GROUP_IMAGE, "flashpix-ver", "FlashPix Version", EXIF_TYPE_UNDEFINED, 4, -1, Q | E | S),
    row(0xA001, EXIF_GROUP_IMAGE, "colour-space", "Colour Space", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, colour_space_names),
    row(0xA002, EXIF_GROUP_IMAGE, "width", "EXIF Image Width", EXIF_TYPE_SHORT_OR_LONG, 1, 0, E | C | S),
    row(0xA003, EXIF_GROUP_IMAGE, "height", "EXIF Image Height", EXIF_TYPE_SHORT_OR_LONG, 1, 1, E | C | S),
    row(0xA004, EXIF_GROUP_IMAGE, "sound-file", "Related Sound File", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0xA005, EXIF_GROUP_IMAGE, "inter-offset", "Interoperability Offset", EXIF_TYPE_LONG, 1, -1, H | S),
    row(0xA20C, EXIF_GROUP_IMAGE, "sfr", "Spatial Frequency Response", EXIF_TYPE_UNDEFINED, 0, -1, Q | E | S),
    row(0xA20B, EXIF_GROUP_IMAGE, "flash-energy", "Flash Energy", EXIF_TYPE_RATIONAL, 1, -1, Q | E | C | S),
    row(0xA20E, EXIF_GROUP_IMAGE, "fp-x-res", "Focal Plane X Resolution", EXIF_TYPE_RATIONAL, 1, -1, Q | E | C | S),
    row(0xA20F, EXIF_GROUP_IMAGE, "fp-y-res", "Focal Plane Y Resolution", EXIF_TYPE_RATIONAL, 1, -1, Q | E | C | S),
    row(0xA210, EXIF_GROUP_IMAGE, "fp-res-unit", "Focal Plane Res. Unit", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, resolution_unit_names),
    row(0xA214, EXIF_GROUP_IMAGE, "subj-locn", "Subject Location", EXIF_TYPE_SHORT, 2, -1, Q | E | C | S),
    row(0xA215, EXIF_GROUP_IMAGE, "exp-index", "Exposure Index", EXIF_TYPE_RATIONAL, 1, -1, Q | E | C | S),
    row(0xA217, EXIF_GROUP_IMAGE, "sense-method", "Sensing Method", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, sensing_method_names),
    row(0xA300, EXIF_GROUP_IMAGE, "file-src", "File Source", EXIF_TYPE_UNDEFINED, 1, -1, Q | E | C | S, file_source_names),
    row(0xA301, EXIF_GROUP_IMAGE, "scene-type", "Scene Type", EXIF_TYPE_UNDEFINED, 1, -1, Q | E | C | S, scene_type_names),
    row(0xA302, EXIF_GROUP_IMAGE, "cfa-pattern", "CFA Pattern", EXIF_TYPE_UNDEFINED, 0, -1, Q | E | S),
    row(0xA401, EXIF_GROUP_IMAGE, "custom-render", "Custom Rendered", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, custom_rendered_names),
    row(0xA402, EXIF_GROUP_IMAGE, "exp-mode", "Exposure Mode", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, exposure_mode_names),
    row(0xA403, EXIF_GROUP_IMAGE, "white-bal", "White Balance", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, white_balance_names),
    row(0xA404, EXIF_GROUP_IMAGE, "digital-zoom", "Digital Zoom Ratio", EXIF_TYPE_RATIONAL, 1, -1, Q | E | C | S),
    row(0xA405, EXIF_GROUP_IMAGE, "focal-len-35mm", "Focal Length (35mm film)", EXIF_TYPE_SHORT, 1, -1, E | C | S),
    row(0xA406, EXIF_GROUP_IMAGE, "scene-mode", "Scene Capture Type", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, scene_capture_names),
    row(0xA407, EXIF_GROUP_IMAGE, "gain", "Gain Control", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, gain_control_names),
    row(0xA408, EXIF_GROUP_IMAGE, "contrast", "Contrast", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, exif_normal_soft_hard_names),
    row(0xA409, EXIF_GROUP_IMAGE, "saturation", "Saturation", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, normal_low_high_names),
    row(0xA40A, EXIF_GROUP_IMAGE, "sharpness", "Sharpness", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, exif_normal_soft_hard_names),
    row(0xA40B, EXIF_GROUP_IMAGE, "dev-setting", "Device Settings", EXIF_TYPE_UNDEFINED, 0, -1, Q | E | S),
    row(0xA40C, EXIF_GROUP_IMAGE, "subj-range", "Subject Distance Range", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, subject_range_names),
    row(0xA420, EXIF_GROUP_IMAGE, "image-id", "Image Unique ID", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
};

// Thumbnail directory rows, which repeat many IFD0 tags under the thumbnail group with a th-
// nickname prefix. Tags 0x0201 and 0x0202 hold the thumbnail's offset and length, and they carry
// both E and kHelpNoEdit. The strip rows lack E here too. row-strip and strip-cnt are marked C,
// unlike their IFD0 counterparts.
constexpr exif_field_def thumbnail_rows[] = {
    row(0x0100, EXIF_GROUP_THUMBNAIL, "th-width", "Image Width", EXIF_TYPE_SHORT_OR_LONG, 1, -1, E | C | S),
    row(0x0101, EXIF_GROUP_THUMBNAIL, "th-len", "Image Length", EXIF_TYPE_SHORT_OR_LONG, 1, -1, E | C | S),
    row(0x0102, EXIF_GROUP_THUMBNAIL, "th-bits-sam", "Bits Per Sample", EXIF_TYPE_SHORT, 0, -1, Q | E | S),
    row(0x0103, EXIF_GROUP_THUMBNAIL, "th-comp", "Compression", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, compression_names),
    row(0x0106, EXIF_GROUP_THUMBNAIL, "th-photo-int", "Photometric Interpretation", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, photometric_names),
    row(0x010E, EXIF_GROUP_THUMBNAIL, "th-description", "Image Description", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0x010F, EXIF_GROUP_THUMBNAIL, "th-make", "Make", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0x0110, EXIF_GROUP_THUMBNAIL, "th-model", "Model", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0x0111, EXIF_GROUP_THUMBNAIL, "th-strip-off", "Strip Offsets", EXIF_TYPE_SHORT_OR_LONG, 0, -1, Q | S),
    row(0x0112, EXIF_GROUP_THUMBNAIL, "th-orient", "Orientation", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, orientation_names),
    row(0x0115, EXIF_GROUP_THUMBNAIL, "th-sample-pix", "Samples Per Pixel", EXIF_TYPE_SHORT, 1, -1, E | C | S),
    row(0x0116, EXIF_GROUP_THUMBNAIL, "th-row-strip", "Rows Per Strip", EXIF_TYPE_SHORT_OR_LONG, 1, -1, C | S),
    row(0x0117, EXIF_GROUP_THUMBNAIL, "th-strip-cnt", "Strip Byte Counts", EXIF_TYPE_SHORT_OR_LONG, 0, -1, Q | C | S),
    row(0x011A, EXIF_GROUP_THUMBNAIL, "th-x-res", "X Resolution", EXIF_TYPE_RATIONAL, 1, -1, Q | E | C | S),
    row(0x011B, EXIF_GROUP_THUMBNAIL, "th-y-res", "Y Resolution", EXIF_TYPE_RATIONAL, 1, -1, Q | E | C | S),
    row(0x011C, EXIF_GROUP_THUMBNAIL, "th-plan-conf", "Planar Configuration", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, planar_config_names),
    row(0x0128, EXIF_GROUP_THUMBNAIL, "th-res-unit", "Resolution Unit", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, resolution_unit_names),
    row(0x0131, EXIF_GROUP_THUMBNAIL, "th-firm-ver", "Software/Firmware Version", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0x0132, EXIF_GROUP_THUMBNAIL, "th-date-mod", "Date/Time Modified", EXIF_TYPE_STRING, 20, -1, Q | D | E | C | S),
    row(0x013B, EXIF_GROUP_THUMBNAIL, "th-artist", "Artist", EXIF_TYPE_STRING, 0, -1, Q | E | S),
    row(0x013E, EXIF_GROUP_THUMBNAIL, "th-white-point", "White Point", EXIF_TYPE_RATIONAL, 2, -1, Q | E | C | S),
    row(0x013F, EXIF_GROUP_THUMBNAIL, "th-prim-chrom", "Primary Chromaticities", EXIF_TYPE_RATIONAL, 6, -1, Q | E | C | S),
    row(0x0201, EXIF_GROUP_THUMBNAIL, "th-if-offset", "Thumbnail Offset", EXIF_TYPE_SHORT_OR_LONG, 1, -1, E | C | S, {}, kHelpNoEdit),
    row(0x0202, EXIF_GROUP_THUMBNAIL, "th-if-count", "Thumbnail Length", EXIF_TYPE_SHORT_OR_LONG, 1, -1, E | C | S, {}, kHelpNoEdit),
    row(0x0211, EXIF_GROUP_THUMBNAIL, "th-ycbcr-coeff", "YCbCr Coefficients", EXIF_TYPE_RATIONAL, 3, -1, Q | E | C | S),
    row(0x0212, EXIF_GROUP_THUMBNAIL, "th-ycbcr-sub", "YCbCr Sub-Sampling", EXIF_TYPE_SHORT, 2, -1, Q | E | C | S),
    row(0x0213, EXIF_GROUP_THUMBNAIL, "th-ycbcr-posn", "YCbCr Positioning", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, ycbcr_position_names),
    row(0x0214, EXIF_GROUP_THUMBNAIL, "th-ref-bw", "Reference Black/White", EXIF_TYPE_RATIONAL, 6, -1, Q | E | C | S),
    row(0x8298, EXIF_GROUP_THUMBNAIL, "th-copyright", "Copyright", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
};

// TIFF image rows, covering the same tags as the thumbnail rows plus New Subfile Type, with a tf-
// prefix. Here 0x0201 and 0x0202 are named JPEG Interchange offset and length. Samples per pixel
// lacks E in this group, while its IFD0 and thumbnail rows carry it.
constexpr exif_field_def tiff_rows[] = {
    row(0x00FE, EXIF_GROUP_TIFF_IMAGE, "tf-image-type", "New Subfile Type", EXIF_TYPE_LONG, 1, -1, Q | E | S),
    row(0x0100, EXIF_GROUP_TIFF_IMAGE, "tf-width", "Image Width", EXIF_TYPE_SHORT_OR_LONG, 1, -1, E | C | S),
    row(0x0101, EXIF_GROUP_TIFF_IMAGE, "tf-len", "Image Length", EXIF_TYPE_SHORT_OR_LONG, 1, -1, E | C | S),
    row(0x0102, EXIF_GROUP_TIFF_IMAGE, "tf-bits-sam", "Bits Per Sample", EXIF_TYPE_SHORT, 0, -1, Q | E | S),
    row(0x0103, EXIF_GROUP_TIFF_IMAGE, "tf-comp", "Compression", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, compression_names),
    row(0x0106, EXIF_GROUP_TIFF_IMAGE, "tf-photo-int", "Photometric Interpretation", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, photometric_names),
    row(0x010E, EXIF_GROUP_TIFF_IMAGE, "tf-description", "Image Description", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0x010F, EXIF_GROUP_TIFF_IMAGE, "tf-make", "Make", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0x0110, EXIF_GROUP_TIFF_IMAGE, "tf-model", "Model", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0x0111, EXIF_GROUP_TIFF_IMAGE, "tf-strip-off", "Strip Offsets", EXIF_TYPE_SHORT_OR_LONG, 0, -1, Q | S),
    row(0x0112, EXIF_GROUP_TIFF_IMAGE, "tf-orient", "Orientation", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, orientation_names),
    row(0x0115, EXIF_GROUP_TIFF_IMAGE, "tf-sample-pix", "Samples Per Pixel", EXIF_TYPE_SHORT, 1, -1, C | S),
    row(0x0116, EXIF_GROUP_TIFF_IMAGE, "tf-row-strip", "Rows Per Strip", EXIF_TYPE_SHORT_OR_LONG, 1, -1, C | S),
    row(0x0117, EXIF_GROUP_TIFF_IMAGE, "tf-strip-cnt", "Strip Byte Counts", EXIF_TYPE_SHORT_OR_LONG, 0, -1, Q | C | S),
    row(0x011A, EXIF_GROUP_TIFF_IMAGE, "tf-x-res", "X Resolution", EXIF_TYPE_RATIONAL, 1, -1, Q | E | C | S),
    row(0x011B, EXIF_GROUP_TIFF_IMAGE, "tf-y-res", "Y Resolution", EXIF_TYPE_RATIONAL, 1, -1, Q | E | C | S),
    row(0x011C, EXIF_GROUP_TIFF_IMAGE, "tf-plan-conf", "Planar Configuration", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, planar_config_names),
    row(0x0128, EXIF_GROUP_TIFF_IMAGE, "tf-res-unit", "Resolution Unit", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, resolution_unit_names),
    row(0x0131, EXIF_GROUP_TIFF_IMAGE, "tf-firm-ver", "Software/Firmware Version", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
    row(0x0132, EXIF_GROUP_TIFF_IMAGE, "tf-date-mod", "Date/Time Modified", EXIF_TYPE_STRING, 20, -1, Q | D | E | C | S),
    row(0x013B, EXIF_GROUP_TIFF_IMAGE, "tf-artist", "Artist", EXIF_TYPE_STRING, 0, -1, Q | E | S),
    row(0x013E, EXIF_GROUP_TIFF_IMAGE, "tf-white-point", "White Point", EXIF_TYPE_RATIONAL, 2, -1, Q | E | C | S),
    row(0x013F, EXIF_GROUP_TIFF_IMAGE, "tf-prim-chrom", "Primary Chromaticities", EXIF_TYPE_RATIONAL, 6, -1, Q | E | C | S),
    row(0x0201, EXIF_GROUP_TIFF_IMAGE, "tf-if-offset", "JPEG Interchange Offset", EXIF_TYPE_SHORT_OR_LONG, 1, -1, E | C | S, {}, kHelpNoEdit),
    row(0x0202, EXIF_GROUP_TIFF_IMAGE, "tf-if-count", "JPEG Interchange Length", EXIF_TYPE_SHORT_OR_LONG, 1, -1, E | C | S, {}, kHelpNoEdit),
    row(0x0211, EXIF_GROUP_TIFF_IMAGE, "tf-ycbcr-coeff", "YCbCr Coefficients", EXIF_TYPE_RATIONAL, 3, -1, Q | E | C | S),
    row(0x0212, EXIF_GROUP_TIFF_IMAGE, "tf-ycbcr-sub", "YCbCr Sub-Sampling", EXIF_TYPE_SHORT, 2, -1, Q | E | C | S),
    row(0x0213, EXIF_GROUP_TIFF_IMAGE, "tf-ycbcr-posn", "YCbCr Positioning", EXIF_TYPE_SHORT, 1, -1, Q | E | C | S, ycbcr_position_names),
    row(0x0214, EXIF_GROUP_TIFF_IMAGE, "tf-ref-bw", "Reference Black/White", EXIF_TYPE_RATIONAL, 6, -1, Q | E | C | S),
    row(0x8298, EXIF_GROUP_TIFF_IMAGE, "tf-copyright", "Copyright", EXIF_TYPE_STRING, 0, -1, Q | E | C | S),
};

} // namespace

// Normal, soft and hard, defined outside the unnamed namespace because the Casio sharpness row
// uses it, along with the EXIF contrast and sharpness rows. Those uses come before this
// definition, so they depend on a declaration reached through exif_tables.h. Normal is 0, so only
// the null strings mark the closing row.
constexpr exif_value_name exif_normal_soft_hard_names[] = {
    {ALL_MAKERS, 0, "Normal", "normal", "Normal"},
    {ALL_MAKERS, 1, "Soft", "soft", "Soft"},
    {ALL_MAKERS, 2, "Hard", "hard", "Hard"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Spans over the row arrays of this file. Each span takes its size from its array, so rows can be
// added or removed without a count to update. Note that exif_rows_exif wraps the array named
// exif_rows.
const std::span<const exif_field_def> exif_rows_unknown{unknown_rows};
const std::span<const exif_field_def> exif_rows_interop{interop_rows};
const std::span<const exif_field_def> exif_rows_ifd0{ifd0_rows};
const std::span<const exif_field_def> exif_rows_exif{exif_rows};
const std::span<const exif_field_def> exif_rows_thumbnail{thumbnail_rows};
const std::span<const exif_field_def> exif_rows_tiff{tiff_rows};

// Standard TIFF and EXIF rows: IFD0, the EXIF and interoperability directories, thumbnails and TIFF images.
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

constexpr exif_value_name compression_names[] = {
    {0, 1, "Uncompressed", "uncompressed", "UNC"},
    {0, 2, "CCITT 1D Huffman", "ccitt-1d-huffman", "C1DH"},
    {0, 3, "CCITT Group 3 Fax", "ccitt-group-3-fax", "CG3F"},
    {0, 4, "CCITT Group 4 Fax", "ccitt-group-4-fax", "CG4F"},
    {0, 5, "LZW", "lzw", "LZW"},
    {0, 6, "JPEG (old style)", "jpeg-old-style", "JOS"},
    {0, 7, "JPEG", "jpeg", "JPEG"},
    {0, 8, "Adobe Deflate", "adobe-deflate", "AD"},
    {0, 32773, "PackBits", "packbits", "PackBits"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name photometric_names[] = {
    {0, 0, "White Is Zero", "white-is-zero", "WIZ"},
    {0, 1, "Black Is Zero", "black-is-zero", "BIZ"},
    {0, 2, "RGB", "rgb", "RGB"},
    {0, 3, "RGB Palette", "rgb-palette", "RP"},
    {0, 4, "Transparency Mask", "transparency-mask", "TM"},
    {0, 5, "CMYK", "cmyk", "CMYK"},
    {0, 6, "YCbCr", "ycbcr", "YCbCr"},
    {0, 8, "CIE L*a*b*", "cie-l-a-b", "CLAB"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name orientation_names[] = {
    {0, 1, "Normal", "normal", "top-left"},
    {0, 2, "Mirrored left-right", "mirror-h", "top-right"},
    {0, 3, "Rotated 180", "rotate-180", "bottom-right"},
    {0, 4, "Mirrored top-bottom", "mirror-v", "bottom-left"},
    {0, 5, "Mirrored, rotated 90 left", "mirror-rotate-270", "left-top"},
    {0, 6, "Rotated 90 right", "rotate-90", "right-top"},
    {0, 7, "Mirrored, rotated 90 right", "mirror-rotate-90", "right-bottom"},
    {0, 8, "Rotated 90 left", "rotate-270", "left-bottom"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name planar_config_names[] = {
    {0, 1, "Chunky", "chunky", "Chunky"},
    {0, 2, "Planar", "planar", "Planar"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name resolution_unit_names[] = {
    {0, 1, "None", "none", "None"},
    {0, 2, "Inch", "inch", "Inch"},
    {0, 3, "Centimetre", "cm", "cm"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name ycbcr_position_names[] = {
    {0, 1, "Centred", "centred", "Centred"},
    {0, 2, "Co-sited", "co-sited", "CS"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name rating_names[] = {
    {0, 0, "Not rated", "none", "0"},
    {0, 1, "One star", "1-star", "1"},
    {0, 2, "Two stars", "2-stars", "2"},
    {0, 3, "Three stars", "3-stars", "3"},
    {0, 4, "Four stars", "4-stars", "4"},
    {0, 5, "Five stars", "5-stars", "5"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name exposure_program_names[] = {
    {0, 0, "Not defined", "not-defined", "ND"},
    {0, 1, "Manual", "manual", "M"},
    {0, 2, "Normal program", "program", "P"},
    {0, 3, "Aperture priority", "aperture-priority", "A"},
    {0, 4, "Shutter priority", "shutter-priority", "S"},
    {0, 5, "Creative program", "creative", "C"},
    {0, 6, "Action program", "action", "ACT"},
    {0, 7, "Portrait mode", "portrait", "POR"},
    {0, 8, "Landscape mode", "landscape", "LAN"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name metering_mode_names[] = {
    {0, 0, "Unknown", "unknown", "UNK"},
    {0, 1, "Average", "average", "AVG"},
    {0, 2, "Centre-weighted average", "centre-weighted", "CWA"},
    {0, 3, "Spot", "spot", "SPOT"},
    {0, 4, "Multi-spot", "multi-spot", "MSPOT"},
    {0, 5, "Multi-segment", "multi-segment", "MSEG"},
    {0, 6, "Partial", "partial", "PART"},
    {0, 255, "Other", "other", "OTH"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name light_source_names[] = {
    {0, 0, "Unknown", "unknown", "Unknown"},
    {0, 1, "Daylight", "daylight", "Daylight"},
    {0, 2, "Fluorescent", "fluorescent", "FLU"},
    {0, 3, "Tungsten", "tungsten", "Tungsten"},
    {0, 4, "Flash", "flash", "Flash"},
    {0, 9, "Fine weather", "fine-weather", "FW"},
    {0, 10, "Cloudy weather", "cloudy-weather", "CW"},
    {0, 11, "Shade", "shade", "Shade"},
    {0, 12, "Daylight fluorescent", "daylight-fluorescent", "DF"},
    {0, 13, "Day white fluorescent", "day-white-fluorescent", "DWF"},
    {0, 14, "Cool white fluorescent", "cool-white-fluorescent", "CWF"},
    {0, 15, "White fluorescent", "white-fluorescent", "WF"},
    {0, 17, "Standard light A", "standard-light-a", "SLA"},
    {0, 18, "Standard light B", "standard-light-b", "SLB"},
    {0, 19, "Standard light C", "standard-light-c", "SLC"},
    {0, 20, "D55", "d55", "D55"},
    {0, 21, "D65", "d65", "D65"},
    {0, 22, "D75", "d75", "D75"},
    {0, 23, "D50", "d50", "D50"},
    {0, 24, "ISO studio tungsten", "iso-studio-tungsten", "IST"},
    {0, 255, "Other light source", "other-light-source", "OLS"},
    {0, 0, nullptr, nullptr, nullptr},
};

// EXIF 2.2 flash bits: fired (0), return light (1-2), mode (3-4), no function (5), red-eye (6).
constexpr exif_value_name flash_names[] = {
    {0, 0, "No flash", "no-flash", "F00"},
    {0, 1, "Flash fired", "flash-fired", "F01"},
    {0, 5, "Fired, return not detected", "fired-return-not-detected", "F05"},
    {0, 7, "Fired, return detected", "fired-return-detected", "F07"},
    {0, 9, "Fired, compulsory", "fired-compulsory", "F09"},
    {0, 13, "Fired, compulsory, no return", "fired-compulsory-no-return", "F0D"},
    {0, 15, "Fired, compulsory, return", "fired-compulsory-return", "F0F"},
    {0, 16, "Not fired, compulsory", "not-fired-compulsory", "F10"},
    {0, 24, "Not fired, auto mode", "not-fired-auto-mode", "F18"},
    {0, 25, "Fired, auto mode", "fired-auto-mode", "F19"},
    {0, 29, "Fired, auto, no return", "fired-auto-no-return", "F1D"},
    {0, 31, "Fired, auto, return", "fired-auto-return", "F1F"},
    {0, 32, "No flash function", "no-flash-function", "F20"},
    {0, 65, "Fired, red-eye reduction", "fired-red-eye-reduction", "F41"},
    {0, 69, "Fired, red-eye, no return", "fired-red-eye-no-return", "F45"},
    {0, 71, "Fired, red-eye, return", "fired-red-eye-return", "F47"},
    {0, 73, "Fired, compulsory, red-eye", "fired-compulsory-red-eye", "F49"},
    {0, 77, "Fired, compulsory, red-eye, no return", "fired-compulsory-red-eye-no-return", "F4D"},
    {0, 79, "Fired, compulsory, red-eye, return", "fired-compulsory-red-eye-return", "F4F"},
    {0, 89, "Fired, auto, red-eye", "fired-auto-red-eye", "F59"},
    {0, 93, "Fired, auto, red-eye, no return", "fired-auto-red-eye-no-return", "F5D"},
    {0, 95, "Fired, auto, red-eye, return", "fired-auto-red-eye-return", "F5F"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name colour_space_names[] = {
    {0, 1, "sRGB", "srgb", "sRGB"},
    {0, 65535, "Uncalibrated", "uncalibrated", "UNC"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name sensing_method_names[] = {
    {0, 1, "Not defined", "not-defined", "ND"},
    {0, 2, "One-chip colour area sensor", "one-chip", "1CH"},
    {0, 3, "Two-chip colour area sensor", "two-chip", "2CH"},
    {0, 4, "Three-chip colour area sensor", "three-chip", "3CH"},
    {0, 5, "Colour sequential area sensor", "colour-sequential", "CSA"},
    {0, 7, "Trilinear sensor", "trilinear", "TRI"},
    {0, 8, "Colour sequential linear sensor", "colour-sequential-linear", "CSL"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name file_source_names[] = {
    {0, 3, "Digital still camera", "dsc", "DSC"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name scene_type_names[] = {
    {0, 1, "Directly photographed", "direct", "direct"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name custom_rendered_names[] = {
    {0, 0, "Normal process", "normal-process", "NP"},
    {0, 1, "Custom process", "custom-process", "CP"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name exposure_mode_names[] = {
    {0, 0, "Auto exposure", "auto-exposure", "AE"},
    {0, 1, "Manual exposure", "manual-exposure", "ME"},
    {0, 2, "Auto bracket", "auto-bracket", "AB"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name white_balance_names[] = {
    {0, 0, "Auto white balance", "auto-white-balance", "AWB"},
    {0, 1, "Manual white balance", "manual-white-balance", "MWB"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name scene_capture_names[] = {
    {0, 0, "Standard", "standard", "Standard"},
    {0, 1, "Landscape", "landscape", "LAN"},
    {0, 2, "Portrait", "portrait", "Portrait"},
    {0, 3, "Night scene", "night-scene", "NS"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name gain_control_names[] = {
    {0, 0, "None", "none", "None"},
    {0, 1, "Low gain up", "low-gain-up", "LGU"},
    {0, 2, "High gain up", "high-gain-up", "HGU"},
    {0, 3, "Low gain down", "low-gain-down", "LGD"},
    {0, 4, "High gain down", "high-gain-down", "HGD"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name normal_low_high_names[] = {
    {0, 0, "Normal", "normal", "Normal"},
    {0, 1, "Low saturation", "low-saturation", "LS"},
    {0, 2, "High saturation", "high-saturation", "HS"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name subject_range_names[] = {
    {0, 0, "Unknown", "unknown", "Unknown"},
    {0, 1, "Macro", "macro", "Macro"},
    {0, 2, "Close view", "close-view", "CV"},
    {0, 3, "Distant view", "distant-view", "DV"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_field_def unknown_rows[] = {
    row(0xFFFF, 40, "unknown", "Unknown Field Tag", 7, 0, -1, Q | C),
};

constexpr exif_field_def interop_rows[] = {
    row(0x0001, 5, "iop-index", "Interoperability Index", 2, 0, -1, Q | E | C | S),
    row(0x0002, 5, "iop-ver", "Interoperability Version", 7, 4, -1, Q | E | C | S),
    row(0x1000, 5, "iop-form", "Related Image File Format", 2, 0, -1, Q | E | C | S),
    row(0x1001, 5, "iop-width", "Related Image Width", 16, 1, -1, E | C | S),
    row(0x1002, 5, "iop-length", "Related Image Length", 16, 1, -1, E | C | S),
};

constexpr exif_field_def ifd0_rows[] = {
    row(0x000B, 0, "acd-comment", "ACD Comment", 2, 0, -1, Q | E),
    row(0x00FE, 0, "image-type", "New Subfile Type", 4, 1, -1, Q | E | S),
    row(0x0100, 0, "main-width", "Image Width", 16, 1, -1, E | S),
    row(0x0101, 0, "main-len", "Image Length", 16, 1, -1, E | S),
    row(0x0102, 0, "main-bits-sam", "Bits Per Sample", 3, 0, -1, Q | E | S),
    row(0x0103, 0, "main-comp", "Compression", 3, 1, -1, Q | E | S, compression_names),
    row(0x0106, 0, "photo-int", "Photometric Interpretation", 3, 1, -1, Q | E | C | S, photometric_names),
    row(0x010D, 0, "doc-name", "Document Name", 2, 0, -1, Q | E | C | S),
    row(0x010E, 0, "description", "Image Description", 2, 0, -1, Q | E | C | S),
    row(0x010F, 0, "make", "Make", 2, 0, -1, Q | E | C | S),
    row(0x0110, 0, "model", "Model", 2, 0, -1, Q | E | C | S),
    row(0x0111, 0, "strip-off", "Strip Offsets", 16, 0, -1, Q | S),
    row(0x0112, 0, "orient", "Orientation", 3, 1, -1, Q | E | C | S, orientation_names),
    row(0x0115, 0, "sample-pix", "Samples Per Pixel", 3, 1, -1, E | C | S),
    row(0x0116, 0, "row-strip", "Rows Per Strip", 16, 1, -1, S),
    row(0x0117, 0, "strip-cnt", "Strip Byte Counts", 16, 0, -1, Q | S),
    row(0x011A, 0, "x-res", "X Resolution", 5, 1, -1, Q | E | C | S),
    row(0x011B, 0, "y-res", "Y Resolution", 5, 1, -1, Q | E | C | S),
    row(0x011C, 0, "planar-conf", "Planar Configuration", 3, 1, -1, Q | E | C | S, planar_config_names),
    row(0x011D, 0, "page-name", "Page Name", 2, 0, -1, Q | E | C | S),
    row(0x011E, 0, "page-x-pos", "X Position", 5, 1, -1, Q | E | C | S),
    row(0x011F, 0, "page-y-pos", "Y Position", 5, 1, -1, Q | E | C | S),
    row(0x0128, 0, "res-unit", "Resolution Unit", 3, 1, -1, Q | E | C | S, resolution_unit_names),
    row(0x0129, 0, "page-num", "Page Number", 3, 2, -1, Q | E | C | S),
    row(0x012D, 0, "trans-func", "Transfer Function", 3, 0, -1, Q | E | S),
    row(0x0131, 0, "firm-ver", "Software/Firmware Version", 2, 0, -1, Q | E | C | S),
    row(0x0132, 0, "date-mod", "Date/Time Modified", 2, 20, -1, Q | D | E | C | S),
    row(0x013B, 0, "artist", "Artist", 2, 0, -1, Q | E | S),
    row(0x013E, 0, "white-point", "White Point", 5, 2, -1, Q | E | C | S),
    row(0x013F, 0, "prim-chrom", "Primary Chromaticities", 5, 6, -1, Q | E | C | S),
    row(0x014A, 0, "sub-ifd", "Sub-IFD Offsets", 4, 0, -1, Q | H | E | C | S),
    row(0x0211, 0, "ycbcr-coeff", "YCbCr Coefficients", 5, 3, -1, Q | E | C | S),
    row(0x0213, 0, "ycbcr-posn", "YCbCr Positioning", 3, 1, -1, Q | E | C | S, ycbcr_position_names),
    row(0x0214, 0, "ref-bw", "Reference Black/White", 5, 6, -1, Q | E | C | S),
    row(0x0320, 0, "xp-title-text", "Image Title Text", 2, 0, -1, Q | E | C | S),
    row(0x827D, 0, "camera-num", "Camera Number", 2, 0, -1, Q | E | C | S),
    row(0x8298, 0, "copyright", "Copyright", 2, 0, -1, Q | E | C | S),
    row(0x83BB, 0, "iptc-fields", "IPTC/NAA Data", 4, 0, -2, Q | E),
    row(0x8649, 0, "photoshop", "Photoshop Resources", 1, 0, -2, Q | E),
    row(0x8769, 0, "exif-offset", "EXIF Sub-IFD Offset", 4, 1, -2, H | C | S, {}, kHelpAutomatic),
    row(0x8825, 0, "gps-offset", "GPS IFD Offset", 4, 1, -2, H | C | S, {}, kHelpAutomatic),
    row(0x9286, 0, "comment-old", "User Comment (old position)", 7, 0, -1, Q | E),
    row(0x4746, 0, "xp-rating", "Rating (Windows)", 3, 1, -1, Q | E, rating_names),
    row(0x4747, 0, "xp-dip-tags", "DIP Tags (Windows)", 7, 0, -1, Q | E),
    row(0x9C9B, 0, "xp-title", "Title (Windows)", 1, 0, -1, Q | E),
    row(0x9C9C, 0, "xp-comment", "Comment (Windows)", 1, 0, -1, Q | E),
    row(0x9C9D, 0, "xp-author", "Author (Windows)", 1, 0, -1, Q | E),
    row(0x9C9E, 0, "xp-keyword", "Keywords (Windows)", 1, 0, -1, Q | E),
    row(0x9C9F, 0, "xp-subject", "Subject (Windows)", 1, 0, -1, Q | E),
    row(0xC4A5, 0, "print-im", "Print Image Matching", 7, 0, -1, Q | E | S),
};

constexpr exif_field_def exif_rows[] = {
    row(0x829A, 2, "exp-time", "Exposure Time", 5, 1, 2, Q | E | C | S, {}, kHelpExposureTime),
    row(0x829D, 2, "f-number", "F-Number", 5, 1, 3, Q | E | C | S),
    row(0x8822, 2, "exp-prog", "Exposure Program", 3, 1, 5, Q | E | C | S, exposure_program_names),
    row(0x8824, 2, "spec-sens", "Spectral Sensitivity", 2, 0, 4, Q | D | E | C | S),
    row(0x8827, 2, "iso-speed", "ISO Speed Ratings", 3, 0, -1, Q | E | C | S),
    row(0x8828, 2, "oecf", "Opto-Electronic Conversion", 7, 0, -1, Q | E | C | S),
    row(0x9000, 2, "exif-ver", "EXIF Version", 7, 4, -1, Q | E | C | S, {}, kHelpExifVersion),
    row(0x9003, 2, "date-taken", "Date/Time Original", 2, 20, 4, Q | D | E | C | S),
    row(0x9004, 2, "date-digi", "Date/Time Digitized", 2, 20, -1, Q | D | E | C | S),
    row(0x9101, 2, "comp-conf", "Components Configuration", 7, 4, -1, Q | E | S),
    row(0x9102, 2, "ave-comp", "Compressed Bits Per Pixel", 5, 1, -1, Q | E | C | S),
    row(0x9201, 2, "shutter", "Shutter Speed Value", 10, 1, 6, Q | E | C | S, {}, kHelpExposureTime),
    row(0x9202, 2, "aperture", "Aperture Value", 5, 1, 7, Q | E | C | S),
    row(0x9203, 2, "brightness", "Brightness Value", 10, 1, -1, Q | E | C | S),
    row(0x9204, 2, "exp-bias", "Exposure Bias", 10, 1, 8, Q | E | C | S),
    row(0x9205, 2, "max-aper", "Max Aperture Value", 5, 1, -1, Q | E | C | S),
    row(0x9206, 2, "subj-dist", "Subject Distance", 5, 1, -1, Q | E | C | S),
    row(0x9207, 2, "meter-mode", "Metering Mode", 3, 1, 9, Q | E | C | S, metering_mode_names),
    row(0x9208, 2, "light-src", "Light Source", 3, 1, -1, Q | E | C | S, light_source_names),
    row(0x9209, 2, "flash", "Flash", 3, 1, 10, Q | E | C | S, flash_names),
    row(0x920A, 2, "focal-len", "Focal Length", 5, 1, -1, Q | E | C | S),
    row(0x9213, 2, "history", "Image History", 2, 0, -1, Q | E | C | S),
    row(0x9214, 2, "subj-area", "Subject Area", 3, 0, -1, Q | E | C | S),
    row(0x927C, 2, "maker-note", "Maker Note", 7, 0, -1, Q | S),
    row(0x9286, 2, "comment", "User Comment", 7, 0, -1, Q | E | C | S, {}, kHelpComment),
    row(0x9290, 2, "sub-time", "Sub-Second Time", 2, 0, -1, Q | E | C | S),
    row(0x9291, 2, "sub-time-orig", "Sub-Second Time Original", 2, 0, -1, Q | E | C | S),
    row(0x9292, 2, "sub-time-digi", "Sub-Second Time Digitized", 2, 0, -1, Q | E | C | S),
    row(0xA000, 2, "flashpix-ver", "FlashPix Version", 7, 4, -1, Q | E | S),
    row(0xA001, 2, "colour-space", "Colour Space", 3, 1, -1, Q | E | C | S, colour_space_names),
    row(0xA002, 2, "width", "EXIF Image Width", 16, 1, 0, E | C | S),
    row(0xA003, 2, "height", "EXIF Image Height", 16, 1, 1, E | C | S),
    row(0xA004, 2, "sound-file", "Related Sound File", 2, 0, -1, Q | E | C | S),
    row(0xA005, 2, "inter-offset", "Interoperability Offset", 4, 1, -1, H | S),
    row(0xA20C, 2, "sfr", "Spatial Frequency Response", 7, 0, -1, Q | E | S),
    row(0xA20B, 2, "flash-energy", "Flash Energy", 5, 1, -1, Q | E | C | S),
    row(0xA20E, 2, "fp-x-res", "Focal Plane X Resolution", 5, 1, -1, Q | E | C | S),
    row(0xA20F, 2, "fp-y-res", "Focal Plane Y Resolution", 5, 1, -1, Q | E | C | S),
    row(0xA210, 2, "fp-res-unit", "Focal Plane Res. Unit", 3, 1, -1, Q | E | C | S, resolution_unit_names),
    row(0xA214, 2, "subj-locn", "Subject Location", 3, 2, -1, Q | E | C | S),
    row(0xA215, 2, "exp-index", "Exposure Index", 5, 1, -1, Q | E | C | S),
    row(0xA217, 2, "sense-method", "Sensing Method", 3, 1, -1, Q | E | C | S, sensing_method_names),
    row(0xA300, 2, "file-src", "File Source", 7, 1, -1, Q | E | C | S, file_source_names),
    row(0xA301, 2, "scene-type", "Scene Type", 7, 1, -1, Q | E | C | S, scene_type_names),
    row(0xA302, 2, "cfa-pattern", "CFA Pattern", 7, 0, -1, Q | E | S),
    row(0xA401, 2, "custom-render", "Custom Rendered", 3, 1, -1, Q | E | C | S, custom_rendered_names),
    row(0xA402, 2, "exp-mode", "Exposure Mode", 3, 1, -1, Q | E | C | S, exposure_mode_names),
    row(0xA403, 2, "white-bal", "White Balance", 3, 1, -1, Q | E | C | S, white_balance_names),
    row(0xA404, 2, "digital-zoom", "Digital Zoom Ratio", 5, 1, -1, Q | E | C | S),
    row(0xA405, 2, "focal-len-35mm", "Focal Length (35mm film)", 3, 1, -1, E | C | S),
    row(0xA406, 2, "scene-mode", "Scene Capture Type", 3, 1, -1, Q | E | C | S, scene_capture_names),
    row(0xA407, 2, "gain", "Gain Control", 3, 1, -1, Q | E | C | S, gain_control_names),
    row(0xA408, 2, "contrast", "Contrast", 3, 1, -1, Q | E | C | S, exif_normal_soft_hard_names),
    row(0xA409, 2, "saturation", "Saturation", 3, 1, -1, Q | E | C | S, normal_low_high_names),
    row(0xA40A, 2, "sharpness", "Sharpness", 3, 1, -1, Q | E | C | S, exif_normal_soft_hard_names),
    row(0xA40B, 2, "dev-setting", "Device Settings", 7, 0, -1, Q | E | S),
    row(0xA40C, 2, "subj-range", "Subject Distance Range", 3, 1, -1, Q | E | C | S, subject_range_names),
    row(0xA420, 2, "image-id", "Image Unique ID", 2, 0, -1, Q | E | C | S),
};

constexpr exif_field_def thumbnail_rows[] = {
    row(0x0100, 3, "th-width", "Image Width", 16, 1, -1, E | C | S),
    row(0x0101, 3, "th-len", "Image Length", 16, 1, -1, E | C | S),
    row(0x0102, 3, "th-bits-sam", "Bits Per Sample", 3, 0, -1, Q | E | S),
    row(0x0103, 3, "th-comp", "Compression", 3, 1, -1, Q | E | C | S, compression_names),
    row(0x0106, 3, "th-photo-int", "Photometric Interpretation", 3, 1, -1, Q | E | C | S, photometric_names),
    row(0x010E, 3, "th-description", "Image Description", 2, 0, -1, Q | E | C | S),
    row(0x010F, 3, "th-make", "Make", 2, 0, -1, Q | E | C | S),
    row(0x0110, 3, "th-model", "Model", 2, 0, -1, Q | E | C | S),
    row(0x0111, 3, "th-strip-off", "Strip Offsets", 16, 0, -1, Q | S),
    row(0x0112, 3, "th-orient", "Orientation", 3, 1, -1, Q | E | C | S, orientation_names),
    row(0x0115, 3, "th-sample-pix", "Samples Per Pixel", 3, 1, -1, E | C | S),
    row(0x0116, 3, "th-row-strip", "Rows Per Strip", 16, 1, -1, C | S),
    row(0x0117, 3, "th-strip-cnt", "Strip Byte Counts", 16, 0, -1, Q | C | S),
    row(0x011A, 3, "th-x-res", "X Resolution", 5, 1, -1, Q | E | C | S),
    row(0x011B, 3, "th-y-res", "Y Resolution", 5, 1, -1, Q | E | C | S),
    row(0x011C, 3, "th-plan-conf", "Planar Configuration", 3, 1, -1, Q | E | C | S, planar_config_names),
    row(0x0128, 3, "th-res-unit", "Resolution Unit", 3, 1, -1, Q | E | C | S, resolution_unit_names),
    row(0x0131, 3, "th-firm-ver", "Software/Firmware Version", 2, 0, -1, Q | E | C | S),
    row(0x0132, 3, "th-date-mod", "Date/Time Modified", 2, 20, -1, Q | D | E | C | S),
    row(0x013B, 3, "th-artist", "Artist", 2, 0, -1, Q | E | S),
    row(0x013E, 3, "th-white-point", "White Point", 5, 2, -1, Q | E | C | S),
    row(0x013F, 3, "th-prim-chrom", "Primary Chromaticities", 5, 6, -1, Q | E | C | S),
    row(0x0201, 3, "th-if-offset", "Thumbnail Offset", 16, 1, -1, E | C | S, {}, kHelpNoEdit),
    row(0x0202, 3, "th-if-count", "Thumbnail Length", 16, 1, -1, E | C | S, {}, kHelpNoEdit),
    row(0x0211, 3, "th-ycbcr-coeff", "YCbCr Coefficients", 5, 3, -1, Q | E | C | S),
    row(0x0212, 3, "th-ycbcr-sub", "YCbCr Sub-Sampling", 3, 2, -1, Q | E | C | S),
    row(0x0213, 3, "th-ycbcr-posn", "YCbCr Positioning", 3, 1, -1, Q | E | C | S, ycbcr_position_names),
    row(0x0214, 3, "th-ref-bw", "Reference Black/White", 5, 6, -1, Q | E | C | S),
    row(0x8298, 3, "th-copyright", "Copyright", 2, 0, -1, Q | E | C | S),
};

constexpr exif_field_def tiff_rows[] = {
    row(0x00FE, 19, "tf-image-type", "New Subfile Type", 4, 1, -1, Q | E | S),
    row(0x0100, 19, "tf-width", "Image Width", 16, 1, -1, E | C | S),
    row(0x0101, 19, "tf-len", "Image Length", 16, 1, -1, E | C | S),
    row(0x0102, 19, "tf-bits-sam", "Bits Per Sample", 3, 0, -1, Q | E | S),
    row(0x0103, 19, "tf-comp", "Compression", 3, 1, -1, Q | E | C | S, compression_names),
    row(0x0106, 19, "tf-photo-int", "Photometric Interpretation", 3, 1, -1, Q | E | C | S, photometric_names),
    row(0x010E, 19, "tf-description", "Image Description", 2, 0, -1, Q | E | C | S),
    row(0x010F, 19, "tf-make", "Make", 2, 0, -1, Q | E | C | S),
    row(0x0110, 19, "tf-model", "Model", 2, 0, -1, Q | E | C | S),
    row(0x0111, 19, "tf-strip-off", "Strip Offsets", 16, 0, -1, Q | S),
    row(0x0112, 19, "tf-orient", "Orientation", 3, 1, -1, Q | E | C | S, orientation_names),
    row(0x0115, 19, "tf-sample-pix", "Samples Per Pixel", 3, 1, -1, C | S),
    row(0x0116, 19, "tf-row-strip", "Rows Per Strip", 16, 1, -1, C | S),
    row(0x0117, 19, "tf-strip-cnt", "Strip Byte Counts", 16, 0, -1, Q | C | S),
    row(0x011A, 19, "tf-x-res", "X Resolution", 5, 1, -1, Q | E | C | S),
    row(0x011B, 19, "tf-y-res", "Y Resolution", 5, 1, -1, Q | E | C | S),
    row(0x011C, 19, "tf-plan-conf", "Planar Configuration", 3, 1, -1, Q | E | C | S, planar_config_names),
    row(0x0128, 19, "tf-res-unit", "Resolution Unit", 3, 1, -1, Q | E | C | S, resolution_unit_names),
    row(0x0131, 19, "tf-firm-ver", "Software/Firmware Version", 2, 0, -1, Q | E | C | S),
    row(0x0132, 19, "tf-date-mod", "Date/Time Modified", 2, 20, -1, Q | D | E | C | S),
    row(0x013B, 19, "tf-artist", "Artist", 2, 0, -1, Q | E | S),
    row(0x013E, 19, "tf-white-point", "White Point", 5, 2, -1, Q | E | C | S),
    row(0x013F, 19, "tf-prim-chrom", "Primary Chromaticities", 5, 6, -1, Q | E | C | S),
    row(0x0201, 19, "tf-if-offset", "JPEG Interchange Offset", 16, 1, -1, E | C | S, {}, kHelpNoEdit),
    row(0x0202, 19, "tf-if-count", "JPEG Interchange Length", 16, 1, -1, E | C | S, {}, kHelpNoEdit),
    row(0x0211, 19, "tf-ycbcr-coeff", "YCbCr Coefficients", 5, 3, -1, Q | E | C | S),
    row(0x0212, 19, "tf-ycbcr-sub", "YCbCr Sub-Sampling", 3, 2, -1, Q | E | C | S),
    row(0x0213, 19, "tf-ycbcr-posn", "YCbCr Positioning", 3, 1, -1, Q | E | C | S, ycbcr_position_names),
    row(0x0214, 19, "tf-ref-bw", "Reference Black/White", 5, 6, -1, Q | E | C | S),
    row(0x8298, 19, "tf-copyright", "Copyright", 2, 0, -1, Q | E | C | S),
};

} // namespace

constexpr exif_value_name exif_normal_soft_hard_names[] = {
    {0, 0, "Normal", "normal", "Normal"},
    {0, 1, "Soft", "soft", "Soft"},
    {0, 2, "Hard", "hard", "Hard"},
    {0, 0, nullptr, nullptr, nullptr},
};

const std::span<const exif_field_def> exif_rows_unknown{unknown_rows};
const std::span<const exif_field_def> exif_rows_interop{interop_rows};
const std::span<const exif_field_def> exif_rows_ifd0{ifd0_rows};
const std::span<const exif_field_def> exif_rows_exif{exif_rows};
const std::span<const exif_field_def> exif_rows_thumbnail{thumbnail_rows};
const std::span<const exif_field_def> exif_rows_tiff{tiff_rows};

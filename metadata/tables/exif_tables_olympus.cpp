// Olympus maker-note rows: C-series, C2500L and E-series notes.
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

// Maps each JPEG Quality code to its names: each entry gives the code, a description, a lowercase
// nickname and a short label, all for ALL_MAKERS. Codes run from 1 to 4, and no entry has code 0.
// The entry with null strings closes the list, so a new code goes above it. The JPEG Quality rows
// of olympus1_rows and olympus3_rows share this list. For an SX-type camera a stored 2 means SHQ,
// but this list names 2 HQ. The list has only one numbering, so that one-step offset is carried
// only by the kHelpQuality text attached beside it.
constexpr exif_value_name olympus_quality_names[] = {
    {ALL_MAKERS, 1, "Standard quality (SQ)", "sq", "SQ"},
    {ALL_MAKERS, 2, "High quality (HQ)", "hq", "HQ"},
    {ALL_MAKERS, 3, "Super high quality (SHQ)", "shq", "SHQ"},
    {ALL_MAKERS, 4, "Super high quality, uncompressed", "shq-tiff", "SHQU"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// SX-type cameras number the same qualities from 0.
constexpr const char* kHelpQuality =
    "SX-type cameras (camera type SX..., but not SX151, and D4322)\n"
    "             number these from 0: 0 is SQ, 1 HQ, 2 SHQ";

// Names the Macro codes 0 to 2 for the Macro rows of olympus1_rows and olympus3_rows. Code 0 is a
// real entry here, Normal, and it is the same code the closing row carries. The closing row
// therefore differs from real entries only by its null strings, so a check for the end that looked
// only at the code would stop at Normal.
constexpr exif_value_name olympus_macro_names[] = {
    {ALL_MAKERS, 0, "Normal", "normal", "Normal"},
    {ALL_MAKERS, 1, "Macro", "macro", "Macro"},
    {ALL_MAKERS, 2, "Super macro", "super-macro", "SM"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Rows for the EXIF_GROUP_OLYMPUS_1 maker note, in ascending tag order from 0x0200 to 0x0209 and
// then 0x0F00, each nickname prefixed ol-. Every row passes -1 as its list position. Special Mode
// gives count 3. JPEG Quality, Macro and Digital Zoom give 1, and all others give 0. JPEG Quality
// and Macro are the only rows with value lists. Black and White Mode, Lens Distortion and Data
// Dump carry E without Q. Data Dump differs in this from its olympus3_rows twin, which has Q | E.
constexpr exif_field_def olympus1_rows[] = {
    row(0x0200, EXIF_GROUP_OLYMPUS_1, "ol-spec-mode", "Special Mode", EXIF_TYPE_LONG, 3, -1, Q | E),
    row(0x0201, EXIF_GROUP_OLYMPUS_1, "ol-jpg-qual", "JPEG Quality", EXIF_TYPE_SHORT, 1, -1, Q | E, olympus_quality_names, kHelpQuality),
    row(0x0202, EXIF_GROUP_OLYMPUS_1, "ol-macro", "Macro", EXIF_TYPE_SHORT, 1, -1, Q | E, olympus_macro_names),
    row(0x0203, EXIF_GROUP_OLYMPUS_1, "ol-0203", "Black and White Mode", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0204, EXIF_GROUP_OLYMPUS_1, "ol-digi-zoom", "Digital Zoom", EXIF_TYPE_RATIONAL, 1, -1, Q | E),
    row(0x0205, EXIF_GROUP_OLYMPUS_1, "ol-0205", "Focal Plane Diagonal", EXIF_TYPE_RATIONAL, 0, -1, Q | E),
    row(0x0206, EXIF_GROUP_OLYMPUS_1, "ol-0206", "Lens Distortion", EXIF_TYPE_SSHORT, 0, -1, E),
    row(0x0207, EXIF_GROUP_OLYMPUS_1, "ol-sw-rel", "Software Release", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0208, EXIF_GROUP_OLYMPUS_1, "ol-pic-info", "Picture Information", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0209, EXIF_GROUP_OLYMPUS_1, "ol-camera-id", "Camera ID", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x0F00, EXIF_GROUP_OLYMPUS_1, "ol-data-dump", "Data Dump", EXIF_TYPE_LONG, 0, -1, E),
};

// Rows for EXIF_GROUP_OLYMPUS_3, each nickname prefixed olc2500l-. The first eleven rows repeat
// the tags, types, counts and value lists of olympus1_rows; the only flag change is Q | E on Data
// Dump at 0x0F00. After them come 0x1000 through 0x1028 with no gap, each Q | E with count 0 and
// no value list. Rows without a word nickname use the tag's lowercase hex, so 0x100A becomes
// olc2500l-100a; any new tag row should follow that pattern.
constexpr exif_field_def olympus3_rows[] = {
    row(0x0200, EXIF_GROUP_OLYMPUS_3, "olc2500l-spec-mode", "Special Mode", EXIF_TYPE_LONG, 3, -1, Q | E),
    row(0x0201, EXIF_GROUP_OLYMPUS_3, "olc2500l-jpg-qual", "JPEG Quality", EXIF_TYPE_SHORT, 1, -1, Q | E, olympus_quality_names, kHelpQuality),
    row(0x0202, EXIF_GROUP_OLYMPUS_3, "olc2500l-macro", "Macro", EXIF_TYPE_SHORT, 1, -1, Q | E, olympus_macro_names),
    row(0x0203, EXIF_GROUP_OLYMPUS_3, "olc2500l-0203", "Black and White Mode", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0204, EXIF_GROUP_OLYMPUS_3, "olc2500l-digi-zoom", "Digital Zoom", EXIF_TYPE_RATIONAL, 1, -1, Q | E),
    row(0x0205, EXIF_GROUP_OLYMPUS_3, "olc2500l-0205", "Focal Plane Diagonal", EXIF_TYPE_RATIONAL, 0, -1, Q | E),
    row(0x0206, EXIF_GROUP_OLYMPUS_3, "olc2500l-0206", "Lens Distortion", EXIF_TYPE_SSHORT, 0, -1, E),
    row(0x0207, EXIF_GROUP_OLYMPUS_3, "olc2500l-sw-rel", "Software Release", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0208, EXIF_GROUP_OLYMPUS_3, "olc2500l-pic-info", "Picture Information", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0209, EXIF_GROUP_OLYMPUS_3, "olc2500l-camera-id", "Camera ID", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x0F00, EXIF_GROUP_OLYMPUS_3, "olc2500l-data-dump", "Data Dump", EXIF_TYPE_LONG, 0, -1, Q | E),
    row(0x1000, EXIF_GROUP_OLYMPUS_3, "olc2500l-1000", "Shutter Speed (APEX)", EXIF_TYPE_SRATIONAL, 0, -1, Q | E),
    row(0x1001, EXIF_GROUP_OLYMPUS_3, "olc2500l-1001", "ISO (APEX)", EXIF_TYPE_SRATIONAL, 0, -1, Q | E),
    row(0x1002, EXIF_GROUP_OLYMPUS_3, "olc2500l-1002", "Aperture (APEX)", EXIF_TYPE_SRATIONAL, 0, -1, Q | E),
    row(0x1003, EXIF_GROUP_OLYMPUS_3, "olc2500l-1003", "Brightness (APEX)", EXIF_TYPE_SRATIONAL, 0, -1, Q | E),
    row(0x1004, EXIF_GROUP_OLYMPUS_3, "olc2500l-1004", "Flash Mode", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1005, EXIF_GROUP_OLYMPUS_3, "olc2500l-1005", "Flash Device", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1006, EXIF_GROUP_OLYMPUS_3, "olc2500l-1006", "Exposure Compensation", EXIF_TYPE_SRATIONAL, 0, -1, Q | E),
    row(0x1007, EXIF_GROUP_OLYMPUS_3, "olc2500l-1007", "Sensor Temperature", EXIF_TYPE_SSHORT, 0, -1, Q | E),
    row(0x1008, EXIF_GROUP_OLYMPUS_3, "olc2500l-1008", "Lens Temperature", EXIF_TYPE_SSHORT, 0, -1, Q | E),
    row(0x1009, EXIF_GROUP_OLYMPUS_3, "olc2500l-1009", "Light Condition", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x100A, EXIF_GROUP_OLYMPUS_3, "olc2500l-100a", "Focus Range", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x100B, EXIF_GROUP_OLYMPUS_3, "olc2500l-100b", "Focus Mode", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x100C, EXIF_GROUP_OLYMPUS_3, "olc2500l-100c", "Manual Focus Distance", EXIF_TYPE_RATIONAL, 0, -1, Q | E),
    row(0x100D, EXIF_GROUP_OLYMPUS_3, "olc2500l-100d", "Zoom Step Count", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x100E, EXIF_GROUP_OLYMPUS_3, "olc2500l-100e", "Focus Step Count", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x100F, EXIF_GROUP_OLYMPUS_3, "olc2500l-100f", "Sharpness", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1010, EXIF_GROUP_OLYMPUS_3, "olc2500l-1010", "Flash Charge Level", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1011, EXIF_GROUP_OLYMPUS_3, "olc2500l-1011", "Colour Matrix", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1012, EXIF_GROUP_OLYMPUS_3, "olc2500l-1012", "Black Level", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1013, EXIF_GROUP_OLYMPUS_3, "olc2500l-1013", "Colour Temperature B/G", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1014, EXIF_GROUP_OLYMPUS_3, "olc2500l-1014", "Colour Temperature R/G", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1015, EXIF_GROUP_OLYMPUS_3, "olc2500l-1015", "White Balance Mode", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1016, EXIF_GROUP_OLYMPUS_3, "olc2500l-1016", "Olympus 0x1016", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1017, EXIF_GROUP_OLYMPUS_3, "olc2500l-1017", "Red Balance", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1018, EXIF_GROUP_OLYMPUS_3, "olc2500l-1018", "Blue Balance", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1019, EXIF_GROUP_OLYMPUS_3, "olc2500l-1019", "Colour Matrix Number", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x101A, EXIF_GROUP_OLYMPUS_3, "olc2500l-101a", "Serial Number", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x101B, EXIF_GROUP_OLYMPUS_3, "olc2500l-101b", "Ext. Flash AE1 (0)", EXIF_TYPE_LONG, 0, -1, Q | E),
    row(0x101C, EXIF_GROUP_OLYMPUS_3, "olc2500l-101c", "Ext. Flash AE2 (0)", EXIF_TYPE_LONG, 0, -1, Q | E),
    row(0x101D, EXIF_GROUP_OLYMPUS_3, "olc2500l-101d", "Int. Flash AE1 (0)", EXIF_TYPE_LONG, 0, -1, Q | E),
    row(0x101E, EXIF_GROUP_OLYMPUS_3, "olc2500l-101e", "Int. Flash AE2 (0)", EXIF_TYPE_LONG, 0, -1, Q | E),
    row(0x101F, EXIF_GROUP_OLYMPUS_3, "olc2500l-101f", "Ext. Flash AE1", EXIF_TYPE_LONG, 0, -1, Q | E),
    row(0x1020, EXIF_GROUP_OLYMPUS_3, "olc2500l-1020", "Ext. Flash AE2", EXIF_TYPE_LONG, 0, -1, Q | E),
    row(0x1021, EXIF_GROUP_OLYMPUS_3, "olc2500l-1021", "Int. Flash AE1", EXIF_TYPE_LONG, 0, -1, Q | E),
    row(0x1022, EXIF_GROUP_OLYMPUS_3, "olc2500l-1022", "Int. Flash AE2", EXIF_TYPE_LONG, 0, -1, Q | E),
    row(0x1023, EXIF_GROUP_OLYMPUS_3, "olc2500l-1023", "Flash Compensation", EXIF_TYPE_SRATIONAL, 0, -1, Q | E),
    row(0x1024, EXIF_GROUP_OLYMPUS_3, "olc2500l-1024", "Internal Flash Table", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1025, EXIF_GROUP_OLYMPUS_3, "olc2500l-1025", "Ext. Flash G Value", EXIF_TYPE_SRATIONAL, 0, -1, Q | E),
    row(0x1026, EXIF_GROUP_OLYMPUS_3, "olc2500l-1026", "Ext. Flash Bounce", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1027, EXIF_GROUP_OLYMPUS_3, "olc2500l-1027", "Ext. Flash Zoom", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1028, EXIF_GROUP_OLYMPUS_3, "olc2500l-1028", "Ext. Flash Mode", EXIF_TYPE_SHORT, 0, -1, Q | E),
};

// Rows for EXIF_GROUP_OLYMPUS_2, each nickname prefixed ole- and formed from the tag in lowercase
// hex, so 0x0F00 becomes ole-0f00. It holds the same tags as olympus3_rows plus Scene Area at
// 0x1031; 0x1029 to 0x1030 have no row. Unlike the other two Olympus tables, every count here is
// 0, Special Mode's included, and no value list is attached to JPEG Quality or Macro. Special
// Mode, JPEG Quality, Macro, Black and White Mode, Lens Distortion and Data Dump carry E alone;
// every other row is Q | E.
constexpr exif_field_def olympus2_rows[] = {
    row(0x0200, EXIF_GROUP_OLYMPUS_2, "ole-0200", "Special Mode", EXIF_TYPE_LONG, 0, -1, E),
    row(0x0201, EXIF_GROUP_OLYMPUS_2, "ole-0201", "JPEG Quality", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0202, EXIF_GROUP_OLYMPUS_2, "ole-0202", "Macro", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0203, EXIF_GROUP_OLYMPUS_2, "ole-0203", "Black and White Mode", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0204, EXIF_GROUP_OLYMPUS_2, "ole-0204", "Digital Zoom", EXIF_TYPE_RATIONAL, 0, -1, Q | E),
    row(0x0205, EXIF_GROUP_OLYMPUS_2, "ole-0205", "Focal Plane Diagonal", EXIF_TYPE_RATIONAL, 0, -1, Q | E),
    row(0x0206, EXIF_GROUP_OLYMPUS_2, "ole-0206", "Lens Distortion", EXIF_TYPE_SSHORT, 0, -1, E),
    row(0x0207, EXIF_GROUP_OLYMPUS_2, "ole-0207", "Software Release", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0208, EXIF_GROUP_OLYMPUS_2, "ole-0208", "Picture Information", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0209, EXIF_GROUP_OLYMPUS_2, "ole-0209", "Camera ID", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x0F00, EXIF_GROUP_OLYMPUS_2, "ole-0f00", "Data Dump", EXIF_TYPE_LONG, 0, -1, E),
    row(0x1000, EXIF_GROUP_OLYMPUS_2, "ole-1000", "Shutter Speed (APEX)", EXIF_TYPE_SRATIONAL, 0, -1, Q | E),
    row(0x1001, EXIF_GROUP_OLYMPUS_2, "ole-1001", "ISO (APEX)", EXIF_TYPE_SRATIONAL, 0, -1, Q | E),
    row(0x1002, EXIF_GROUP_OLYMPUS_2, "ole-1002", "Aperture (APEX)", EXIF_TYPE_SRATIONAL, 0, -1, Q | E),
    row(0x1003, EXIF_GROUP_OLYMPUS_2, "ole-1003", "Brightness (APEX)", EXIF_TYPE_SRATIONAL, 0, -1, Q | E),
    row(0x1004, EXIF_GROUP_OLYMPUS_2, "ole-1004", "Flash Mode", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1005, EXIF_GROUP_OLYMPUS_2, "ole-1005", "Flash Device", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1006, EXIF_GROUP_OLYMPUS_2, "ole-1006", "Exposure Compensation", EXIF_TYPE_SRATIONAL, 0, -1, Q | E),
    row(0x1007, EXIF_GROUP_OLYMPUS_2, "ole-1007", "Sensor Temperature", EXIF_TYPE_SSHORT, 0, -1, Q | E),
    row(0x1008, EXIF_GROUP_OLYMPUS_2, "ole-1008", "Lens Temperature", EXIF_TYPE_SSHORT, 0, -1, Q | E),
    row(0x1009, EXIF_GROUP_OLYMPUS_2, "ole-1009", "Light Condition", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x100A, EXIF_GROUP_OLYMPUS_2, "ole-100a", "Focus Range", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x100B, EXIF_GROUP_OLYMPUS_2, "ole-100b", "Focus Mode", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x100C, EXIF_GROUP_OLYMPUS_2, "ole-100c", "Manual Focus Distance", EXIF_TYPE_RATIONAL, 0, -1, Q | E),
    row(0x100D, EXIF_GROUP_OLYMPUS_2, "ole-100d", "Zoom Step Count", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x100E, EXIF_GROUP_OLYMPUS_2, "ole-100e", "Focus Step Count", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x100F, EXIF_GROUP_OLYMPUS_2, "ole-100f", "Sharpness", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1010, EXIF_GROUP_OLYMPUS_2, "ole-1010", "Flash Charge Level", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1011, EXIF_GROUP_OLYMPUS_2, "ole-1011", "Colour Matrix", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1012, EXIF_GROUP_OLYMPUS_2, "ole-1012", "Black Level", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1013, EXIF_GROUP_OLYMPUS_2, "ole-1013", "Colour Temperature B/G", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1014, EXIF_GROUP_OLYMPUS_2, "ole-1014", "Colour Temperature R/G", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1015, EXIF_GROUP_OLYMPUS_2, "ole-1015", "White Balance Mode", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1016, EXIF_GROUP_OLYMPUS_2, "ole-1016", "Olympus 0x1016", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1017, EXIF_GROUP_OLYMPUS_2, "ole-1017", "Red Balance", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1018, EXIF_GROUP_OLYMPUS_2, "ole-1018", "Blue Balance", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1019, EXIF_GROUP_OLYMPUS_2, "ole-1019", "Colour Matrix Number", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x101A, EXIF_GROUP_OLYMPUS_2, "ole-101a", "Serial Number", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x101B, EXIF_GROUP_OLYMPUS_2, "ole-101b", "Ext. Flash AE1 (0)", EXIF_TYPE_LONG, 0, -1, Q | E),
    row(0x101C, EXIF_GROUP_OLYMPUS_2, "ole-101c", "Ext. Flash AE2 (0)", EXIF_TYPE_LONG, 0, -1, Q | E),
    row(0x101D, EXIF_GROUP_OLYMPUS_2, "ole-101d", "Int. Flash AE1 (0)", EXIF_TYPE_LONG, 0, -1, Q | E),
    row(0x101E, EXIF_GROUP_OLYMPUS_2, "ole-101e", "Int. Flash AE2 (0)", EXIF_TYPE_LONG, 0, -1, Q | E),
    row(0x101F, EXIF_GROUP_OLYMPUS_2, "ole-101f", "Ext. Flash AE1", EXIF_TYPE_LONG, 0, -1, Q | E),
    row(0x1020, EXIF_GROUP_OLYMPUS_2, "ole-1020", "Ext. Flash AE2", EXIF_TYPE_LONG, 0, -1, Q | E),
    row(0x1021, EXIF_GROUP_OLYMPUS_2, "ole-1021", "Int. Flash AE1", EXIF_TYPE_LONG, 0, -1, Q | E),
    row(0x1022, EXIF_GROUP_OLYMPUS_2, "ole-1022", "Int. Flash AE2", EXIF_TYPE_LONG, 0, -1, Q | E),
    row(0x1023, EXIF_GROUP_OLYMPUS_2, "ole-1023", "Flash Compensation", EXIF_TYPE_SRATIONAL, 0, -1, Q | E),
    row(0x1024, EXIF_GROUP_OLYMPUS_2, "ole-1024", "Internal Flash Table", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1025, EXIF_GROUP_OLYMPUS_2, "ole-1025", "Ext. Flash G Value", EXIF_TYPE_SRATIONAL, 0, -1, Q | E),
    row(0x1026, EXIF_GROUP_OLYMPUS_2, "ole-1026", "Ext. Flash Bounce", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1027, EXIF_GROUP_OLYMPUS_2, "ole-1027", "Ext. Flash Zoom", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1028, EXIF_GROUP_OLYMPUS_2, "ole-1028", "Ext. Flash Mode", EXIF_TYPE_SHORT, 0, -1, Q | E),
    row(0x1031, EXIF_GROUP_OLYMPUS_2, "ole-1031", "Scene Area", EXIF_TYPE_LONG, 0, -1, Q | E),
};

} // namespace

// Gives code outside this file read-only access to olympus1_rows, which the anonymous namespace
// otherwise hides. The span takes its length from the array, so adding a row needs no separate
// count edit. Row tables, unlike the value lists, have no closing null row, so every element of
// the span is a real tag.
const std::span<const exif_field_def> exif_rows_olympus1{olympus1_rows};
// Exposes olympus3_rows the same way; its length follows the array, which holds 52 rows: the
// eleven early tags plus 0x1000 through 0x1028.
const std::span<const exif_field_def> exif_rows_olympus3{olympus3_rows};
// Exposes olympus2_rows, 53 rows: the 52 tags of olympus3_rows plus 0x1031.
const std::span<const exif_field_def> exif_rows_olympus2{olympus2_rows};

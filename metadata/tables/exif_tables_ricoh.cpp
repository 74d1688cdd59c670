// Ricoh maker-note rows, the camera-information directory and the RMETA custom fields.
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

// Main maker-note rows. Tags ascend from 0x0001 to 0x2001, and each nickname is "ro-" followed by
// the tag's four hex digits. The string and undefined-type rows carry Q, while the LONG and SLONG
// rows (0x0003, 0x1002) do not. Only 0x2001 is hidden. Tags 0x1001 and 0x1002 also appear in the
// short-form rows below, which give them plain numbered names.
constexpr exif_field_def ricoh_rows[] = {
    row(0x0001, EXIF_GROUP_RICOH, "ro-0001", "Maker Note Type", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0002, EXIF_GROUP_RICOH, "ro-0002", "Firmware Version", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0003, EXIF_GROUP_RICOH, "ro-0003", "Ricoh 0x0003", EXIF_TYPE_LONG, 0, -1, E),
    row(0x0005, EXIF_GROUP_RICOH, "ro-0005", "Serial Number", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x0006, EXIF_GROUP_RICOH, "ro-0006", "Ricoh 0x0006", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x1001, EXIF_GROUP_RICOH, "ro-1001", "Exposure Program", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x1002, EXIF_GROUP_RICOH, "ro-1002", "Drive Mode", EXIF_TYPE_SLONG, 0, -1, E),
    row(0x2001, EXIF_GROUP_RICOH, "ro-2001", "Camera Info Offset", EXIF_TYPE_UNDEFINED, 0, -1, Q | H | E),
};

// Camera-information directory rows for tags 0x0001 to 0x0010, with no row for 0x0005. Every row
// is editable and none is hidden. Q marks the STRING, RATIONAL and UNDEFINED rows (0x0004, 0x000A,
// 0x000B, 0x0010), and the integer rows go without it.
constexpr exif_field_def ricoh_camera_info_rows[] = {
    row(0x0001, EXIF_GROUP_RICOH_CAMERA_INFO, "ri-0001", "Ricoh 0x0001", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0002, EXIF_GROUP_RICOH_CAMERA_INFO, "ri-0002", "Ricoh 0x0002", EXIF_TYPE_LONG, 0, -1, E),
    row(0x0003, EXIF_GROUP_RICOH_CAMERA_INFO, "ri-0003", "Ricoh 0x0003", EXIF_TYPE_LONG, 0, -1, E),
    row(0x0004, EXIF_GROUP_RICOH_CAMERA_INFO, "ri-0005", "Ricoh 0x0004", EXIF_TYPE_STRING, 0, -1, Q | E),
    row(0x0006, EXIF_GROUP_RICOH_CAMERA_INFO, "ri-0006", "Ricoh 0x0006", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0007, EXIF_GROUP_RICOH_CAMERA_INFO, "ri-0007", "Ricoh 0x0007", EXIF_TYPE_SLONG, 0, -1, E),
    row(0x0008, EXIF_GROUP_RICOH_CAMERA_INFO, "ri-0008", "Ricoh 0x0008", EXIF_TYPE_LONG, 0, -1, E),
    row(0x0009, EXIF_GROUP_RICOH_CAMERA_INFO, "ri-0009", "Ricoh 0x0009", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x000A, EXIF_GROUP_RICOH_CAMERA_INFO, "ri-000a", "Ricoh 0x000A", EXIF_TYPE_RATIONAL, 0, -1, Q | E),
    row(0x000B, EXIF_GROUP_RICOH_CAMERA_INFO, "ri-000b", "Ricoh 0x000B", EXIF_TYPE_RATIONAL, 0, -1, Q | E),
    row(0x000C, EXIF_GROUP_RICOH_CAMERA_INFO, "ri-000c", "Ricoh 0x000C", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x000D, EXIF_GROUP_RICOH_CAMERA_INFO, "ri-000d", "Ricoh 0x000D", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x000E, EXIF_GROUP_RICOH_CAMERA_INFO, "ri-000e", "Ricoh 0x000E", EXIF_TYPE_LONG, 0, -1, E),
    row(0x000F, EXIF_GROUP_RICOH_CAMERA_INFO, "ri-000f", "Ricoh 0x000F", EXIF_TYPE_SHORT, 0, -1, E),
    row(0x0010, EXIF_GROUP_RICOH_CAMERA_INFO, "ri-0010", "Ricoh 0x0010", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
};

// RMETA custom fields as name/value pairs. A high half of 0xF501 marks a name and 0xF502 its
// value, and the low half is the field number 1 to 5, so field 3 uses 0xF5010003 and 0xF5020003.
// Rows are interleaved per field rather than sorted by tag. These ids are wider than 16 bits,
// unlike the other two tables here, and no row carries E.
constexpr exif_field_def ricoh_custom_rows[] = {
    row(0xF5010001, EXIF_GROUP_RICOH_CUSTOM, "rc-name1", "Custom Field 1 Name", EXIF_TYPE_STRING, 0, -1, Q),
    row(0xF5020001, EXIF_GROUP_RICOH_CUSTOM, "rc-value1", "Custom Field 1 Value", EXIF_TYPE_STRING, 0, -1, Q),
    row(0xF5010002, EXIF_GROUP_RICOH_CUSTOM, "rc-name2", "Custom Field 2 Name", EXIF_TYPE_STRING, 0, -1, Q),
    row(0xF5020002, EXIF_GROUP_RICOH_CUSTOM, "rc-value2", "Custom Field 2 Value", EXIF_TYPE_STRING, 0, -1, Q),
    row(0xF5010003, EXIF_GROUP_RICOH_CUSTOM, "rc-name3", "Custom Field 3 Name", EXIF_TYPE_STRING, 0, -1, Q),
    row(0xF5020003, EXIF_GROUP_RICOH_CUSTOM, "rc-value3", "Custom Field 3 Value", EXIF_TYPE_STRING, 0, -1, Q),
    row(0xF5010004, EXIF_GROUP_RICOH_CUSTOM, "rc-name4", "Custom Field 4 Name", EXIF_TYPE_STRING, 0, -1, Q),
    row(0xF5020004, EXIF_GROUP_RICOH_CUSTOM, "rc-value4", "Custom Field 4 Value", EXIF_TYPE_STRING, 0, -1, Q),
    row(0xF5010005, EXIF_GROUP_RICOH_CUSTOM, "rc-name5", "Custom Field 5 Name", EXIF_TYPE_STRING, 0, -1, Q),
    row(0xF5020005, EXIF_GROUP_RICOH_CUSTOM, "rc-value5", "Custom Field 5 Value", EXIF_TYPE_STRING, 0, -1, Q),
};

// Later cameras store one 16-bit word under each; older ones an image-information block
// (width, height, date ...) under 0x1001 and a 32-bit word under 0x1002.
constexpr exif_short_form_row ricoh_short_form_rows[] = {
    {EXIF_GROUP_RICOH, 0x1001, "Ricoh 0x1001"},
    {EXIF_GROUP_RICOH, 0x1002, "Ricoh 0x1002"},
};

} // namespace

// Exported views over the constexpr arrays above. Each span takes its length from its array, so
// adding or removing a row needs no separate count; the arrays have static storage, so the views
// stay valid for the whole run.
const std::span<const exif_short_form_row> exif_short_form_rows{ricoh_short_form_rows};
const std::span<const exif_field_def> exif_rows_ricoh{ricoh_rows};
const std::span<const exif_field_def> exif_rows_ricoh_camera_info{ricoh_camera_info_rows};
// Covers all ten custom rows, five names and five values, in their interleaved order.
const std::span<const exif_field_def> exif_rows_ricoh_custom{ricoh_custom_rows};

// Ricoh maker-note rows, the camera-information directory and the RMETA custom fields.
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

constexpr exif_field_def ricoh_rows[] = {
    row(0x0001, 35, "ro-0001", "Maker Note Type", 2, 0, -1, Q | E),
    row(0x0002, 35, "ro-0002", "Firmware Version", 2, 0, -1, Q | E),
    row(0x0003, 35, "ro-0003", "Ricoh 0x0003", 4, 0, -1, E),
    row(0x0005, 35, "ro-0005", "Serial Number", 7, 0, -1, Q | E),
    row(0x0006, 35, "ro-0006", "Ricoh 0x0006", 7, 0, -1, Q | E),
    row(0x1001, 35, "ro-1001", "Exposure Program", 7, 0, -1, Q | E),
    row(0x1002, 35, "ro-1002", "Drive Mode", 9, 0, -1, E),
    row(0x2001, 35, "ro-2001", "Camera Info Offset", 7, 0, -1, Q | H | E),
};

constexpr exif_field_def ricoh_camera_info_rows[] = {
    row(0x0001, 36, "ri-0001", "Ricoh 0x0001", 3, 0, -1, E),
    row(0x0002, 36, "ri-0002", "Image Height", 4, 0, -1, E),
    row(0x0003, 36, "ri-0003", "Ricoh 0x0003", 4, 0, -1, E),
    row(0x0004, 36, "ri-0005", "Ricoh 0x0004", 2, 0, -1, Q | E),
    row(0x0006, 36, "ri-0006", "Date", 3, 0, -1, E),
    row(0x0007, 36, "ri-0007", "Ricoh 0x0007", 9, 0, -1, E),
    row(0x0008, 36, "ri-0008", "Ricoh 0x0008", 4, 0, -1, E),
    row(0x0009, 36, "ri-0009", "Ricoh 0x0009", 3, 0, -1, E),
    row(0x000A, 36, "ri-000a", "Ricoh 0x000A", 5, 0, -1, Q | E),
    row(0x000B, 36, "ri-000b", "Ricoh 0x000B", 5, 0, -1, Q | E),
    row(0x000C, 36, "ri-000c", "Ricoh 0x000C", 3, 0, -1, E),
    row(0x000D, 36, "ri-000d", "Ricoh 0x000D", 3, 0, -1, E),
    row(0x000E, 36, "ri-000e", "Ricoh 0x000E", 4, 0, -1, E),
    row(0x000F, 36, "ri-000f", "Ricoh 0x000F", 3, 0, -1, E),
    row(0x0010, 36, "ri-0010", "Ricoh 0x0010", 7, 0, -1, Q | E),
};

constexpr exif_field_def ricoh_custom_rows[] = {
    row(0xF5010001, 39, "rc-name1", "Custom Field 1 Name", 2, 0, -1, Q),
    row(0xF5020001, 39, "rc-value1", "Custom Field 1 Value", 2, 0, -1, Q),
    row(0xF5010002, 39, "rc-name2", "Custom Field 2 Name", 2, 0, -1, Q),
    row(0xF5020002, 39, "rc-value2", "Custom Field 2 Value", 2, 0, -1, Q),
    row(0xF5010003, 39, "rc-name3", "Custom Field 3 Name", 2, 0, -1, Q),
    row(0xF5020003, 39, "rc-value3", "Custom Field 3 Value", 2, 0, -1, Q),
    row(0xF5010004, 39, "rc-name4", "Custom Field 4 Name", 2, 0, -1, Q),
    row(0xF5020004, 39, "rc-value4", "Custom Field 4 Value", 2, 0, -1, Q),
    row(0xF5010005, 39, "rc-name5", "Custom Field 5 Name", 2, 0, -1, Q),
    row(0xF5020005, 39, "rc-value5", "Custom Field 5 Value", 2, 0, -1, Q),
};

} // namespace

const std::span<const exif_field_def> exif_rows_ricoh{ricoh_rows};
const std::span<const exif_field_def> exif_rows_ricoh_camera_info{ricoh_camera_info_rows};
const std::span<const exif_field_def> exif_rows_ricoh_custom{ricoh_custom_rows};

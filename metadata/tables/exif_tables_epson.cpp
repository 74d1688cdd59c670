// Epson maker-note rows (the Olympus-style "EPSON" note).
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

constexpr exif_field_def epson_rows[] = {
    row(0x0209, EXIF_GROUP_EPSON, "eps-0209", "Camera ID", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
    row(0x0F00, EXIF_GROUP_EPSON, "eps-0f00", "Data Dump", EXIF_TYPE_UNDEFINED, 0, -1, Q | E),
};

} // namespace

const std::span<const exif_field_def> exif_rows_epson{epson_rows};

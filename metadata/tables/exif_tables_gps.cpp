// GPS directory rows (EXIF 2.2, section 4.6.6).
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

// Unlike the numeric lists, each entry here holds a byte array with its length. Every real entry
// has length 2, matching the count of 2 on the string rows that use these lists, and the closing
// row has an empty array, length 0 and null strings. This list is used by both the latitude
// reference (0x0001) and destination latitude reference (0x0013) rows.
constexpr exif_value_bytes gps_latitude_ref_bytes[] = {
    {ALL_MAKERS, {0x4E, 0x00}, 2, "North", "north", "N"},
    {ALL_MAKERS, {0x53, 0x00}, 2, "South", "south", "S"},
    {ALL_MAKERS, {}, 0, nullptr, nullptr, nullptr},
};

// Shared by the longitude reference (0x0003) and destination longitude reference (0x0015) rows, so
// a change here affects both.
constexpr exif_value_bytes gps_longitude_ref_bytes[] = {
    {ALL_MAKERS, {0x45, 0x00}, 2, "East", "east", "E"},
    {ALL_MAKERS, {0x57, 0x00}, 2, "West", "west", "W"},
    {ALL_MAKERS, {}, 0, nullptr, nullptr, nullptr},
};

// Numeric, unlike the other GPS lists, matching the altitude reference row (0x0005), which is
// typed BYTE rather than STRING.
constexpr exif_value_name gps_altitude_ref_names[] = {
    {ALL_MAKERS, 0, "Above sea level", "above-sea-level", "ASL"},
    {ALL_MAKERS, 1, "Below sea level", "below-sea-level", "BSL"},
    {ALL_MAKERS, 0, nullptr, nullptr, nullptr},
};

// Used only by the receiver status row, 0x0009.
constexpr exif_value_bytes gps_status_bytes[] = {
    {ALL_MAKERS, {0x41, 0x00}, 2, "Measurement in progress", "in-progress", "A"},
    {ALL_MAKERS, {0x56, 0x00}, 2, "Measurement interoperability", "interop", "V"},
    {ALL_MAKERS, {}, 0, nullptr, nullptr, nullptr},
};

// Used only by the measurement mode row, 0x000A; it has two entries of two bytes each.
constexpr exif_value_bytes gps_measure_mode_bytes[] = {
    {ALL_MAKERS, {0x32, 0x00}, 2, "Two-dimensional", "2d", "2"},
    {ALL_MAKERS, {0x33, 0x00}, 2, "Three-dimensional", "3d", "3"},
    {ALL_MAKERS, {}, 0, nullptr, nullptr, nullptr},
};

// Its three entries have the same bytes as the distance unit list below but different labels, so
// the two lists must stay separate arrays.
constexpr exif_value_bytes gps_speed_unit_bytes[] = {
    {ALL_MAKERS, {0x4B, 0x00}, 2, "Kilometres per hour", "kmh", "K"},
    {ALL_MAKERS, {0x4D, 0x00}, 2, "Miles per hour", "mph", "M"},
    {ALL_MAKERS, {0x4E, 0x00}, 2, "Knots", "knots", "N"},
    {ALL_MAKERS, {}, 0, nullptr, nullptr, nullptr},
};

// Shared by three rows: movement direction reference (0x000E), image direction reference (0x0010)
// and destination bearing reference (0x0017).
constexpr exif_value_bytes gps_direction_ref_bytes[] = {
    {ALL_MAKERS, {0x54, 0x00}, 2, "True direction", "true", "T"},
    {ALL_MAKERS, {0x4D, 0x00}, 2, "Magnetic direction", "magnetic", "M"},
    {ALL_MAKERS, {}, 0, nullptr, nullptr, nullptr},
};

// Used only by the destination distance reference row, 0x0019.
constexpr exif_value_bytes gps_distance_unit_bytes[] = {
    {ALL_MAKERS, {0x4B, 0x00}, 2, "Kilometres", "km", "K"},
    {ALL_MAKERS, {0x4D, 0x00}, 2, "Miles", "miles", "M"},
    {ALL_MAKERS, {0x4E, 0x00}, 2, "Nautical miles", "nm", "N"},
    {ALL_MAKERS, {}, 0, nullptr, nullptr, nullptr},
};

// Tags run without gaps from 0x0000 to 0x001E, one row each and 31 in all. Every row has list
// position -1 and the S flag, and all but the last carry Q | E | S; the last has only E | S. Only
// the version, latitude and longitude rows pass help text, and they pass {} as the value list to
// reach that argument. Rows with count 0 are satellites, geodetic data, processing method and area
// information.
constexpr exif_field_def gps_rows[] = {
    row(0x0000, EXIF_GROUP_GPS, "gps-ver", "GPS Version", EXIF_TYPE_BYTE, 4, -1, Q | E | S, {}, kHelpAutomatic),
    row(0x0001, EXIF_GROUP_GPS, "gps-lat-ref", "Latitude Reference", EXIF_TYPE_STRING, 2, -1, Q | E | S, gps_latitude_ref_bytes),
    row(0x0002, EXIF_GROUP_GPS, "gps-latitude", "Latitude", EXIF_TYPE_RATIONAL, 3, -1, Q | E | S, {}, kHelpLatitude),
    row(0x0003, EXIF_GROUP_GPS, "gps-long-ref", "Longitude Reference", EXIF_TYPE_STRING, 2, -1, Q | E | S, gps_longitude_ref_bytes),
    row(0x0004, EXIF_GROUP_GPS, "gps-longitude", "Longitude", EXIF_TYPE_RATIONAL, 3, -1, Q | E | S, {}, kHelpLongitude),
    row(0x0005, EXIF_GROUP_GPS, "gps-alt-ref", "Altitude Reference", EXIF_TYPE_BYTE, 1, -1, Q | E | S, gps_altitude_ref_names),
    row(0x0006, EXIF_GROUP_GPS, "gps-altitude", "Altitude", EXIF_TYPE_RATIONAL, 1, -1, Q | E | S),
    row(0x0007, EXIF_GROUP_GPS, "gps-time", "GPS Time (Atomic Clock)", EXIF_TYPE_RATIONAL, 3, -1, Q | E | S),
    row(0x0008, EXIF_GROUP_GPS, "gps-satellite", "Satellites", EXIF_TYPE_STRING, 0, -1, Q | E | S),
    row(0x0009, EXIF_GROUP_GPS, "gps-recv-stat", "Receiver Status", EXIF_TYPE_STRING, 2, -1, Q | E | S, gps_status_bytes),
    row(0x000A, EXIF_GROUP_GPS, "gps-mode", "Measurement Mode", EXIF_TYPE_STRING, 2, -1, Q | E | S, gps_measure_mode_bytes),
    row(0x000B, EXIF_GROUP_GPS, "gps-precision", "Measurement Precision", EXIF_TYPE_RATIONAL, 1, -1, Q | E | S),
    row(0x000C, EXIF_GROUP_GPS, "gps-speed-unit", "Speed Unit", EXIF_TYPE_STRING, 2, -1, Q | E | S, gps_speed_unit_bytes),
    row(0x000D, EXIF_GROUP_GPS, "gps-recv-speed", "Receiver Speed", EXIF_TYPE_RATIONAL, 1, -1, Q | E | S),
    row(0x000E, EXIF_GROUP_GPS, "gps-mov-dir-ref", "Movement Direction Ref", EXIF_TYPE_STRING, 2, -1, Q | E | S, gps_direction_ref_bytes),
    row(0x000F, EXIF_GROUP_GPS, "gps-mov-dir", "Movement Direction", EXIF_TYPE_RATIONAL, 1, -1, Q | E | S),
    row(0x0010, EXIF_GROUP_GPS, "gps-img-dir-ref", "Image Direction Ref", EXIF_TYPE_STRING, 2, -1, Q | E | S, gps_direction_ref_bytes),
    row(0x0011, EXIF_GROUP_GPS, "gps-img-dir", "Image Direction", EXIF_TYPE_RATIONAL, 1, -1, Q | E | S),
    row(0x0012, EXIF_GROUP_GPS, "gps-geodetic", "Geodetic Survey Data", EXIF_TYPE_STRING, 0, -1, Q | E | S),
    row(0x0013, EXIF_GROUP_GPS, "gps-dest-lat-ref", "Dest. Latitude Ref", EXIF_TYPE_STRING, 2, -1, Q | E | S, gps_latitude_ref_bytes),
    row(0x0014, EXIF_GROUP_GPS, "gps-dest-lat", "Destination Latitude", EXIF_TYPE_RATIONAL, 3, -1, Q | E | S),
    row(0x0015, EXIF_GROUP_GPS, "gps-dest-long-ref", "Dest. Longitude Ref", EXIF_TYPE_STRING, 2, -1, Q | E | S, gps_longitude_ref_bytes),
    row(0x0016, EXIF_GROUP_GPS, "gps-dest-long", "Destination Longitude", EXIF_TYPE_RATIONAL, 3, -1, Q | E | S),
    row(0x0017, EXIF_GROUP_GPS, "gps-dest-bear-ref", "Dest. Bearing Ref", EXIF_TYPE_STRING, 2, -1, Q | E | S, gps_direction_ref_bytes),
    row(0x0018, EXIF_GROUP_GPS, "gps-dest-bear", "Destination Bearing", EXIF_TYPE_RATIONAL, 1, -1, Q | E | S),
    row(0x0019, EXIF_GROUP_GPS, "gps-dest-dist-ref", "Dest. Distance Ref", EXIF_TYPE_STRING, 2, -1, Q | E | S, gps_distance_unit_bytes),
    row(0x001A, EXIF_GROUP_GPS, "gps-dest-dist", "Destination Distance", EXIF_TYPE_RATIONAL, 1, -1, Q | E | S),
    row(0x001B, EXIF_GROUP_GPS, "gps-proc-method", "Processing Method", EXIF_TYPE_UNDEFINED, 0, -1, Q | E | S),
    row(0x001C, EXIF_GROUP_GPS, "gps-area", "Area Information", EXIF_TYPE_UNDEFINED, 0, -1, Q | E | S),
    row(0x001D, EXIF_GROUP_GPS, "gps-date", "GPS Date", EXIF_TYPE_STRING, 11, -1, Q | E | S),
    row(0x001E, EXIF_GROUP_GPS, "gps-diff-corr", "Differential Correction", EXIF_TYPE_SHORT, 1, -1, E | S),
};

} // namespace

// Publishes the array through a span sized from it, so the row count follows edits to the array
// automatically. The array has static storage, so the span never dangles.
const std::span<const exif_field_def> exif_rows_gps{gps_rows};

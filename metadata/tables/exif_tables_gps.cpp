// GPS directory rows (EXIF 2.2, section 4.6.6).
// One row per line: tag, group, nickname, description, type, count, list position,
// flags, value list[, help text]. Flags: H hidden, Q SQL-quoted, D date, E editable,
// C exif-common, S standard.
#include "exif_tables.h"

namespace {

using namespace exif_tables;

constexpr exif_value_bytes gps_latitude_ref_bytes[] = {
    {0, {0x4E, 0x00}, 2, "North", "north", "N"},
    {0, {0x53, 0x00}, 2, "South", "south", "S"},
    {0, {}, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_bytes gps_longitude_ref_bytes[] = {
    {0, {0x45, 0x00}, 2, "East", "east", "E"},
    {0, {0x57, 0x00}, 2, "West", "west", "W"},
    {0, {}, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_name gps_altitude_ref_names[] = {
    {0, 0, "Above sea level", "above-sea-level", "ASL"},
    {0, 1, "Below sea level", "below-sea-level", "BSL"},
    {0, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_bytes gps_status_bytes[] = {
    {0, {0x41, 0x00}, 2, "Measurement in progress", "in-progress", "A"},
    {0, {0x56, 0x00}, 2, "Measurement interoperability", "interop", "V"},
    {0, {}, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_bytes gps_measure_mode_bytes[] = {
    {0, {0x32, 0x00}, 2, "Two-dimensional", "2d", "2"},
    {0, {0x33, 0x00}, 2, "Three-dimensional", "3d", "3"},
    {0, {}, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_bytes gps_speed_unit_bytes[] = {
    {0, {0x4B, 0x00}, 2, "Kilometres per hour", "kmh", "K"},
    {0, {0x4D, 0x00}, 2, "Miles per hour", "mph", "M"},
    {0, {0x4E, 0x00}, 2, "Knots", "knots", "N"},
    {0, {}, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_bytes gps_direction_ref_bytes[] = {
    {0, {0x54, 0x00}, 2, "True direction", "true", "T"},
    {0, {0x4D, 0x00}, 2, "Magnetic direction", "magnetic", "M"},
    {0, {}, 0, nullptr, nullptr, nullptr},
};

constexpr exif_value_bytes gps_distance_unit_bytes[] = {
    {0, {0x4B, 0x00}, 2, "Kilometres", "km", "K"},
    {0, {0x4D, 0x00}, 2, "Miles", "miles", "M"},
    {0, {0x4E, 0x00}, 2, "Nautical miles", "nm", "N"},
    {0, {}, 0, nullptr, nullptr, nullptr},
};

constexpr exif_field_def gps_rows[] = {
    row(0x0000, 16, "gps-ver", "GPS Version", 1, 4, -1, Q | E | S, {}, kHelpAutomatic),
    row(0x0001, 16, "gps-lat-ref", "Latitude Reference", 2, 2, -1, Q | E | S, gps_latitude_ref_bytes),
    row(0x0002, 16, "gps-latitude", "Latitude", 5, 3, -1, Q | E | S, {}, kHelpLatitude),
    row(0x0003, 16, "gps-long-ref", "Longitude Reference", 2, 2, -1, Q | E | S, gps_longitude_ref_bytes),
    row(0x0004, 16, "gps-longitude", "Longitude", 5, 3, -1, Q | E | S, {}, kHelpLongitude),
    row(0x0005, 16, "gps-alt-ref", "Altitude Reference", 1, 1, -1, Q | E | S, gps_altitude_ref_names),
    row(0x0006, 16, "gps-altitude", "Altitude", 5, 1, -1, Q | E | S),
    row(0x0007, 16, "gps-time", "GPS Time (Atomic Clock)", 5, 3, -1, Q | E | S),
    row(0x0008, 16, "gps-satellite", "Satellites", 2, 0, -1, Q | E | S),
    row(0x0009, 16, "gps-recv-stat", "Receiver Status", 2, 2, -1, Q | E | S, gps_status_bytes),
    row(0x000A, 16, "gps-mode", "Measurement Mode", 2, 2, -1, Q | E | S, gps_measure_mode_bytes),
    row(0x000B, 16, "gps-precision", "Measurement Precision", 5, 1, -1, Q | E | S),
    row(0x000C, 16, "gps-speed-unit", "Speed Unit", 2, 2, -1, Q | E | S, gps_speed_unit_bytes),
    row(0x000D, 16, "gps-recv-speed", "Receiver Speed", 5, 1, -1, Q | E | S),
    row(0x000E, 16, "gps-mov-dir-ref", "Movement Direction Ref", 2, 2, -1, Q | E | S, gps_direction_ref_bytes),
    row(0x000F, 16, "gps-mov-dir", "Movement Direction", 5, 1, -1, Q | E | S),
    row(0x0010, 16, "gps-img-dir-ref", "Image Direction Ref", 2, 2, -1, Q | E | S, gps_direction_ref_bytes),
    row(0x0011, 16, "gps-img-dir", "Image Direction", 5, 1, -1, Q | E | S),
    row(0x0012, 16, "gps-geodetic", "Geodetic Survey Data", 2, 0, -1, Q | E | S),
    row(0x0013, 16, "gps-dest-lat-ref", "Dest. Latitude Ref", 2, 2, -1, Q | E | S, gps_latitude_ref_bytes),
    row(0x0014, 16, "gps-dest-lat", "Destination Latitude", 5, 3, -1, Q | E | S),
    row(0x0015, 16, "gps-dest-long-ref", "Dest. Longitude Ref", 2, 2, -1, Q | E | S, gps_longitude_ref_bytes),
    row(0x0016, 16, "gps-dest-long", "Destination Longitude", 5, 3, -1, Q | E | S),
    row(0x0017, 16, "gps-dest-bear-ref", "Dest. Bearing Ref", 2, 2, -1, Q | E | S, gps_direction_ref_bytes),
    row(0x0018, 16, "gps-dest-bear", "Destination Bearing", 5, 1, -1, Q | E | S),
    row(0x0019, 16, "gps-dest-dist-ref", "Dest. Distance Ref", 2, 2, -1, Q | E | S, gps_distance_unit_bytes),
    row(0x001A, 16, "gps-dest-dist", "Destination Distance", 5, 1, -1, Q | E | S),
    row(0x001B, 16, "gps-proc-method", "Processing Method", 7, 0, -1, Q | E | S),
    row(0x001C, 16, "gps-area", "Area Information", 7, 0, -1, Q | E | S),
    row(0x001D, 16, "gps-date", "GPS Date", 2, 11, -1, Q | E | S),
    row(0x001E, 16, "gps-diff-corr", "Differential Correction", 3, 1, -1, E | S),
};

} // namespace

const std::span<const exif_field_def> exif_rows_gps{gps_rows};

// The text-to-binary field encoder: a value as a user types it becomes the bytes that a TIFF
// directory entry of one field would hold. The inverse of value formatting.
#pragma once

#include "exif_errors.h"
#include "exif_fields.h"

#include <cstdint>

// Size of every output block the encoders write into.
inline constexpr std::int32_t EXIF_ENCODE_OUT_MAX = 2000;

// Encodes `text` for field-definition row `row`. The text is first expanded as a template, so
// it may quote fields of the image read last. On 0, out holds the value in the given byte
// order (UTF-16 texts are always little-endian) and *count is the TIFF count: values for numeric
// types, bytes for BYTE, SBYTE, UNDEFINED and ASCII (NUL included). With names_only set, a text
// that names a field is only checked: 0 and count 0. Any other failure leaves *count unset.
exif_error exif_encode_field(std::uint16_t row, std::uint8_t big_endian, exif_maker_id maker, const char* text,
                             std::uint8_t* out, std::int32_t* count, std::uint8_t names_only);

// One value of count 1: BYTE or UNDEFINED (1 byte), SHORT (2), LONG or short-or-long (4 bytes);
// 16 for other types or counts, 20 when the number does not fit the type.
exif_error exif_encode_unsigned_value(exif_data_type type, std::int32_t count, std::uint8_t big_endian,
                                      std::int64_t number, std::uint8_t* out, std::int32_t* out_count);
// One value for a row of count 1 and type SBYTE, SSHORT or SLONG; 16 for other rows, 20 out of range.
exif_error exif_encode_signed_value(std::int32_t row, std::uint8_t big_endian, std::int64_t number,
                                    std::uint8_t* out, std::int32_t* out_count);
// The number as one character and a NUL, for an ASCII row of count 2; 16 for other rows.
exif_error exif_encode_char_value(std::int32_t row, std::int64_t number, std::uint8_t* out,
                                  std::int32_t* out_count);
// Pairs of hexadecimal digits, one byte each. 59 for any other character, 57 for an odd
// number of digits, 23 for more than the output holds. The empty text gives count 0.
exif_error exif_encode_hex(const char* text, std::uint8_t* out, std::int32_t* out_count);
// A list of whole decimal numbers for SHORT, SSHORT, LONG, SLONG or short-or-long (written as
// LONG). 20 for an item that is no such number or is out of range (the rest are still read),
// 23 when the items pass the output, 16 for another type.
exif_error exif_encode_int_list(exif_data_type type, std::uint8_t big_endian, const char* text, std::uint8_t* out,
                                std::int32_t* out_count);
// One RATIONAL (not negative, else 16) or SRATIONAL: number times 10^decimals over 10^decimals.
// 20 when a part passes 32 bits. Any other row is a programming error: the process ends.
exif_error exif_encode_rational(std::int32_t row, std::uint8_t big_endian, double number, std::int32_t decimals,
                                std::uint8_t* out, std::int32_t* out_count);
// A list of decimal numbers for a RATIONAL or SRATIONAL row: a fraction over 10^decimals, a whole
// number over 1. Statuses as exif_encode_int_list.
exif_error exif_encode_rational_list(std::int32_t row, std::uint8_t big_endian, const char* text,
                                     std::int32_t decimals, std::uint8_t* out, std::int32_t* out_count);
// Degrees, minutes and seconds as three RATIONALs (count 3): 22 for a missing part, 23 for one
// too many, 37 for fractional degrees, 20 for an item that is no number.
exif_error exif_encode_gps_coord(std::uint8_t big_endian, const char* text, std::uint8_t* out,
                                 std::int32_t* out_count);

// Internal to the encoders (shared with the IPTC encoder): the text expanded as a template into
// `expanded` (EXIF_ENCODE_OUT_MAX + 1 bytes). *named tells whether it named a field. 27 when the
// expansion did not fit.
exif_error exif_encode_expand(const char* text, char* expanded, bool* named);

// Value formatting: the bytes of one field rendered as the text the record keeps.
//
// Every formatter reads through a context whose cursor stands on the value's first byte and
// whose byte order is the field's, and writes at most EXIF_VALUE_TEXT_MAX characters plus the
// terminator into `out` (EXIF_VALUE_TEXT_SIZE bytes). None fails: what cannot be rendered is
// described in the text. Numbers print with '.' as the decimal point whatever the locale.
#pragma once

#include "exif_fields.h"

#include <cstdint>

struct exif_buf;

inline constexpr std::int32_t EXIF_VALUE_TEXT_SIZE = 2000;
inline constexpr std::int32_t EXIF_VALUE_TEXT_MAX = EXIF_VALUE_TEXT_SIZE - 1;

// Plain rendering by data type (raw mode): hex bytes, strings, integers, exact fractions.
void exif_format_raw_value(exif_buf* ctx, exif_data_type type, std::uint32_t count, char* out);
// Interpreted rendering: printable bytes as text, rational quotients with two decimals.
void exif_format_typed_value(exif_buf* ctx, exif_data_type type, std::uint32_t count, char* out);
// The standard TIFF/EXIF tags with their units and conventions; other tags as interpreted.
void exif_format_std_tag(exif_buf* ctx, std::int32_t tag, exif_data_type type, std::uint32_t count,
                         exif_maker_id maker_id, char* out);
// A value looked up in a value-name list: a scalar for count 1, else a byte string.
void exif_format_enum_value(exif_buf* ctx, exif_value_list list, exif_data_type type, std::uint32_t count,
                            exif_maker_id maker_id, char* out);

// The formatter family the walker uses for a group without a value-name list.
enum class exif_formatter : std::uint8_t { std_tag, typed, maker };
exif_formatter exif_formatter_for_group(exif_group group);

// Values for template names: the decoded fields and IPTC datasets of the image read last and
// the built-in file and date names, and the two expanders that use them.
#pragma once

#include "exif_template.h"

#include <cstdint>

struct exif_field;
struct exif_image;

// How a decoded entry is found by name, the same for a list column and a template name.
// The row an entry is named by: the row it was read with (the unknown row when that is none).
std::int32_t exif_entry_row(const exif_field& field);
// The next row, from `start` on, whose list column a field name fills: a row of the name (a name
// may have several) that can be listed. A row never listed (an array or block whose contents are
// shown in its place) names no value. -1 when no such row follows.
std::int32_t exif_name_column_row(const char* name, std::int32_t start);
// The entry a row stands for: of several read with it, the last, as a later entry fills a list
// column over an earlier one. Null when there is none; the unknown row stands for no entry.
const exif_field* exif_row_entry(const exif_image& image, std::int32_t row);

// Expands one section of a template into standard output (buffer null) or into buffer,
// NUL-terminated and cut to capacity - 1. 0 when the section named at least one value,
// else EXIF_ERR_NO_NICKNAMES.
exif_error exif_expand_template(const char* text, std::int32_t length, std::uint16_t section, char* buffer,
                                std::uint16_t capacity);

// The file section as a file name: each substituted value made safe for a file name on its own,
// the template's own text kept as written. EXIF_ERR_TEXT_TOO_LONG when the name was cut.
exif_error exif_expand_filename(const char* text, std::int32_t length, char* buffer, std::uint16_t capacity);

// The value of a field nickname, IPTC key or built-in name; the text is not copied.
// 0, EXIF_ERR_FIELD_NOT_PRESENT or EXIF_ERR_UNKNOWN_FIELD.
exif_error exif_subst_value(const char* name, const char** value);

// Cuts the date-taken value of the record into its eight date parts (all empty without one).
void exif_split_date_taken(exif_image* image);

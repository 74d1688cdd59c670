// The information modes of picscribe: usage, version and character-set texts, and the
// listing of every field definition the program knows. All write to standard output.
#pragma once

#include "metadata.h"

#include <cstdint>

void lister_print_usage();
void lister_print_version();
// The four code pages of the settings record, by name.
void lister_show_charsets();

// /l: the index (field_listing 1) or the full listing (2 for every field, 3 for a field list).
void lister_list_field_definitions();
void lister_list_nicknames();
// One row of exif_field_defs or iptc_field_defs in the full form.
void lister_list_exif_field(std::int32_t row);
void lister_list_iptc_field(std::int32_t row);
// The table of a scalar value list (up to its end row).
void lister_list_coded_values(const exif_value_name* list, std::uint8_t editable, exif_data_type data_type);
// The table of a byte-string value list (up to its end row).
void lister_list_text_values(const exif_value_bytes* list, std::uint8_t editable);
// The sentence describing the values a field takes; count 0 means any number.
void lister_list_value_format(exif_data_type data_type, std::int32_t count, bool is_iptc);

// The result record of the file just read and its list of decoded fields.
#pragma once

#include "exif_errors.h"
#include "exif_fields.h" // exif_group
#include "exif_fs.h" // EXIF_PATH_MAX, EXIF_PATH_SEP

#include <cstdint>

inline constexpr std::uint32_t EXIF_MAX_FIELDS = 200;
inline constexpr std::int32_t EXIF_FIELD_NAME_MAX = 29;
inline constexpr std::int32_t EXIF_FIELD_VALUE_MAX = 1999;

// The older name of EXIF_PATH_SEP, still used by the lister's tests.
inline constexpr char EXIF_IMAGE_PATH_SEP = EXIF_PATH_SEP;

// Where a JPEG keeps its metadata segments; 0 = not found.
struct exif_block_info {
    std::int32_t app1_offset;
    std::int32_t app1_length;
    std::int32_t app2_offset;
    std::int32_t app2_length;
    std::int32_t app13_offset;
    std::int32_t app13_length;
    std::int32_t app5_offset;
    std::int32_t app5_length;
    std::int32_t audio_offset;
    std::int32_t audio_length;
    std::int32_t audio_index;
    std::int32_t audio_next;
};

// One decoded field.
struct exif_field {
    std::uint16_t group;
    std::uint16_t level;       // directory nesting depth
    std::uint32_t seq;         // directory in its chain; count << 16 | index for sub-directory arrays
    std::uint16_t index;       // position in reading order
    std::int32_t tag;          // TIFF tag or synthetic key
    std::int32_t def_row;      // row of exif_field_defs, 0 = unknown
    std::int64_t file_offset;  // file position of the value
    std::uint16_t data_type;
    std::int32_t count;
    std::uint8_t raw[4];       // value-or-offset bytes of the directory entry
    char name[EXIF_FIELD_NAME_MAX + 1];
    char value[EXIF_FIELD_VALUE_MAX + 1];
};

struct exif_image {
    std::uint32_t field_count;
    std::int32_t maker_id;
    std::uint8_t big_endian;
    std::uint8_t maker_note_big_endian;
    char file_name[EXIF_PATH_MAX];
    char dir_name[EXIF_PATH_MAX];
    char full_path[EXIF_PATH_MAX];
    std::uint16_t file_type;
    std::uint64_t file_size;
    char file_date_mod[21];
    char file_date_created[21];
    std::uint8_t date_parts_stale;
    char yyyy[5];
    char yy[3];
    char mm[3];
    char mmm[4];
    char dd[3];
    char hr[3];
    char min[3];
    char sec[3];
    std::int64_t thumb_offset;
    std::int64_t thumb_length;
    exif_block_info blocks;
    std::int32_t width;
    std::int32_t height;
    exif_field fields[EXIF_MAX_FIELDS];
};

// The one record of the run; valid from one read until the next.
extern exif_image exif_image_record;

// Start of a new file: count 0, maker 0, both byte orders big-endian, size 0, literal dates,
// date parts stale, no thumbnail, audio or frame size, and the names set from `dir` and `name`.
// Old fields stay but are out of range. A name or path that does not fit gives
// EXIF_ERR_OPEN and leaves all three names empty.
exif_error exif_reset_image(exif_image& image, const char* dir, const char* name);
// Directory, name and full path as given, joined with the platform separator; false (all three
// empty) when they do not fit.
bool exif_image_set_names(exif_image& image, const char* dir, const char* name);

// Appends a field in reading order; EXIF_ERR_TOO_MANY_FIELDS when the record is full.
// The name is cut to 29 bytes and the value to 1999, never inside a character of the
// command code page.
exif_error exif_add_field(exif_image& image, std::uint16_t group, std::uint16_t level, std::uint32_t seq,
                          std::int32_t tag, std::int32_t def_row, const char* name, const char* value,
                          std::int64_t file_offset, std::uint16_t data_type, std::int32_t count,
                          const std::uint8_t raw[4]);

// Value of the first field (reading order) whose tag is the low 16 bits of `tag`; nullptr when none.
const char* exif_find_value_by_tag(const exif_image& image, std::int32_t tag);

// Sort order: group, level, seq, low half of the tag, high half of the tag; -1, 0 or 1.
int exif_compare_entries(const exif_field& a, const exif_field& b);

// Stable sort of the fields in use by exif_compare_entries.
void exif_sort_fields(exif_image& image);

// Lookups over the decoded fields of a result record.
std::int32_t exif_find_entry_for_def(const exif_image& image, std::int32_t row);
std::int64_t exif_entry_value_offset(const exif_image& image, exif_group group, std::int32_t tag);
std::int64_t exif_entry_value_offset_by_tag(const exif_image& image, std::int32_t tag);

// What the library knows about single metadata fields: groups, makers, data types,
// the field-definition rows, their value-name lists and the lookups over them.
#pragma once

#include <cstdint>
#include <span>

struct exif_image;

// ---- Groups: the kind of directory a field came from -------------------------------------

using exif_group = std::int32_t;
enum : exif_group {
    EXIF_GROUP_CAMERA = 0,
    EXIF_GROUP_CAMERA_EMBEDDED = 1,
    EXIF_GROUP_IMAGE = 2,
    EXIF_GROUP_THUMBNAIL = 3,
    EXIF_GROUP_THUMBNAIL_EMBEDDED = 4,
    EXIF_GROUP_INTEROP = 5,
    EXIF_GROUP_OLYMPUS_1 = 6,
    EXIF_GROUP_OLYMPUS_2 = 7,
    EXIF_GROUP_NIKON_1 = 8,
    EXIF_GROUP_NIKON_2 = 9,
    EXIF_GROUP_CASIO = 10,
    EXIF_GROUP_CANON = 11,
    EXIF_GROUP_CANON_S100 = 12,
    EXIF_GROUP_CANON_D30 = 13,
    EXIF_GROUP_OLYMPUS_3 = 14,
    EXIF_GROUP_FUJIFILM = 15,
    EXIF_GROUP_GPS = 16,
    EXIF_GROUP_MINOLTA = 17,
    EXIF_GROUP_NIKON_3 = 18,
    EXIF_GROUP_TIFF_IMAGE = 19,
    EXIF_GROUP_TIFF_IMAGE_1 = 20,
    EXIF_GROUP_TIFF_IMAGE_2 = 21,
    EXIF_GROUP_TIFF_IMAGE_3 = 22,
    EXIF_GROUP_TIFF_IMAGE_1_0 = 23,
    EXIF_GROUP_TIFF_IMAGE_1_1 = 24,
    EXIF_GROUP_TIFF_IMAGE_1_2 = 25,
    EXIF_GROUP_TIFF_IMAGE_1_3 = 26,
    EXIF_GROUP_TIFF_IMAGE_1_4 = 27,
    EXIF_GROUP_EPSON = 28,
    EXIF_GROUP_PENTAX = 29,
    EXIF_GROUP_CANON_RAW = 30,
    EXIF_GROUP_PANASONIC = 31,
    EXIF_GROUP_TIFF_IMAGE_1_5 = 32,
    EXIF_GROUP_TIFF_IMAGE_1_6 = 33,
    EXIF_GROUP_NIKON_THUMBNAIL = 34,
    EXIF_GROUP_RICOH = 35,
    EXIF_GROUP_RICOH_CAMERA_INFO = 36,
    EXIF_GROUP_TIFF_IMAGE_1_7 = 37,
    EXIF_GROUP_TIFF_IMAGE_1_8 = 38,
    EXIF_GROUP_RICOH_CUSTOM = 39,
    EXIF_GROUP_UNKNOWN = 40,
};
inline constexpr std::int32_t EXIF_GROUP_COUNT = 41;

// Titles as printed, trailing blanks included.
extern const char* const exif_group_names[EXIF_GROUP_COUNT];
// The title of a group, or the "Unknown" title for a number outside 0..40.
const char* exif_group_name(exif_group group);

// ---- Group resolver ----------------------------------------------------------------------

// Parent markers for chains that no directory entry points to.
inline constexpr std::int32_t EXIF_PARENT_IFD0 = static_cast<std::int32_t>(0xFFFFFFFFu);
inline constexpr std::int32_t EXIF_PARENT_TIFF_FILE = static_cast<std::int32_t>(0xEEEEEEEEu);
inline constexpr std::int32_t EXIF_PARENT_EMBEDDED = static_cast<std::int32_t>(0xDDDDDDDDu);

struct exif_group_rule {
    std::int32_t parent_tag;
    std::uint32_t seq;
    std::int32_t maker_id; // 0 = any maker
    exif_group group;
};
// Ends with the first row whose group is 40.
extern const exif_group_rule exif_group_rules[];
inline constexpr std::int32_t EXIF_GROUP_RULE_COUNT = 55; // end row included

exif_group exif_resolve_group(std::int32_t parent_tag, std::uint32_t seq, std::int32_t maker_id);
// Low 16 bits of the parent tag of the first rule naming the group, or -1.
std::int16_t exif_group_parent_tag(exif_group group);

// ---- Makers ------------------------------------------------------------------------------

// Maker kinds: a Make (and Model) that selects how the maker note is decoded, or a form of
// note that the walker switches to from the note's first bytes.
using exif_maker_id = std::int32_t;
enum : exif_maker_id {
    EXIF_MAKER_GENERIC = 0,
    EXIF_MAKER_CANON = 1,
    EXIF_MAKER_FUJIFILM = 2,
    EXIF_MAKER_PENTAX = 3,            // Make with a trailing blank
    EXIF_MAKER_PENTAX_UNPADDED = 4,   // Make without it
    EXIF_MAKER_PENTAX_II = 5,         // note form: little-endian
    EXIF_MAKER_PENTAX_MM = 6,         // note form: big-endian
    EXIF_MAKER_EPSON = 7,
    EXIF_MAKER_OLYMPUS_C920Z = 8,
    EXIF_MAKER_OLYMPUS_E20 = 9,
    EXIF_MAKER_OLYMPUS_E10 = 10,
    EXIF_MAKER_OLYMPUS_CORPORATION = 11,
    EXIF_MAKER_OLYMPUS_OPTICAL = 12,
    EXIF_MAKER_CASIO_QV2000UX = 13,
    EXIF_MAKER_CASIO_QV8000SX = 14,
    EXIF_MAKER_CASIO_QV3500EX = 15,
    EXIF_MAKER_CASIO = 16,
    EXIF_MAKER_CASIO_COMPUTER = 17,
    EXIF_MAKER_MINOLTA_DIMAGE_5 = 18,
    EXIF_MAKER_MINOLTA_DIMAGE_7HI = 19,
    EXIF_MAKER_MINOLTA_DIMAGE_G500 = 20,
    EXIF_MAKER_KONICA_MINOLTA = 21,
    EXIF_MAKER_MINOLTA = 22,
    EXIF_MAKER_NIKON_E5000 = 23,
    EXIF_MAKER_NIKON_D1 = 24,
    EXIF_MAKER_NIKON_D1H = 25,
    EXIF_MAKER_NIKON_D1X = 26,
    EXIF_MAKER_NIKON = 27,
    EXIF_MAKER_NIKON_CORPORATION = 28,
    EXIF_MAKER_NIKON_TYPE_1 = 29,     // note form "Nikon" 00 01 00
    EXIF_MAKER_NIKON_TYPE_3 = 30,     // note form "Nikon" 00 02 00 00 00
    EXIF_MAKER_NIKON_TYPE_3B = 31,    // note form "Nikon" 00 02 10 00 00
    EXIF_MAKER_PANASONIC = 32,
    EXIF_MAKER_RICOH = 33,
    EXIF_MAKER_ANY = 34,              // not yet determined; "any maker" in value-list queries
};
inline constexpr std::int32_t EXIF_MAKER_COUNT = 35;

// How the base of a maker note's offsets is set.
using exif_note_offsets = std::int16_t;
enum : exif_note_offsets {
    EXIF_NOTE_NO_IFD = 0,          // the note is no directory: it is listed as one field
    EXIF_NOTE_FROM_TIFF = 1,       // the directory follows the prefix; offsets from the file's TIFF header
    EXIF_NOTE_FROM_NOTE = 2,       // offsets from the start of the note
    EXIF_NOTE_OWN_HEADER = 3,      // a TIFF header of its own follows the prefix; its directory at 8
};

// Byte order of a maker note.
using exif_note_byte_order = std::int16_t;
enum : exif_note_byte_order {
    EXIF_NOTE_ORDER_AS_FILE = 0,
    EXIF_NOTE_BIG_ENDIAN = 1,
    EXIF_NOTE_LITTLE_ENDIAN = 2,
};

// How the walker tells, before walking it, whether a note has its maker's layout.
using exif_note_check = std::uint8_t;
enum : exif_note_check {
    EXIF_NOTE_CHECK_PREFIX = 0,  // a note that does not begin with the prefix is warned about and walked all the same
    EXIF_NOTE_CHECK_ENTRIES = 1, // a directory of few entries is no note of this layout: it is listed, not walked
    EXIF_NOTE_CHECK_FORMS = 2,   // the note's first bytes pick one of the maker's forms (`forms`)
    EXIF_NOTE_CHECK_TEXT = 3,    // as the prefix check, but a note of text holds no directory, and a header
                                 // spelt otherwise is taken when a directory follows it
};

// The forms a maker's note may take, tried in order: the first whose prefix begins the note
// becomes the maker. When none does, a note that begins with `signature` (empty: every note;
// nullptr: none) is of a form not known: it is listed, not walked, with `warning`. Any other
// note keeps the maker.
struct exif_note_forms {
    const exif_maker_id* ids;
    std::int32_t count;
    const char* signature;
    const char* warning;
};

// A maker kind and the layout of its maker note.
struct exif_maker {
    exif_maker_id id;
    std::uint8_t has_ifd;       // the maker note is a directory the walker enters
    exif_note_offsets offset_mode;
    exif_note_byte_order byte_order;
    std::uint16_t prefix_length;
    const std::uint8_t* prefix; // may hold zero bytes
    const char* make;
    const char* model;          // empty: any model
    exif_note_check check;
    const exif_note_forms* forms; // for EXIF_NOTE_CHECK_FORMS
    std::uint8_t may_move;      // editors move such notes without mending their offsets: the walker
                                // works out where the values stand before reading them
    std::uint8_t group_rows;    // the rows of the note's group name its tags; 0: they describe another
                                // form of the maker's note, and name none of this one's
};
// EXIF_MAKER_COUNT rows, then the end row (id -1).
extern const exif_maker exif_makers[EXIF_MAKER_COUNT + 1];

// Maker id from the Make text (nullptr when there is none) and the Model text; 0 when nothing fits.
exif_maker_id exif_identify_maker(const char* make, const char* model);

// ---- Data types --------------------------------------------------------------------------

using exif_data_type = std::uint16_t;
enum : exif_data_type {
    EXIF_TYPE_NONE = 0, // end rows
    EXIF_TYPE_BYTE = 1,
    EXIF_TYPE_STRING = 2,
    EXIF_TYPE_SHORT = 3,
    EXIF_TYPE_LONG = 4,
    EXIF_TYPE_RATIONAL = 5,
    EXIF_TYPE_SBYTE = 6,
    EXIF_TYPE_UNDEFINED = 7,
    EXIF_TYPE_SSHORT = 8,
    EXIF_TYPE_SLONG = 9,
    EXIF_TYPE_SRATIONAL = 10,
    EXIF_TYPE_FLOAT = 11,
    EXIF_TYPE_DOUBLE = 12,
    EXIF_TYPE_IFD = 13,
    EXIF_TYPE_IPTC_DATE = 14,
    EXIF_TYPE_IPTC_TIME = 15,
    EXIF_TYPE_SHORT_OR_LONG = 16, // definition rows only
};
extern const std::int32_t exif_type_sizes[16];    // codes 0..15
extern const char* const exif_type_names[15];     // codes 0..14; 14 names type 16
extern const char* const exif_type_abbrevs[15];

// Safe accessors: 0 bytes, "ZERO" and "???" for codes the arrays lack; 16 reads as slot 14.
std::int32_t exif_type_size(exif_data_type type);
const char* exif_type_name(exif_data_type type);
const char* exif_type_abbrev(exif_data_type type);

// ---- Value-name lists --------------------------------------------------------------------

// One meaning of a scalar value. A list ends at the row whose nickname is nullptr.
struct exif_value_name {
    std::int32_t maker;  // 0: every maker
    std::int32_t value;
    const char* description;
    const char* nickname;
    const char* abbrev;
};

// One meaning of a byte string (GPS references, some maker fields).
struct exif_value_bytes {
    std::int32_t maker;
    std::uint8_t bytes[4];   // the first `length` are used
    std::int32_t length;
    const char* description;
    const char* nickname;
    const char* abbrev;
};

// A reference to one list that knows its form; at most one pointer is set.
struct exif_value_list {
    const exif_value_name* names = nullptr;
    const exif_value_bytes* bytes = nullptr;

    constexpr exif_value_list() = default;
    constexpr exif_value_list(const exif_value_name* list) : names(list) {}
    constexpr exif_value_list(const exif_value_bytes* list) : bytes(list) {}
    constexpr bool empty() const { return names == nullptr && bytes == nullptr; }
};

// Found: *text is the row's description. A list of the other form finds nothing.
bool exif_name_from_value(exif_value_list list, exif_maker_id maker, std::int32_t value, const char** text);
bool exif_name_from_bytes(exif_value_list list, exif_maker_id maker, const std::uint8_t* bytes,
                          std::int32_t length, const char** text);
// For the encoders: the text may be the nickname, abbreviation or description (any case).
bool exif_value_from_name(exif_value_list list, exif_maker_id maker, const char* text, std::int32_t* value);
bool exif_bytes_from_name(exif_value_list list, exif_maker_id maker, const char* text,
                          const std::uint8_t** bytes, std::int32_t* length);

// Value rows of a list, end row excluded.
std::int32_t exif_value_list_length(exif_value_list list);

// ---- Field definitions -------------------------------------------------------------------

struct exif_field_def {
    std::int32_t tag;           // 16-bit tag or synthetic key
    exif_group group;
    const char* nickname;       // at most 21 characters
    const char* description;    // at most 27 characters
    exif_data_type data_type;   // 1-10 or 16
    std::int32_t count;         // 0 = any
    std::uint8_t hidden;        // offset of a nested directory
    std::int32_t position;      // built-in list position; the live one is exif_field_position()
    std::uint8_t sql_quote;
    std::uint8_t is_date;
    std::uint8_t editable;
    std::uint8_t common;
    char standard;              // 'S' standard, '-' maker or private
    exif_value_list values;
    const char* help;           // nullptr: none
};

// Rows of the table, the end row left out, counted from the groups' row arrays: a row added to
// any group's array counts without a number to raise by hand.
std::int32_t exif_field_def_count();
inline constexpr std::int32_t EXIF_FIELD_UNKNOWN_ROW = 0;
// Every maker that writes a Print Image Matching block puts it under this tag of its note.
inline constexpr std::int32_t EXIF_TAG_PRINT_IM = 0x0E00;

// Synthetic keys for fields that are no TIFF tags.
constexpr std::int32_t exif_item_key(std::int32_t tag, std::int32_t item)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(tag) | static_cast<std::uint32_t>(item) << 16);
}
inline constexpr std::int32_t EXIF_CRW_KEY_BASE = 0xF0000;
inline constexpr std::int32_t EXIF_RMETA_NAME_KEY_BASE = static_cast<std::int32_t>(0xF5010000u);
inline constexpr std::int32_t EXIF_RMETA_VALUE_KEY_BASE = static_cast<std::int32_t>(0xF5020000u);

// All rows in table order: exif_field_def_count() rows, then the end row (tag -1, "end-table").
std::span<const exif_field_def> exif_field_defs();
inline const exif_field_def& exif_field_def_at(std::int32_t row) { return exif_field_defs()[static_cast<std::size_t>(row)]; }

// The list-position column, the only one written at run time: -1 not selected,
// -2 never listable, 0..499 output column.
std::int32_t exif_field_position(std::int32_t row);
void exif_set_field_position(std::int32_t row, std::int32_t position);
// Back to the built-in positions.
void exif_reset_field_positions();

bool exif_type_matches(exif_data_type entry_type, const exif_field_def& def);

// The name an entry of `type` shows under `row`: the row's description, or the neutral name of
// a row whose description holds only for an entry of 16-bit integers when the entry is none.
const char* exif_row_label(std::int32_t row, exif_data_type type);

// The maker whose note a group's directories belong to (all note types of one maker share
// one family); 0 for groups of no maker note.
std::int32_t exif_group_family(exif_group group);

// First row with both group and tag; else 0 when strict, else the last row in table order with
// the tag: among the rows of the group's own maker for a maker-note group (0x0E00, the Print
// Image Matching block, in every maker's note), none for GPS, among the standard rows of IFD0,
// IFD1, the EXIF, interoperability and TIFF image directories otherwise; 0 when there is none.
std::int32_t exif_find_field_def(exif_group group, std::int32_t tag, bool strict);
// First visible row from `start` whose nickname matches (a trailing '*' matches a prefix); -1 when none.
std::int32_t exif_find_field_by_name_from(const char* name, std::int32_t start);
inline std::int32_t exif_find_field_by_name(const char* name) { return exif_find_field_by_name_from(name, 0); }


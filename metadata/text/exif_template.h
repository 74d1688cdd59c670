// The template language: "[name]" stands for a value of the image read last, backslash
// escapes, and the sections [exif-head], [exif-file] and [exif-tail].
#pragma once

#include "exif_errors.h"

#include <cstddef>
#include <cstdint>
#include <string>

enum : std::uint16_t {
    EXIF_SECTION_HEAD = 0,
    EXIF_SECTION_FILE = 1,
    EXIF_SECTION_TAIL = 2,
};

// Longest bracketed name that is ever looked up; longer ones are echoed as unknown.
inline constexpr std::size_t EXIF_SUBST_NAME_MAX = 51;

// The engine, with the value source as a parameter; exif_template_values.h gives it the values
// of the image read last.

// How a value goes into a file name.
enum class exif_subst_kind : std::uint8_t {
    value,      // made safe on its own
    path,       // the user's own path: separators stay
    file_name,  // an output name expanded already: inserted as it is
};

struct exif_subst_source {
    exif_error (*lookup)(void* ctx, const char* name, const char** value, exif_subst_kind* kind);
    void* ctx;
};

struct exif_subst_cell {
    std::int32_t action;
    std::int32_t next_state;  // -2 stops
};
// Actions by character class (rows) and state (columns: text, in name, after backslash, after marker).
extern const exif_subst_cell exif_subst_table[8][4];

// Expands `section` of the text. `for_file_name` makes values safe for file names instead of
// escaping the quote character. *cut (when given) tells whether characters were dropped.
exif_error exif_subst_expand(const char* text, std::int32_t length, std::uint16_t section, char* buffer,
                             std::uint16_t capacity, bool for_file_name, const exif_subst_source& source,
                             bool* cut);

// A value made safe for a file name: '/', '\', control bytes and : * ? " < > | become '-',
// and a value of dots only becomes as many '-'. A path keeps its separators and drive prefix.
std::string exif_subst_safe_value(const char* value, exif_subst_kind kind);

// picscribe, the metadata lister command: its option record, the pseudo-fields, field lists,
// the run of main, the directory walk and the output forms.
#pragma once

#include "metadata.h"

#include <cstdint>
#include <string>
#include <vector>

struct exif_image;
struct iptc_record_list;

// ---- Pseudo-fields: built-in per-file values, in their output order ----------------------

enum lister_pseudo : std::int32_t {
    LISTER_PF_FILE_NAME_FULL = 0,
    LISTER_PF_FILE_DIR,
    LISTER_PF_FILE_NAME,
    LISTER_PF_FILE_BASE,
    LISTER_PF_FILE_EXT,
    LISTER_PF_FILE_SIZE,
    LISTER_PF_FILE_DATE_MOD,
    LISTER_PF_FILE_DATE_CREATED,
    LISTER_PF_YYYY,
    LISTER_PF_YY,
    LISTER_PF_MM,
    LISTER_PF_MMM,
    LISTER_PF_DD,
    LISTER_PF_HR,
    LISTER_PF_MIN,
    LISTER_PF_SEC,
    LISTER_PF_FILE_NAME_THUMB,
    LISTER_PF_FILE_NAME_AUDIO,
    LISTER_PF_FILE_NAME_EXI,
    LISTER_PF_FILE_NAME_BACKUP,
};
inline constexpr std::int32_t LISTER_PSEUDO_COUNT = 20;

struct lister_pseudo_field {
    const char* name;
    const char* full_name;
};
// Indexed by lister_pseudo (output order).
extern const lister_pseudo_field lister_pseudo_fields[LISTER_PSEUDO_COUNT];
// The pseudo-field of a name (exact, case-sensitive), or -1.
std::int32_t lister_find_pseudo_field(const char* name);

// ---- The option record ---------------------------------------------------------------------

enum : std::int32_t {
    LISTER_OUT_READABLE = 0,
    LISTER_OUT_LIST = 1,
    LISTER_OUT_SQL = 2,
    LISTER_OUT_TEMPLATE = 3,
};
enum : std::uint8_t {
    LISTER_LIST_PLAIN = 0,  // l
    LISTER_LIST_HEADER = 1, // lh
    LISTER_LIST_NAMES = 2,  // ln
    LISTER_LIST_FULL = 3,   // lf
};

struct lister_options {
    std::uint8_t show_exif;
    std::uint8_t show_iptc;
    std::uint8_t show_rmeta;
    char* template_text; // tag "TM"
    std::int32_t template_len;
    std::int32_t output_mode;
    std::uint8_t list_variant;
    std::uint8_t pseudo[LISTER_PSEUDO_COUNT]; // by lister_pseudo
    std::uint8_t extra_selected;
    char separator;
    char newline_replacement;
    std::uint8_t recurse;
    std::uint8_t absolute_paths;
    std::uint8_t show_help;
    std::int32_t field_listing; // 0 none, 1 nicknames, 2 all fields, 3 a field list
    std::uint8_t show_version;
    std::uint8_t show_charsets;
    std::uint8_t extract_thumb;
    std::uint8_t extract_audio;
    std::uint8_t extract_exi;
};

// The one record of the run.
extern lister_options lister_options_record;

// Parses the command line into lister_options_record and the settings. Returns the index of
// the first file argument, or -1 after reporting every error. *narrow gets the argument
// vector in the command code page (allocated when null).
std::int32_t lister_parse_options(std::int32_t argc, exif_main_char** wide, char*** narrow);

// ---- Field lists -------------------------------------------------------------------------------

inline constexpr std::int32_t LISTER_MAX_COLUMNS = 500;
inline constexpr std::int32_t LISTER_FIELD_LIST_MAX = 2048;

// Selects the columns a field list names: 0, or 1 when it selects nothing (after the message).
std::int32_t lister_parse_field_list(const char* text);
void lister_select_exif_common(std::int32_t* counter);
void lister_select_iptc_all(std::int32_t* counter);

// ---- Templates ---------------------------------------------------------------------------------

// Loads the /s argument into template_text: false on success, true on failure.
bool lister_load_template(const char* argument);
// The file section of the template for the image just read, to standard output.
exif_error lister_print_template_file();

// ---- The run ---------------------------------------------------------------------------------

// The whole program: start-up, options, the arguments in turn. Returns the exit status.
int lister_main(std::int32_t argc, exif_main_char** argv);

// Where a file came from: named on the command line or met in a directory walk.
enum class lister_origin { command_line, walk };

// A new created-file list; the run ends with -1 when there is no memory for one.
exif_created_list* lister_new_created_list();

// Reads one file of the current directory (directory text `path`) and outputs it.
void lister_process_file(const char* path, const char* name, lister_origin origin, exif_created_list* created);
// True when the run writes thumbnails, audio or .exi files instead of listing.
bool lister_extracting();

// Walks one directory level: "." is the current directory, any other name a subdirectory of
// it. `path` is the directory text of the level (EXIF_PATH_MAX bytes), extended in place
// while a subdirectory is walked.
void lister_walk_directory(char* path, const char* name, std::uint8_t recurse);

// ---- Output forms ----------------------------------------------------------------------------

void lister_print_readable(const exif_image* image);
void lister_print_labelled_value(const char* label, const char* value);
std::int32_t lister_find_wrap_point(const char* text, std::int32_t max);
bool lister_has_line_break(const char* text);

// The value of a pseudo-field for the image just read. The text lives in the record or in
// `scratch` and stays valid until either changes.
const char* lister_pseudo_value(std::int32_t pseudo, exif_image& image, std::string& scratch);

// One list column of the image just read: the last value placed at its position.
struct lister_column {
    bool placed = false;
    const char* value = nullptr;     // may be null for an IPTC row without a value
    const char* nickname = nullptr;  // nickname or IPTC key
    const char* full_name = nullptr; // description or IPTC label
    bool sql_quote = false;          // the row asks for a quoted SQL value (IPTC rows always do)
};
// The columns of the image just read, by list position, up to the highest one placed.
std::vector<lister_column> lister_gather_columns(const exif_image* image);

// One line of the separated list for the image just read (nothing at all when it has no cell).
void lister_print_list_line(exif_image* image);
// The header line: the names of every selected pseudo-field and column.
void lister_print_list_header();
// One cell in the given list form; `value` has its line breaks replaced first.
void lister_print_list_value(std::uint8_t form, const char* full_name, const char* nickname, std::string& value);
// `value` between two quote characters, each inner quote character after a backslash.
void lister_print_quoted_escaped(const char* value, char quote);

// ---- Platform ------------------------------------------------------------------------------

// The code page of the platform's narrow file-name calls follows the command code page.
void lister_choose_file_apis();

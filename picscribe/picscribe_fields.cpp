// Field lists: which table rows become list columns, and which pseudo-fields are shown.
#include "picscribe.h"

#include "metadata.h"

#include <cstring>

// Each entry pairs a pseudo-field name with its description, and the entry's index is the slot
// that lister_parse_field_list sets in lister_options_record.pseudo, so the order here and that
// array's slots must agree.
const lister_pseudo_field lister_pseudo_fields[LISTER_PSEUDO_COUNT] = {
    {"file-name-full", "File name with path"},
    {"file-dir", "File directory"},
    {"file-name", "File name"},
    {"file-base", "Base file name"},
    {"file-ext", "File name extension"},
    {"file-size", "File size in bytes"},
    {"file-date-mod", "File date modified"},
    {"file-date-created", "File date created (Windows only)"},
    {"yyyy", "Date Taken - Year    (4 digits)"},
    {"yy", "Date Taken - Year    (2 digits)"},
    {"mm", "Date Taken - Month   (2 digits)"},
    {"mmm", "Date Taken - Month   (3 letters)"},
    {"dd", "Date Taken - Day     (2 digits)"},
    {"hr", "Date Taken - Hour    (2 digits 24hr)"},
    {"min", "Date Taken - Minute  (2 digits)"},
    {"sec", "Date Taken - Seconds (2 digits)"},
    {"file-name-thumb", "Thumbnail file name"},
    {"file-name-audio", "Audio file name"},
    {"file-name-exi", "EXIF Save file name"},
    {"file-name-backup", "Backup file name"},
};

// A linear, case-sensitive search, so "file-size" gives 5 while "File-Size" gives -1, which the
// parser then reports as an unknown name.
std::int32_t lister_find_pseudo_field(const char* name)
{
    for (std::int32_t i = 0; i < LISTER_PSEUDO_COUNT; ++i)
        if (std::strcmp(name, lister_pseudo_fields[i].name) == 0)
            return i;
    return -1;
}

namespace {

// Only -1 lets a row take a column, and 0 and up are columns in use. clear_selection and the name
// lookups leave other negative marks alone; the tests see -2 on rows that are never listed.
constexpr std::int32_t kNotSelected = -1;

// Resets only positions 0 and up, so a row marked as never listed keeps its mark from one parse to
// the next, and every pseudo-field flag is cleared as well.
void clear_selection()
{
    for (std::int32_t row = 0; row < exif_field_def_count(); ++row)
        if (exif_field_position(row) >= 0)
            exif_set_field_position(row, kNotSelected);
    for (std::int32_t row = 0; row < IPTC_FIELD_COUNT; ++row)
        if (iptc_field_defs[row].position >= 0)
            iptc_field_defs[row].position = kNotSelected;
    for (auto& flag : lister_options_record.pseudo)
        flag = 0;
}

// A list cut at `keep` bytes loses the name the cut falls into, not just its tail.
std::int32_t cut_list(const char* text, std::int32_t keep)
{
    // Commas, blanks, tabs and both line ends all separate names, which lets a list file use CRLF
    // lines.
    auto separates = [](char c) { return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    // When the cut lands on a separator, the name before it is whole and is kept. Example: in
    // "make,model,exp" a cut at 10 falls on the second comma and keeps "make,model", while a cut
    // at 8 falls inside "model", walks back past the comma at 4 and keeps only "make,". With no
    // separator before the cut the result is 0.
    if (separates(text[keep]))
        return keep;
    std::int32_t n = keep;
    while (n > 0 && !separates(text[n - 1]))
        --n;
    return n;
}

// The list text into buffer (LISTER_FIELD_LIST_MAX + 1 bytes); returns its length.
std::int32_t get_list_text(const char* text, char* buffer)
{
    // A leading '@' makes the rest of the text the path of a list file.
    if (text[0] == '@') {
        // One byte more than is kept shows whether the file held more.
        char probe[LISTER_FIELD_LIST_MAX + 1];
        // A file keeps one byte fewer than inline text (2047 against 2048 in the tests), so a file
        // of exactly LISTER_FIELD_LIST_MAX bytes already draws the warning.
        const std::int32_t kept = LISTER_FIELD_LIST_MAX - 1;
        std::int32_t len = exif_read_list_file(text + 1, probe, LISTER_FIELD_LIST_MAX + 1);
        if (len > kept) {
            exif_print_warning("Warning: Field list longer than %d characters, remainder ignored.\n", kept);
            // cut_list reads probe[kept], which lies inside the bytes read whenever len exceeds
            // kept.
            len = cut_list(probe, kept);
        }
        std::memcpy(buffer, probe, static_cast<std::size_t>(len));
        buffer[len] = '\0';
        return len;
    }
    // Inline text longer than the limit is cut at the limit, again back to the start of the name
    // that the cut falls into.
    std::int32_t len = static_cast<std::int32_t>(std::strlen(text));
    if (len > LISTER_FIELD_LIST_MAX) {
        exif_print_warning("Warning: Field list longer than %d characters, remainder ignored.\n",
                           LISTER_FIELD_LIST_MAX);
        len = cut_list(text, LISTER_FIELD_LIST_MAX);
    }
    std::memcpy(buffer, text, static_cast<std::size_t>(len));
    buffer[len] = '\0';
    return len;
}

void duplicate(const char* name) { exif_print_warning("Warning: Duplicate field name '%s' ignored\n", name); }

// Gives each listable row of the name a column; true when the name is a field's, also one that is
// never listed (and gets no column).
bool select_exif_rows(const char* name, std::int32_t* counter)
{
    // Stops as soon as the column limit is reached, leaving further matching rows without a column
    // and without a warning; the caller warns only about names it has not yet read.
    for (std::int32_t row = exif_name_column_row(name, 0); row >= 0 && *counter < LISTER_MAX_COLUMNS;
         row = exif_name_column_row(name, row + 1)) {
        if (exif_field_position(row) == kNotSelected)
            exif_set_field_position(row, (*counter)++);
        else
            duplicate(name);
    }
    // Searching every row past the unknown one makes a name known even when none of its rows can
    // be listed, so such a name draws no unknown-name warning.
    return exif_find_field_by_name_from(name, EXIF_FIELD_UNKNOWN_ROW + 1) >= 0;
}

// Searches rows from 1 up. A free row takes the next column, a row already in a column is a
// duplicate, and a row with another negative mark just counts as known.
bool select_iptc_rows(const char* name, std::int32_t* counter)
{
    bool known = false;
    for (std::int32_t row = iptc_find_field_by_name_from(name, 1); row >= 0 && *counter < LISTER_MAX_COLUMNS;
         row = iptc_find_field_by_name_from(name, row + 1)) {
        known = true;
        std::int32_t& pos = iptc_field_defs[row].position;
        if (pos == kNotSelected)
            pos = (*counter)++;
        else if (pos >= 0)
            duplicate(name);
    }
    return known;
}

} // namespace

// Members are rows flagged common and not hidden, in the camera or image group. A member already
// in a column is reported under its own nickname, not under the name the user typed, and any other
// member takes the next column.
void lister_select_exif_common(std::int32_t* counter)
{
    for (std::int32_t row = 0; row < exif_field_def_count() && *counter < LISTER_MAX_COLUMNS; ++row) {
        const exif_field_def& def = exif_field_def_at(row);
        if (!def.common || def.hidden || (def.group != EXIF_GROUP_CAMERA && def.group != EXIF_GROUP_IMAGE))
            continue;
        if (exif_field_position(row) >= 0)
            duplicate(def.nickname);
        else
            exif_set_field_position(row, (*counter)++);
    }
}

// Every record-2 row from 1 up gets the next column whatever its position was. A row named earlier
// therefore moves without a duplicate warning, and its old column stays empty.
void lister_select_iptc_all(std::int32_t* counter)
{
    for (std::int32_t row = 1; row < IPTC_FIELD_COUNT && *counter < LISTER_MAX_COLUMNS; ++row)
        if (iptc_field_defs[row].record == 2)
            iptc_field_defs[row].position = (*counter)++;
}

std::int32_t lister_parse_field_list(const char* text)
{
    // Every parse starts from an empty selection, so a second list replaces the first instead of
    // adding to it.
    clear_selection();

    char buffer[LISTER_FIELD_LIST_MAX + 1];
    const std::int32_t len = get_list_text(text, buffer);
    char* cursor = buffer;
    char* const end = buffer + len;

    std::int32_t counter = 0;
    bool any_pseudo = false;
    for (;;) {
        // At the limit, one more name is read only to decide whether to warn. When nothing follows
        // the name that filled the last column, the loop ends quietly.
        if (counter >= LISTER_MAX_COLUMNS) {
            if (exif_list_next_name(&cursor, end, '"')[0] != '\0')
                exif_print_warning("Warning: More than %d fields specified, remainder ignored.\n", LISTER_MAX_COLUMNS);
            break;
        }
        const char* name = exif_list_next_name(&cursor, end, '"');
        if (name[0] == '\0')
            break;
        bool known = select_exif_rows(name, &counter);
        // The IPTC lookup comes first in the expression so that || cannot skip it, and a name
        // found in both tables gets columns in both.
        known = select_iptc_rows(name, &counter) || known;
        if (known)
            continue;
        // Pseudo-fields are tried only for names neither table knows, and they take no column;
        // extra_selected records that at least one was named.
        if (const std::int32_t pf = lister_find_pseudo_field(name); pf >= 0) {
            lister_options_record.pseudo[pf] = 1;
            lister_options_record.extra_selected = 1;
            any_pseudo = true;
        } else if (std::strcmp(name, "exif-common") == 0) {
            lister_select_exif_common(&counter);
        } else if (std::strcmp(name, "iptc") == 0) {
            lister_select_iptc_all(&counter);
        } else {
            exif_print_warning("Warning: Unknown field name '%s' ignored.\n", name);
        }
    }

    // Success needs a column or a pseudo-field. The function returns 1 after printing the error,
    // and 0 otherwise.
    if (counter == 0 && !any_pseudo) {
        exif_print_error("Error: No valid fields names specified.\n");
        return 1;
    }
    return 0;
}

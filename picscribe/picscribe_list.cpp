// Separated-list output: the pseudo-fields, then one cell per list column, and the header line.
#include "picscribe.h"

#include "metadata.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Room of an expanded output-file name.
constexpr std::uint16_t kNameRoom = static_cast<std::uint16_t>(EXIF_PATH_MAX);

const char* date_part(std::int32_t pseudo, exif_image& image)
{
    // The date-taken value is split into its parts only when the stale flag is set, and the flag
    // is then cleared. Every later date pseudo-field of the same image reuses the stored parts
    // without splitting again.
    if (image.date_parts_stale) {
        exif_split_date_taken(&image);
        image.date_parts_stale = 0;
    }
    switch (pseudo) {
    case LISTER_PF_YYYY:
        return image.yyyy;
    case LISTER_PF_YY:
        return image.yy;
    case LISTER_PF_MM:
        return image.mm;
    case LISTER_PF_MMM:
        return image.mmm;
    case LISTER_PF_DD:
        return image.dd;
    case LISTER_PF_HR:
        return image.hr;
    case LISTER_PF_MIN:
        return image.min;
    // Any pseudo number not matched above falls here and gives the seconds part.
    // lister_pseudo_value passes on only the numbers its own switch does not take.
    default:
        return image.sec;
    }
}

// The template is expanded into kNameRoom NUL bytes and then cut at the first NUL. The result is
// masked like other shown text. The returned pointer is scratch's buffer, so it holds only until
// scratch is next changed.
const char* output_name(const char* name_template, std::int32_t length, std::string& scratch)
{
    scratch.assign(kNameRoom, '\0');
    exif_expand_filename(name_template, length, scratch.data(), kNameRoom);
    // This drops the unused NUL padding, so the string's size counts only the characters the
    // library wrote.
    scratch.resize(std::strlen(scratch.c_str()));
    charset_mask_output(scratch);
    return scratch.c_str();
}

// A name built by one of the library's name functions into a path-sized buffer.
template <typename Build>
const char* built_name(std::string& scratch, Build build)
{
    // The build callback gets EXIF_PATH_MAX bytes to write a NUL-terminated name into. The string
    // is then trimmed to that name and masked, the same way output_name does it.
    scratch.assign(static_cast<std::size_t>(EXIF_PATH_MAX), '\0');
    build(scratch.data());
    scratch.resize(std::strlen(scratch.c_str()));
    charset_mask_output(scratch);
    return scratch.c_str();
}

// CR and LF are each replaced on their own, so "one\r\ntwo" becomes "one;;two" when ';' is the
// replacement. A NUL replacement leaves the value as it is.
void replace_line_breaks(std::string& value)
{
    const char replacement = lister_options_record.newline_replacement;
    if (replacement == '\0')
        return;
    for (char& c : value)
        if (c == '\r' || c == '\n')
            c = replacement;
}

} // namespace

// The result points either into the image's own strings or into scratch. A scratch result is
// overwritten by the next call with the same scratch, so the caller must copy it first, as
// lister_print_list_line does.
const char* lister_pseudo_value(std::int32_t pseudo, exif_image& image, std::string& scratch)
{
    const exif_settings& s = *exif_settings_ptr;
    switch (pseudo) {
    // Names from the file system, shown masked as text from a file is.
    case LISTER_PF_FILE_NAME_FULL:
        return charset_shown(image.full_path, scratch);
    case LISTER_PF_FILE_DIR:
        return charset_shown(image.dir_name, scratch);
    case LISTER_PF_FILE_NAME:
        return charset_shown(image.file_name, scratch);
    case LISTER_PF_FILE_BASE:
        // Base name and extension split at the last dot, so "photo.tar.jpg" gives "photo.tar" here
        // and "jpg" below.
        return built_name(scratch, [&](char* out) { exif_name_strip_extension(image.file_name, out); });
    case LISTER_PF_FILE_EXT:
        return built_name(scratch, [&](char* out) { exif_name_extension(image.file_name, out); });
    case LISTER_PF_FILE_SIZE:
        // the whole size, also from 2 GiB on
        scratch = std::to_string(image.file_size);
        return scratch.c_str();
    // The file dates are returned straight from the image, with no copy into scratch.
    case LISTER_PF_FILE_DATE_MOD:
        return image.file_date_mod;
    case LISTER_PF_FILE_DATE_CREATED:
        return image.file_date_created;
    // The three output-name templates come from the settings; set_templates fills them from the
    // /t, /w and /e values.
    case LISTER_PF_FILE_NAME_THUMB:
        return output_name(s.thumb_template, s.thumb_template_len, scratch);
    case LISTER_PF_FILE_NAME_AUDIO:
        return output_name(s.audio_template, s.audio_template_len, scratch);
    case LISTER_PF_FILE_NAME_EXI:
        return output_name(s.exi_template, s.exi_template_len, scratch);
    case LISTER_PF_FILE_NAME_BACKUP:
        // "-be" is inserted before the extension: "photo.tar.jpg" becomes "photo.tar-be.jpg".
        return built_name(scratch, [&](char* out) { exif_name_insert_suffix(image.file_name, "-be", out); });
    default:
        // All date pseudo-fields share date_part, which splits the date once per image.
        return date_part(pseudo, image);
    }
}

namespace {

// Only the quote character gets a backslash in front. With '"' as the quote, EOS, "5D" becomes
// "EOS, \"5D\"".
void append_quoted_escaped(std::string& line, const char* value, char quote)
{
    line += quote;
    for (const char* p = value; *p != '\0'; ++p) {
        if (*p == quote)
            line += '\\';
        line += *p;
    }
    line += quote;
}

// One cell of a list line in the chosen form; an empty value writes nothing.
void append_list_value(std::string& line, std::uint8_t form, const char* full_name, const char* nickname,
                       std::string& value)
{
    // An empty value writes nothing, not even its name in the names form. The caller has already
    // added the separator, so the cell still shows up as empty, as in "make=\"Canon\",,".
    if (value.empty())
        return;
    // Line breaks are replaced before the separator test. A replacement character equal to the
    // separator therefore makes the value quoted.
    replace_line_breaks(value);
    const bool has_separator = value.find(lister_options_record.separator) != std::string::npos;
    const char quote = exif_settings_ptr->quote_char;
    // The names form quotes every value, whether or not it holds the separator.
    if (form == LISTER_LIST_NAMES) {
        line += nickname;
        line += '=';
        append_quoted_escaped(line, value.c_str(), quote);
        return;
    }
    if (form == LISTER_LIST_FULL) {
        line += full_name;
        line += ": ";
    }
    // The other forms quote only when the separator occurs. With a tab separator, EOS, "5D" is
    // written without quotes.
    if (has_separator)
        append_quoted_escaped(line, value.c_str(), quote);
    else
        line += value;
}

} // namespace

void lister_print_quoted_escaped(const char* value, char quote)
{
    std::string text;
    append_quoted_escaped(text, value, quote);
    exif_write_out(text.data(), text.size());
}

void lister_print_list_value(std::uint8_t form, const char* full_name, const char* nickname, std::string& value)
{
    std::string text;
    append_list_value(text, form, full_name, nickname, value);
    exif_write_out(text.data(), text.size());
}

// The vector is indexed by list position and grows to the highest filled position plus one. Gaps
// are value-initialised columns and become empty cells. Positions past the last filled one produce
// no cell at all.
std::vector<lister_column> lister_gather_columns(const exif_image* image)
{
    std::vector<lister_column> columns;
    auto place = [&](std::int32_t p, const lister_column& column) {
        if (p < 0 || p >= LISTER_MAX_COLUMNS)
            return;
        if (static_cast<std::size_t>(p) >= columns.size())
            columns.resize(static_cast<std::size_t>(p) + 1);
        columns[static_cast<std::size_t>(p)] = column;
    };
    // field_count is capped at EXIF_MAX_FIELDS so that no entry past the fields array is read.
    const std::uint32_t count = std::min(image->field_count, EXIF_MAX_FIELDS);
    for (std::uint32_t i = 0; i < count; ++i) {
        const exif_field& f = image->fields[i];
        // The entry's own row, the one a template name finds it by: a tag of one form of a maker
        // note is no column of another form's row. A later entry replaces an earlier one.
        const std::int32_t row = exif_entry_row(f);
        const exif_field_def& def = exif_field_def_at(row);
        place(exif_field_position(row),
              {true, f.value, def.nickname, exif_row_label(row, f.data_type), def.sql_quote != 0});
    }
    // IPTC rows are placed after the EXIF entries, so they win a position they share with one.
    // Every IPTC row with a position is placed even when it has no value, which extends the line
    // with empty cells.
    for (std::int32_t row = 0; row < IPTC_FIELD_COUNT; ++row) {
        const iptc_field_def& def = iptc_field_defs[row];
        if (def.position >= 0)
            place(def.position, {true, iptc_get_value(row), def.key, def.label, true});
    }
    return columns;
}

// Selected pseudo-fields come first, in their enumeration order rather than the order they were
// selected in. The gathered columns follow. If no cell is placed at all, not even the newline is
// written.
void lister_print_list_line(exif_image* image)
{
    const lister_options& o = lister_options_record;
    const std::vector<lister_column> columns = lister_gather_columns(image);

    // The line is gathered and written at once.
    std::string line;
    bool written = false;
    std::string value;
    std::string scratch;
    auto item = [&](const char* full_name, const char* nickname, const char* text) {
        // Every cell after the first, empty ones included, is preceded by the separator, so the
        // cells stay in their columns.
        if (written)
            line += o.separator;
        written = true;
        // The text is copied into value because append_list_value rewrites line breaks in place,
        // and because a pseudo value may live in scratch, which the next pseudo-field overwrites.
        value = text != nullptr ? text : "";
        append_list_value(line, o.list_variant, full_name, nickname, value);
    };
    for (std::int32_t pf = 0; pf < LISTER_PSEUDO_COUNT; ++pf)
        if (o.pseudo[pf])
            item(lister_pseudo_fields[pf].full_name, lister_pseudo_fields[pf].name,
                 lister_pseudo_value(pf, *image, scratch));
    for (const lister_column& c : columns)
        item(c.full_name != nullptr ? c.full_name : "", c.nickname != nullptr ? c.nickname : "", c.value);
    if (written) {
        line += '\n';
        exif_write_out(line.data(), line.size());
    }
}

// The header is built from the field definitions, not from an image. Every row with a position
// names that position, and IPTC rows, placed last, win a shared one. A newline is written even
// when nothing is selected.
void lister_print_list_header()
{
    const lister_options& o = lister_options_record;
    std::array<const char*, LISTER_MAX_COLUMNS> names{};
    std::int32_t highest = -1;
    auto place = [&](std::int32_t p, const char* name) {
        if (p < 0 || p >= LISTER_MAX_COLUMNS)
            return;
        names[static_cast<std::size_t>(p)] = name;
        highest = std::max(highest, p);
    };
    for (std::int32_t row = 0; row < exif_field_def_count(); ++row)
        place(exif_field_position(row), exif_field_def_at(row).nickname);
    for (std::int32_t row = 0; row < IPTC_FIELD_COUNT; ++row)
        place(iptc_field_defs[row].position, iptc_field_defs[row].key);

    std::string line;
    bool first = true;
    auto item = [&](const char* name) {
        if (!first)
            line += o.separator;
        first = false;
        line += name != nullptr ? name : "";
    };
    for (std::int32_t pf = 0; pf < LISTER_PSEUDO_COUNT; ++pf)
        if (o.pseudo[pf])
            item(lister_pseudo_fields[pf].name);
    // A position that no row claims gives an empty name between separators.
    for (std::int32_t p = 0; p <= highest; ++p)
        item(names[static_cast<std::size_t>(p)]);
    line += '\n';
    // The line goes in as a "%s" argument, not as the format, so a '%' in a name is printed as it
    // is.
    exif_print_out("%s", line.c_str());
}

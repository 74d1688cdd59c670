// The field-definition listing: the index of every name a field list or template may use,
// and the full listing of fields with their editability and the values they take.
#include "picscribe.h"
#include "picscribe_info.h"

#include "exif_format_maker.h"
#include "metadata.h"

#include <cstdint>
#include <iterator>
#include <span>

namespace {

// Prints the field-definition help. Mode 1 of the listing option prints an index of every usable
// name, modes 2 and 3 print each EXIF field and then each IPTC field in full, and any other mode
// prints nothing. Both listings walk the EXIF table from the row after EXIF_FIELD_UNKNOWN_ROW, and
// the IPTC table from row 1, up to each table's end row. They print a group heading whenever the
// group or record changes. A full entry is a header line followed by a value table, a help text, a
// date format or a value-format line. An EXIF row whose position is kNeverListed appears in
// neither listing.
constexpr std::int32_t kNeverListed = -2;
// The length shown for a text field whose count is 0.
constexpr std::int32_t kLongestText = 1999;

// Column headings shared by both listings. Attr holds four flag characters, and Tag holds a hex
// tag or an IPTC record.dataset.
constexpr const char* kHeader = "\n  ------- Field Name ------ -Attr- -Tag- ----- Description ----------\n";
constexpr const char* kValueTableHeader = "             -----Value----- Abbrev --Num- ------Meaning-------\n";
// Both prefixes are 12 characters wide, so value rows after the first line up under it.
constexpr const char* kFirstValuePrefix = "     Values:";
constexpr const char* kLaterValuePrefix = "            ";

// The pseudo-fields in the order the index shows them.
constexpr lister_pseudo kIndexFileFields[] = {
    LISTER_PF_FILE_NAME,       LISTER_PF_FILE_BASE,        LISTER_PF_FILE_EXT,        LISTER_PF_FILE_NAME_FULL,
    LISTER_PF_FILE_DIR,        LISTER_PF_FILE_SIZE,        LISTER_PF_FILE_DATE_MOD,   LISTER_PF_FILE_DATE_CREATED,
    LISTER_PF_FILE_NAME_THUMB, LISTER_PF_FILE_NAME_AUDIO,  LISTER_PF_FILE_NAME_BACKUP, LISTER_PF_FILE_NAME_EXI,
};
constexpr lister_pseudo kIndexDateFields[] = {
    LISTER_PF_YYYY, LISTER_PF_YY, LISTER_PF_MM, LISTER_PF_MMM, LISTER_PF_DD, LISTER_PF_HR, LISTER_PF_MIN, LISTER_PF_SEC,
};

const char* text_or_empty(const char* text) { return text != nullptr ? text : ""; }

// The rows before a table's end row; the table's own size bounds the walk as well.
bool is_exif_row(std::span<const exif_field_def> defs, std::int32_t row)
{
    // Rejects negative rows, and stops at the first row whose tag is -1 or at the span's end,
    // whichever comes first.
    return row >= 0 && static_cast<std::size_t>(row) < defs.size() && defs[static_cast<std::size_t>(row)].tag != -1;
}
bool is_iptc_row(std::int32_t row)
{
    // There is no span here: the bound is IPTC_FIELD_COUNT, inclusive, together with the end-row
    // sentinel.
    return row >= 0 && row <= IPTC_FIELD_COUNT && iptc_field_defs[row].res_id != IPTC_RES_END;
}

bool is_iim_dataset(const iptc_field_def& def) { return def.res_id == IPTC_RES_IIM; }

void print_pseudo_fields(const char* title, const lister_pseudo* fields, std::size_t count)
{
    exif_print_out("\n%s\n", title);
    for (std::size_t i = 0; i < count; ++i) {
        // Pseudo-fields are read-only and have no tag, hence the fixed "-R--" and "N/A" columns.
        const lister_pseudo_field& f = lister_pseudo_fields[fields[i]];
        exif_print_out("  %-25s  -R--   N/A  %s\n", f.name, f.full_name);
    }
}

// The index shows the low 16 bits of a synthetic tag, the full listing the whole key.
void print_exif_row_line(const exif_field_def& def, std::uint32_t tag)
{
    // Attr is E for a common field, R always, W for an editable one, then the standard byte as it
    // stands. %.4x pads the tag to at least four hex digits, so 0x10F shows as 010f.
    exif_print_out("  %-25s  %c%c%c%c  %.4x  %s\n", text_or_empty(def.nickname), def.common != 0 ? 'E' : '-', 'R',
                   def.editable != 0 ? 'W' : '-', def.standard, tag, text_or_empty(def.description));
}

void print_iptc_row_line(const iptc_field_def& def)
{
    const char group = is_iim_dataset(def) && def.record == 2 ? 'I' : '-';
    const char editable = def.editable != 0 ? 'W' : '-';
    const char standard = def.standard != 0 ? 'S' : '-';
    // An IIM dataset shows record.dataset with the dataset padded to three digits, so record 2,
    // dataset 5 prints 2.005; other rows show dashes.
    if (is_iim_dataset(def))
        exif_print_out("  %-25s  %c%c%c%c  %1.1d.%3.3d %s\n", text_or_empty(def.key), group, 'R', editable, standard,
                       def.record, def.dataset, text_or_empty(def.label));
    else
        exif_print_out("  %-25s  %c%c%c%c  ----- %s\n", text_or_empty(def.key), group, 'R', editable, standard,
                       text_or_empty(def.label));
}

// A value meant for one maker only names that maker's Make and models.
void end_value_row(std::int32_t maker)
{
    if (maker != EXIF_MAKER_GENERIC) {
        // The maker table ends at id -1. A maker id that is not found, like the generic one, just
        // ends the line.
        for (const exif_maker* m = exif_makers; m->id != -1; ++m) {
            if (m->id == maker) {
                exif_print_out(" (%s %s only)\n", text_or_empty(m->make), text_or_empty(m->model));
                return;
            }
        }
    }
    exif_print_out("\n");
}

// Rows of the full listing: with "f" every listable one, with a field list the selected ones.
bool selected_for_listing(std::int32_t position)
{
    // Mode 2 also admits rows with other negative positions; only kNeverListed stays out.
    if (lister_options_record.field_listing == 2)
        return position != kNeverListed;
    return position >= 0;
}

void list_values(exif_value_list values, std::uint8_t editable, exif_data_type data_type)
{
    // A non-null names list means coded values. Otherwise the byte list is used; if that is null
    // too, only the table header prints.
    if (values.names != nullptr)
        lister_list_coded_values(values.names, editable, data_type);
    else
        lister_list_text_values(values.bytes, editable);
}

} // namespace

void lister_list_field_definitions()
{
    // Modes 2 and 3 print the same full listing and differ only in which rows selected_for_listing
    // admits.
    const std::int32_t mode = lister_options_record.field_listing;
    if (mode == 1) {
        lister_list_nicknames();
        return;
    }
    if (mode != 2 && mode != 3)
        return;

    exif_print_out("%s", kHeader);
    const auto defs = exif_field_defs();
    bool any_group = false;
    exif_group last_group = 0;
    // The walk starts after the unknown-field row, so that row never appears.
    for (std::int32_t row = EXIF_FIELD_UNKNOWN_ROW + 1; is_exif_row(defs, row); ++row) {
        const exif_field_def& def = defs[static_cast<std::size_t>(row)];
        // Hidden rows stay out of the full listing, although the index shows them.
        if (def.hidden != 0 || !selected_for_listing(exif_field_position(row)))
            continue;
        // A heading prints on the first row and whenever the group changes, so a group whose rows
        // are not adjacent in the table gets its heading again.
        if (!any_group || def.group != last_group)
            exif_print_out("\n%s\n", exif_group_name(def.group));
        any_group = true;
        last_group = def.group;
        lister_list_exif_field(row);
        exif_print_out("\n");
    }

    bool any_record = false;
    std::uint16_t last_record = 0;
    // IPTC rows start at 1, and are selected by their own position field rather than by
    // exif_field_position.
    for (std::int32_t row = 1; is_iptc_row(row); ++row) {
        const iptc_field_def& def = iptc_field_defs[row];
        if (!selected_for_listing(def.position))
            continue;
        if (!any_record || def.record != last_record)
            exif_print_out("\n%s\n", iptc_record_group_name(def.record));
        any_record = true;
        last_record = def.record;
        lister_list_iptc_field(row);
        exif_print_out("\n");
    }
}

void lister_list_nicknames()
{
    exif_print_out("%s", kHeader);
    print_pseudo_fields("File", kIndexFileFields, std::size(kIndexFileFields));
    print_pseudo_fields("Date Taken Subfields", kIndexDateFields, std::size(kIndexDateFields));

    // Hidden rows are names too; only the rows that can never be listed stay out.
    const auto defs = exif_field_defs();
    bool any_group = false;
    exif_group last_group = 0;
    for (std::int32_t row = EXIF_FIELD_UNKNOWN_ROW + 1; is_exif_row(defs, row); ++row) {
        const exif_field_def& def = defs[static_cast<std::size_t>(row)];
        if (exif_field_position(row) == kNeverListed)
            continue;
        if (!any_group || def.group != last_group)
            exif_print_out("\n%s\n", exif_group_name(def.group));
        any_group = true;
        last_group = def.group;
        // Index tags are masked to 16 bits: a key of 0x1234ABCD shows as abcd in the index, but as
        // 1234abcd in the full listing.
        print_exif_row_line(def, static_cast<std::uint32_t>(def.tag) & 0xFFFFu);
    }

    bool any_record = false;
    std::uint16_t last_record = 0;
    // Every IPTC row up to the end row is indexed; no position is checked here.
    for (std::int32_t row = 1; is_iptc_row(row); ++row) {
        const iptc_field_def& def = iptc_field_defs[row];
        if (!any_record || def.record != last_record)
            exif_print_out("\n%s\n", iptc_record_group_name(def.record));
        any_record = true;
        last_record = def.record;
        print_iptc_row_line(def);
    }
    exif_print_out("\n");
}

void lister_list_exif_field(std::int32_t row)
{
    // A row outside the table, or at its end row, prints nothing.
    if (!is_exif_row(exif_field_defs(), row))
        return;
    const exif_field_def& def = exif_field_def_at(row);
    print_exif_row_line(def, static_cast<std::uint32_t>(def.tag));
    if (def.editable == 0)
        exif_print_out("     Not Editable\n");
    // Only one kind of detail prints, in this order of preference: a value list, then help alone,
    // then the date format, then a format built from the type and count.
    if (!def.values.empty()) {
        list_values(def.values, def.editable, def.data_type);
        // The help of a listed field says what it shows beside the named values.
        if (def.help != nullptr)
            exif_print_out("%s %s\n", kLaterValuePrefix, def.help);
    } else if (def.help != nullptr) {
        exif_print_out("     Values: %s\n", def.help);
    } else if (def.is_date != 0) {
        exif_print_out("     Values: A date/time in the format YYYY:MM:DD HH:MM:SS\n");
    } else {
        // Described as read: some maker-note values are signed under an unsigned type.
        lister_list_value_format(exif_maker_element_type(def.group, def.tag, def.data_type), def.count, false);
    }
}

void lister_list_iptc_field(std::int32_t row)
{
    if (!is_iptc_row(row))
        return;
    const iptc_field_def& def = iptc_field_defs[row];
    print_iptc_row_line(def);
    if (def.editable == 0)
        exif_print_out("     Not Editable\n");
    // Help is tried before the value list here, the reverse of the EXIF order, so an IPTC field
    // that has both shows only its help.
    if (def.help != nullptr) {
        exif_print_out("     Values: %s\n", def.help);
    } else if (!def.values.empty()) {
        list_values(def.values, def.editable, def.data_type);
    } else {
        // IPTC lengths are maxima, hence the true flag. The repeat note only appears when neither
        // help nor values were printed.
        lister_list_value_format(def.data_type, def.max_len, true);
        if (def.max_count > 1)
            exif_print_out("             This field can be repeated up to %d times.\n", def.max_count);
    }
}

void lister_list_coded_values(const exif_value_name* list, std::uint8_t editable, exif_data_type data_type)
{
    exif_print_out("%s", kValueTableHeader);
    // The header prints even when the list is null.
    if (list == nullptr)
        return;
    const char* prefix = kFirstValuePrefix;
    for (const exif_value_name* v = list; v->nickname != nullptr; ++v) {
        const char* meaning = text_or_empty(v->description);
        // A text field's values are single characters.
        const bool as_character = data_type == EXIF_TYPE_STRING;
        const char character = static_cast<char>(v->value);
        // Read-only fields leave out the nickname and abbreviation columns, but keep the value and
        // meaning under their headings.
        if (editable == 0 && as_character)
            exif_print_out("%s                           '%c'  %-20s", prefix, character, meaning);
        else if (editable == 0)
            exif_print_out("%s                       %6d  %-20s", prefix, v->value, meaning);
        else if (as_character)
            exif_print_out("%s %-15s %-5s    '%c'  %-20s", prefix, v->nickname, text_or_empty(v->abbrev), character,
                           meaning);
        else
            exif_print_out("%s %-15s %-5s %6d  %-20s", prefix, v->nickname, text_or_empty(v->abbrev), v->value,
                           meaning);
        // Each row ends with the maker note or a plain newline; every later row uses the blank
        // prefix.
        end_value_row(v->maker);
        prefix = kLaterValuePrefix;
    }
}

void lister_list_text_values(const exif_value_bytes* list, std::uint8_t editable)
{
    exif_print_out("%s", kValueTableHeader);
    if (list == nullptr)
        return;
    const char* prefix = kFirstValuePrefix;
    for (const exif_value_bytes* v = list; v->nickname != nullptr; ++v) {
        const char* meaning = text_or_empty(v->description);
        // Text values have no number, so "..." fills the Num column.
        if (editable == 0)
            exif_print_out("%s                            ...  %-20s", prefix, meaning);
        else
            exif_print_out("%s %-15s %-5s    ...  %-20s", prefix, v->nickname, text_or_empty(v->abbrev), meaning);
        end_value_row(v->maker);
        prefix = kLaterValuePrefix;
    }
}

void lister_list_value_format(exif_data_type data_type, std::int32_t count, bool is_iptc)
{
    // Each type gives one line chosen by count: 0 means any number, 1 means a single value, and
    // more means an exact count.
    switch (data_type) {
    case EXIF_TYPE_BYTE:
    case EXIF_TYPE_SBYTE:
    case EXIF_TYPE_UNDEFINED:
        if (count == 0)
            exif_print_out("     Values: Variable length binary data\n");
        else if (count == 1)
            exif_print_out("     Values: One byte of binary data\n");
        else
            exif_print_out("     Values: %d bytes of binary data\n", count);
        break;
    // A count of 0 falls back to kLongestText. An EXIF count includes the terminating zero, so 11
    // shows as 10 bytes; an IPTC count is already a maximum length.
    case EXIF_TYPE_STRING:
        if (count == 0)
            exif_print_out("     Values: Text string up to %d bytes long\n", kLongestText);
        else if (count == 1)
            exif_print_out("     Values: Text string 1 byte long\n");
        else if (is_iptc)
            exif_print_out("     Values: Text string up to %d bytes long\n", count);
        else // an EXIF count includes the terminating zero
            exif_print_out("     Values: Text string %d bytes long\n", count - 1);
        break;
    case EXIF_TYPE_SHORT:
    case EXIF_TYPE_LONG:
    case EXIF_TYPE_SHORT_OR_LONG: {
        // SHORT tops out at 65535, while LONG and SHORT_OR_LONG top out at 4294967295, printed
        // with %u.
        const unsigned highest = data_type == EXIF_TYPE_SHORT ? 65535u : 4294967295u;
        if (count == 0)
            exif_print_out("     Values: Any number of integers in the range 0 to %u\n", highest);
        else if (count == 1)
            exif_print_out("     Values: An integer in the range 0 to %u\n", highest);
        else
            exif_print_out("     Values: %d integers in the range 0 to %u\n", count, highest);
        break;
    }
    // Unsigned rationals are described as positive.
    case EXIF_TYPE_RATIONAL:
        if (count == 0)
            exif_print_out("     Values: Any number of positive rational numbers\n");
        else if (count == 1)
            exif_print_out("     Values: A positive rational number\n");
        else
            exif_print_out("     Values: %d positive rational numbers\n", count);
        break;
    case EXIF_TYPE_SSHORT:
    case EXIF_TYPE_SLONG: {
        const bool is_short = data_type == EXIF_TYPE_SSHORT;
        // SSHORT spans -32768 to 32767; SLONG spans the full int32_t range.
        const std::int32_t lowest = is_short ? -32768 : INT32_MIN;
        const std::int32_t highest = is_short ? 32767 : INT32_MAX;
        if (count == 0)
            exif_print_out("     Values: Any number of integers in the range %d to %d\n", lowest, highest);
        else if (count == 1)
            exif_print_out("     Values: An integer in the range %d to %d\n", lowest, highest);
        else
            exif_print_out("     Values: %d integers in the range %d to %d\n", count, lowest, highest);
        break;
    }
    case EXIF_TYPE_SRATIONAL:
        if (count == 0)
            exif_print_out("     Values: Any number of positive or negative rational numbers\n");
        else if (count == 1)
            exif_print_out("     Values: A positive or negative rational number\n");
        else
            exif_print_out("     Values: %d positive or negative rational numbers\n", count);
        break;
    case EXIF_TYPE_IPTC_DATE:
        exif_print_out("     Values: A date in the format YYYYMMDD\n");
        break;
    case EXIF_TYPE_IPTC_TIME:
        exif_print_out("     Values: A time in the format HHMMSS +/-ZZZZ\n");
        break;
    default: // float, double, directory offsets and anything unknown
        // These types are reported as not editable here, even when the field's own editable flag
        // is set.
        exif_print_out("     Not editable (data type %s not supported for editing)\n", exif_type_name(data_type));
        break;
    }
}

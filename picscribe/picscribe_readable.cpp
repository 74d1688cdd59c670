// Human-readable output: a title per directory, then label and value, wrapped at 50 characters.
#include "picscribe.h"

#include "metadata.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Most bytes of a value put on one line; a line-end byte that falls inside counts toward it.
constexpr std::int32_t kLineWidth = 50;
// Continuation lines start here so they line up under the value: the label line is padded to 27
// columns, then ": " follows.
constexpr const char* kIndent = "                             "; // 29 blanks

bool is_line_end(char c) { return c == '\r' || c == '\n'; }
// A long value may wrap after any of these, and the break character stays at the end of its line.
bool is_break(char c) { return c == ' ' || c == '.' || c == ',' || c == ':' || c == ';'; }

// Whether the command code page is UTF-8: "é" written in UTF-8 must read as one character.
bool command_is_utf8()
{
    // True only when the conversion returns 2 with é first; any other result leaves hard cuts
    // where they fall.
    char16_t wide[4] = {};
    const std::int32_t n = charset_cmd_to_wide("\xC3\xA9", 2, wide, sizeof wide);
    return n == 2 && wide[0] == u'\u00E9';
}

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A hard cut at `cut` moved off the middle of a UTF-8 sequence.
std::int32_t whole_character_cut(const char* text, std::int32_t cut)
{
    // A cut on a lead or single-byte character is already whole, so the byte scan runs only for
    // UTF-8.
    if (!is_continuation(text[cut]) || !command_is_utf8())
        return cut;
    // Walks back to the lead byte so the whole character goes to the next line: 49 'a' then C3 A9,
    // cut at 50, gives 49.
    std::int32_t back = cut;
    while (back > 0 && is_continuation(text[back]))
        --back;
    if (back > 0)
        return back;
    // The line would be empty: take the whole character.
    while (text[cut] != '\0' && is_continuation(text[cut]))
        ++cut;
    return cut;
}

} // namespace

bool lister_has_line_break(const char* text) { return std::strpbrk(text, "\r\n") != nullptr; }

namespace {

// lister_find_wrap_point on a text whose length is known.
std::int32_t wrap_point(const char* text, std::int32_t len, std::int32_t max)
{
    // Only the first min(len, max) bytes are searched, so a line end past the window does not
    // count.
    const std::int32_t n = len < max ? len : max;
    const auto* cr = static_cast<const char*>(std::memchr(text, '\r', static_cast<std::size_t>(n)));
    const auto* lf = static_cast<const char*>(std::memchr(text, '\n', static_cast<std::size_t>(n)));
    // The earliest line end ends the line and is counted in the result, so the caller steps past
    // it: "ab\ncd" gives 3.
    if (cr != nullptr || lf != nullptr)
        return static_cast<std::int32_t>((cr == nullptr ? lf : lf == nullptr ? cr : std::min(cr, lf)) - text) + 1;
    if (len <= max)
        return len;
    // Breaks are sought only from n-1 down to n/2+1. With max 50 a break at index 25 or before is
    // ignored. A ';' at index 30 gives 31.
    for (std::int32_t i = n - 1; i > n / 2; --i)
        if (is_break(text[i]))
            return i + 1;
    // With no usable break, the line is cut hard at max, kept off the middle of a UTF-8 character.
    return whole_character_cut(text, max);
}

} // namespace

std::int32_t lister_find_wrap_point(const char* text, std::int32_t max)
{
    return wrap_point(text, static_cast<std::int32_t>(std::strlen(text)), max);
}

namespace {

// Appends the lines of one labelled value to `out`: the label's line, then indented lines.
void append_labelled_value(const char* label, const char* value, std::string& out)
{
    constexpr std::size_t indent = std::char_traits<char>::length(kIndent);
    auto left = static_cast<std::int32_t>(std::strlen(value));
    const std::size_t line_start = out.size();
    out += "  ";
    out += label;
    // Padding is measured from this line's start, not from the start of `out`. A label longer than
    // 25 is kept whole and pushes the colon right.
    if (out.size() - line_start < 27)
        out.resize(line_start + 27, ' ');
    out += ": ";
    const char* rest = value;
    // The loop keeps going while a line end remains, even after 50 bytes or fewer are left.
    const char* line_break = std::strpbrk(rest, "\r\n");
    bool first = true;
    const auto add_line = [&](std::int32_t shown) {
        if (!first)
            out.append(kIndent, indent);
        first = false;
        out.append(rest, static_cast<std::size_t>(shown));
        out += '\n';
    };
    // A do-while, so an empty value still gives one line ending in ": ".
    do {
        const std::int32_t n = wrap_point(rest, left, kLineWidth);
        std::int32_t shown = n;
        // The CR or LF that ended the line is consumed but not shown. With CR LF, the LF alone
        // becomes the next, empty, line.
        if (shown > 0 && is_line_end(rest[shown - 1]))
            --shown;
        add_line(shown);
        rest += n;
        left -= n;
        // Searched again only once the old line end has been passed.
        if (line_break != nullptr && line_break < rest)
            line_break = std::strpbrk(rest, "\r\n");
    } while (left > kLineWidth || line_break != nullptr);
    // The rest has at most 50 bytes and no line ends. It is empty when the text ended on a line
    // end, so "one\n" gives a single line.
    if (left > 0)
        add_line(left);
}

} // namespace

void lister_print_labelled_value(const char* label, const char* value)
{
    std::string out;
    append_labelled_value(label, value, out);
    exif_write_out(out.data(), out.size());
}

void lister_print_readable(const exif_image* image)
{
    const lister_options& o = lister_options_record;
    // The whole listing of the file is gathered and written at once.
    std::string page = "FILE: ";
    std::string shown;
    page += charset_shown(image->full_path, shown);
    page += '\n';

    if (o.show_exif || o.show_rmeta) {
        // 999 matches no field, so the first listed field always gets a title.
        std::uint32_t last_group = 999, last_level = 999, last_seq = 999;
        const std::uint32_t count = image->field_count < EXIF_MAX_FIELDS ? image->field_count : EXIF_MAX_FIELDS;
        for (std::uint32_t i = 0; i < count; ++i) {
            const exif_field& f = image->fields[i];
            // Never-listed rows leave the title state alone, so they do not split the block around
            // them.
            if (exif_field_position(f.def_row) == -2)
                continue;
            // Ricoh custom fields follow show_rmeta, and every other group follows show_exif.
            if (!(f.group == EXIF_GROUP_RICOH_CUSTOM ? o.show_rmeta : o.show_exif))
                continue;
            // A new title comes whenever group, level or sequence changes, so one group on two
            // levels gets its title twice.
            if (f.group != last_group || f.level != last_level || f.seq != last_seq) {
                page += '\n';
                page += exif_group_name(f.group);
                page += '\n';
                last_group = f.group;
                last_level = f.level;
                last_seq = f.seq;
            }
            append_labelled_value(f.name, f.value, page);
        }
    }

    if (o.show_iptc && iptc_records.count > 0) {
        std::int32_t last_record = 999;
        // The listing goes in field-table order, not in the order the records were read.
        for (std::int32_t row = 0; row < IPTC_FIELD_COUNT; ++row) {
            const iptc_field_def& def = iptc_field_defs[row];
            if (def.position == -2 || def.count == 0)
                continue;
            // A record's title comes before its first counted row, even when that row's value is
            // empty and nothing is listed under it.
            if (def.record != last_record) {
                page += '\n';
                page += iptc_record_group_name(def.record);
                page += '\n';
                last_record = def.record;
            }
            const char* value = iptc_get_value(row);
            if (value != nullptr && value[0] != '\0')
                append_labelled_value(def.label, value, page);
        }
    }
    page += '\n';
    exif_write_out(page.data(), page.size());
}

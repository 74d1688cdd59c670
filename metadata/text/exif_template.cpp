/*
 * Expands a name template into standard output or a bounded buffer. Text is copied, [name] fields
 * are replaced by values from the caller's lookup, and backslash escapes become characters.
 * [exif-head], [exif-file] and [exif-tail] switch sections, and only the section the caller
 * selects produces output. A table indexed by character class and state gives an action and the
 * next state for each byte and for the end of the text; Expansion walks the text through it, and
 * Output collects what is produced. The result tells whether any field was looked up in the
 * selected section.
 */
#include "exif_template.h"

#include "exif_charset.h"
#include "exif_msg.h"
#include "exif_settings.h"
#include "exif_text.h"

#include <string>
#include <string_view>

namespace {

// Character classes.
enum : int {
    CLS_OPEN = 0,    // '['
    CLS_CLOSE = 1,   // ']'
    CLS_ESCAPE = 2,  // backslash
    CLS_NRT = 3,     // 'n', 'r', 't': escapes after a backslash, name characters in a name
    CLS_NAME = 4,    // other letters, digits, '-'
    CLS_OTHER = 5,   // anything else, NUL, CR and bytes 0x80-0xFF included
    CLS_LF = 6,
    CLS_END = 7,     // the position after the last byte
};

// States.
enum : int {
    ST_TEXT = 0,
    ST_NAME = 1,
    ST_ESCAPE = 2,
    ST_MARKER = 3,  // right after a section marker: one line feed is swallowed
    ST_STOP = -2,
};

// Actions.
enum : int {
    ACT_NONE = 0,
    ACT_NAME_START = 1,
    ACT_DOUBLE_OPEN = 2,
    ACT_ESCAPE = 3,
    ACT_NAME_END = 4,
    ACT_NOT_A_NAME = 5,
    ACT_PUT = 6,
};

} // namespace

// Rows follow the class numbers and columns the state numbers. For "a[b]c": a is put, [ starts a
// name, b stays in it, ] ends it and looks up b, c is put, and the end row stops. After a marker
// the LF cell swallows one line feed, and any other byte acts as in text.
const exif_subst_cell exif_subst_table[8][4] = {
    //  text                      in name                     after backslash          after marker
    {{ACT_NAME_START, ST_NAME}, {ACT_DOUBLE_OPEN, ST_NAME}, {ACT_ESCAPE, ST_TEXT}, {ACT_NAME_START, ST_NAME}},  // [
    {{ACT_PUT, ST_TEXT}, {ACT_NAME_END, ST_TEXT}, {ACT_ESCAPE, ST_TEXT}, {ACT_PUT, ST_TEXT}},                  // ]
    {{ACT_NONE, ST_ESCAPE}, {ACT_NOT_A_NAME, ST_TEXT}, {ACT_ESCAPE, ST_TEXT}, {ACT_NONE, ST_ESCAPE}},          // \ .
    {{ACT_PUT, ST_TEXT}, {ACT_NONE, ST_NAME}, {ACT_ESCAPE, ST_TEXT}, {ACT_PUT, ST_TEXT}},                      // n r t
    {{ACT_PUT, ST_TEXT}, {ACT_NONE, ST_NAME}, {ACT_ESCAPE, ST_TEXT}, {ACT_PUT, ST_TEXT}},                      // name
    {{ACT_PUT, ST_TEXT}, {ACT_NOT_A_NAME, ST_TEXT}, {ACT_ESCAPE, ST_TEXT}, {ACT_PUT, ST_TEXT}},                // other
    {{ACT_PUT, ST_TEXT}, {ACT_NOT_A_NAME, ST_TEXT}, {ACT_ESCAPE, ST_TEXT}, {ACT_NONE, ST_TEXT}},               // LF
    {{ACT_NONE, ST_STOP}, {ACT_NOT_A_NAME, ST_STOP}, {ACT_ESCAPE, ST_STOP}, {ACT_NONE, ST_STOP}},              // end
};

std::string exif_subst_safe_value(const char* value, exif_subst_kind kind)
{
    std::string text = value;
    if (kind == exif_subst_kind::file_name)
        return text;
    std::size_t from = 0;
    if (kind == exif_subst_kind::path && text.size() >= 3 && exif_is_alpha(text[0]) && text[1] == ':' &&
        text[2] == '\\')
        from = 3;
    const std::string_view forbidden = ":*?\"<>|";
    for (std::size_t i = from; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool separator = byte == '/' || byte == '\\';
        if (separator ? kind != exif_subst_kind::path
                      : (byte < 0x20 || byte == 0x7F || forbidden.find(static_cast<char>(byte)) != forbidden.npos))
            text[i] = '-';
    }
    // "." and ".." would name a directory rather than a file.
    if (kind == exif_subst_kind::value && !text.empty() && text.find_first_not_of('.') == std::string::npos)
        text.assign(text.size(), '-');
    return text;
}

namespace {

// 'n', 'r' and 't' are tested before letters, so they get their own class; CR, NUL and punctuation
// fall through to CLS_OTHER.
int exif_subst_char_class(char c)
{
    if (c == '[')
        return CLS_OPEN;
    if (c == ']')
        return CLS_CLOSE;
    if (c == '\\')
        return CLS_ESCAPE;
    if (c == 'n' || c == 'r' || c == 't')
        return CLS_NRT;
    if (exif_is_alpha(c) || exif_is_digit(c) || c == '-')
        return CLS_NAME;
    if (c == '\n')
        return CLS_LF;
    return CLS_OTHER;
}

// Where produced characters go: standard output, or a bounded buffer that always keeps
// the last byte for the NUL.
class Output {
public:
    Output(char* buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {}

    // With no buffer, characters gather in written_; with a buffer, a character that finds no room
    // is dropped and the cut is recorded.
    void put(char c)
    {
        if (buffer_ == nullptr) {
            written_.push_back(c);
        } else if (room() >= 1) {
            buffer_[used_++] = c;
        } else {
            cut_ = true;
        }
    }

    // A value character: the quote character gets a backslash, stored whole or not at all.
    void put_quoted(char c, char quote)
    {
        if (c != quote) {
            put(c);
        } else if (buffer_ == nullptr || room() >= 2) {
            put('\\');
            put(c);
        } else {
            cut_ = true;
        }
    }

    // Standard output gets the whole expansion at once: written a byte at a time, a character
    // of several bytes would reach the output's mask in pieces.
    void finish()
    {
        if (buffer_ == nullptr) {
            // The template's own text and the names it shows come from outside too.
            charset_mask_output(written_);
            exif_write_out(written_.data(), written_.size());
        }
        else if (capacity_ > 0)
            buffer_[used_] = '\0';
    }

    bool cut() const { return cut_; }

private:
    // Capacity 0 leaves no room at all, not even for the NUL; otherwise one byte is held back, so
    // capacity 8 takes at most 7 characters.
    std::size_t room() const { return capacity_ == 0 ? 0 : capacity_ - 1 - used_; }

    char* buffer_;
    std::size_t capacity_;
    std::size_t used_ = 0;
    bool cut_ = false;
    std::string written_; // for standard output
};

class Expansion {
public:
    Expansion(const char* text, std::int32_t length, std::uint16_t selected, char* buffer, std::uint16_t capacity,
              bool for_file_name, const exif_subst_source& source)
        : text_(text), length_(text == nullptr || length < 0 ? 0 : length), selected_(selected), for_file_name_(for_file_name),
          source_(source), out_(buffer, capacity)
    {
    }

    exif_error run()
    {
        int state = ST_TEXT;
        for (std::int32_t pos = 0; state != ST_STOP; ++pos) {
            // pos equal to length_ gives CLS_END, and each cell of that row leads to ST_STOP, so
            // the loop ends after one such step without reading text_[length_].
            const int cls = pos >= length_ ? CLS_END : exif_subst_char_class(text_[pos]);
            const exif_subst_cell& cell = exif_subst_table[cls][state];
            // The next state is set before the action so that escape and exif_subst_field can
            // replace it: a name begins after "\[", and ST_MARKER follows a marker.
            state = cell.next_state;
            act(cell.action, cls, pos, &state);
        }
        out_.finish();
        // names_ counts the fields looked up in the selected section; markers and fields elsewhere
        // are not counted.
        return names_ > 0 ? EXIF_OK : EXIF_ERR_NO_NICKNAMES;
    }

    bool cut() const { return out_.cut(); }

private:
    // section_ starts at EXIF_SECTION_FILE, so text before any marker belongs to the file section.
    bool producing() const { return section_ == selected_; }

    void put(char c)
    {
        if (producing())
            out_.put(c);
    }

    // Characters first..last inclusive; nothing when last is first - 1.
    void exif_subst_put_range(std::int32_t first, std::int32_t last)
    {
        for (std::int32_t i = first; i <= last; ++i)
            put(text_[i]);
    }

    void act(int action, int cls, std::int32_t pos, int* state)
    {
        switch (action) {
        case ACT_NONE:
            break;
        case ACT_NAME_START:
            // The name runs from the byte after '[' up to the closing ']'.
            name_start_ = pos + 1;
            break;
        case ACT_DOUBLE_OPEN:
            // "[[" is a literal '[', "[ab[" a literal "[ab"; the name starts again after this '['.
            if (producing()) {
                put('[');
                exif_subst_put_range(name_start_, pos - 1);
                name_start_ = pos + 1;
            }
            break;
        case ACT_ESCAPE:
            escape(cls, pos, state);
            break;
        case ACT_NAME_END:
            exif_subst_field(pos, state);
            break;
        // A byte that cannot be in a name gives back what was held: '[', the name so far and the
        // byte itself. "[ab c" thus comes out as written, and at the end of the text only '[' and
        // the name are put.
        case ACT_NOT_A_NAME:
            put('[');
            exif_subst_put_range(name_start_, pos - 1);
            if (cls != CLS_END)
                put(text_[pos]);
            break;
        case ACT_PUT:
            put(text_[pos]);
            break;
        default:
            break;
        }
    }

    void escape(int cls, std::int32_t pos, int* state)
    {
        if (!producing())
            return;
        const char c = cls == CLS_END ? '\0' : text_[pos];
        if (cls == CLS_ESCAPE || cls == CLS_NRT) {
            put(c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : '\\');
            return;
        }
        put('\\');
        if (cls == CLS_OPEN) {
            name_start_ = pos + 1;
            *state = ST_NAME;
        } else if (cls != CLS_END) {
            put(c);
        }
    }

    void exif_subst_field(std::int32_t pos, int* state)
    {
        // The name lies between name_start_ and the ']' at pos.
        const std::string_view name(text_ + name_start_, static_cast<std::size_t>(pos - name_start_));
        static constexpr std::string_view markers[] = {"exif-head", "exif-file", "exif-tail"};
        // Markers are matched without regard to case and switch the section even while nothing is
        // produced, which is how a later selected section is reached.
        for (std::uint16_t s = 0; s < 3; ++s) {
            if (equal_nocase(name, markers[s])) {
                section_ = s;
                *state = ST_MARKER;
                return;
            }
        }
        if (!producing())
            return;
        ++names_;
        const char* value = nullptr;
        exif_error rc = EXIF_ERR_UNKNOWN_FIELD;
        exif_subst_kind kind = exif_subst_kind::value;
        // A name longer than EXIF_SUBST_NAME_MAX is not looked up and counts as unknown, so it is
        // written back in brackets.
        if (name.size() <= EXIF_SUBST_NAME_MAX) {
            char buf[EXIF_SUBST_NAME_MAX + 1];
            name.copy(buf, name.size());
            buf[name.size()] = '\0';
            rc = source_.lookup(source_.ctx, buf, &value, &kind);
        }
        // A field found with a null value, or reported absent, vanishes; any other failure puts
        // the field back as written, such as "[foo]".
        if (rc == EXIF_OK) {
            if (value != nullptr)
                put_value(value, kind);
        } else if (rc != EXIF_ERR_FIELD_NOT_PRESENT) {
            put('[');
            exif_subst_put_range(name_start_, pos - 1);
            put(']');
        }
    }

    void put_value(const char* value, exif_subst_kind kind)
    {
        // For file names the value is made safe for its kind; elsewhere each quote character in it
        // gets a backslash.
        if (for_file_name_) {
            for (char c : exif_subst_safe_value(value, kind))
                out_.put(c);
            return;
        }
        const char quote = exif_settings_ptr->quote_char;
        for (const char* p = value; *p != '\0'; ++p)
            out_.put_quoted(*p, quote);
    }

    static bool equal_nocase(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (exif_to_lower(a[i]) != exif_to_lower(b[i]))
                return false;
        return true;
    }

    const char* text_;
    std::int32_t length_;
    std::uint16_t selected_;
    bool for_file_name_;
    const exif_subst_source& source_;
    Output out_;
    std::uint16_t section_ = EXIF_SECTION_FILE;
    std::int32_t name_start_ = 0;
    std::int32_t names_ = 0;
};

} // namespace

// cut may be null when the caller does not need to know whether output was dropped.
exif_error exif_subst_expand(const char* text, std::int32_t length, std::uint16_t section, char* buffer,
                             std::uint16_t capacity, bool for_file_name, const exif_subst_source& source,
                             bool* cut)
{
    Expansion expansion(text, length, section, buffer, capacity, for_file_name, source);
    const exif_error rc = expansion.run();
    if (cut != nullptr)
        *cut = expansion.cut();
    return rc;
}

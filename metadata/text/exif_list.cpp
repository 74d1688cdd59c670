/*
 * Splits comma lists of names and NAME=VALUE pairs, and lists of separated values, using one
 * character-by-character state machine whose state, quote and separator live in a single
 * file-level tokenizer. exif_list_next_token is the core: each call resumes from the stored state,
 * consumes text up to the end of one name or value, and moves the caller's cursor past it.
 * exif_list_next_name, exif_list_next_pair and exif_list_next_value each reset the tokenizer
 * first, so calls of different kinds can follow one another, but only one list is parsed at a
 * time. Names and values come back in file-level buffers that the next call overwrites.
 * exif_read_list_file loads the text these functions parse, turning CR LF into LF and converting
 * the input code page to the command code page.
 */
#include "exif_list.h"

#include "exif_alloc.h"
#include "exif_charset.h"
#include "exif_memfile.h"
#include "exif_msg.h"
#include "exif_settings.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// States of the tokenizer; a call that reaches the end of the text always leaves it in
// between_items.
enum list_state : std::int32_t {
    between_items = 1,
    in_name = 2,
    after_comma = 3, // or after a name that a blank ended
    after_equals = 4,
    in_value = 5,
    in_quoted_value = 6,
};

// Shared by every list function; exif_list_next_token reads and updates the state across calls.
struct list_tokenizer {
    std::int32_t state;
    char quote;
    char separator; // only exif_list_next_value separates at anything but ','
};

// Until the first reset: between items, with a double-quote character and ';'.
list_tokenizer tokenizer{between_items, '"', ';'};
// Returned to callers of exif_list_next_name and exif_list_next_pair; each is valid only until the
// next such call.
char name_buffer[EXIF_LIST_NAME_MAX + 1];
char value_buffer[EXIF_LIST_VALUE_MAX + 1];

// A carriage return is an ordinary character.
constexpr bool is_blank(char c) { return c == '\t' || c == '\n' || c == ' '; }
// A line feed is left out here because it ends an unquoted value instead of trailing it.
constexpr bool is_value_blank(char c) { return c == '\t' || c == ' '; }

// Copies at most limit characters and terminates, so out needs limit + 1 bytes. For example, a
// 60-character name with limit 50 gives 50 characters plus '\0'.
void copy_token(const char* from, const char* to, char* out, std::int32_t limit)
{
    const auto n = static_cast<std::size_t>(std::min<std::ptrdiff_t>(to - from, limit));
    std::memcpy(out, from, n);
    out[n] = '\0';
}

// A quoted value with nothing in it still counts: it comes back as one blank.
void copy_value(const char* from, const char* to, char* out, std::int32_t limit)
{
    // The limit > 0 test keeps the second byte write within limit + 1 bytes. With limit 0,
    // copy_token writes just the terminator.
    if (from == to && limit > 0) {
        out[0] = ' ';
        out[1] = '\0';
    } else {
        copy_token(from, to, out, limit);
    }
}

// After a name that '=' ended: does a value follow before the next separator?
bool value_follows(const char* p, const char* end)
{
    // For "= , x" the blank is skipped and ',' is met, so no value follows and nothing is
    // reported.
    while (p < end && is_blank(*p))
        ++p;
    return p < end && *p != ',' && *p != '=';
}

// CR LF becomes LF, whatever the stream's mode did already; a lone CR stays.
std::int32_t drop_cr_before_lf(char* text, std::int32_t length)
{
    // Example: "a\r\nb\r" of length 5 becomes "a\nb\r" with 4 kept. The terminator at text[kept]
    // needs length + 1 bytes, which the caller provides.
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < length; ++i)
        if (!(text[i] == '\r' && i + 1 < length && text[i + 1] == '\n'))
            text[kept++] = text[i];
    text[kept] = '\0';
    return kept;
}

} // namespace

void exif_list_reset(char quote, char separator)
{
    tokenizer.state = between_items;
    tokenizer.quote = quote;
    tokenizer.separator = separator;
}

std::int32_t exif_list_next_token(char** cursor, char* end, char* out, std::int32_t capacity)
{
    const char q = tokenizer.quote;
    // A negative capacity is clamped to 0, so only a terminator is written.
    const std::int32_t name_limit = std::clamp(capacity, 0, EXIF_LIST_NAME_MAX);
    const std::int32_t value_limit = std::clamp(capacity, 0, EXIF_LIST_VALUE_MAX);
    std::int32_t& state = tokenizer.state;
    char* p = *cursor;
    char* start = p;
    char* mark = nullptr; // where trailing blanks of an unquoted value begin

    // The columns are tried in this order: blank, ',', '=', the quote, anything else.
    while (p < end) {
        const char c = *p;
        switch (state) {
        case between_items:
        case after_comma:
            // Blanks are skipped, and so are commas after the first one, so "a,,b" gives two names
            // with nothing between them.
            if (is_blank(c) || (c == ',' && state == after_comma)) {
            } else if (c == ',') {
                state = after_comma;
            } else if (c == '=') {
                // An '=' between items starts a value that has no name, and callers report that
                // value. After a comma the '=' is reported and dropped.
                if (state == after_comma)
                    exif_print_error("Unexpected '=' after ',' ignored\n");
                else
                    state = after_equals;
            } else if (c == q) {
                exif_print_error("Unexpected quote character '%c' ignored\n", c);
            } else {
                start = p;
                state = in_name;
            }
            ++p;
            break;
        case in_name:
            // The ending character is consumed. A blank-ended name moves to after_comma, so "a =b"
            // gives the name a, an error for the '=', and then b as a second name.
            if (is_blank(c) || c == ',' || c == '=') {
                copy_token(start, p, out, name_limit);
                state = c == '=' ? after_equals : after_comma;
                *cursor = p + 1;
                return EXIF_LIST_NAME;
            }
            // The quote stays part of the name; it is only reported.
            if (c == q)
                exif_print_error("Unexpected quote character '%c' ignored.\n", c);
            ++p;
            break;
        case after_equals:
            if (is_blank(c)) {
            } else if (c == ',') {
                // No token is returned here: the name already handed out simply has no value. In
                // exif_list_next_pair, a later name triggers the "No value following field" error.
                exif_print_error("Unexpected ',' where value expected. Previous field name ignored\n");
                state = after_comma;
            } else if (c == '=') {
                exif_print_error("Unexpected duplicate '=' ignored\n");
            } else if (c == q) {
                // The value starts after the opening quote, which is not part of it.
                start = p + 1;
                state = in_quoted_value;
            } else {
                start = p;
                mark = nullptr;
                state = in_value;
            }
            ++p;
            break;
        case in_value:
            // mark points at the first blank of the current run, and any later non-blank clears
            // it. So "a b  ," gives "a b", keeping the inner blank and cutting the trailing ones.
            if (is_value_blank(c)) {
                if (mark == nullptr)
                    mark = p;
            } else if (c == '\n' || c == ',' || c == '=') {
                if (c == '=')
                    exif_print_error("Unexpected '=' ignored\n");
                copy_token(start, mark != nullptr ? mark : p, out, value_limit);
                // A line feed or '=' ends the item, so the next character starts a new one. Only a
                // comma leads to after_comma.
                state = c == ',' ? after_comma : between_items;
                *cursor = p + 1;
                return EXIF_LIST_VALUE;
            } else if (c == q) {
                exif_print_error("Unexpected '\"' ignored\n");
            } else {
                mark = nullptr;
            }
            ++p;
            break;
        case in_quoted_value:
            // Example: for a\"b" the memmove gives a"b" plus a blank at the end. p then steps over
            // the kept quote, and the value read is a"b.
            if (c == '\\' && p + 1 < end && p[1] == q) {
                // Take the backslash out; a blank at the end keeps the text's length.
                std::memmove(p, p + 1, static_cast<std::size_t>(end - p - 1));
                end[-1] = ' ';
                ++p;
            } else if (c == '\\' && p + 1 < end) {
                // Any other backslash is kept together with the character after it, so an escaped
                // character never closes the value.
                p += 2;
            } else if (c == q) {
                // "" gives one blank (see copy_value), so an empty quoted value is still a value.
                copy_value(start, p, out, value_limit);
                state = between_items;
                *cursor = p + 1;
                return EXIF_LIST_VALUE;
            } else {
                ++p;
            }
            break;
        default:
            // p is not advanced here, so the same character is read again in between_items.
            state = between_items;
            break;
        }
    }

    *cursor = end;
    const std::int32_t ended_in = state;
    // The reset means the next call starts a fresh item. A dangling '=' or an unclosed quote
    // yields END rather than a partial value.
    state = between_items;
    switch (ended_in) {
    case in_name:
        copy_token(start, end, out, name_limit);
        return EXIF_LIST_NAME;
    case after_equals:
        exif_print_warning("End of string reached after '='\n");
        return EXIF_LIST_END;
    case in_value:
        copy_token(start, end, out, value_limit);
        return EXIF_LIST_VALUE;
    case in_quoted_value:
        exif_print_warning("End of string reached inside quoted string\n");
        return EXIF_LIST_END;
    default:
        return EXIF_LIST_END;
    }
}

// The reset at each call drops any state the last call left, which is why a value after "name="
// has to be consumed here.
char* exif_list_next_name(char** cursor, char* end, char quote)
{
    exif_list_reset(quote, ',');
    for (;;) {
        const std::int32_t kind = exif_list_next_token(cursor, end, name_buffer, EXIF_LIST_NAME_MAX);
        if (kind == EXIF_LIST_END) {
            name_buffer[0] = '\0';
            return name_buffer;
        }
        // Values met while looking for a name are reported and skipped, and the loop goes on to
        // the next token.
        if (kind == EXIF_LIST_VALUE) {
            exif_print_error("Unexpected value '%s' ignored\n", name_buffer);
            continue;
        }
        // "name=value" in a list of names: report the value now, or the next call,
        // which starts afresh, would take it for a name.
        if (tokenizer.state == after_equals && value_follows(*cursor, end)) {
            char value[EXIF_LIST_NAME_MAX + 1];
            // The reported value is cut to the name limit, since it only goes into an error
            // message.
            if (exif_list_next_token(cursor, end, value, EXIF_LIST_NAME_MAX) == EXIF_LIST_VALUE)
                exif_print_error("Unexpected value '%s' ignored\n", value);
        }
        return name_buffer;
    }
}

// Both outputs stay null unless a name is followed by a value. A second name that arrives before
// any value replaces the first, with an error.
void exif_list_next_pair(char** cursor, char* end, char** name, char** value, char quote)
{
    exif_list_reset(quote, ',');
    *name = nullptr;
    *value = nullptr;
    bool waiting = false;
    char token[EXIF_LIST_VALUE_MAX + 1];
    for (;;) {
        switch (exif_list_next_token(cursor, end, token, EXIF_LIST_VALUE_MAX)) {
        case EXIF_LIST_NAME:
            if (waiting)
                exif_print_error("No value following field '%s', field ignored\n", name_buffer);
            // Names are already cut to EXIF_LIST_NAME_MAX by exif_list_next_token, so this copy
            // loses nothing.
            copy_token(token, token + std::strlen(token), name_buffer, EXIF_LIST_NAME_MAX);
            waiting = true;
            break;
        case EXIF_LIST_VALUE:
            if (!waiting) {
                exif_print_error("Unexpected value '%s', field ignored\n", token);
                break;
            }
            copy_token(token, token + std::strlen(token), value_buffer, EXIF_LIST_VALUE_MAX);
            *name = name_buffer;
            *value = value_buffer;
            return;
        default:
            if (waiting)
                exif_print_error("Unexpected end of list where value expected. Field '%s' ignored\n", name_buffer);
            return;
        }
    }
}

std::uint8_t exif_list_next_value(char** cursor, char* end, char* value, std::int32_t capacity, char quote,
                                  char separator)
{
    exif_list_reset(quote, separator);
    const std::int32_t limit = std::clamp(capacity, 0, EXIF_LIST_VALUE_MAX);
    char* p = *cursor;
    // Leading blanks and separators are skipped, so in "a;;b" the empty item is passed over and
    // the values are a, then b.
    while (p < end && (is_blank(*p) || *p == separator))
        ++p;
    if (p >= end) {
        *cursor = end;
        return 0;
    }
    if (*p == quote) {
        // A quoted value is handed to exif_list_next_token from its in_quoted_value state; the
        // result is 1 only if the closing quote is found.
        tokenizer.state = in_quoted_value;
        *cursor = p + 1;
        return exif_list_next_token(cursor, end, value, limit) == EXIF_LIST_VALUE ? 1 : 0;
    }
    // Unquoted: up to the separator or a line feed, trailing blanks cut.
    char* start = p;
    char* mark = nullptr;
    while (p < end && *p != separator && *p != '\n') {
        if (is_value_blank(*p)) {
            if (mark == nullptr)
                mark = p;
        } else if (*p == quote) {
            exif_print_error("Unexpected '%c' ignored\n", *p);
        } else {
            mark = nullptr;
        }
        ++p;
    }
    // Trailing blanks are cut only when a separator or line feed stopped the scan. The cursor then
    // moves past that character.
    copy_token(start, mark != nullptr && p < end ? mark : p, value, limit);
    *cursor = p < end ? p + 1 : end;
    return 1;
}

std::int32_t exif_read_list_file(const char* path, char* buffer, std::int32_t size)
{
    // A size of 0 or less returns 0 without touching the buffer.
    if (size <= 0)
        return 0;
    buffer[0] = '\0';
    const exif_settings& s = *exif_settings_ptr;
    char* conversion = nullptr;
    // A separate read buffer is used only when the two code pages differ. If it cannot be
    // allocated, the text is read straight into buffer and left unconverted.
    if (charset_differ(s.cs_input, s.cs_command) != 0) {
        conversion = static_cast<char*>(exif_malloc(static_cast<std::size_t>(size), "CB", __LINE__));
        if (conversion == nullptr)
            exif_print_warning("Warning: Can't allocate file conversion buffer, no conversion will be done.\n");
    }
    char* text = conversion != nullptr ? conversion : buffer;

    // Any path starting with '-' reads standard input, for example "-anything".
    MFILE* file = path[0] == '-' ? mfopen_stdin() : mfopen(path, "r");
    if (file == nullptr) {
        // errno is saved before printing, since printing may change it.
        const int error = errno;
        exif_print_error("Error: Can't open file list file %s: %s\n", path, std::strerror(error));
        exif_mfree(conversion, "CB");
        return 0;
    }
    // At most size - 1 bytes are read, so the terminator always fits.
    const auto got = static_cast<std::int32_t>(mfread(text, 1, static_cast<std::size_t>(size - 1), file));
    text[got] = '\0';
    // A read error is reported, but whatever was read is kept and processed.
    if (mferror(file) != 0)
        exif_print_error("Error: Can't read field list file %s.\n", path);
    mfclose(file); // leaves standard input open

    // The length of the text the caller gets, which conversion may change.
    std::int32_t length = drop_cr_before_lf(text, got);
    if (conversion != nullptr) {
        // The converted text goes into the caller's buffer, bounded by the same size.
        const std::int32_t result = charset_filein_to_cmd(conversion, length, buffer, size);
        // A plain copy (UNKNOWN) counts the bytes; a conversion counts the terminator too.
        length = s.cs_input == EXIF_CP_UNKNOWN ? result : result - 1;
        exif_mfree(conversion, "CB");
    }
    return length;
}

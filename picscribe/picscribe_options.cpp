// The command line: options into lister_options_record and the settings, then the checks of
// their combinations. Every error is reported and the scan goes on, so one run shows them all.
#include "picscribe.h"

#include "metadata.h"

#include <cstring>
#include <string>

// lister_parse_options resets this record through set_start_values at the start of every parse.
lister_options lister_options_record{};

namespace {

// A letter followed by ':' takes a value, which getopt hands back in optarg.
constexpr const char* kOptionString = "adc:e:f:hij:k:l:n:o:p:qrs:t:uvw:xyz?";

void set_start_values()
{
    lister_options& o = lister_options_record;
    // The record is reset before the defaults are set, so nothing from an earlier parse survives:
    // all three metadata kinds are shown, file-name-full is selected, and ',' and ';' are used.
    o = lister_options{};
    o.show_exif = o.show_iptc = o.show_rmeta = 1;
    o.template_text = nullptr;
    o.pseudo[LISTER_PF_FILE_NAME_FULL] = 1;
    o.separator = ',';
    o.newline_replacement = ';';
}

// The state of one parse.
struct Parse {
    std::int32_t argc;
    exif_main_char** wide;        // the vector the narrow one is made from (replaced by /y)
    exif_main_char** own_wide;    // a vector made here, freed at the end
    char*** narrow;
    // Once set, the error flag stays set. Each handler reports its error and the scan goes on.
    bool error = false;
    bool stdin_claimed = false;
    // This counts the /o values that were accepted; check_combinations refuses more than one, or
    // one together with /t, /w or /e.
    std::int32_t o_count = 0;
    // The count goes up before the option is handled, so /y sees 1 only when it is the first
    // option.
    std::int32_t options_seen = 0;
    // Argument indexes of the /t, /w and /e values; 0 keeps the template in the settings.
    std::int32_t thumb_index = 0;
    std::int32_t audio_index = 0;
    std::int32_t exi_index = 0;
};

// One character as it is, else a decimal, octal or hexadecimal number; false when unreadable.
bool parse_char_value(const char* value, char* out)
{
    // A single character is taken as it is, so "9" means the character '9', not byte 9. Longer
    // text must read as a number.
    if (value[0] != '\0' && value[1] == '\0') {
        *out = value[0];
        return true;
    }
    std::uint8_t byte = 0;
    if (exif_parse_byte_number(value, &byte) != 0)
        return false;
    *out = static_cast<char>(byte);
    return true;
}

// "@-" in a /f, /l or /s value reads standard input; only one value may.
void claim_stdin(Parse& p, const char* value)
{
    if (std::strncmp(value, "@-", 2) != 0)
        return;
    // A second "@-" is reported, and the claim stays set.
    if (p.stdin_claimed) {
        exif_print_error("Error: Input from stdin (@-) specified on more than one option\n");
        p.error = true;
    }
    p.stdin_claimed = true;
}

void field_list(Parse& p, const char* value)
{
    claim_stdin(p, value);
    // After any earlier error the list is not parsed, so no further list errors are added.
    if (!p.error && lister_parse_field_list(value) != 0)
        p.error = true;
}

// /t, /w and /e: a template may not name its own output file.
void output_template(Parse& p, std::int32_t* index, const char* value, const char* own_name, const char* message)
{
    // "." keeps the settings' template, because the index stays 0. The own-name check ignores
    // case, so [FILE-NAME-THUMB] in a /t value is refused too.
    if (std::strcmp(value, ".") != 0)
        *index = optind - 1;
    if (exif_str_find_nocase(value, own_name) >= 0) {
        exif_print_error(message, '/', own_name);
        p.error = true;
    }
}

void output_option(Parse& p, const char* value)
{
    lister_options& o = lister_options_record;
    // Only the first letter counts, plus the second one after 'l'; "exif" works as 'e'. An unknown
    // letter returns before p.o_count is increased.
    switch (exif_to_lower(value[0])) {
    case 'a':
        o.show_exif = o.show_iptc = o.show_rmeta = 1;
        break;
    case 'e':
        o.show_iptc = o.show_rmeta = 0;
        break;
    case 'i':
        o.show_exif = o.show_rmeta = 0;
        break;
    case 'r':
        o.show_exif = o.show_iptc = 0;
        break;
    case 'l':
        o.output_mode = LISTER_OUT_LIST;
        if (value[1] != '\0') {
            switch (exif_to_lower(value[1])) {
            case 'h':
                o.list_variant = LISTER_LIST_HEADER;
                break;
            case 'n':
                o.list_variant = LISTER_LIST_NAMES;
                break;
            case 'f':
                o.list_variant = LISTER_LIST_FULL;
                break;
            default:
                exif_print_error("Error: Invalid output list option '%s' specified.\n", value);
                p.error = true;
                break;
            }
        }
        break;
    case 's':
        o.output_mode = LISTER_OUT_SQL;
        break;
    case 't':
        o.output_mode = LISTER_OUT_TEMPLATE;
        o.extra_selected = 1;
        break;
    default:
        exif_print_error("Error: Unknown output option specified '%s'.\n", value);
        p.error = true;
        return;
    }
    ++p.o_count;
}

// The narrow vector again from the current wide one (a no-op where arguments are bytes).
void reconvert(Parse& p)
{
    exif_argv_from_wide(p.argc, p.wide, p.narrow);
}

void charset_option(Parse& p, const char* value)
{
    // The code page is compared before and after parsing. Only a change rebuilds the narrow vector
    // and chooses the file functions again. The parser writes into a copy, so the argument vector
    // is left as it was.
    const exif_codepage before = exif_settings_ptr->cs_command;
    std::string text = value; // parsed in place
    if (exif_parse_charset_option(text.data()) != 0)
        p.error = true;
    if (exif_settings_ptr->cs_command != before) {
        reconvert(p);
        lister_choose_file_apis();
    }
}

void first_option_y(Parse& p)
{
    if (p.options_seen != 1) {
        exif_print_error("Error: %cy option must be the first option on the command line.\n", '/');
        p.error = true;
        return;
    }
    exif_main_char** normalised = nullptr;
    // The normalised vector becomes the one the narrow vector is rebuilt from, and it is freed
    // once parsing ends. A second /y is never the first option, so own_wide is set at most once.
    exif_normalise_wide_argv(p.argc, p.wide, &normalised);
    p.wide = p.own_wide = normalised;
    reconvert(p);
}

void handle(Parse& p, int letter, const char* value)
{
    lister_options& o = lister_options_record;
    exif_settings& s = *exif_settings_ptr;
    switch (letter) {
    case 'a':
        o.absolute_paths = 1;
        break;
    case 'c':
        // The letter is matched without regard to case: any value starting with 'c' gives a comma,
        // and any starting with 't' gives a tab.
        if (exif_to_lower(value[0]) == 'c') {
            o.separator = ',';
        } else if (exif_to_lower(value[0]) == 't') {
            o.separator = '\t';
        } else {
            exif_print_error("Error: Unknown separator character '%c' specified.\n", value[0]);
            p.error = true;
        }
        break;
    case 'd':
        s.debug_mode = 1;
        s.trace = 1;
        break;
    case 'e':
        o.extract_exi = 1;
        output_template(p, &p.exi_index, value, "file-name-exi",
                        "Error: EXIF Save file template (%ce) cannot contain [%s]\n");
        break;
    case 'f':
        field_list(p, value);
        break;
    case 'h':
    case '/':
        o.show_help = 1;
        break;
    case 'i':
        o.show_charsets = 1;
        break;
    case 'j': {
        char c = 0;
        // A NUL repeat separator would cut every joined value short.
        if (!parse_char_value(value, &c) || c == '\0') {
            exif_print_error("Error: Separator character (%cj %s) is invalid\n", '/', value);
            p.error = true;
        } else {
            s.repeat_separator = c;
        }
        break;
    }
    case 'k':
        s.quote_char = value[0];
        break;
    case 'l':
        // Only the exact values "n" and "f" select listings 1 and 2. Any other value is taken as a
        // field list, which selects listing 3.
        if (std::strcmp(value, "n") == 0) {
            o.field_listing = 1;
        } else if (std::strcmp(value, "f") == 0) {
            o.field_listing = 2;
        } else {
            o.field_listing = 3;
            field_list(p, value);
        }
        break;
    case 'n':
        if (!parse_char_value(value, &o.newline_replacement)) {
            exif_print_error("Error: %cn newline replacement character (%s) is invalid\n", '/', value);
            p.error = true;
        }
        break;
    case 'o':
        output_option(p, value);
        break;
    case 'p':
        charset_option(p, value);
        break;
    case 'q':
        s.no_warnings = 1;
        break;
    case 'r':
        o.recurse = 1;
        break;
    case 's':
        claim_stdin(p, value);
        if (!p.error && lister_load_template(value))
            p.error = true;
        break;
    case 't':
        o.extract_thumb = 1;
        output_template(p, &p.thumb_index, value, "file-name-thumb",
                        "Error: Thumbnail file template (%ct) cannot contain [%s]\n");
        break;
    case 'u':
        s.raw_values = 1;
        break;
    case 'v':
        o.show_version = 1;
        break;
    case 'w':
        o.extract_audio = 1;
        output_template(p, &p.audio_index, value, "file-name-audio",
                        "Error: Audio file template (%cw) cannot contain [%s]\n");
        break;
    case 'x':
        s.excel_mode = 1;
        break;
    case 'y':
        first_option_y(p);
        break;
    case 'z':
        s.trace = 1;
        break;
    default: // '?': getopt has said what was wrong
        p.error = true;
        break;
    }
}

void check_combinations(Parse& p)
{
    const lister_options& o = lister_options_record;
    // Each message gets two '/' arguments. A message with a single %c uses the first, and
    // printf-style formatting ignores the extra one.
    auto fail = [&p](const char* message) {
        exif_print_error(message, '/', '/');
        p.error = true;
    };
    // These checks run after the whole scan, so the order of options on the command line does not
    // matter.
    if (o.extract_thumb && p.o_count > 0)
        fail("Error: %ct and %co cannot both be specified on on the same command\n");
    if (o.extract_audio && p.o_count > 0)
        fail("Error: %cw and %co cannot both be specified on on the same command\n");
    if (o.extract_exi && p.o_count > 0)
        fail("Error: %ce and %co cannot both be specified on on the same command\n");
    if (p.o_count > 1) {
        exif_print_error("Error: More than one %co option specified\n", '/');
        p.error = true;
    }
    if (o.output_mode == LISTER_OUT_TEMPLATE && o.template_text == nullptr)
        fail("Error: %co option specifies template output, but no template supplied (use %cs option)\n");
    // Both characters are compared as unsigned bytes, after mask_output_characters has already
    // replaced any control character with '?'.
    if (static_cast<unsigned char>(exif_settings_ptr->quote_char) == static_cast<unsigned char>(o.newline_replacement))
        fail("Error: Quote character (%ck option) and newline replacement character (%cn option) cannot be the "
             "same\n\n");
    if (o.template_text != nullptr && o.output_mode != LISTER_OUT_TEMPLATE)
        fail("Error: %cs option cannot be specified unless '%co t' option also specified\n");
}

// The characters the lists write between and around values come from the command line: one
// that a terminal would act on is written as '?', as other text from outside is.
char shown_char(char c)
{
    // The single character is masked through a two-byte, NUL-terminated buffer, using the command
    // line's code page.
    char text[2] = {c, '\0'};
    charset_mask_controls(text, exif_settings_ptr->cs_command);
    return text[0];
}

void mask_output_characters()
{
    exif_settings& s = *exif_settings_ptr;
    s.repeat_separator = shown_char(s.repeat_separator);
    s.quote_char = shown_char(s.quote_char);
    lister_options_record.newline_replacement = shown_char(lister_options_record.newline_replacement);
}

// The output-name templates point into the final narrow vector.
void set_templates(const Parse& p)
{
    exif_settings& s = *exif_settings_ptr;
    // This is the vector left after any /y or /p rebuild. The templates point into its strings,
    // and their lengths are taken here.
    char** argv = *p.narrow;
    if (p.thumb_index > 0) {
        s.thumb_template = argv[p.thumb_index];
        s.thumb_template_len = static_cast<std::int32_t>(std::strlen(argv[p.thumb_index]));
    }
    if (p.audio_index > 0) {
        s.audio_template = argv[p.audio_index];
        s.audio_template_len = static_cast<std::int32_t>(std::strlen(argv[p.audio_index]));
    }
    if (p.exi_index > 0) {
        s.exi_template = argv[p.exi_index];
        s.exi_template_len = static_cast<std::int32_t>(std::strlen(argv[p.exi_index]));
    }
}

} // namespace

std::int32_t lister_parse_options(std::int32_t argc, exif_main_char** wide, char*** narrow)
{
    Parse p{argc, wide, nullptr, narrow};
    exif_argv_from_wide(argc, wide, narrow);
    set_start_values();
    // With only the program name given, the version is shown and no options are scanned.
    if (argc == 1) {
        lister_options_record.show_version = 1;
        return 0;
    }

    for (int letter; (letter = getopt(argc, *narrow, kOptionString)) != -1;) {
        ++p.options_seen;
        // An option without a value receives "" instead of a null pointer.
        handle(p, letter, optarg != nullptr ? optarg : "");
        // optarg is cleared so the next option never sees a stale value.
        optarg = nullptr;
    }
    // Masking comes before the checks, so the quote and newline comparison sees the characters as
    // they will be written.
    mask_output_characters();
    check_combinations(p);
    set_templates(p);
    if (p.own_wide != nullptr)
        exif_free_argv(p.own_wide);
    // optind is the index of the first argument that is not an option. Any error gives -1 instead.
    return p.error ? -1 : optind;
}

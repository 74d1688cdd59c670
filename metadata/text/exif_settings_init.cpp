/*
 * Fills the shared settings record with fixed defaults and with code pages taken from environment
 * variables, and parses the code-page option text into the same record. exif_settings_init writes
 * each field it owns on every call, so calling it again also resets them.
 * exif_parse_charset_option then changes only the pages its pairs name, so it expects the record
 * to be initialised first. Both report bad input through the message functions and go on with a
 * fallback rather than stopping.
 */
#include "exif_settings_init.h"

#include "exif_charset.h"
#include "exif_list.h"
#include "exif_msg.h"
#include "exif_text.h"
#include "exif_win.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

namespace {

// Default name templates for extracted files; the init stores each one together with its length.
constexpr char default_thumb_template[] = "[file-base]-th.jpg";
constexpr char default_audio_template[] = "[file-base].wav";
constexpr char default_exi_template[] = "[file-base].exi";

constexpr std::int32_t length_of(const char* text) { return static_cast<std::int32_t>(std::char_traits<char>::length(text)); }

void report_bad_variable(const char* variable, const char* value, const char* fallback)
{
    exif_print_error("Error: Invalid environment variable value %s=%s, defaulting to '%s'.\n", variable, value,
                     fallback);
}

// QUINDLE_CS_EXIF and QUINDLE_CS_IPTC take any code page; Latin-1 when unset or bad. `given`
// tells whether the variable named a code page that was taken.
exif_codepage text_code_page(const char* variable, std::uint8_t* given)
{
    // Latin-1 also when the variable is unset, and given then stays 0.
    exif_codepage cp = EXIF_CP_LATIN1;
    std::uint8_t taken = 0;
    if (const char* value = std::getenv(variable); value != nullptr) {
        if (charset_parse(value, &cp) != 0) {
            taken = 1;
        } else {
            // A value that fails to parse is reported with LATIN1 as the fallback. cp is set to
            // Latin-1 again, so nothing a failed parse left in it is used.
            report_bad_variable(variable, value, "LATIN1");
            cp = EXIF_CP_LATIN1;
        }
    }
    *given = taken;
    return cp;
}

// One row for each text code page the option accepts; the member pointers let a single loop set
// the page and its given flag for EXIF or IPTC.
struct text_code_page_option {
    const char* name;
    exif_codepage exif_settings::*field;
    std::uint8_t exif_settings::*given; // marks the choice as the user's
    // Format strings: repeated gets '/' for its %c, and unrecognised gets the value for its %s.
    const char* repeated;
    const char* unrecognised;
};

constexpr text_code_page_option text_code_page_options[] = {
    {"EXIF", &exif_settings::cs_exif, &exif_settings::cs_exif_given,
     "Warning: Attempt to set EXIF character set mutlple times on %cp option, only first value used.\n",
     "Error: Unrecognised EXIF character set name '%s' on /p option.\n"},
    {"IPTC", &exif_settings::cs_iptc, &exif_settings::cs_iptc_given,
     "Warning: Attempt to set IPTC character set mutlple times on %cp option, only first value used.\n",
     "Error: Unrecognised IPTC character set name '%s' on /p option.\n"},
};

} // namespace

void exif_settings_init(std::uint8_t debug, std::uint8_t detect_console)
{
    exif_settings& s = *exif_settings_ptr;
    // Each field is written unconditionally, so a second call undoes what options or an earlier
    // call set.
    s.quiet = 0;
    s.no_warnings = 0;
    s.excel_mode = 0;
    s.raw_values = 0;
    s.trace = 0;
    s.debug_mode = debug;
    s.quote_char = '"';
    s.repeat_separator = ';';

    s.thumb_template = default_thumb_template;
    s.thumb_template_len = length_of(default_thumb_template);
    s.audio_template = default_audio_template;
    s.audio_template_len = length_of(default_audio_template);
    s.exi_template = default_exi_template;
    s.exi_template_len = length_of(default_exi_template);

    const char* unicode = std::getenv("QUINDLE_UNICODE_COMMENT");
    // Only the first character counts: "Yes" and "y" turn it on, while " y" and an empty value do
    // not.
    s.unicode_comment = unicode != nullptr && (unicode[0] == 'y' || unicode[0] == 'Y') ? 1 : 0;

    // What ACP and OEM stand for may have changed with the environment (tests set LC_ALL).
    exif_win_codepages_init();
    s.cs_input = EXIF_CP_ACP;
    // OEM only when detection is asked for and standard output is a console; otherwise ACP.
    s.cs_command = detect_console != 0 && exif_stdout_is_console() != 0 ? EXIF_CP_OEM : EXIF_CP_ACP;

    if (const char* value = std::getenv("QUINDLE_CS_CMD"); value != nullptr) {
        exif_codepage cp = EXIF_CP_ACP;
        // Only ACP or OEM may be set here, and input and command are set together. A page such as
        // UTF-8 parses but is refused, and the message names the command page just set as the
        // fallback.
        if (charset_parse(value, &cp) != 0 && charset_is_acp_or_oem(cp) != 0)
            s.cs_input = s.cs_command = cp;
        else
            report_bad_variable("QUINDLE_CS_CMD", value, charset_name(s.cs_command));
    }
    // Read after CMD and in this order, so their messages come out CMD, EXIF, IPTC.
    s.cs_exif = text_code_page("QUINDLE_CS_EXIF", &s.cs_exif_given);
    s.cs_iptc = text_code_page("QUINDLE_CS_IPTC", &s.cs_iptc_given);
}

// Returns 1 when any pair was unrecognised or refused and 0 otherwise; repeats only warn. Name and
// value are upper-cased in place, so the text must be writable, and messages show the upper-cased
// value.
std::uint8_t exif_parse_charset_option(char* text)
{
    exif_settings& s = *exif_settings_ptr;
    bool cmd_seen = false;
    // One flag per table row, so the first valid value of each type wins.
    bool seen[std::size(text_code_page_options)] = {};
    std::uint8_t error = 0;

    char* cursor = text;
    char* const end = text + std::strlen(text);
    for (;;) {
        char* name = nullptr;
        char* value = nullptr;
        // The quote character in force for lists also quotes values here.
        exif_list_next_pair(&cursor, end, &name, &value, s.quote_char);
        // A null name marks the end of the list.
        if (name == nullptr)
            return error;
        exif_str_upper(name);
        exif_str_upper(value);

        if (std::strcmp(name, "CMD") == 0) {
            if (cmd_seen) {
                exif_print_warning("Warning: Attempt to set CMD character set mutlple times on %cp option, only "
                                   "first value used.\n",
                                   '/');
                continue;
            }
            exif_codepage cp = EXIF_CP_ACP;
            if (charset_parse(value, &cp) == 0) {
                exif_print_error("Error: Unrecognised CMD character set name '%s' on /p option.\n", value);
                error = 1;
            } else if (charset_is_acp_or_oem(cp) == 0) {
                exif_print_error("Error: Can't set CMD character set name to '%s' on /p option, only ACP and OEM "
                                 "are valid.\n",
                                 value);
                error = 1;
            } else {
                // A failed CMD pair does not count as seen: a later one is still tried.
                s.cs_input = s.cs_command = cp;
                cmd_seen = true;
            }
            continue;
        }

        bool known = false;
        for (std::size_t i = 0; i < std::size(text_code_page_options); ++i) {
            const text_code_page_option& option = text_code_page_options[i];
            if (std::strcmp(name, option.name) != 0)
                continue;
            known = true;
            // The names in the table differ, so at most one row matches; a repeat is only warned
            // about and does not set error.
            if (seen[i]) {
                exif_print_warning(option.repeated, '/');
            } else if (charset_parse(value, &(s.*option.field)) != 0) {
                seen[i] = true;
                s.*option.given = 1;
            } else {
                exif_print_error(option.unrecognised, value);
                error = 1;
            }
        }
        if (!known) {
            exif_print_error("Error: Invalid character set type '%s' on %cp option.\n", name, '/');
            error = 1;
        }
    }
}

std::uint8_t exif_stdout_is_console() { return exif_win_stdout_is_console(); }

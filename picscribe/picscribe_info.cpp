// Usage, version and character-set texts.
#include "picscribe_info.h"

#include "metadata.h"

#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>

namespace {

// Whatever prefix the user typed, the texts show options with '/'.
constexpr char kOptionPrefix = '/';

// Each %c is the option prefix; the %s are the code-page variables, in order.
constexpr const char* kUsageTexts[] = {
    "\n",
    "NAME\n",
    "\n",
    "   picscribe - list meta data from one or more image files\n",
    "\n",
    "SYNOPSIS\n",
    "\n",
    "   picscribe [%cyaqux] [%cp charset-list] %co [a|e|i|r] file...\n\n",
    "   picscribe [%cyaqux] [%cp charset-list] %co [l|lh|ln|lf|s] [%cf field-list]\n",
    "            [%cc [c|t]] [%cj x] [%ck x] [%cn x] file...\n\n",
    "   picscribe [%cyaqux] [%cp charset-list] %co t [%cs template] [%ck x] file...\n\n",
    "   picscribe [%cyaqsux] [%cp charset-list] [%ct [.|template]] [%cw [.|template]]\n",
    "   picscribe [%cp charset-list] %ci\n",
    "            [%ce [.|template]] file...\n\n",
    "   picscribe [%ch|?|v]\n\n",
    "   picscribe %cl [f|n|field-list]\n",
    "\n",
    "\n",
    "OPTIONS\n",
    "   %ca       Show absolute directory paths.\n",
    "   %cc [c|t] Set list output separator character (c=comma,t=tab)\n",
    "   %ce [.|file-name-template]\n",
    "            Extract all EXIF, IPTC, and Flashpix meta data from\n",
    "            image file into a file with the specified name\n",
    "   %cf [field-name,field-name,... | @file-name|@-] \n",
    "            Comma separated list of fields to be displayed\n",
    "   %ch       Display this usage information.\n",
    "   %ci       Display character sets to be used (see %cp option).\n",
    "   %cj x     Specify alternative separator character to be used for \n",
    "            repeating fields.\n",
    "   %ck x     Set quote character use by '%co ln' option to 'x'\n",
    "   %cl [f|n|field-list]\n",
    "            Display a list of EXIF field definitions.\n",
    "            f = list of all fields and their valid values\n",
    "            n = list of all field nicknames\n",
    "            field-list = list valid field values for the specified fields\n",
    "   %cn x     Set newline replacement character used to 'x'\n",
    "   %co [a|e|i|l|lh|ln|lf|s|t]\n",
    "            Specify output format \n",
    "            a  = EXIF, IPTC, and RMETA fields, in human readable form\n",
    "            e  = EXIF fields only, in human readable form\n",
    "            i  = IPTC fields only, in human readable form\n",
    "            r  = Ricoh RMETA fields only, in human readable form\n",
    "            l  = comma (or tab) separated list of field values\n",
    "            lh = as for 'l' but includes column header line\n",
    "            ln = as for 'l' but field nickname included with value\n",
    "            lf = as for 'l' but field full name included with value\n",
    "            s  = output as one SQL INSERT command per file\n",
    "            t  = output as per template specified in %cs option\n",
    "   %cp [cmd=xxx],[iptc=xxx],[exif=xxx]\n",
    "            Set character sets to be used when interpretting text fields\n",
    "             - cmd=xxx   sets the charset to be used for output display from\n",
    "                         this command.\n",
    "             - exif=xxx  sets the charset to be used for reading/writing EXIF\n",
    "                         text fields\n",
    "             - iptc=xxx  sets the charset to be used for reading/writing IPTC\n",
    "                         text fields\n",
    "            Any of the three may be ommitted.\n",
    "            Example: iptc=mac,exif=rtf8\n",
    "            These value can also be set using the %s, \n",
    "            %s, %s environment variables.\n",
    "            See Command Reference Manual for more information.\n",
    "   %cq       Quiet mode. Do not display warning messages.\n",
    "   %cr       Include subdirectories. \n",
    "   %cs [output-template|@file-name|@-]\n",
    "            Set template to be used by '%co t' option.\n",
    "   %ct [.|file-name-template]\n",
    "            Extract the thumbnail image from image file(s)\n",
    "            into the specified file name\n",
    "   %cu       Display field values unformatted.\n",
    "   %cv       Display program version information\n",
    "   %cw [.|file-name-template]\n",
    "            Extract the audio stream from image file(s)\n",
    "            into the specified file name\n",
    "   %cx       Excel compatibility mode. \n",
    "   %cy       Used when invoking this command from a .BAT file that has been\n",
    "            created with an ANSI text editor. This option translates the \n",
    "            command parameters so that non-English characters are interpretted\n",
    "            correctly. If present this option MUST be the first option on the\n",
    "            command.\n",
    "   %c?       Display this usage information.\n",
    "\n",
};

// Names printed one per %s, in the order the %s appear across kUsageTexts; the first ends one text
// line and the other two share the next, so the order here is the order the reader sees.
constexpr const char* kCharsetVariables[] = {"QUINDLE_CS_CMD", "QUINDLE_CS_EXIF", "QUINDLE_CS_IPTC"};

// Counts every "%s" pair across all usage texts at compile time, scanning each string up to its
// terminator; a '%' at the end of a string only peeks at the terminator.
constexpr std::size_t count_variables()
{
    std::size_t n = 0;
    for (const char* text : kUsageTexts)
        for (const char* p = text; p[0] != '\0'; ++p)
            if (p[0] == '%' && p[1] == 's')
                ++n;
    return n;
}
// Ties the placeholder count to the variable list: a %s without a name, or a name without a %s,
// stops the build instead of letting lister_print_usage index past kCharsetVariables.
static_assert(count_variables() == std::size(kCharsetVariables));

// Printed in the first line of lister_print_version as "picscribe <version> - <date>".
constexpr const char* kVersion = "V2.7.2";
constexpr const char* kReleaseDate = "15-June-2006";

// Revision marks of the lister and of the library's two core modules; fixed texts, so the
// build reference never changes by itself.
constexpr const char* kListerRevision = "$Revision: 1.164 $";
// Each mark keeps the "$Revision: " form so revision_number can strip a fixed-length lead.
constexpr const char* kExifRevision = "$Revision: 1.212 $";
constexpr const char* kExifBaseRevision = "$Revision: 1.142 $";

// The revision number with its trailing " $": the mark without "$Revision: ".
const char* revision_number(const char* mark)
{
    // kLead is the length of "$Revision: "; for "$Revision: 1.164 $" the result is "1.164 $". A
    // mark shorter than the lead yields an empty string instead of a pointer past its end.
    constexpr std::size_t kLead = 11;
    return std::strlen(mark) >= kLead ? mark + kLead : "";
}

} // namespace

// Substitutes the placeholders itself rather than handing the texts to exif_print_out as formats,
// then prints each finished line through a fixed "%s" format, so a '%' in the assembled text is
// never read as a conversion.
void lister_print_usage()
{
    // Shared by all lines, because the %s placeholders run on from one text into the next.
    std::size_t next_variable = 0;
    for (const char* format : kUsageTexts) {
        std::string text;
        for (const char* p = format; *p != '\0'; ++p) {
            // Each two-character placeholder is replaced and the extra ++p skips its letter; any
            // other character, including a '%' before another letter, is copied unchanged.
            if (p[0] == '%' && p[1] == 'c') {
                text += kOptionPrefix;
                ++p;
            } else if (p[0] == '%' && p[1] == 's') {
                // Cannot run past the array: the static_assert above fixes the number of %s to the
                // number of names.
                text += kCharsetVariables[next_variable++];
                ++p;
            } else {
                text += *p;
            }
        }
        exif_print_out("%s", text.c_str());
    }
}

void lister_print_version()
{
    exif_print_out("\npicscribe %s - %s\n\n", kVersion, kReleaseDate);
    exif_print_out("For usage information enter 'picscribe %ch'\n\n", kOptionPrefix);
    exif_print_out("Build Ref : M%sB%sU%s\n", revision_number(kListerRevision), revision_number(kExifRevision),
                   revision_number(kExifBaseRevision));
}

void lister_show_charsets()
{
    // Reads the global settings record, so exif_settings_ptr must point at it before the call; the
    // text shows the code pages currently stored there.
    const exif_settings& s = *exif_settings_ptr;
    // charset_name formats numbers into one shared area, so each name is printed before the next.
    exif_print_out("Command Character Set: %s", charset_name(s.cs_command));
    // The input code page is stored apart from the command one and joins the first line in
    // parentheses.
    exif_print_out(" (Input text files: %s)\n", charset_name(s.cs_input));
    exif_print_out("EXIF Character Set   : %s\n", charset_name(s.cs_exif));
    exif_print_out("IPTC Character Set   : %s\n", charset_name(s.cs_iptc));
}

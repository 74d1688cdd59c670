/*
 * Checks the information modes at two levels. The in-process tests call the printers directly
 * under a MessageCapture and compare standard output with verbatim expected texts. They use
 * ParsedCommand to fill the settings record and CleanRecords to reset shared records between
 * cases. The built-program tests run picscribe through run_picscribe and check the exit code, the
 * output and an empty error stream, including which mode wins when several are given; each of them
 * skips while the program still refuses the information modes.
 */
#include "picscribe_info.h"

#include "exif_settings.h"
#include "iptc.h"
#include "exif_testing.h"
#include "picscribe_testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using picscribe_test::CleanRecords;
using picscribe_test::ParsedCommand;
using picscribe_test::RunResult;
using picscribe_test::run_picscribe;
using quindle_test::MessageCapture;

// The usage text as a user sees it: every option with '/', the trailing blanks and the
// original wording kept.
const std::string kUsageText =
    "\n"
    "NAME\n"
    "\n"
    "   picscribe - list meta data from one or more image files\n"
    "\n"
    "SYNOPSIS\n"
    "\n"
    "   picscribe [/yaqux] [/p charset-list] /o [a|e|i|r] file...\n\n"
    "   picscribe [/yaqux] [/p charset-list] /o [l|lh|ln|lf|s] [/f field-list]\n"
    "            [/c [c|t]] [/j x] [/k x] [/n x] file...\n\n"
    "   picscribe [/yaqux] [/p charset-list] /o t [/s template] [/k x] file...\n\n"
    "   picscribe [/yaqsux] [/p charset-list] [/t [.|template]] [/w [.|template]]\n"
    "   picscribe [/p charset-list] /i\n"
    "            [/e [.|template]] file...\n\n"
    "   picscribe [/h|?|v]\n\n"
    "   picscribe /l [f|n|field-list]\n"
    "\n"
    "\n"
    "OPTIONS\n"
    "   /a       Show absolute directory paths.\n"
    "   /c [c|t] Set list output separator character (c=comma,t=tab)\n"
    "   /e [.|file-name-template]\n"
    "            Extract all EXIF, IPTC, and Flashpix meta data from\n"
    "            image file into a file with the specified name\n"
    "   /f [field-name,field-name,... | @file-name|@-] \n"
    "            Comma separated list of fields to be displayed\n"
    "   /h       Display this usage information.\n"
    "   /i       Display character sets to be used (see /p option).\n"
    "   /j x     Specify alternative separator character to be used for \n"
    "            repeating fields.\n"
    "   /k x     Set quote character use by '/o ln' option to 'x'\n"
    "   /l [f|n|field-list]\n"
    "            Display a list of EXIF field definitions.\n"
    "            f = list of all fields and their valid values\n"
    "            n = list of all field nicknames\n"
    "            field-list = list valid field values for the specified fields\n"
    "   /n x     Set newline replacement character used to 'x'\n"
    "   /o [a|e|i|l|lh|ln|lf|s|t]\n"
    "            Specify output format \n"
    "            a  = EXIF, IPTC, and RMETA fields, in human readable form\n"
    "            e  = EXIF fields only, in human readable form\n"
    "            i  = IPTC fields only, in human readable form\n"
    "            r  = Ricoh RMETA fields only, in human readable form\n"
    "            l  = comma (or tab) separated list of field values\n"
    "            lh = as for 'l' but includes column header line\n"
    "            ln = as for 'l' but field nickname included with value\n"
    "            lf = as for 'l' but field full name included with value\n"
    "            s  = output as one SQL INSERT command per file\n"
    "            t  = output as per template specified in /s option\n"
    "   /p [cmd=xxx],[iptc=xxx],[exif=xxx]\n"
    "            Set character sets to be used when interpretting text fields\n"
    "             - cmd=xxx   sets the charset to be used for output display from\n"
    "                         this command.\n"
    "             - exif=xxx  sets the charset to be used for reading/writing EXIF\n"
    "                         text fields\n"
    "             - iptc=xxx  sets the charset to be used for reading/writing IPTC\n"
    "                         text fields\n"
    "            Any of the three may be ommitted.\n"
    "            Example: iptc=mac,exif=rtf8\n"
    "            These value can also be set using the QUINDLE_CS_CMD, \n"
    "            QUINDLE_CS_EXIF, QUINDLE_CS_IPTC environment variables.\n"
    "            See Command Reference Manual for more information.\n"
    "   /q       Quiet mode. Do not display warning messages.\n"
    "   /r       Include subdirectories. \n"
    "   /s [output-template|@file-name|@-]\n"
    "            Set template to be used by '/o t' option.\n"
    "   /t [.|file-name-template]\n"
    "            Extract the thumbnail image from image file(s)\n"
    "            into the specified file name\n"
    "   /u       Display field values unformatted.\n"
    "   /v       Display program version information\n"
    "   /w [.|file-name-template]\n"
    "            Extract the audio stream from image file(s)\n"
    "            into the specified file name\n"
    "   /x       Excel compatibility mode. \n"
    "   /y       Used when invoking this command from a .BAT file that has been\n"
    "            created with an ANSI text editor. This option translates the \n"
    "            command parameters so that non-English characters are interpretted\n"
    "            correctly. If present this option MUST be the first option on the\n"
    "            command.\n"
    "   /?       Display this usage information.\n"
    "\n";

// Revision numbers appear with their trailing " $" because revision_number strips only the leading
// "$Revision: ".
const std::string kVersionText = "\npicscribe V2.7.2 - 15-June-2006\n\n"
                                 "For usage information enter 'picscribe /h'\n\n"
                                 "Build Ref : M1.164 $B1.212 $U1.142 $\n";

// Mirrors the layout of lister_show_charsets: command and input code pages on one line, then the
// EXIF and IPTC lines, each ending in a newline.
std::string charsets_text(const std::string& command, const std::string& input, const std::string& exif,
                          const std::string& iptc)
{
    return "Command Character Set: " + command + " (Input text files: " + input + ")\n" +
           "EXIF Character Set   : " + exif + "\n" + "IPTC Character Set   : " + iptc + "\n";
}

// Compares the whole text, so a changed trailing blank, placeholder or option prefix fails the
// test; nothing may go to the error stream.
TEST(InfoTexts, UsageTextIsPrintedVerbatim)
{
    MessageCapture capture;
    lister_print_usage();
    EXPECT_EQ(capture.out(), kUsageText);
    EXPECT_EQ(capture.err(), "");
}

TEST(InfoTexts, VersionTextIsPrintedVerbatim)
{
    MessageCapture capture;
    lister_print_version();
    EXPECT_EQ(capture.out(), kVersionText);
    EXPECT_EQ(capture.err(), "");
}

TEST(InfoTexts, CharacterSetsShowTheSettingsByName)
{
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // In the expected rows the input code page follows the command one (OEM twice when cmd=oem),
    // and unknown is accepted by the parser and shown as UNKNOWN.
    const Case cases[] = {
        {{"/i"}, charsets_text("ACP", "ACP", "LATIN-1", "LATIN-1")},
        {{"/p", "exif=utf8", "/i"}, charsets_text("ACP", "ACP", "UTF-8", "LATIN-1")},
        {{"/p", "cmd=oem,iptc=mac,exif=unknown", "/i"}, charsets_text("OEM", "OEM", "UNKNOWN", "MAC")},
        {{"/p", "iptc=utf-7,exif=thread_acp", "/i"}, charsets_text("ACP", "ACP", "THREAD_ACP", "UTF-7")},
        // a code page given as a number is shown as that number
        {{"/p", "exif=1252,iptc=437", "/i"}, charsets_text("ACP", "ACP", "1252", "437")},
    };
    for (const Case& c : cases) {
        // A fresh CleanRecords per case keeps a code page set by one case from showing in the
        // next.
        CleanRecords clean;
        MessageCapture capture;
        ParsedCommand cmd(c.args);
        // A failed parse stops this case with the parser's messages attached; capture.clear() then
        // drops anything parsing wrote, so only the character-set text is compared.
        ASSERT_GE(cmd.result(), 0) << capture.err();
        capture.clear();
        lister_show_charsets();
        EXPECT_EQ(capture.out(), c.expected) << c.args[1];
        EXPECT_EQ(capture.err(), "");
    }
}

// Setting cs_input directly, with no command parsed, shows it is printed on its own rather than
// copied from the command code page; the rest keep their defaults of ACP and LATIN-1.
TEST(InfoTexts, CharacterSetsShowTheInputCodePageOnItsOwn)
{
    CleanRecords clean;
    exif_settings_ptr->cs_input = EXIF_CP_UTF8;
    MessageCapture capture;
    lister_show_charsets();
    EXPECT_EQ(capture.out(), charsets_text("ACP", "UTF-8", "LATIN-1", "LATIN-1"));
}

// ---- The built program ---------------------------------------------------------------------

// Until the run calls the information modes it refuses them; these cases then skip visibly.
#define SKIP_UNTIL_WIRED(r)                                                                      \
    if ((r).err.find("option is not available yet") != std::string::npos)                       \
    GTEST_SKIP() << "the run does not call the information modes yet: " << (r).err

// Runs one printer inside the test process and returns what it wrote to standard output, for
// comparison with the output of the built program.
std::string in_process(void (*print)())
{
    MessageCapture capture;
    print();
    return capture.out();
}

// Besides the single modes, the cases cover an empty argument list, which prints the version text,
// '-' typed in place of '/', and pairs of modes where the earlier one in the precedence order wins
// even when given second.
TEST(InformationModes, EachPrintsItsTextAndEndsTheRunWithZero)
{
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {{"/h"}, kUsageText},
        // whatever prefix was typed, the text shows '/'
        {{"-h"}, kUsageText},
        {{"/?"}, kUsageText},
        {{"-?"}, kUsageText},
        {{}, kVersionText},
        {{"-v"}, kVersionText},
        {{"/i"}, charsets_text("ACP", "ACP", "LATIN-1", "LATIN-1")},
        {{"/p", "exif=utf-8", "-i"}, charsets_text("ACP", "ACP", "UTF-8", "LATIN-1")},
        // the first mode in the order help, character sets, field listing, version wins
        {{"/v", "/h"}, kUsageText},
        {{"/l", "n", "/i"}, charsets_text("ACP", "ACP", "LATIN-1", "LATIN-1")},
        {{"/v", "/l", "make"},
         "\n  ------- Field Name ------ -Attr- -Tag- ----- Description ----------\n"
         "\nCamera   \n"
         "  make                       ERWS  010f  Make\n"
         "     Values: Text string up to 1999 bytes long\n\n"},
    };
    // Each case is a separate run; the skip check comes first so an unwired program is reported as
    // skipped, not as failures. The argument label guards against the empty argument list.
    for (const Case& c : cases) {
        const RunResult r = run_picscribe(c.args);
        SKIP_UNTIL_WIRED(r);
        EXPECT_EQ(r.exit_code, 0) << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(r.out, c.expected) << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(r.err, "");
    }
}

TEST(InformationModes, FieldListingsMatchTheInProcessListing)
{
    // Both runs are compared with the in-process listing, so field_listing is set to the mode the
    // run was given: 1 for the index from "n", 2 for the full listing from "f".
    CleanRecords clean;
    const RunResult index = run_picscribe({"-l", "n"});
    SKIP_UNTIL_WIRED(index);
    EXPECT_EQ(index.exit_code, 0);
    lister_options_record.field_listing = 1;
    EXPECT_EQ(index.out, in_process(lister_list_field_definitions));

    // No second skip check: the first run already skipped if the modes were not wired.
    const RunResult full = run_picscribe({"/l", "f"});
    EXPECT_EQ(full.exit_code, 0);
    lister_options_record.field_listing = 2;
    EXPECT_EQ(full.out, in_process(lister_list_field_definitions));
    // Besides matching, the full listing must hold a row for ip-keyword, so two empty listings
    // cannot pass.
    EXPECT_NE(full.out.find("\n  ip-keyword "), std::string::npos);
}

// Field names are matched exactly, so "N" is taken as a field list naming an unknown field: the
// run ends with exit code 1, prints nothing to standard output and names the field in its error.
TEST(InformationModes, AFieldListingWithAnUnknownNameIsACommandLineError)
{
    const RunResult r = run_picscribe({"/l", "N"}); // only "n" itself means the index
    SKIP_UNTIL_WIRED(r);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Unknown field name 'N'"), std::string::npos) << r.err;
}

} // namespace

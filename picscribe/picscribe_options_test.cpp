// The command line: what each option sets, and every error text with exit status 1.
#include "picscribe_testing.h"

#include "exif_charset.h"
#include "exif_settings.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cstring>

using picscribe_test::CleanRecords;
using picscribe_test::ParsedCommand;
using picscribe_test::run_picscribe;

namespace {

// One command line that must fail: its arguments, the exact stderr text, and the exact stdout text
// and stdin input, both of which default to empty so most cases give only the first two.
struct ErrorCase {
    std::vector<std::string> args;
    std::string err;
    std::string out = "";
    std::string stdin_text = "";
};

} // namespace

// Each case runs the program as its own process and demands exit status 1 with stderr and stdout
// matched byte for byte, so changing even a newline in a message breaks this test.
TEST(OptionErrors, EachTextByteForByteWithExitStatusOne)
{
    // The "illegal option" and "option requires an argument" texts sit in the third member, so
    // they are expected on stdout with stderr empty, while every "Error:" and "Warning:" text is
    // expected on stderr. /k ";" alone fails because the default newline replacement is also ';',
    // and "/k x /n 120" fails because 120 is the code of 'x'.
    const ErrorCase cases[] = {
        {{"/g"}, "", "Quindle: illegal option -- g\n"},
        {{"-:"}, "", "Quindle: illegal option -- :\n"},
        {{"/f"}, "", "Quindle: option requires an argument -- f\n"},
        {{"/c", "x"}, "Error: Unknown separator character 'x' specified.\n"},
        {{"/j", "abc"}, "Error: Separator character (/j abc) is invalid\n"},
        {{"-j", "256"}, "Error: Separator character (/j 256) is invalid\n"},
        // a NUL repeat separator would cut every joined value
        {{"/j", "00"}, "Error: Separator character (/j 00) is invalid\n"},
        {{"/j", "0x00"}, "Error: Separator character (/j 0x00) is invalid\n"},
        {{"/n", "zz"}, "Error: /n newline replacement character (zz) is invalid\n"},
        {{"/o", "lx"}, "Error: Invalid output list option 'lx' specified.\n"},
        {{"/o", "q"}, "Error: Unknown output option specified 'q'.\n"},
        {{"/o", ""}, "Error: Unknown output option specified ''.\n"},
        {{"/o", "l", "/o", "s"}, "Error: More than one /o option specified\n"},
        {{"/o", "a", "/o", "e"}, "Error: More than one /o option specified\n"},
        {{"/t", "x-[File-Name-Thumb].jpg"}, "Error: Thumbnail file template (/t) cannot contain [file-name-thumb]\n"},
        {{"/w", "[file-name-audio]"}, "Error: Audio file template (/w) cannot contain [file-name-audio]\n"},
        {{"/e", "file-name-exi"}, "Error: EXIF Save file template (/e) cannot contain [file-name-exi]\n"},
        {{"/t", ".", "/o", "e"}, "Error: /t and /o cannot both be specified on on the same command\n"},
        {{"/t", ".", "/w", ".", "/e", ".", "/o", "a"},
         "Error: /t and /o cannot both be specified on on the same command\n"
         "Error: /w and /o cannot both be specified on on the same command\n"
         "Error: /e and /o cannot both be specified on on the same command\n"},
        {{"/o", "t"}, "Error: /o option specifies template output, but no template supplied (use /s option)\n"},
        {{"/k", ";"}, "Error: Quote character (/k option) and newline replacement character (/n option) cannot be "
                      "the same\n\n"},
        {{"/k", "x", "/n", "120"}, "Error: Quote character (/k option) and newline replacement character (/n "
                                   "option) cannot be the same\n\n"},
        {{"/s", "[make]"}, "Error: /s option cannot be specified unless '/o t' option also specified\n"},
        {{"/s", "[make]", "/o", "l"}, "Error: /s option cannot be specified unless '/o t' option also specified\n"},
        {{"/a", "/y"}, "Error: /y option must be the first option on the command line.\n"},
        {{"/f", "foo"}, "Warning: Unknown field name 'foo' ignored.\nError: No valid fields names specified.\n"},
        {{"/l", "foo"}, "Warning: Unknown field name 'foo' ignored.\nError: No valid fields names specified.\n"},
        {{"/f", "@-", "/s", "@-"}, "Error: Input from stdin (@-) specified on more than one option\n",
         "", "make\n"},
        {{"/f", "@-x", "/s", "@-"}, "Error: Input from stdin (@-) specified on more than one option\n",
         "", "make\n"},
        {{"/s", "@no-such-template", "/o", "t"},
         "Error: Can't determine size of template file 'no-such-template', or file is empty\n"
         "Error: /o option specifies template output, but no template supplied (use /s option)\n"},
        {{"/f", "@no-such-list"},
         "Error: Can't open file list file no-such-list: No such file or directory\n"
         "Error: No valid fields names specified.\n"},
        {{"/p", "CMD=LATIN1"},
         "Error: Can't set CMD character set name to 'LATIN1' on /p option, only ACP and OEM are valid.\n"},
        // every error of one command line is reported, in order, then the checks
        {{"/c", "x", "/o", "q", "/g", "/k", ";"},
         "Error: Unknown separator character 'x' specified.\n"
         "Error: Unknown output option specified 'q'.\n"
         "Error: Quote character (/k option) and newline replacement character (/n option) cannot be the "
         "same\n\n",
         "Quindle: illegal option -- g\n"},
        // once an error is recorded, field lists are no longer parsed
        {{"/c", "x", "/f", "foo"}, "Error: Unknown separator character 'x' specified.\n"},
    };
    for (const ErrorCase& c : cases) {
        std::string shown;
        // Each argument is bracketed so an empty one stays visible in the trace: {"/o", ""} is
        // labelled "[/o] [] ".
        for (const std::string& a : c.args)
            shown += "[" + a + "] ";
        SCOPED_TRACE(shown);
        const auto r = run_picscribe(c.args, {}, c.stdin_text);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, c.out);
    }
}

// Defaults are ';' for the repeat separator and the newline replacement, '"' for the quote and ','
// for the separator. /j takes a number in decimal, octal with a leading 0 or hex with 0x or 0X, so
// 59, 073 and 0x3B all give ';' (character 59), while a single character, even a digit, is taken
// as itself.
TEST(OptionValues, CharacterOptions)
{
    struct Case {
        std::vector<std::string> args;
        char repeat_separator;
        char newline_replacement;
        char quote_char;
        char separator;
    };
    // The last /c wins, so the later "C" leaves ','; /k keeps only the first character of
    // "'quote".
    const Case cases[] = {
        {{}, ';', ';', '"', ','},
        {{"/j", "59"}, ';', ';', '"', ','},
        {{"/j", "073"}, ';', ';', '"', ','},
        {{"/j", "0x3B"}, ';', ';', '"', ','},
        {{"/j", "0X3b"}, ';', ';', '"', ','},
        {{"/j", "|"}, '|', ';', '"', ','},
        {{"/j", "7"}, '7', ';', '"', ','},
        {{"/j", "0"}, '0', ';', '"', ','},  // one character is taken as it is
        {{"/n", "0x00"}, ';', '\0', '"', ','}, // no replacement
        {{"/n", "_"}, ';', '_', '"', ','},
        {{"/k", "'quote"}, ';', ';', '\'', ','},
        {{"/c", "Tab"}, ';', ';', '"', '\t'},
        {{"/c", "t", "/c", "C"}, ';', ';', '"', ','},
    };
    for (const Case& c : cases) {
        // Each case gets its own CleanRecords scope, since the parser writes into the global
        // lister_options_record and exif_settings_ptr that the checks read.
        CleanRecords clean;
        std::vector<std::string> args = c.args;
        // A file argument is appended so the result, the argv index where file arguments start,
        // equals args.size(): in {"/j", "59", "file.jpg"} the program name is index 0 and file.jpg
        // is index 3.
        args.push_back("file.jpg");
        ParsedCommand cmd(args);
        ASSERT_EQ(cmd.result(), static_cast<std::int32_t>(args.size())) << args[0];
        EXPECT_EQ(exif_settings_ptr->repeat_separator, c.repeat_separator);
        EXPECT_EQ(lister_options_record.newline_replacement, c.newline_replacement);
        EXPECT_EQ(exif_settings_ptr->quote_char, c.quote_char);
        EXPECT_EQ(lister_options_record.separator, c.separator);
    }
}

// Output option letters are case-insensitive ("E", "LH", "lF"). After l, the letters h, n and f
// pick list variants 1, 2 and 3, and "lhx" is read as "lh" although "lx" is rejected. Every case
// parses to argv index 3, just past "/o value", and none selects the extra template output.
TEST(OptionValues, OutputOption)
{
    struct Case {
        const char* value;
        std::int32_t mode;
        std::uint8_t variant;
        std::uint8_t exif, iptc, rmeta;
    };
    const Case cases[] = {
        {"a", LISTER_OUT_READABLE, 0, 1, 1, 1},   {"E", LISTER_OUT_READABLE, 0, 1, 0, 0},
        {"i", LISTER_OUT_READABLE, 0, 0, 1, 0},   {"r", LISTER_OUT_READABLE, 0, 0, 0, 1},
        {"l", LISTER_OUT_LIST, 0, 1, 1, 1},       {"LH", LISTER_OUT_LIST, 1, 1, 1, 1},
        {"lhx", LISTER_OUT_LIST, 1, 1, 1, 1},     {"ln", LISTER_OUT_LIST, 2, 1, 1, 1},
        {"lF", LISTER_OUT_LIST, 3, 1, 1, 1},      {"sql", LISTER_OUT_SQL, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        CleanRecords clean;
        ParsedCommand cmd({"/o", c.value});
        EXPECT_EQ(cmd.result(), 3) << c.value;
        const lister_options& o = lister_options_record;
        EXPECT_EQ(o.output_mode, c.mode) << c.value;
        EXPECT_EQ(o.list_variant, c.variant) << c.value;
        EXPECT_EQ(o.show_exif, c.exif) << c.value;
        EXPECT_EQ(o.show_iptc, c.iptc) << c.value;
        EXPECT_EQ(o.show_rmeta, c.rmeta) << c.value;
        EXPECT_EQ(o.extra_selected, 0) << c.value;
    }
}

// /y must come first, as the error cases require, and the eight words put f.jpg at argv index 8.
// debug_mode stays 0 because /d is not given, and only the full-file-name pseudo field is switched
// on.
TEST(OptionValues, FlagsAndSettings)
{
    CleanRecords clean;
    ParsedCommand cmd({"/y", "/a", "/r", "/q", "/u", "/x", "/z", "f.jpg"});
    ASSERT_EQ(cmd.result(), 8);
    const lister_options& o = lister_options_record;
    EXPECT_EQ(o.absolute_paths, 1);
    EXPECT_EQ(o.recurse, 1);
    EXPECT_EQ(exif_settings_ptr->no_warnings, 1);
    EXPECT_EQ(exif_settings_ptr->raw_values, 1);
    EXPECT_EQ(exif_settings_ptr->excel_mode, 1);
    EXPECT_EQ(exif_settings_ptr->trace, 1);
    EXPECT_EQ(exif_settings_ptr->debug_mode, 0);
    EXPECT_EQ(o.pseudo[LISTER_PF_FILE_NAME_FULL], 1);
    for (std::int32_t i = 1; i < LISTER_PSEUDO_COUNT; ++i)
        EXPECT_EQ(o.pseudo[i], 0);
}

// The parse result is not checked here; -d alone must set trace as well as debug_mode.
TEST(OptionValues, DebugSetsTraceToo)
{
    CleanRecords clean;
    ParsedCommand cmd({"-d"});
    EXPECT_EQ(exif_settings_ptr->debug_mode, 1);
    EXPECT_EQ(exif_settings_ptr->trace, 1);
}

// Results are argv indexes with the program name at 0. In {"/a", "//", "/r"} the "//" at 2 ends
// the options, so files start at 3, and {"/r"} gives 2, one past the last argument.
TEST(OptionValues, WhereTheFileArgumentsStart)
{
    struct Case {
        std::vector<std::string> args;
        std::int32_t first;
    };
    // Outside Windows, "/ab" yields 1 because it is taken as the first file, and "--" ends the
    // options as "//" does.
    const Case cases[] = {
        {{"/a", "//", "/r"}, 3},     // "//" ends the options
        {{"-a", "-/", "-r"}, 3},     // so does "-/"
        {{"-ab", "x"}, 2},           // one option per word: "-ab" is option a
        {{"/a", "-", "/r"}, 2},      // a lone "-" is a file argument
        {{"/a", "/", "/r"}, 2},      // so is a lone "/"
        {{"/r"}, 2},                 // options only: past the end
#ifndef _WIN32
        {{"/a", "/photos/a.jpg"}, 2}, // a longer '/' word is a path
        {{"/ab", "/r"}, 1},
        {{"/a", "--", "/r"}, 3},
#endif
    };
    for (const Case& c : cases) {
        CleanRecords clean;
        ParsedCommand cmd(c.args);
        EXPECT_EQ(cmd.result(), c.first) << c.args[0] << " " << c.args[1];
    }
}

// With no arguments the result is 0 and the version is requested instead of any listing.
TEST(OptionValues, NoArgumentsMeansVersion)
{
    CleanRecords clean;
    ParsedCommand cmd({});
    EXPECT_EQ(cmd.result(), 0);
    EXPECT_EQ(lister_options_record.show_version, 1);
}

TEST(OptionValues, OutputNameTemplates)
{
    {
        CleanRecords clean;
        ParsedCommand cmd({"/t", ".", "/w", "[file-base]-snd.wav", "/e", "out/[file-base].exi"});
        // Index 7 is one past the six option words.
        ASSERT_EQ(cmd.result(), 7);
        const exif_settings& s = *exif_settings_ptr;
        EXPECT_STREQ(s.thumb_template, "[file-base]-th.jpg"); // "." keeps the default
        // "[file-base]" is 11 characters, so the default thumbnail template is 11 + 7 = 18 and the
        // audio one 11 + 8 = 19; the _len fields count without a terminator.
        EXPECT_EQ(s.thumb_template_len, 18);
        EXPECT_STREQ(s.audio_template, "[file-base]-snd.wav");
        EXPECT_EQ(s.audio_template_len, 19);
        // the value lives in the final argument vector
        EXPECT_EQ(s.audio_template, cmd.narrow()[4]);
        EXPECT_STREQ(s.exi_template, "out/[file-base].exi");
        EXPECT_EQ(s.exi_template_len, 19);
        const lister_options& o = lister_options_record;
        // The three extraction flags must add up to 3, one for each of /t, /w and /e.
        EXPECT_EQ(o.extract_thumb + o.extract_audio + o.extract_exi, 3);
    }
    {
        CleanRecords clean;
        // a thumbnail template may name the other outputs
        ParsedCommand cmd({"/t", "[file-name-audio]-[file-name-exi].jpg"});
        EXPECT_EQ(cmd.result(), 3);
    }
}

TEST(OptionValues, Templates)
{
    quindle_test::ScratchDir dir;
    // The file uses CRLF line ends; the check below expects each CR dropped, leaving four lines
    // that each end in "\n".
    const auto crlf = dir.write("crlf.txt", "[exif-head]\r\nhead\r\n[exif-file]\r\n[make]\r\n");
    {
        CleanRecords clean;
        ParsedCommand cmd({"/o", "t", "/s", "a\\n[make] [[x"});
        ASSERT_EQ(cmd.result(), 5);
        const lister_options& o = lister_options_record;
        EXPECT_EQ(o.output_mode, LISTER_OUT_TEMPLATE);
        EXPECT_EQ(o.extra_selected, 1);
        ASSERT_NE(o.template_text, nullptr);
        EXPECT_EQ(std::string(o.template_text), "a\\n[make] [[x"); // taken literally
        // 13 counts the backslash and the n as two characters: "a\n" is 3, "[make]" 6, the blank 1
        // and "[[x" 3.
        EXPECT_EQ(o.template_len, 13);
    }
    {
        CleanRecords clean;
        // /s comes before "/o t" here, so the check that /s needs "/o t" runs only after every
        // option is parsed.
        ParsedCommand cmd({"/s", "@" + crlf.string(), "/o", "t"});
        ASSERT_EQ(cmd.result(), 5);
        const lister_options& o = lister_options_record;
        // The text is compared over template_len characters rather than up to a terminator.
        EXPECT_EQ(std::string(o.template_text, static_cast<std::size_t>(o.template_len)),
                  "[exif-head]\nhead\n[exif-file]\n[make]\n");
    }
    {
        // an empty inline template fails without a message of its own
        CleanRecords clean;
        quindle_test::MessageCapture capture;
        ParsedCommand cmd({"/o", "t", "/s", ""});
        // A failed parse returns -1 instead of an argv index.
        EXPECT_EQ(cmd.result(), -1);
        EXPECT_EQ(capture.err(), "");
    }
    {
        // a later /s replaces an earlier one
        CleanRecords clean;
        ParsedCommand cmd({"/o", "t", "/s", "first", "/s", "second"});
        ASSERT_EQ(cmd.result(), 7);
        EXPECT_STREQ(lister_options_record.template_text, "second");
    }
}

TEST(OptionValues, CodePagesAndTheTraceHeader)
{
    {
        CleanRecords clean;
        // Code page names and values are matched without regard to case, and cmd=oem sets the
        // input character set, cs_input, to OEM as well.
        ParsedCommand cmd({"/p", "exif=utf-8,IPTC=1252,cmd=oem"});
        ASSERT_EQ(cmd.result(), 3);
        EXPECT_EQ(exif_settings_ptr->cs_exif, EXIF_CP_UTF8);
        EXPECT_EQ(exif_settings_ptr->cs_iptc, 1252);
        EXPECT_EQ(exif_settings_ptr->cs_command, EXIF_CP_OEM);
        EXPECT_EQ(exif_settings_ptr->cs_input, EXIF_CP_OEM);
    }
    // the four trace lines come after the parse, with the names the code pages show
    const auto r = run_picscribe({"/p", "EXIF=UTF-8,CMD=OEM", "/z", "/a"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, std::string("File In Character Set : ") + charset_name(EXIF_CP_OEM) + "\n" +
                         "File Out Character Set: " + charset_name(EXIF_CP_OEM) + "\n" +
                         "EXIF Character Set    : " + charset_name(EXIF_CP_UTF8) + "\n" +
                         "IPTC Character Set    : " + charset_name(EXIF_CP_LATIN1) + "\n");
    EXPECT_EQ(r.err, "");
}

/*
 * Checks the conversions and masking declared in exif_charset.h, using gtest. A table of code-page
 * rows goes through charset_cmd_to_wide and charset_wide_to_cmd, with the command code page set
 * for each row. Each converter is then checked for the settings fields it reads, cutting to the
 * room, copying under UNKNOWN, reading EXIF text as UTF-8, trace lines on failure and masking of
 * control characters. Every case writes code pages straight into the one shared settings record,
 * so CharsetTest resets that record before and after each test. Results pass through hex, so a
 * mismatch is printed byte by byte or unit by unit.
 */
#include "exif_charset.h"
#include "exif_win.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace std::literals;

namespace {

// ---------------------------------------------------------------------------------------------
// The code-page table: bytes to UTF-16 and back, the same on both builds unless a row says why.
// ---------------------------------------------------------------------------------------------

enum class Build { both, linux_icu, windows };
#ifdef _WIN32
// this_build decides which of the build-specific rows of code_page_cases run; Build::both rows run
// on every build.
constexpr Build this_build = Build::windows;
#else
constexpr Build this_build = Build::linux_icu;
#endif

enum class Way {
    round_trip, // bytes -> UTF-16 gives `wide`, and `wide` -> bytes gives the bytes back
    decode,     // bytes -> UTF-16 only
    encode,     // UTF-16 -> bytes only
};

// One table row. `bytes` is the text in code page `cp`, `wide` is its UTF-16 form, and `way` says
// which directions are checked. A row with a nonzero room checks the cut as well, because its
// expected side is then the cut result.
struct CodePageCase {
    Build build;
    exif_codepage cp;
    Way way;
    std::string_view bytes;
    std::u16string_view wide;
    std::int32_t room; // destination bytes; 0 for plenty
    const char* why;
};

// Hex escapes are split ("\x80" "A") where a letter follows, so the escape does not swallow it.
constexpr CodePageCase code_page_cases[] = {
    // 1252
    {Build::both, 1252, Way::round_trip,
     "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"
     "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F"sv,
     u"\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F"
     u"\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178"sv,
     0, "1252's own 0x80-0x9F, holes included"},
    {Build::both, 1252, Way::round_trip, "\x00\x1A\x1C\x7F" "A\xA0\xE9\xFF"sv, u"\0\u001A\u001C\u007FA\u00A0\u00E9\u00FF"sv,
     0, "controls, an embedded NUL and Latin letters"},
    {Build::linux_icu, 1252, Way::encode, "?"sv, u"\u0100"sv, 0, "no best fit in ICU: unmappable gives '?'"},
    {Build::windows, 1252, Way::encode, "A"sv, u"\u0100"sv, 0, "Windows maps A-macron to its best fit 'A'"},
    {Build::linux_icu, 1252, Way::encode, "x?"sv, u"x\U0001F600"sv, 0, "ICU substitutes once per character"},
    {Build::windows, 1252, Way::encode, "x??"sv, u"x\U0001F600"sv, 0, "Windows substitutes once per UTF-16 unit"},
    {Build::both, 1252, Way::encode, "abc"sv, u"abcdef"sv, 4, "cut to the room, NUL included"},
    // 437 and 850: ICU's IBM tables swap 0x1A, 0x1C and 0x7F; the ASCII range is mapped straight.
    {Build::both, 437, Way::round_trip, "\x1A\x1C\x7F\x80\xB0\xC9\xFF"sv, u"\u001A\u001C\u007F\u00C7\u2591\u2554\u00A0"sv,
     0, "ASCII controls straight, box drawing above"},
    {Build::linux_icu, 437, Way::encode, "?"sv, u"\u263A"sv, 0, "no best fit in ICU"},
    {Build::windows, 437, Way::encode, "\x01"sv, u"\u263A"sv, 0, "Windows best-fits the smiley to the control 0x01"},
    {Build::both, 850, Way::round_trip, "\x1A\x7F\x9B\xD5"sv, u"\u001A\u007F\u00F8\u0131"sv, 0, "850's own letters"},
    // 10000, Mac Roman
    {Build::both, 10000, Way::round_trip, "\x80\xA5\xDB\xF0"sv, u"\u00C4\u2022\u20AC\uF8FF"sv, 0,
     "Mac Roman, the Apple logo in the private use area"},
    // 28591, Latin-1: every byte is its own character
    {Build::both, 28591, Way::round_trip, "\x80\x9F\xA0\xFF"sv, u"\u0080\u009F\u00A0\u00FF"sv, 0, "C1 controls too"},
    {Build::both, 28591, Way::encode, "?"sv, u"\u20AC"sv, 0, "the euro is not Latin-1"},
    // 65000, UTF-7
    {Build::both, 65000, Way::round_trip, "+AOk-a+2D3eAA-"sv, u"\u00E9a\U0001F600"sv, 0, "base64 runs"},
    {Build::both, 65000, Way::encode, "+AOk-"sv, u"\u00E9\u00E9\u00E9"sv, 8, "a cut run is closed properly"},
    // 65001, UTF-8
    {Build::both, 65001, Way::round_trip, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"sv, u"a\u00E9\u20AC\U0001F600"sv, 0,
     "one to four bytes"},
    {Build::both, 65001, Way::decode, "a\xFF\xC3\xA9\xE2\x82"sv, u"a\uFFFD\u00E9\uFFFD"sv, 0,
     "a bad byte and a cut sequence each give U+FFFD"},
    {Build::linux_icu, 65001, Way::encode, "?A"sv, u"\xD800" "A"sv, 0, "ICU substitutes '?' for a lone surrogate"},
    {Build::windows, 65001, Way::encode, "\xEF\xBF\xBD" "A"sv, u"\xD800" "A"sv, 0, "Windows writes U+FFFD"},
    {Build::both, 65001, Way::encode, "\xC3\xA9"sv, u"\u00E9\u00E9"sv, 4, "never half a character"},
    {Build::both, 65001, Way::encode, "a"sv, u"a\U0001F600"sv, 5, "never half a surrogate pair"},
    {Build::both, 65001, Way::decode, "a\xF0\x9F\x98\x80"sv, u"a"sv, 5, "UTF-16 room of 2 units: the pair stays whole"},
    // 1251, Cyrillic
    {Build::both, 1251, Way::round_trip, "\xC0\xFF\xA8\x88"sv, u"\u0410\u044F\u0401\u20AC"sv, 0, "Cyrillic and the euro"},
    // 932, Shift-JIS
    {Build::both, 932, Way::round_trip, "\x82\xA0\x5C\x7E\xA6"sv, u"\u3042\u005C\u007E\uFF66"sv, 0,
     "double bytes; 0x5C and 0x7E stay ASCII as in Windows' table"},
    {Build::windows, 932, Way::round_trip, "\x1A\x1C\x7F"sv, u"\u001A\u001C\u007F"sv, 0, "controls straight"},
    {Build::linux_icu, 932, Way::round_trip, "\x1A\x1C\x7F"sv, u"\u001C\u007F\u001A"sv, 0,
     "ICU's IBM table swaps these controls, and only single-byte pages get the straight ASCII range"},
    {Build::both, 932, Way::encode, "\x82\xA0"sv, u"\u3042\u3042"sv, 4, "a cut never splits a double byte"},
    {Build::linux_icu, 932, Way::decode, "\x81\x20"sv, u"\uFFFD "sv, 0, "ICU: U+FFFD for a lead byte without its trail"},
    {Build::windows, 932, Way::decode, "\x81\x20"sv, u"\u30FB"sv, 0, "Wine: U+30FB, and the space goes with it"},
    {Build::linux_icu, 932, Way::encode, "?"sv, u"\u00A5"sv, 0, "no best fit in ICU"},
    {Build::windows, 932, Way::encode, "\x5C"sv, u"\u00A5"sv, 0, "Windows best-fits the yen sign to 0x5C"},
};

// Writes each unit low byte first, then high byte, so U+20AC becomes AC 20, the layout
// charset_wide_to_cmd reads.
std::string bytes_of(std::u16string_view wide)
{
    std::string bytes;
    for (char16_t u : wide) {
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
    }
    return bytes;
}

// The reverse of bytes_of. The i + 1 < size test drops an odd last byte, as charset_wide_to_cmd
// does.
std::u16string wide_of(const std::string& bytes)
{
    std::u16string wide;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return wide;
}

// `settings` refers to the one global record that the converters read. Resetting in both SetUp and
// TearDown stops the code pages, given-flags and trace set by one test from reaching the next,
// including tests outside this fixture.
class CharsetTest : public ::testing::Test {
protected:
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override { quindle_test::reset_settings(); }
    exif_settings& settings = *exif_settings_ptr;
};

// Bytes in `cp` through charset_cmd_to_wide; a guard byte behind the room must survive.
std::u16string decode_case(exif_codepage cp, std::string_view bytes, std::int32_t room)
{
    // The output holds room + 2 bytes of 0x5A. out[room] is the first byte past the room, so any
    // overrun changes it. The result must be an even byte count, since only whole units are
    // written.
    exif_settings_ptr->cs_command = cp;
    std::string out(static_cast<std::size_t>(room) + 2, '\x5A');
    const std::int32_t n = charset_cmd_to_wide(bytes.data(), static_cast<std::int32_t>(bytes.size()), out.data(), room);
    EXPECT_EQ(out[static_cast<std::size_t>(room)], '\x5A') << "wrote past the room";
    EXPECT_GE(n, 0);
    EXPECT_EQ(n % 2, 0);
    // Only the n bytes written are turned back into units.
    out.resize(static_cast<std::size_t>(n));
    return wide_of(out);
}

// charset_wide_to_cmd counts the terminator, so a result of n means n - 1 text bytes followed by a
// zero at n - 1. The guard byte sits at out[room], in a buffer one byte larger than the room.
std::string encode_case(exif_codepage cp, std::u16string_view wide, std::int32_t room)
{
    exif_settings_ptr->cs_command = cp;
    const std::string in = bytes_of(wide);
    std::string out(static_cast<std::size_t>(room) + 1, '\x5A');
    const std::int32_t n = charset_wide_to_cmd(in.data(), static_cast<std::int32_t>(in.size()), out.data(), room);
    EXPECT_EQ(out[static_cast<std::size_t>(room)], '\x5A') << "wrote past the room";
    EXPECT_GE(n, 1);
    // After a failed EXPECT the helper still returns a text that matches no row, so the caller's
    // comparison fails too. It also avoids a resize to n - 1 below zero.
    if (n < 1)
        return "<failed>";
    EXPECT_EQ(out[static_cast<std::size_t>(n - 1)], '\0') << "no terminator";
    out.resize(static_cast<std::size_t>(n - 1));
    return out;
}

// Writes two uppercase digits and a space per byte, so "\xC3\xA9" shows as "C3 A9 " and EXPECT_EQ
// prints a byte-by-byte difference.
std::string hex(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text += digits[b >> 4];
        text += digits[b & 15];
        text += ' ';
    }
    return text;
}

std::string hex(std::u16string_view wide)
{
    std::string text;
    char unit[8];
    for (char16_t u : wide) {
        std::snprintf(unit, sizeof unit, "%04X ", static_cast<unsigned>(u));
        text += unit;
    }
    return text;
}

// A row is skipped only when it belongs to the other build. Round-trip rows run both helpers,
// decode rows run only decode_case, and encode rows run only encode_case.
TEST_F(CharsetTest, CodePageTableConvertsBothWays)
{
    int rows = 0;
    for (const CodePageCase& c : code_page_cases) {
        if (c.build != Build::both && c.build != this_build)
            continue;
        ++rows;
        SCOPED_TRACE(testing::Message() << "code page " << c.cp << ": " << c.why);
        // A room of 0 in a row stands for plenty; 4096 bytes is more than any row's output needs.
        const std::int32_t room = c.room != 0 ? c.room : 4096;
        if (c.way != Way::encode) {
            EXPECT_EQ(hex(decode_case(c.cp, c.bytes, room)), hex(c.wide));
        }
        if (c.way != Way::decode) {
            EXPECT_EQ(hex(encode_case(c.cp, c.wide, room)), hex(c.bytes));
        }
    }
    // Fails if the build filter skipped every row.
    EXPECT_GT(rows, 0);
}

// ---------------------------------------------------------------------------------------------
// Names
// ---------------------------------------------------------------------------------------------

TEST_F(CharsetTest, ParseAcceptsNamesAndNumbers)
{
    struct Case {
        const char* name;
        exif_codepage cp;
        const char* notice;
    };
    // "12x" shows that a number is read from its leading digits and the rest is ignored.
    // "99999999999" shows that a number past INT32_MAX is clamped to it. Each notice prints the
    // value stored, not the text given.
    const Case cases[] = {
        {"ACP", 0, ""},
        {"thread_acp", 3, ""},
        {"Mac", 2, ""},
        {"oem", 1, ""},
        {"utf-7", 65000, ""},
        {"UTF7", 65000, ""},
        {"UTF-8", 65001, ""},
        {"utf8", 65001, ""},
        {"latin1", 28591, ""},
        {"Latin-1", 28591, ""},
        {"LATIN-1", 28591, ""},
        {"unknown", -1, ""},
        {"1252", 1252, "Code Page '1252' recognised (entered as numeric value)\n"},
        {"12x", 12, "Code Page '12' recognised (entered as numeric value)\n"},
        {"99999999999", INT32_MAX, "Code Page '2147483647' recognised (entered as numeric value)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quindle_test::MessageCapture capture;
        // Preset to a value that no case expects, so a parse that leaves *out unwritten fails the
        // cp check.
        exif_codepage cp = 12345;
        EXPECT_EQ(charset_parse(c.name, &cp), 1);
        EXPECT_EQ(cp, c.cp);
        EXPECT_EQ(capture.out(), c.notice);
        EXPECT_EQ(capture.err(), "");
    }
}

TEST_F(CharsetTest, ParseRejectsOtherTextsAndLeavesTheValue)
{
    // 100 characters are looked at: a name hidden behind them is never seen.
    const std::string long_name = std::string(100, ' ') + "ACP";
    // cut_name starts with UTF8 yet is rejected: the 100 characters looked at end inside the run
    // of x.
    const std::string cut_name = "UTF8" + std::string(100, 'x');
    // Each name must give 0, leave the preset 777 and print nothing. " 1252" and "ACP " show that
    // surrounding spaces are not trimmed.
    for (const char* name : {"-1", "", "ANSI", "UTF-16", " 1252", "ACP ", long_name.c_str(), cut_name.c_str()}) {
        SCOPED_TRACE(name);
        quindle_test::MessageCapture capture;
        exif_codepage cp = 777;
        EXPECT_EQ(charset_parse(name, &cp), 0);
        EXPECT_EQ(cp, 777);
        EXPECT_EQ(capture.out(), "");
    }
}

TEST_F(CharsetTest, NamesShownForCodePages)
{
    EXPECT_STREQ(charset_name(0), "ACP");
    EXPECT_STREQ(charset_name(1), "OEM");
    EXPECT_STREQ(charset_name(2), "MAC");
    EXPECT_STREQ(charset_name(3), "THREAD_ACP");
    EXPECT_STREQ(charset_name(65000), "UTF-7");
    EXPECT_STREQ(charset_name(65001), "UTF-8");
    EXPECT_STREQ(charset_name(28591), "LATIN-1");
    EXPECT_STREQ(charset_name(-1), "UNKNOWN");
    // `first` keeps the pointer returned for 1252. charset_name(437) below returns that same
    // pointer and overwrites the area, so `first` then reads "437".
    const char* first = charset_name(1252);
    EXPECT_STREQ(first, "1252");
    // The minimum is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    // The name shows the full signed value.
    EXPECT_STREQ(charset_name(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(first, charset_name(437)) << "one shared area";
    EXPECT_STREQ(first, "437");
}

// Only 0 and 1 count as ACP or OEM; MAC (2) and THREAD_ACP (3) do not. charset_cmd_is_acp reads
// cs_command from the settings.
TEST_F(CharsetTest, AcpOrOemAndCommandIsAcp)
{
    for (exif_codepage cp : {0, 1})
        EXPECT_EQ(charset_is_acp_or_oem(cp), 1) << cp;
    for (exif_codepage cp : {-1, 2, 3, 65001, 28591})
        EXPECT_EQ(charset_is_acp_or_oem(cp), 0) << cp;
    settings.cs_command = EXIF_CP_ACP;
    EXPECT_EQ(charset_cmd_is_acp(), 1);
    settings.cs_command = EXIF_CP_OEM;
    EXPECT_EQ(charset_cmd_is_acp(), 0);
}

// ---------------------------------------------------------------------------------------------
// Converters between the settings' code pages
// ---------------------------------------------------------------------------------------------

using Converter = std::int32_t (*)(const char*, std::int32_t, char*, std::int32_t);

// from and to are pointers to members of exif_settings. One row can thus name the two fields its
// converter should read, and the test sets them through settings.*(row.from).
struct ConverterRow {
    const char* name;
    Converter fn;
    exif_codepage exif_settings::*from;
    exif_codepage exif_settings::*to;
};

const ConverterRow converters[] = {
    {"iptc_to_cmd", charset_iptc_to_cmd, &exif_settings::cs_iptc, &exif_settings::cs_command},
    {"exif_to_cmd", charset_exif_to_cmd, &exif_settings::cs_exif, &exif_settings::cs_command},
    {"cmd_to_exif", charset_cmd_to_exif, &exif_settings::cs_command, &exif_settings::cs_exif},
    {"filein_to_cmd", charset_filein_to_cmd, &exif_settings::cs_input, &exif_settings::cs_command},
    {"cmd_to_iptc", charset_cmd_to_iptc, &exif_settings::cs_command, &exif_settings::cs_iptc},
};

TEST_F(CharsetTest, EachConverterUsesItsOwnCodePages)
{
    // Every other setting is UNKNOWN-free but wrong, so a converter reading the wrong one fails the test.
    for (const ConverterRow& row : converters) {
        SCOPED_TRACE(row.name);
        // All four fields start at 437, and only the row's two are then changed. In 437, E9 and 80
        // are other characters, so a converter that read the wrong field would produce output that
        // does not match.
        settings.cs_input = settings.cs_iptc = settings.cs_exif = settings.cs_command = 437;
        settings.*(row.from) = 1252;
        settings.*(row.to) = 65001;
        char out[16];
        // In 1252, E9 and 80 are é and €, written in UTF-8 as C3 A9 and E2 82 AC. With 'a' that
        // makes 6 bytes, plus the terminator 7.
        const std::int32_t n = row.fn("\xE9\x80" "a", 3, out, sizeof out);
        EXPECT_EQ(n, 7);
        EXPECT_STREQ(out, "\xC3\xA9\xE2\x82\xAC" "a");
    }
#ifdef _WIN32
    // Wine's ANSI code page is 1252; on Linux it is the locale's code set (tested with the locale).
    settings.cs_command = 65001;
    char out[16];
    EXPECT_EQ(charset_ansi_to_cmd("\xE9", 1, out, sizeof out), 3);
    EXPECT_STREQ(out, "\xC3\xA9");
#endif
}

TEST_F(CharsetTest, ConvertersKeepLongTextsAndCutToTheRoom)
{
    settings.cs_iptc = 1252;
    settings.cs_command = 65001;
    // A 2000-character caption is kept whole when the room allows.
    const std::string caption(2000, '\xE9');
    std::vector<char> big(4001 + 1, '\x5A');
    // Each E9 in 1252 becomes two UTF-8 bytes: 2000 × 2 = 4000, plus the terminator 4001. big has
    // one more byte, 0x5A, which is checked to be untouched.
    EXPECT_EQ(charset_iptc_to_cmd(caption.data(), 2000, big.data(), 4001), 4001);
    std::string expected;
    for (int i = 0; i < 2000; ++i)
        expected += "\xC3\xA9";
    EXPECT_EQ(std::string(big.data()), expected);
    EXPECT_EQ(big[4001], '\x5A');
    // Too small: the longest whole-character prefix, terminated.
    EXPECT_EQ(charset_iptc_to_cmd(caption.data(), 2000, big.data(), 6), 5);
    EXPECT_STREQ(big.data(), "\xC3\xA9\xC3\xA9");
    // Room 2: one é needs 2 + 1 = 3, so only the terminator fits and the result is 1.
    EXPECT_EQ(charset_iptc_to_cmd(caption.data(), 2000, big.data(), 2), 1);
    EXPECT_STREQ(big.data(), "");
    // Room 0: nothing written at all.
    big[0] = '\x5A';
    EXPECT_EQ(charset_iptc_to_cmd(caption.data(), 2000, big.data(), 0), 0);
    EXPECT_EQ(big[0], '\x5A');
}

TEST_F(CharsetTest, EveryRoomGivesATerminatedWholeCharacterPrefix)
{
    // Each room from 0 up, into a block of exactly that size, so the sanitizer sees any overrun.
    struct Source {
        exif_codepage from;
        exif_codepage to;
        std::string_view bytes;
    };
    // Each source mixes characters of different encoded widths in its pages, so many rooms end
    // inside a character.
    const Source sources[] = {
        {65001, 1252, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z\xFF"sv},
        {1252, 65001, "\x80\x81\xE9x\x00y"sv},
        {932, 65001, "\x82\xA0\x82\xA2" "a\x81"sv},
        {65001, 932, "\xE3\x81\x82" "a\xE3\x81\x84"sv},
        {65001, 65000, "a\xC3\xA9\xF0\x9F\x98\x80+b"sv},
        {437, 28591, "\x1A\xB0\x82"sv},
    };
    for (const Source& src : sources) {
        SCOPED_TRACE(testing::Message() << src.from << " -> " << src.to << " " << hex(src.bytes));
        settings.cs_exif = src.from;
        settings.cs_command = src.to;
        char whole[256];
        // The uncut result is the reference; every cut result must be a prefix of it.
        const std::int32_t full = charset_exif_to_cmd(src.bytes.data(), static_cast<std::int32_t>(src.bytes.size()),
                                                      whole, sizeof whole);
        ASSERT_GT(full, 1);
        std::int32_t previous = 0;
        // Rooms run one past full, so the last step shows that a room larger than needed still
        // gives exactly full.
        for (std::int32_t room = 0; room <= full + 1; ++room) {
            // The block is exactly room bytes, or one byte for room 0, which must stay unwritten.
            // An address sanitizer then reports any write past the room.
            auto out = std::make_unique<char[]>(static_cast<std::size_t>(std::max(room, 1)));
            const std::int32_t n = charset_exif_to_cmd(src.bytes.data(), static_cast<std::int32_t>(src.bytes.size()),
                                                       out.get(), room);
            ASSERT_LE(n, room);
            // previous carries the last result, so results must not shrink as the room grows.
            ASSERT_GE(n, previous) << "a larger room never gives less";
            previous = n;
            if (room == 0) {
                EXPECT_EQ(n, 0);
                continue;
            }
            ASSERT_GE(n, 1);
            EXPECT_EQ(out[static_cast<std::size_t>(n - 1)], '\0');
            // UTF-7 closes a cut base64 run itself, so only the other targets cut to a plain prefix.
            if (src.to != EXIF_CP_UTF7) {
                EXPECT_EQ(std::string(out.get(), static_cast<std::size_t>(n - 1)),
                          std::string(whole, static_cast<std::size_t>(n - 1)))
                    << "room " << room;
            }
        }
        // At the end previous holds the result for room full + 1, which must equal the uncut
        // result.
        EXPECT_EQ(previous, full);
    }
}

// ASCII text skips the conversion only where the code pages would hand back the same bytes.
TEST_F(CharsetTest, AsciiTextGivesWhatTheConversionGives)
{
    std::string ascii;
    for (int b = 0; b < 0x80; ++b)
        ascii += static_cast<char>(b);
    // The 128 bytes 0x00-0x7F, then "+AKM-~\\". These include '+', the byte that opens a run in
    // UTF-7, so each pair's expected output is whatever the full conversion makes of it.
    ascii += "+AKM-~\\";
    // Every pair of these pages is tried. This includes UTF-7 and 37, which do not keep ASCII
    // bytes as they are (checked below), and 1200, which no byte-text conversion accepts.
    const exif_codepage pages[] = {65001, 1252, 437, 932, 28591, EXIF_CP_UTF7, 37, 1200};
    for (exif_codepage from : pages) {
        for (exif_codepage to : pages) {
            SCOPED_TRACE(testing::Message() << from << " -> " << to);
            // The long way, through UTF-16.
            std::string expected;
            std::uint32_t error = 0;
            std::u16string units(ascii.size() * 2, u'\0');
            const std::int32_t n = exif_win_to_wide(from, ascii.data(), static_cast<std::int32_t>(ascii.size()),
                                                    units.data(), static_cast<std::int32_t>(units.size()), &error);
            // When the first step fails (n <= 0), expected stays empty, so the converter must give
            // the empty text too. A negative m is likewise taken as empty.
            if (n > 0) {
                expected.resize(ascii.size() * 4);
                const std::int32_t m = exif_win_from_wide(to, units.data(), n, expected.data(),
                                                          static_cast<std::int32_t>(expected.size()), &error);
                expected.resize(static_cast<std::size_t>(std::max(m, 0)));
            }
            // A converter that keeps control characters: file text's converters mask them (below).
            settings.cs_input = from;
            settings.cs_command = to;
            char out[1024];
            const std::int32_t got =
                charset_filein_to_cmd(ascii.data(), static_cast<std::int32_t>(ascii.size()), out, sizeof out);
            ASSERT_GE(got, 1);
            // Only got - 1 bytes are compared, because the result counts the terminator. The zero
            // byte from 0x00 in the source is kept in the comparison.
            EXPECT_EQ(hex(std::string_view(out, static_cast<std::size_t>(got - 1))), hex(expected));
        }
    }
    // The pages that keep ASCII as it is, and some that do not.
    EXPECT_EQ(exif_win_ascii_straight(65001), 1);
    EXPECT_EQ(exif_win_ascii_straight(1252), 1);
    EXPECT_EQ(exif_win_ascii_straight(437), 1);
    EXPECT_EQ(exif_win_ascii_straight(EXIF_CP_ACP), 1);
    EXPECT_EQ(exif_win_ascii_straight(EXIF_CP_UTF7), 0);
    EXPECT_EQ(exif_win_ascii_straight(37), 0);
    EXPECT_EQ(exif_win_ascii_straight(EXIF_CP_UNKNOWN), 0);
    // Cut to the room like any conversion, an embedded NUL kept.
    settings.cs_exif = 1252;
    settings.cs_command = 65001;
    char out[8];
    // No byte before the first zero byte is multi-byte UTF-8, so 1252 is used. Room 4 holds the
    // three bytes a, 0 and b plus the terminator, so the result is 4.
    EXPECT_EQ(charset_exif_to_cmd("a\0bcdefghij", 11, out, 4), 4);
    EXPECT_EQ(std::string(out, 4), std::string("a\0b\0", 4));
}

TEST_F(CharsetTest, EmptySourceGivesTheEmptyText)
{
    for (const ConverterRow& row : converters) {
        SCOPED_TRACE(row.name);
        char out[4] = "xyz";
        // An empty source gives the terminated empty text and 1, whatever pages the freshly reset
        // settings hold.
        EXPECT_EQ(row.fn("", 0, out, sizeof out), 1);
        EXPECT_STREQ(out, "");
    }
    char out[4] = "xyz";
    EXPECT_EQ(charset_ansi_to_cmd("", 0, out, sizeof out), 1);
    EXPECT_STREQ(out, "");
    // charset_wide_to_cmd still writes a terminator and returns 1. charset_cmd_to_wide writes no
    // terminator, so it returns 0 bytes.
    EXPECT_EQ(charset_wide_to_cmd("", 0, out, sizeof out), 1);
    EXPECT_EQ(charset_cmd_to_wide("a", 0, out, sizeof out), 0);
}

TEST_F(CharsetTest, UnknownCopiesBytesCutAndTerminated)
{
    const char src[] = "ab\xE9\0cd"; // an embedded NUL is copied like any byte
    for (const ConverterRow& row : converters) {
        SCOPED_TRACE(row.name);
        // All four fields start at 1252, so masking the copied bytes as text of the command page
        // leaves them as they are.
        settings.cs_input = settings.cs_iptc = settings.cs_exif = settings.cs_command = 1252;
        // The side that is not the command code page says UNKNOWN.
        (row.from == &exif_settings::cs_command ? settings.*(row.to) : settings.*(row.from)) = EXIF_CP_UNKNOWN;
        // The IPTC reader counts the terminator, the others only the bytes.
        const std::int32_t extra = row.fn == charset_iptc_to_cmd ? 1 : 0;

        char out[8];
        std::memset(out, 'Z', sizeof out);
        // Room 8 takes all 6 bytes, the zero byte included, plus a terminator. The IPTC converter
        // returns 7, the others 6.
        EXPECT_EQ(row.fn(src, 6, out, sizeof out), 6 + extra);
        EXPECT_EQ(std::string(out, 7), std::string(src, 6) + '\0');

        std::memset(out, 'Z', sizeof out);
        // Room 4 takes 3 bytes and a terminator, and the byte after them stays 'Z'.
        EXPECT_EQ(row.fn(src, 6, out, 4), 3 + extra);
        EXPECT_EQ(std::string(out, 5), "ab\xE9" "\0Z"s);

        // A zero length still goes the UNKNOWN way. It writes only the terminator and returns
        // extra: 1 for IPTC, 0 for the others.
        EXPECT_EQ(row.fn(src, 0, out, 4), extra) << "UNKNOWN comes before the empty test";
        EXPECT_EQ(out[0], '\0');
        out[0] = 'Z';
        // Room 0 writes nothing at all.
        EXPECT_EQ(row.fn(src, 6, out, 0), 0);
        EXPECT_EQ(out[0], 'Z');
    }
}

TEST_F(CharsetTest, ExifTextThatCanOnlyBeUtf8IsReadAsUtf8UnlessThePageWasChosen)
{
    settings.cs_command = 65001;
    struct Case {
        std::string_view bytes;
        exif_codepage exif;
        std::uint8_t given;
        std::string_view expected;
        const char* why;
    };
    // With cs_exif_given 0 the UTF-8 test runs; with 1 the chosen page is used even on valid
    // UTF-8. Under chosen Latin-1, C3 AD becomes C3 83 C2 AD. In the overlong three-byte row,
    // Latin-1 reads E0 as C3 A0, reads 80 as a C1 control written '?', and reads AF as C2 AF.
    const Case cases[] = {
        {"Photographer\xC3\xADs Mate"sv, EXIF_CP_LATIN1, 0, "Photographer\xC3\xADs Mate"sv, "UTF-8 by default"},
        {"\xF0\x9F\x98\x80 \xE2\x82\xAC"sv, EXIF_CP_LATIN1, 0, "\xF0\x9F\x98\x80 \xE2\x82\xAC"sv,
         "four- and three-byte forms"},
        {"Photographer\xC3\xADs"sv, EXIF_CP_LATIN1, 1, "Photographer\xC3\x83\xC2\xADs"sv, "Latin-1 chosen: honoured"},
        {"\xE2\x82\xAC"sv, 1252, 1, "\xC3\xA2\xE2\x80\x9A\xC2\xAC"sv, "1252 chosen: honoured"},
        {"\xC3\xA9"sv, EXIF_CP_UNKNOWN, 1, "\xC3\xA9"sv, "UNKNOWN chosen: copied"},
        {"caf\xE9"sv, EXIF_CP_LATIN1, 0, "caf\xC3\xA9"sv, "Latin-1 text"},
        {"plain"sv, EXIF_CP_LATIN1, 0, "plain"sv, "ASCII"},
        // Not UTF-8, so the default page reads every byte (0x80-0x9F are C1 controls there).
        {"\xC0\xAF"sv, EXIF_CP_LATIN1, 0, "\xC3\x80\xC2\xAF"sv, "overlong form"},
        {"\xE0\x80\xAF"sv, EXIF_CP_LATIN1, 0, "\xC3\xA0?\xC2\xAF"sv, "overlong three-byte form"},
        {"\xED\xA0\x80"sv, EXIF_CP_LATIN1, 0, "\xC3\xAD\xC2\xA0?"sv, "surrogate"},
        {"\xF4\x90\x80\x80"sv, EXIF_CP_LATIN1, 0, "\xC3\xB4???"sv, "above U+10FFFF"},
        {"ab\xC3"sv, EXIF_CP_LATIN1, 0, "ab\xC3\x83"sv, "sequence cut at the end"},
        {"\xC3\xA9\xE9"sv, EXIF_CP_LATIN1, 0, "\xC3\x83\xC2\xA9\xC3\xA9"sv, "UTF-8 then a stray Latin-1 byte"},
        {"\xC3("sv, EXIF_CP_LATIN1, 0, "\xC3\x83("sv, "lead byte without continuation"},
        // Judged up to the first zero byte, where the shown text ends.
        {"\xC3\xA9\0\xFF"sv, EXIF_CP_LATIN1, 0, "\xC3\xA9"sv, "UTF-8, junk after the end"},
        {"\xE8\0\xC3\xA9"sv, EXIF_CP_LATIN1, 0, "\xC3\xA8"sv, "Latin-1, UTF-8 after the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        settings.cs_exif = c.exif;
        settings.cs_exif_given = c.given;
        char out[64];
        charset_exif_to_cmd(c.bytes.data(), static_cast<std::int32_t>(c.bytes.size()), out, sizeof out);
        // hex(out) reads out as a terminated string, so only bytes before the first zero are
        // compared. In the rows with text after a zero byte, that means only the converted text
        // before it.
        EXPECT_EQ(hex(out), hex(c.expected));
    }
    // The room is kept, and the text cut after a whole character.
    settings.cs_exif = EXIF_CP_LATIN1;
    settings.cs_exif_given = 0;
    char out[4] = {'Z', 'Z', 'Z', 'Z'};
    // The text is valid multi-byte UTF-8, so it is read as UTF-8. Room 4 holds one é (2 bytes) and
    // the terminator, since a second é would need 5; out[3] stays 'Z'.
    EXPECT_EQ(charset_exif_to_cmd("\xC3\xA9\xC3\xA9", 4, out, 4), 3);
    EXPECT_EQ(std::string(out, 4), "\xC3\xA9\0Z"s);
}

TEST_F(CharsetTest, FailedDecodeGivesEmptyTextWithTraceForIptcAndAnsi)
{
    // 1200 is UTF-16, which no byte-text conversion accepts.
    settings.cs_iptc = settings.cs_exif = 1200;
    settings.cs_command = 65001;
    settings.trace = 1;
    quindle_test::MessageCapture capture;
    char out[8] = "xyz";
    // 1200 fails in the decode step. With trace on, the IPTC converter writes one line to standard
    // output and gives the empty text.
    EXPECT_EQ(charset_iptc_to_cmd("ab", 2, out, sizeof out), 1);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(capture.out(), "MultiByteToWideChar returned ERROR_INVALID_PARAMETER\n");
    capture.clear();

    std::strcpy(out, "xyz");
    // charset_exif_to_cmd fails in the same way but writes no line.
    EXPECT_EQ(charset_exif_to_cmd("ab", 2, out, sizeof out), 1);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(capture.out(), "") << "only the IPTC and ANSI converters trace";

    settings.trace = 0;
    // With trace off, the IPTC converter writes no line either.
    EXPECT_EQ(charset_iptc_to_cmd("ab", 2, out, sizeof out), 1);
    EXPECT_EQ(capture.out(), "");

    // An unusable command code page fails the second step: empty, and no trace line.
    settings.trace = 1;
    settings.cs_iptc = 1252;
    settings.cs_command = 1200;
    std::strcpy(out, "xyz");
    EXPECT_EQ(charset_iptc_to_cmd("ab", 2, out, sizeof out), 1);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(capture.out(), "");
    EXPECT_EQ(capture.err(), "");
}

// ---------------------------------------------------------------------------------------------
// UTF-16 side
// ---------------------------------------------------------------------------------------------

TEST_F(CharsetTest, WideToCmdReadsUnalignedLittleEndianBytes)
{
    settings.cs_command = 65001;
    // Starts at an odd address, as text inside a file buffer may; the odd last byte is ignored.
    const char data[] = "\x01" "A\x00\xE9\x00\xAC\x20\x7F";
    char out[16];
    // data + 1 is the 7 bytes 41 00 E9 00 AC 20 7F. These are three units (A, é, €) and a lone 7F
    // that is dropped. In UTF-8 they take 1 + 2 + 3 = 6 bytes, plus the terminator 7.
    EXPECT_EQ(charset_wide_to_cmd(data + 1, 7, out, sizeof out), 7);
    EXPECT_STREQ(out, "A\xC3\xA9\xE2\x82\xAC");
}

TEST_F(CharsetTest, WideToCmdLengthCountsBytesNeeded)
{
    const std::string text = bytes_of(u"a\u00E9\u20AC\0"sv);
    // The text is 8 bytes: three units, then a zero unit. In UTF-8 the first 6 bytes need 1 + 2 +
    // 3 = 6; with -1 the zero unit adds 1, giving 7. In 1252 each unit takes one byte, giving 3.
    // From text + 6, -1 sees only the zero unit, giving 1.
    EXPECT_EQ(charset_wide_to_cmd_length(text.data(), 6, 65001), 6);
    EXPECT_EQ(charset_wide_to_cmd_length(text.data(), -1, 65001), 7) << "terminator counted";
    EXPECT_EQ(charset_wide_to_cmd_length(text.data(), 6, 1252), 3);
    EXPECT_EQ(charset_wide_to_cmd_length(text.data(), 0, 65001), 0);
    EXPECT_EQ(charset_wide_to_cmd_length(text.data() + 6, -1, 65001), 1);
    EXPECT_EQ(charset_wide_to_cmd_length(text.data(), 6, 1200), 0) << "unusable code page";
}

TEST_F(CharsetTest, CmdToWideWritesLittleEndianBytes)
{
    settings.cs_command = 1252;
    unsigned char out[8] = {};
    // 'A' is U+0041, and 80 in 1252 is U+20AC, so the bytes written are 41 00 AC 20 and the result
    // is 4.
    EXPECT_EQ(charset_cmd_to_wide("A\x80", 2, out, sizeof out), 4);
    EXPECT_EQ(out[0], 0x41);
    EXPECT_EQ(out[1], 0x00);
    EXPECT_EQ(out[2], 0xAC);
    EXPECT_EQ(out[3], 0x20);
    // Room 5 holds two whole units (4 bytes); the third unit would need 6.
    EXPECT_EQ(charset_cmd_to_wide("abc", 3, out, 5), 4) << "an odd room holds whole units only";
    settings.cs_command = 1200;
    // With 1200 as the command page the decode cannot be done, so nothing is written and the
    // result is 0.
    EXPECT_EQ(charset_cmd_to_wide("abc", 3, out, sizeof out), 0);
}

// ---------------------------------------------------------------------------------------------
// Which code pages differ
// ---------------------------------------------------------------------------------------------

TEST_F(CharsetTest, UnknownDiffersFromEverythingButItself)
{
    // UNKNOWN matches only itself; ACP, OEM, UTF-8 and Latin-1 all differ from it.
    EXPECT_EQ(charset_differ(EXIF_CP_UNKNOWN, EXIF_CP_UNKNOWN), 0);
    for (exif_codepage cp : {0, 1, 65001, 28591})
        EXPECT_EQ(charset_differ(EXIF_CP_UNKNOWN, cp), 1) << cp;
    EXPECT_EQ(charset_differ(1252, 1252), 0);
    EXPECT_EQ(charset_differ(1252, 28591), 1);
    EXPECT_EQ(charset_differ(0, 3), 0) << "ACP and THREAD_ACP";
}

TEST_F(CharsetTest, AnsiAndOemResolveToTheSystemCodeSet)
{
#ifdef _WIN32
    // Wine with a UTF-8 host locale: ANSI 1252, OEM 437.
    EXPECT_EQ(charset_differ(EXIF_CP_ACP, EXIF_CP_OEM), 1);
    EXPECT_EQ(charset_differ(EXIF_CP_ACP, 1252), 0);
    EXPECT_EQ(charset_differ(EXIF_CP_OEM, 437), 0);
#else
    // One locale code set stands behind both (more with set locales in the Linux-only tests).
    EXPECT_EQ(charset_differ(EXIF_CP_ACP, EXIF_CP_OEM), 0);
#endif
}

// ---------------------------------------------------------------------------------------------
// Bytes a terminal acts on
// ---------------------------------------------------------------------------------------------

TEST_F(CharsetTest, MaskControlsWritesAQuestionMarkForEachControlCharacter)
{
    struct Case {
        exif_codepage cp;
        std::string_view text;
        std::string_view masked;
        const char* why;
    };
    // In the "x\xC2\x9B" row, the pairs C2 9B, C2 80 and C2 9F are C1 controls and each becomes
    // one '?'. C2 A0 is U+00A0 and stays. The C2 before 7F begins no character, so only 7F becomes
    // '?'.
    const Case cases[] = {
        {65001, "EVIL\x1b[2J\x1b]0;t\x07\x08\x7f!"sv, "EVIL?[2J?]0;t???" "!"sv, "ESC, BEL, BS and DEL"},
        {65001, "a\tb\nc\rd"sv, "a\tb\nc\rd"sv, "tab, LF and CR stay"},
        {65001, "\x01\x1f \x7e"sv, "?? ~"sv, "C0 edges"},
        {65001, "x\xC2\x9B" "31m\xC2\x80\xC2\x9F\xC2\xA0\xC2\x7F"sv, "x?31m??\xC2\xA0\xC2?"sv,
         "UTF-8 C1 characters, not U+00A0"},
        {65001, "caf\xC3\xA9 \xE2\x80\x9B \x9B"sv, "caf\xC3\xA9 \xE2\x80\x9B \x9B"sv,
         "continuation bytes 0x80-0x9F inside other characters, a stray byte no character"},
        {65001, "Quindle\xC2"sv, "Quindle?"sv, "a C2 at the end could begin a C1 with the next text"},
        {65001, "caf\xC3\xA9\xE2\x80"sv, "caf\xC3\xA9\xE2\x80"sv, "other open ends begin no control"},
        {28591, "\x9B" "31m\xE9\x80\xA0"sv, "?31m\xE9?\xA0"sv, "Latin-1: bytes 0x80-0x9F are C1"},
        {437, "\x9B\x80\x1b"sv, "\x9B\x80?"sv, "OEM 437: 0x80-0x9F are letters"},
        {1252, "\x80\x9B\x07"sv, "\x80\x9B?"sv, "1252: the euro sign and a quotation mark"},
        {932, "\x82\xA0\x82\x9F\x1b"sv, "\x82\xA0\x82\x9F?"sv, "932: trail bytes in 0x80-0x9F"},
        {932, "\x82\xA0\x80[2J\x81\x80"sv, "\x82\xA0?[2J\x81\x80"sv,
         "932: a lone 0x80 (U+0080) after a pair, a pair whose trail byte is 0x80"},
        {932, "\x80\x82\xA0\x1b"sv, "?\x82\xA0?"sv, "932: the walk goes on after a masked byte"},
        {932, "ab\x82"sv, "ab?"sv, "932: a lead byte that ends the text"},
        {EXIF_CP_UNKNOWN, "\x1b\x9B"sv, "?\x9B"sv, "a page that cannot be opened: C0 and DEL still"},
    };
    // The second 932 row shows how pairs are judged. 82 A0 is a pair. The lone 80 after it is
    // U+0080 and becomes '?'. 81 80 is a pair whose trail byte merely lies in 0x80-0x9F, so it
    // stays.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::string text(c.text);
        const std::int32_t n = charset_mask_controls(text.data(), c.cp);
        // Each two-byte control shrinks to one '?', so n is checked against the masked length, not
        // the original one.
        EXPECT_EQ(n, static_cast<std::int32_t>(c.masked.size()));
        // Masking writes a terminator at the new end while the string keeps its old size, so the
        // text is read through c_str up to that terminator.
        EXPECT_EQ(std::string_view(text.c_str()), c.masked);
    }
}

// Only an end that could begin a control with the next text written changes.
TEST_F(CharsetTest, CloseOpenEndMasksOnlyALeadThatCouldBeginAControl)
{
    struct Case {
        exif_codepage cp;
        std::string_view text;
        std::string_view closed;
    };
    // Only a final C2 in UTF-8 and a final lead byte in 932 change. A final E2 80 in UTF-8, a C2
    // in Latin-1, a complete 932 pair and an escape that is not at the end all stay.
    const Case cases[] = {
        {65001, "Quindle\xC2"sv, "Quindle?"sv},
        {65001, "caf\xC3\xA9"sv, "caf\xC3\xA9"sv},
        {65001, "\xE2\x80"sv, "\xE2\x80"sv},
        {65001, "\x1b[0m"sv, "\x1b[0m"sv},
        {28591, "\xC2"sv, "\xC2"sv},
        {932, "ab\x82"sv, "ab?"sv},
        {932, "ab\x82\xA0"sv, "ab\x82\xA0"sv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.text)) + " in " + std::to_string(c.cp));
        std::string text(c.text);
        const std::int32_t n = charset_close_open_end(text.data(), static_cast<std::int32_t>(text.size()), c.cp);
        // The text is compared through the returned length only.
        EXPECT_EQ(std::string_view(text.data(), static_cast<std::size_t>(n)), c.closed);
    }
}

// The converters of file text mask as they convert: each control character of the source, in
// whatever page it was written, and nothing else.
TEST_F(CharsetTest, FileTextConvertersMaskEveryControlCharacter)
{
    struct Case {
        exif_codepage from;
        exif_codepage to;
        std::string_view text;
        std::string_view converted;
        const char* why;
    };
    // In the 932 row, 82 A0 becomes E3 81 82, ESC becomes '?', and 81 80 becomes C3 B7: 3 + 1 + 2
    // = 6 bytes, result 7. In the 1252 row, 81 has no character in 1252 and also gives '?'.
    const Case cases[] = {
        {28591, 65001, "plain ASCII, untouched"sv, "plain ASCII, untouched"sv, "the common case"},
        {28591, 65001, "a\tb\x1b[2Jc\x7f"sv, "a\tb?[2Jc?"sv, "C0 and DEL in ASCII text"},
        {28591, 65001, "caf\xE9\x85\x9B"sv, "caf\xC3\xA9??"sv, "Latin-1 C1 controls"},
        {1252, 65001, "\x93q\x94\x81"sv, "\xE2\x80\x9Cq\xE2\x80\x9D?"sv, "1252 quotes, an unassigned byte"},
        {65001, 28591, "\xC2\x85\xC3\xA9"sv, "?\xE9"sv, "a C1 encoded in UTF-8, written as Latin-1"},
        {932, 65001, "\x82\xA0\x1b\x81\x80"sv, "\xE3\x81\x82?\xC3\xB7"sv, "932: ESC between pairs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        settings.cs_command = c.to;
        settings.cs_exif = settings.cs_iptc = c.from;
        // Both given flags are set, so each row's source page is used as it stands, with no UTF-8
        // reading of EXIF text.
        settings.cs_exif_given = settings.cs_iptc_given = 1;
        char out[64];
        const auto length = static_cast<std::int32_t>(c.text.size());
        EXPECT_EQ(charset_exif_to_cmd(c.text.data(), length, out, sizeof out), static_cast<std::int32_t>(c.converted.size()) + 1);
        EXPECT_EQ(std::string_view(out), c.converted);
        EXPECT_EQ(charset_iptc_to_cmd(c.text.data(), length, out, sizeof out), static_cast<std::int32_t>(c.converted.size()) + 1);
        EXPECT_EQ(std::string_view(out), c.converted);
    }
    // UTF-16 text: the controls are units.
    settings.cs_command = 65001;
    const unsigned char wide[] = {'a', 0, 0x1B, 0, 0x9B, 0, 0xE9, 0, 0x0A, 0};
    char out[16];
    // The units are a, ESC, U+009B, é and LF. ESC and U+009B each become '?', and é takes two
    // bytes: 1 + 1 + 1 + 2 + 1 = 6, plus the terminator 7.
    EXPECT_EQ(charset_wide_text_to_cmd(wide, sizeof wide, out, sizeof out), 7);
    EXPECT_STREQ(out, "a??\xC3\xA9\n");
    // charset_wide_to_cmd keeps both controls: ESC as one byte and U+009B as C2 9B, so 7 bytes
    // plus the terminator gives 8.
    EXPECT_EQ(charset_wide_to_cmd(wide, sizeof wide, out, sizeof out), 8) << "command-line text is the user's own";
    EXPECT_STREQ(out, "a\x1b\xC2\x9B\xC3\xA9\n");
}

// Copied as it stands (UNKNOWN), file text is masked as the command code page reads it.
TEST_F(CharsetTest, UnknownFileTextIsMaskedAsTheCommandPageReadsIt)
{
    settings.cs_exif = settings.cs_iptc = EXIF_CP_UNKNOWN;
    settings.cs_exif_given = settings.cs_iptc_given = 1;
    char out[32];
    settings.cs_command = 65001;
    // UNKNOWN copies the 8 bytes and masks them as UTF-8: C2 9B, ESC and the final C2 each become
    // '?', leaving 7 bytes. The EXIF converter returns that count without the terminator.
    EXPECT_EQ(charset_exif_to_cmd("Make\xC2\x9B\x1b\xC2", 8, out, sizeof out), 7);
    EXPECT_STREQ(out, "Make???");
    // In UTF-8 the lone 9B and E9 are not characters and stay. The IPTC converter counts the
    // terminator: 4 + 1 = 5.
    EXPECT_EQ(charset_iptc_to_cmd("\x9B" "2J\xE9", 4, out, sizeof out), 5);
    EXPECT_STREQ(out, "\x9B" "2J\xE9") << "a lone byte is no character in UTF-8";
    settings.cs_command = 28591;
    // In Latin-1, 9B is a C1 control and becomes '?'.
    EXPECT_EQ(charset_iptc_to_cmd("\x9B" "2J\xE9", 4, out, sizeof out), 5);
    EXPECT_STREQ(out, "?2J\xE9");
    settings.cs_command = 932;
    // In 932, 82 A0 and 81 80 are pairs, and the lone 80 between them becomes '?'. The 5 bytes
    // stay 5 bytes.
    EXPECT_EQ(charset_exif_to_cmd("\x82\xA0\x80\x81\x80", 5, out, sizeof out), 5);
    EXPECT_STREQ(out, "\x82\xA0?\x81\x80");
}

// A trace line shows file text as its value shows it: converted from its page, then masked.
TEST_F(CharsetTest, QuotedTextIsConvertedFromItsPageAndMasked)
{
    settings.cs_command = 65001;
    // Length 4 cuts "ab\x1bcd" to "ab\x1bc", which is masked to "ab?c". The next call stops at the
    // zero byte before its ESC.
    EXPECT_EQ(charset_quoted("ab\x1b" "cd", 4, 28591), "ab?c");
    EXPECT_EQ(charset_quoted("ab\0\x1b", 4, 28591), "ab");
    EXPECT_EQ(charset_quoted("\xA9 2004", 6, 28591), "\xC2\xA9 2004");
    EXPECT_EQ(charset_quoted("M\x9Fller", 6, 28591), "M?ller") << "0x9F is a C1 control in Latin-1";
    EXPECT_EQ(charset_quoted("M\x9Fller", 6, EXIF_CP_MAC), "M\xC3\xBCller");
    EXPECT_EQ(charset_quoted("\x93" "q\x94", 3, 1252), "\xE2\x80\x9Cq\xE2\x80\x9D");
    // UNKNOWN copies and then masks as the command page, UTF-8: C2 9B becomes '?', and the lone 9B
    // stays.
    EXPECT_EQ(charset_quoted("\xC2\x9B" "x\x9B", 4, EXIF_CP_UNKNOWN), "?x\x9B");
    // A null source gives the empty string.
    EXPECT_EQ(charset_quoted(nullptr, 4, 28591), "");
    settings.cs_exif = 28591;
    settings.cs_exif_given = 0;
    EXPECT_EQ(charset_quoted_exif("caf\xC3\xA9\x07", 6), "caf\xC3\xA9?") << "read as UTF-8, as the value is";
    // E9 85 is not UTF-8, so Latin-1 is used: E9 becomes C3 A9, and 85, a C1 control, becomes '?'.
    EXPECT_EQ(charset_quoted_exif("caf\xE9\x85", 5), "caf\xC3\xA9?");
}

// ---------------------------------------------------------------------------------------------
// Case-insensitive compares
// ---------------------------------------------------------------------------------------------

TEST(CharsetCompare, StricmpAndStrnicmp)
{
    struct Case {
        const char* a;
        const char* b;
        std::int32_t n; // -1: exif_stricmp
        int expected;
    };
    // Bytes are compared as signed 8-bit values. E9 is -23, below 'a', so "\xE9" sorts first. C0
    // and E0 are not folded and compare as -64 < -32. With n, the compare stops after n bytes or
    // at a terminator: "ab" against "abc" with n 5 gives -1, and n 0 gives 0.
    const Case cases[] = {
        {"Abc", "aBC", -1, 0},
        {"ab", "abc", -1, -1},
        {"abc", "ab", -1, 1},
        {"", "", -1, 0},
        {"abd", "ABC", -1, 1},
        {"[", "a", -1, -1},      // '[' is below 'a' once 'A'..'Z' are lowered
        {"\xE9", "a", -1, -1},   // bytes above 0x7F are negative and sort first
        {"a", "\xE9", -1, 1},
        {"\xC0", "\xE0", -1, -1}, // no case outside A-Z
        {"abcd", "ABxy", 2, 0},
        {"ab", "abc", 5, -1},
        {"abc", "ab", 3, 1},
        {"abc", "abd", 2, 0},
        {"abc", "xyz", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.a << "\" \"" << c.b << "\" n=" << c.n);
        // An n below zero selects exif_stricmp; any other n selects exif_strnicmp.
        EXPECT_EQ(c.n < 0 ? exif_stricmp(c.a, c.b) : exif_strnicmp(c.a, c.b, c.n), c.expected);
    }
}

} // namespace

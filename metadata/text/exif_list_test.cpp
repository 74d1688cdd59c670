/*
 * Tests the comma-list reader and the list-file loader against fixed inputs, checking tokens,
 * captured messages and allocation counts. Small helpers copy the text into a writable buffer and
 * call one reader until it reports the end. They render what came back as a compact string, and a
 * guard of 1000 calls turns a reader that never ends into a failure. The fixture resets the shared
 * settings before and after each test, because quiet, no_warnings and the code pages live in one
 * global record that several tests change.
 */
#include "exif_list.h"

#include "exif_alloc.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace {

class ListTest : public ::testing::Test {
protected:
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override { quindle_test::reset_settings(); }
};

// Every token of `text` as N(name) or V(value); the text is copied, since quoted values change it.
std::string tokens_of(const std::string& text, char quote = '"', std::int32_t capacity = EXIF_LIST_VALUE_MAX)
{
    std::string buffer = text;
    char* cursor = buffer.data();
    char* end = buffer.data() + buffer.size();
    // Each helper call starts with exif_list_reset, so the quote of this case and ',' as separator
    // are the ones in force.
    exif_list_reset(quote, ',');
    // One byte more than capacity, for the terminator that follows a token cut to capacity
    // characters, as in the four-character case below.
    std::string out(static_cast<std::size_t>(capacity) + 1, '\0');
    std::string seen;
    for (int guard = 0; guard < 1000; ++guard) {
        const std::int32_t kind = exif_list_next_token(&cursor, end, out.data(), capacity);
        if (kind == EXIF_LIST_END)
            return seen;
        // c_str() stops at the first NUL, so only the token just written counts and not the
        // leftovers of a longer earlier one.
        seen += (kind == EXIF_LIST_NAME ? "N(" : "V(") + std::string(out.c_str()) + ")";
        // Each call must leave the cursor inside the text; a cursor past end would mean the reader
        // went beyond it.
        EXPECT_LE(cursor, end);
    }
    ADD_FAILURE() << "no end of list";
    return seen;
}

TEST_F(ListTest, TokenizerSplitsNamesAndValues)
{
    struct Case {
        const char* text;
        char quote;
        const char* tokens;
        const char* messages; // standard error
    };
    // Blanks, tabs and line feeds separate names like commas do, and empty fields between
    // separators are dropped. Blanks before a separator are trimmed from a value but kept at the
    // very end, and an empty quoted value comes back as one blank. Each malformed input yields one
    // message on standard error while the tokens still come out.
    const Case cases[] = {
        {"a, b ,c", '"', "N(a)N(b)N(c)", ""},
        {"a b\tc\nd", '"', "N(a)N(b)N(c)N(d)", ""},
        {"a,,b", '"', "N(a)N(b)", ""},
        {"a=b", '"', "N(a)V(b)", ""},
        {"a=b c,d", '"', "N(a)V(b c)N(d)", ""},
        {"a=b  ", '"', "N(a)V(b  )", ""}, // at the very end the blanks stay
        {"a=b  ,c", '"', "N(a)V(b)N(c)", ""},
        {"a=b \t\nc", '"', "N(a)V(b)N(c)", ""},
        {"a=b\r\nc", '"', "N(a)V(b\r)N(c)", ""}, // CR is an ordinary character
        {"a=\"x,y z\"", '"', "N(a)V(x,y z)", ""},
        {"a=\"x\\\"y\",b", '"', "N(a)V(x\"y)N(b)", ""},
        {"a=\"x\\ny\\\\\"", '"', "N(a)V(x\\ny\\\\)", ""}, // other escapes keep both characters
        {"a=\"\"", '"', "N(a)V( )", ""},
        {"a='x=y'", '\'', "N(a)V(x=y)", ""},
        {"a = b", '"', "N(a)N(b)", "Unexpected '=' after ',' ignored\n"},
        {"\"a", '"', "N(a)", "Unexpected quote character '\"' ignored\n"},
        {"a,'b", '\'', "N(a)N(b)", "Unexpected quote character ''' ignored\n"},
        {"a\"b", '"', "N(a\"b)", "Unexpected quote character '\"' ignored.\n"},
        {"a=,b", '"', "N(a)N(b)", "Unexpected ',' where value expected. Previous field name ignored\n"},
        {"a==b", '"', "N(a)V(b)", "Unexpected duplicate '=' ignored\n"},
        {"a=b=c", '"', "N(a)V(b)N(c)", "Unexpected '=' ignored\n"},
        {"a=b'c", '\'', "N(a)V(b'c)", "Unexpected '\"' ignored\n"}, // fixed text whatever the quote
        {"a=", '"', "N(a)", "End of string reached after '='\n"},
        {"a=\"open,b", '"', "N(a)", "End of string reached inside quoted string\n"},
        {"a=\"x\\", '"', "N(a)", "End of string reached inside quoted string\n"},
        // A quote character that is also a separator acts as the separator.
        {"a=b,c", ',', "N(a)V(b)N(c)", ""},
        {"a= b", ' ', "N(a)V(b)", ""},
        {"", '"', "", ""},
        {" \t\n,, ", '"', "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text [" << c.text << "] quote " << c.quote);
        quindle_test::MessageCapture capture;
        EXPECT_EQ(tokens_of(c.text, c.quote), c.tokens);
        EXPECT_EQ(capture.err(), c.messages);
        // Nothing the tokenizer does goes to standard output.
        EXPECT_EQ(capture.out(), "");
    }
}

TEST_F(ListTest, TokensAreCutToTheirLimits)
{
    const std::string name60(60, 'n');
    // Names stop at 50 characters even though the buffer holds far more: 60 'n's give the first
    // 50.
    EXPECT_EQ(tokens_of(name60), "N(" + name60.substr(0, 50) + ")");
    const std::string value(2100, 'v');
    // Values stop at 2000 characters, quoted or not: 2100 'v's give 2000.
    EXPECT_EQ(tokens_of("a=" + value), "N(a)V(" + value.substr(0, 2000) + ")");
    EXPECT_EQ(tokens_of("a=\"" + value + "\""), "N(a)V(" + value.substr(0, 2000) + ")");
    // A smaller buffer cuts both kinds at its size.
    EXPECT_EQ(tokens_of("abcdef=ghijkl", '"', 4), "N(abcd)V(ghij)");
}

TEST_F(ListTest, EscapedQuoteMovesTheTextLeftInPlace)
{
    std::string text = "a=\"x\\\"y\",b";
    char* cursor = text.data();
    char* end = text.data() + text.size();
    char out[EXIF_LIST_VALUE_MAX + 1];
    exif_list_reset('"', ',');
    EXPECT_EQ(exif_list_next_token(&cursor, end, out, EXIF_LIST_VALUE_MAX), EXIF_LIST_NAME);
    EXPECT_EQ(exif_list_next_token(&cursor, end, out, EXIF_LIST_VALUE_MAX), EXIF_LIST_VALUE);
    EXPECT_STREQ(out, "x\"y");
    // Dropping the backslash moves the rest of the text one byte left inside the caller's buffer,
    // and a blank fills the freed last byte. end therefore still marks the end of the text, and
    // the cursor goes on to b.
    EXPECT_EQ(text, "a=\"x\"y\",b ") << "same length, a blank at the end";
    EXPECT_EQ(exif_list_next_token(&cursor, end, out, EXIF_LIST_VALUE_MAX), EXIF_LIST_NAME);
    EXPECT_STREQ(out, "b");
}

TEST_F(ListTest, MessagesFollowQuietAndNoWarnings)
{
    // Quiet hides the message about '=' after ',' but not the one about an unclosed quote, and
    // no_warnings below does the reverse, so the two messages sit at different levels.
    exif_settings_ptr->quiet = 1;
    {
        quindle_test::MessageCapture capture;
        EXPECT_EQ(tokens_of("a = b\"c=\""), "N(a)N(b\"c)");
        EXPECT_EQ(capture.err(), "End of string reached inside quoted string\n");
    }
    exif_settings_ptr->quiet = 0;
    exif_settings_ptr->no_warnings = 1;
    {
        quindle_test::MessageCapture capture;
        EXPECT_EQ(tokens_of("a = b=\"c"), "N(a)N(b)");
        EXPECT_EQ(capture.err(), "Unexpected '=' after ',' ignored\n");
    }
}

TEST_F(ListTest, EveryShortTextEndsCleanlyInEveryReader)
{
    // All texts of up to 5 characters over the characters that matter, each in a block of its
    // exact size, so that the sanitizer sees any read or write past the terminator.
    static constexpr char alphabet[] = {'a', ',', '=', '"', '\\', ' ', '\n'};
    constexpr int kinds = sizeof alphabet;
    quindle_test::MessageCapture capture;
    char out[EXIF_LIST_VALUE_MAX + 1];
    // 7 to the power len texts of each length: 1, 7, 49, 343, 2401 and 16807, that is 19608 in
    // all, each read by four readers.
    for (int len = 0; len <= 5; ++len) {
        int total = 1;
        for (int i = 0; i < len; ++i)
            total *= kinds;
        for (int n = 0; n < total; ++n) {
            for (int reader = 0; reader < 4; ++reader) {
                auto text = std::make_unique<char[]>(static_cast<std::size_t>(len) + 1);
                // Text number n is spelled in base kinds with its lowest digit first: for len 2
                // and n 9 the digits are 2 and 1, giving "=,".
                for (int i = 0, k = n; i < len; ++i, k /= kinds)
                    text[static_cast<std::size_t>(i)] = alphabet[k % kinds];
                text[static_cast<std::size_t>(len)] = '\0';
                char* cursor = text.get();
                char* end = text.get() + len;
                bool ended = false;
                // A call either ends or moves the cursor at least one byte, so len + 1 calls must
                // reach the end; the loop allows one more.
                for (int step = 0; step <= len + 1 && !ended; ++step) {
                    char* before = cursor;
                    char* name = nullptr;
                    char* value = nullptr;
                    switch (reader) {
                    case 0:
                        ended = exif_list_next_token(&cursor, end, out, EXIF_LIST_VALUE_MAX) == EXIF_LIST_END;
                        break;
                    case 1:
                        ended = *exif_list_next_name(&cursor, end, '"') == '\0';
                        break;
                    case 2:
                        exif_list_next_pair(&cursor, end, &name, &value, '"');
                        ended = name == nullptr;
                        break;
                    default:
                        ended = exif_list_next_value(&cursor, end, out, EXIF_LIST_VALUE_MAX, '"', ',') == 0;
                        break;
                    }
                    // The cursor may never move back, nor past end.
                    ASSERT_TRUE(cursor >= before && cursor <= end) << "reader " << reader << " text " << n;
                    ASSERT_TRUE(ended || cursor > before) << "no progress, reader " << reader << " text " << n;
                }
                ASSERT_TRUE(ended) << "no end of list, reader " << reader << " text " << n;
                // The reader must not write over the terminator either, and the block ends right
                // after it.
                ASSERT_EQ(text[static_cast<std::size_t>(len)], '\0');
            }
        }
    }
}

// Collects the names next_name returns, each in brackets, until it returns an empty string.
std::string names_of(const std::string& text)
{
    std::string buffer = text;
    char* cursor = buffer.data();
    char* end = buffer.data() + buffer.size();
    std::string seen;
    for (int guard = 0; guard < 1000; ++guard) {
        const char* name = exif_list_next_name(&cursor, end, '"');
        if (*name == '\0')
            return seen;
        seen += std::string("[") + name + "]";
    }
    ADD_FAILURE() << "no end of list";
    return seen;
}

TEST_F(ListTest, NextNameSkipsValues)
{
    struct Case {
        const char* text;
        const char* names;
        const char* messages;
    };
    const std::string long_value = "a=" + std::string(60, 'v');
    // A 60-character value shows up in the message cut to 50.
    const std::string long_message = "Unexpected value '" + std::string(50, 'v') + "' ignored\n";
    // next_name reads only names. Each value is reported and dropped, and a value with no name
    // before it is reported the same way, but an empty value after '=' passes silently.
    const Case cases[] = {
        {"make, model ,iso*", "[make][model][iso*]", ""},
        {"a=b", "[a]", "Unexpected value 'b' ignored\n"},
        {"a=\"b c\",d", "[a][d]", "Unexpected value 'b c' ignored\n"},
        {"=x,a", "[a]", "Unexpected value 'x' ignored\n"},
        {"a=,b", "[a][b]", ""},
        {long_value.c_str(), "[a]", long_message.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        quindle_test::MessageCapture capture;
        EXPECT_EQ(names_of(c.text), c.names);
        EXPECT_EQ(capture.err(), c.messages);
    }
}

std::string pairs_of(const std::string& text, char quote = '"')
{
    std::string buffer = text;
    char* cursor = buffer.data();
    char* end = buffer.data() + buffer.size();
    std::string seen;
    for (int guard = 0; guard < 1000; ++guard) {
        char* name = nullptr;
        // A non-null start value shows that next_pair sets value to null itself at the end of the
        // list; it is only compared, never read through.
        char* value = reinterpret_cast<char*>(1);
        exif_list_next_pair(&cursor, end, &name, &value, quote);
        if (name == nullptr) {
            EXPECT_EQ(value, nullptr);
            return seen;
        }
        seen += std::string("[") + name + "=" + value + "]";
    }
    ADD_FAILURE() << "no end of list";
    return seen;
}

TEST_F(ListTest, NextPairReadsNameValuePairs)
{
    struct Case {
        const char* text;
        const char* pairs;
        const char* messages;
    };
    // In "a = b" the blanks split it into names a and b with a stray '=' between them. a has no
    // value and b runs into the end of the list, giving three messages and no pair. An empty
    // quoted value yields a blank.
    const Case cases[] = {
        {"CMD=OEM,EXIF=UTF-8, IPTC=\"LATIN1\"", "[CMD=OEM][EXIF=UTF-8][IPTC=LATIN1]", ""},
        {"a = b",
         "",
         "Unexpected '=' after ',' ignored\n"
         "No value following field 'a', field ignored\n"
         "Unexpected end of list where value expected. Field 'b' ignored\n"},
        {"=x,a=b", "[a=b]", "Unexpected value 'x', field ignored\n"},
        {"a,b=c", "[b=c]", "No value following field 'a', field ignored\n"},
        {"a=\"\"", "[a= ]", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        quindle_test::MessageCapture capture;
        EXPECT_EQ(pairs_of(c.text), c.pairs);
        EXPECT_EQ(capture.err(), c.messages);
    }
}

TEST_F(ListTest, NextValueSplitsAtTheSeparator)
{
    // With ';' as separator, the leading blank goes and the blank inside "y z" stays. The blank
    // before ';' goes, and the empty field of ";;" is skipped. The quoted value keeps its ';' and
    // loses the backslash, and the apostrophe in c'd is ordinary because the quote is '"'.
    std::string text = " x; y z ;;\"a;\\\"b\";c'd;last  ";
    char* cursor = text.data();
    char* end = text.data() + text.size();
    char value[EXIF_LIST_VALUE_MAX + 1];
    std::string seen;
    quindle_test::MessageCapture capture;
    while (exif_list_next_value(&cursor, end, value, EXIF_LIST_VALUE_MAX, '"', ';') == 1)
        seen += std::string("[") + value + "]";
    // The escape took a character out and put a blank at the end of the text, which the
    // final unquoted value keeps like its own trailing blanks.
    EXPECT_EQ(seen, "[x][y z][a;\"b][c'd][last   ]");
    EXPECT_EQ(capture.err(), "");

    // A quote inside an unquoted value is kept with a message. A quote that opens a value and
    // never closes ends the list with 0 and drops the value.
    std::string quoted = "a\"b;\"open";
    cursor = quoted.data();
    end = quoted.data() + quoted.size();
    EXPECT_EQ(exif_list_next_value(&cursor, end, value, EXIF_LIST_VALUE_MAX, '"', ';'), 1);
    EXPECT_STREQ(value, "a\"b");
    EXPECT_EQ(exif_list_next_value(&cursor, end, value, EXIF_LIST_VALUE_MAX, '"', ';'), 0);
    EXPECT_EQ(capture.err(), "Unexpected '\"' ignored\nEnd of string reached inside quoted string\n");
}

// ---------------------------------------------------------------------------------------------
// List files
// ---------------------------------------------------------------------------------------------

struct ListFileResult {
    // What exif_read_list_file returned.
    std::int32_t length;
    std::string text;      // up to the terminator
    std::int32_t allocations; // blocks taken: the file handle, plus the conversion buffer if any
};

constexpr std::int32_t kHandleOnly = 1;
constexpr std::int32_t kWithConversion = 2;

// The buffer is size bytes plus one fill byte the function must not touch. The allocation counter
// is read before and after the call to count the blocks it takes.
ListFileResult read_list(const std::string& path, std::int32_t size)
{
    std::string buffer(static_cast<std::size_t>(size) + 1, '\x5A');
    const std::int32_t before = exif_alloc_counter();
    const std::int32_t length = exif_read_list_file(path.c_str(), buffer.data(), size);
    EXPECT_EQ(buffer[static_cast<std::size_t>(size)], '\x5A') << "wrote past the buffer";
    return {length, std::string(buffer.c_str()), exif_alloc_counter() - before};
}

TEST_F(ListTest, ListFileDropsCrBeforeLf)
{
    quindle_test::ScratchDir dir;
    const auto file = dir.write("fields.txt", "make,\r\nmodel\r\niso\rx\r\n");
    // 21 bytes are read and the three CRs that stand before LF are dropped, leaving 18.
    const ListFileResult r = read_list(file.string(), 2048);
    EXPECT_EQ(r.text, "make,\nmodel\niso\rx\n") << "a lone CR stays";
    EXPECT_EQ(r.length, 18) << "the length of the text, not the bytes read";
    EXPECT_EQ(r.allocations, kHandleOnly) << "same code page: no conversion buffer";
}

TEST_F(ListTest, ListFileReadsAtMostSizeMinusOneBytes)
{
    quindle_test::ScratchDir dir;
    const auto file = dir.write("long.txt", "abcdefghij");
    // A buffer of 5 leaves 4 bytes of text and one for the terminator; a buffer of 1 holds only
    // the terminator.
    const ListFileResult r = read_list(file.string(), 5);
    EXPECT_EQ(r.text, "abcd");
    EXPECT_EQ(r.length, 4);
    EXPECT_EQ(read_list(file.string(), 1).text, "");
}

TEST_F(ListTest, ListFileThatCannotBeOpened)
{
    quindle_test::ScratchDir dir;
    // The scratch directory exists but the file does not, so opening fails with ENOENT.
    const std::string missing = (dir.path() / "missing.txt").string();
    quindle_test::MessageCapture capture;
    const ListFileResult r = read_list(missing, 64);
    EXPECT_EQ(r.length, 0);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(capture.err(), "Error: Can't open file list file " + missing + ": " + std::strerror(ENOENT) + "\n");
    // Quiet hides the error, and the result stays 0.
    exif_settings_ptr->quiet = 1;
    capture.clear();
    EXPECT_EQ(read_list(missing, 64).length, 0);
    EXPECT_EQ(capture.err(), "");
}

TEST_F(ListTest, ListFileConvertsFromInputToCommandCodePage)
{
    quindle_test::ScratchDir dir;
    // 13 bytes with two bytes above 0x7F; once the CR before LF is dropped, 11 remain.
    const auto file = dir.write("latin.txt", "caf\xE9,na\xEFve\r\n");
    exif_settings& s = *exif_settings_ptr;
    // From 1252 to 65001 each of the two high bytes becomes two bytes, so 11 bytes of text grow to
    // 13.
    s.cs_input = 1252;
    s.cs_command = 65001;
    s.cs_exif = 437; // not the file's code page: it plays no part
    ListFileResult r = read_list(file.string(), 64);
    EXPECT_EQ(r.text, "caf\xC3\xA9,na\xC3\xAFve\n");
    EXPECT_EQ(r.length, 13);
    EXPECT_EQ(r.allocations, kWithConversion);

    // Longer after conversion than the buffer: cut after the last whole character.
    r = read_list(file.string(), 5);
    EXPECT_EQ(r.text, "caf") << "the 2-byte \xC3\xA9 does not fit in 4";
    EXPECT_EQ(r.length, 3);

    // UNKNOWN input is copied unchanged.
    s.cs_input = EXIF_CP_UNKNOWN;
    // Copied unchanged, the read still takes the conversion buffer, so two blocks.
    r = read_list(file.string(), 64);
    EXPECT_EQ(r.text, "caf\xE9,na\xEFve\n");
    EXPECT_EQ(r.length, 11);
    EXPECT_EQ(r.allocations, kWithConversion);
}

TEST_F(ListTest, ListFileWithAnsiInputAndOemCommand)
{
    quindle_test::ScratchDir dir;
    const auto file = dir.write("ansi.txt", "\xE9");
    exif_settings_ptr->cs_input = EXIF_CP_ACP;
    exif_settings_ptr->cs_command = EXIF_CP_OEM;
    const ListFileResult r = read_list(file.string(), 8);
#ifdef _WIN32
    // Wine's ANSI 1252 and OEM 437 differ: e-acute moves from 0xE9 to 0x82.
    EXPECT_EQ(r.text, "\x82");
    EXPECT_EQ(r.allocations, kWithConversion);
#else
    // One locale code set stands behind both: nothing to convert.
    EXPECT_EQ(r.text, "\xE9");
    EXPECT_EQ(r.allocations, kHandleOnly);
#endif
    // On either platform the result is one byte long.
    EXPECT_EQ(r.length, 1);
}

} // namespace

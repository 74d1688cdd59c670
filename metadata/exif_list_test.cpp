/*
 * Checks the list tokenizer through small helpers. Each helper copies the input into a writable
 * string and calls the next-token, next-name or next-pair function until the list ends. It joins
 * what came back into one string that can be compared. Each case also captures standard error and
 * compares the warnings word for word. The fixture resets the settings before and after every
 * test, since some tests turn on quiet or no_warnings.
 */
#include "exif_list.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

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
    exif_list_reset(quote, ',');
    // One byte beyond the capacity holds the terminator of a token cut at full length.
    std::string out(static_cast<std::size_t>(capacity) + 1, '\0');
    std::string seen;
    // The guard turns a tokenizer that never reports the end into a test failure instead of an
    // endless loop.
    for (int guard = 0; guard < 1000; ++guard) {
        const std::int32_t kind = exif_list_next_token(&cursor, end, out.data(), capacity);
        if (kind == EXIF_LIST_END)
            return seen;
        seen += (kind == EXIF_LIST_NAME ? "N(" : "V(") + std::string(out.c_str()) + ")";
        // The cursor may land on end but never goes past it.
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
    // Blanks around '=' split a name from its value the way a separator would, so "a = b" gives
    // two names and a warning. Trailing blanks of an unquoted value are dropped only when more
    // separators follow.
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
        // Nothing may reach standard output.
        EXPECT_EQ(capture.out(), "");
    }
}

TEST_F(ListTest, TokensAreCutToTheirLimits)
{
    // With the default capacity, names stop at 50 characters and values at 2000: 60 n's come back
    // as 50 and 2100 v's as 2000, quoted or not.
    const std::string name60(60, 'n');
    EXPECT_EQ(tokens_of(name60), "N(" + name60.substr(0, 50) + ")");
    const std::string value(2100, 'v');
    EXPECT_EQ(tokens_of("a=" + value), "N(a)V(" + value.substr(0, 2000) + ")");
    EXPECT_EQ(tokens_of("a=\"" + value + "\""), "N(a)V(" + value.substr(0, 2000) + ")");
    // A smaller buffer cuts both kinds at its size.
    EXPECT_EQ(tokens_of("abcdef=ghijkl", '"', 4), "N(abcd)V(ghij)");
}

TEST_F(ListTest, EscapedQuoteMovesTheTextLeftInPlace)
{
    // The text has ten characters before and after: the backslash is removed, the tail moves left
    // one place and a blank fills the last byte, so end still marks the end of the text.
    std::string text = "a=\"x\\\"y\",b";
    char* cursor = text.data();
    char* end = text.data() + text.size();
    char out[EXIF_LIST_VALUE_MAX + 1];
    exif_list_reset('"', ',');
    EXPECT_EQ(exif_list_next_token(&cursor, end, out, EXIF_LIST_VALUE_MAX), EXIF_LIST_NAME);
    EXPECT_EQ(exif_list_next_token(&cursor, end, out, EXIF_LIST_VALUE_MAX), EXIF_LIST_VALUE);
    EXPECT_STREQ(out, "x\"y");
    EXPECT_EQ(text, "a=\"x\"y\",b ") << "same length, a blank at the end";
    EXPECT_EQ(exif_list_next_token(&cursor, end, out, EXIF_LIST_VALUE_MAX), EXIF_LIST_NAME);
    EXPECT_STREQ(out, "b");
}

TEST_F(ListTest, MessagesFollowQuietAndNoWarnings)
{
    // With quiet set, the warnings for the misplaced '=' and the stray quote disappear, but the
    // end-inside-quotes message still prints.
    exif_settings_ptr->quiet = 1;
    {
        quindle_test::MessageCapture capture;
        EXPECT_EQ(tokens_of("a = b\"c=\""), "N(a)N(b\"c)");
        EXPECT_EQ(capture.err(), "End of string reached inside quoted string\n");
    }
    exif_settings_ptr->quiet = 0;
    // With no_warnings set instead, the '=' after a blank is still reported, while the
    // end-inside-quotes message is not.
    exif_settings_ptr->no_warnings = 1;
    {
        quindle_test::MessageCapture capture;
        EXPECT_EQ(tokens_of("a = b=\"c"), "N(a)N(b)");
        EXPECT_EQ(capture.err(), "Unexpected '=' after ',' ignored\n");
    }
}

// Collects the names in brackets; the first empty name means the list is over.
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
    // A skipped value is quoted in its warning only up to 50 characters.
    const std::string long_value = "a=" + std::string(60, 'v');
    const std::string long_message = "Unexpected value '" + std::string(50, 'v') + "' ignored\n";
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
        // Starts out non-null so the test can see that the end of the list sets value to null as
        // well as name.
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
    // A name without a value is dropped with a warning, and so is a value without a name; an empty
    // quoted value comes back as one blank.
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
    // The separator is ';' and the quote is '"'. Empty items between ";;" are skipped, a quoted
    // item keeps its ';' and the unescaped quote, and an apostrophe is plain text.
    std::string text = " x; y z ;;\"a;\\\"b\";c'd;last  ";
    char* cursor = text.data();
    char* end = text.data() + text.size();
    char value[EXIF_LIST_VALUE_MAX + 1];
    std::string seen;
    quindle_test::MessageCapture capture;
    // Returns 1 for each value, and the loop stops at the first other result.
    while (exif_list_next_value(&cursor, end, value, EXIF_LIST_VALUE_MAX, '"', ';') == 1)
        seen += std::string("[") + value + "]";
    // The escape took a character out and put a blank at the end of the text, which the
    // final unquoted value keeps like its own trailing blanks.
    EXPECT_EQ(seen, "[x][y z][a;\"b][c'd][last   ]");
    EXPECT_EQ(capture.err(), "");

    // A quote inside an unquoted value is kept with a warning, while an opening quote that is
    // never closed gives 0 and the end-of-string message.
    std::string quoted = "a\"b;\"open";
    cursor = quoted.data();
    end = quoted.data() + quoted.size();
    EXPECT_EQ(exif_list_next_value(&cursor, end, value, EXIF_LIST_VALUE_MAX, '"', ';'), 1);
    EXPECT_STREQ(value, "a\"b");
    EXPECT_EQ(exif_list_next_value(&cursor, end, value, EXIF_LIST_VALUE_MAX, '"', ';'), 0);
    EXPECT_EQ(capture.err(), "Unexpected '\"' ignored\nEnd of string reached inside quoted string\n");
}

} // namespace

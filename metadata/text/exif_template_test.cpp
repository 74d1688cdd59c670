/*
 * Tests the template expander against a fake value source and checks what it writes, what it
 * returns and which names it looks up. The TemplateEngine fixture resets the settings around each
 * test and runs each template twice: into a large buffer, and with a null buffer and zero capacity
 * into captured standard output. The two results must agree. FakeSource answers lookups from a
 * fixed map and logs every name it is asked, so tests can check which names were looked up. Table
 * cases cover sections, names, escapes, quoting, truncation and file-name safety, and a seeded
 * random test checks that small buffers hold a prefix of the large result.
 */
#include "exif_template.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

using quindle_test::MessageCapture;

namespace {

// One canned answer: the status returned by the lookup, and the value and kind it stores.
struct FakeValue {
    exif_error status;
    const char* value;
    exif_subst_kind kind;
};

// A value source standing in for the image: fixed answers, and a log of what was asked.
class FakeSource {
public:
    FakeSource()
    {
        // The 51-character key matches EXIF_SUBST_NAME_MAX, so it is the longest name that can
        // reach a lookup.
        values_ = {
            {"make", {EXIF_OK, "Canon", exif_subst_kind::value}},
            {"file-ext", {EXIF_OK, "jpg", exif_subst_kind::value}},
            {"cd", {EXIF_OK, "CD", exif_subst_kind::value}},
            {"quote", {EXIF_OK, "a\"b", exif_subst_kind::value}},
            {"absent", {EXIF_ERR_FIELD_NOT_PRESENT, nullptr, exif_subst_kind::value}},
            {"empty", {EXIF_OK, "", exif_subst_kind::value}},
            {"dots", {EXIF_OK, "..", exif_subst_kind::value}},
            {"ctl", {EXIF_OK, "a\x01" "b\x7f/c\\d:e*f?g\"h<i>j|k\x1f", exif_subst_kind::value}},
            {"dir", {EXIF_OK, "/x/y:z\\w", exif_subst_kind::path}},
            {"dot-dir", {EXIF_OK, ".", exif_subst_kind::path}},
            {"drive-dir", {EXIF_OK, "D:\\a:b", exif_subst_kind::path}},
            {"thumb", {EXIF_OK, "a/b:c.jpg", exif_subst_kind::file_name}},
            {std::string(51, 'x'), {EXIF_OK, "fifty-one", exif_subst_kind::value}},
        };
    }

    // The source carries `this` as its context, so it stays valid only while this FakeSource
    // lives.
    exif_subst_source source() { return {&FakeSource::lookup, this}; }
    const std::vector<std::string>& asked() const { return asked_; }

private:
    // Plain function matching exif_subst_source::lookup, which turns the context back into the
    // FakeSource.
    static exif_error lookup(void* ctx, const char* name, const char** value, exif_subst_kind* kind)
    {
        auto* self = static_cast<FakeSource*>(ctx);
        // The name is logged before the search, so names the map lacks are recorded too.
        self->asked_.emplace_back(name);
        // For an unknown name the outputs are left unset; "absent" sets a null value along with
        // its not-present status.
        const auto it = self->values_.find(name);
        if (it == self->values_.end())
            return EXIF_ERR_UNKNOWN_FIELD;
        *value = it->second.value;
        *kind = it->second.kind;
        return it->second.status;
    }

    std::map<std::string, FakeValue> values_;
    std::vector<std::string> asked_;
};

class TemplateEngine : public ::testing::Test {
protected:
    void SetUp() override { quindle_test::reset_settings(); }
    void TearDown() override { quindle_test::reset_settings(); }

    // Expands into a large buffer and into standard output; both must agree.
    std::string expand(const std::string& text, std::uint16_t section, exif_error* rc)
    {
        std::vector<char> buffer(4000, 'Z');
        const exif_error to_buffer = exif_subst_expand(text.data(), static_cast<std::int32_t>(text.size()), section,
                                                       buffer.data(), 4000, false, fake.source(), nullptr);
        // From here until cap is destroyed, the second expansion's output and error stream are
        // captured.
        MessageCapture cap;
        *rc = exif_subst_expand(text.data(), static_cast<std::int32_t>(text.size()), section, nullptr, 0, false,
                                fake.source(), nullptr);
        EXPECT_EQ(to_buffer, *rc);
        EXPECT_EQ(cap.err(), "");
        // The buffer is read as a C string, so only the captured output up to its first NUL is
        // compared; the binary case "a\0b" checks just "a" here.
        EXPECT_EQ(std::string(buffer.data()), cap.out().substr(0, cap.out().find('\0')));
        // Returns the whole capture, so a NUL in the output reaches the case's expected string.
        return cap.out();
    }

    std::string expand_name(const std::string& text, std::uint16_t capacity = 4000, bool* cut = nullptr)
    {
        std::vector<char> buffer(capacity + 1u, 'Z');
        // Expands in file-name mode, where values are made safe instead of quote-escaped; the
        // return code is not checked.
        exif_subst_expand(text.data(), static_cast<std::int32_t>(text.size()), EXIF_SECTION_FILE, buffer.data(),
                          capacity, true, fake.source(), cut);
        return buffer.data();
    }

    FakeSource fake;
};

struct Case {
    std::string text;
    std::uint16_t section;
    std::string expected;
    exif_error status;
};

constexpr exif_error OK = EXIF_OK;
// In the table, NONE goes with sections that hold no well-formed bracketed name, such as plain
// text or a name with a space or a newline.
constexpr exif_error NONE = EXIF_ERR_NO_NICKNAMES;

TEST_F(TemplateEngine, SyntaxTable)
{
    // Text before the first marker belongs to the file section. Expanding section 1 gives "A",
    // then "F" and "Canon\n", because the line feed after "[exif-file]" is dropped. After
    // "[EXIF-TAIL]" the "\r" keeps the "\n" from being dropped.
    const std::string sections = "A[exif-head]\nH[make]\n[exif-file]\nF[make]\n[EXIF-TAIL]\r\nT";
    const std::string long_name(52, 'x');
    const Case cases[] = {
        {"", 1, "", NONE},
        {"plain text", 1, "plain text", NONE},
        {"plain text", 0, "", NONE},
        {"plain text", 2, "", NONE},
        // Sections: markers in any case, one line feed swallowed after them.
        {sections, 0, "HCanon\n", OK},
        {sections, 1, "AFCanon\n", OK},
        {sections, 2, "\r\nT", NONE},
        {"[exif-file]\n\n[make]", 1, "\nCanon", OK},
        {"[exif-head]H[exif-file]F[exif-head]h", 0, "Hh", NONE},
        // Names.
        {"[make]/[make]", 1, "Canon/Canon", OK},
        {"[absent]", 1, "", OK},
        {"[empty]x", 1, "x", OK},
        {"[unknown]", 1, "[unknown]", OK},
        {"[]", 1, "[]", OK},
        {"[date taken]", 1, "[date taken]", NONE},
        {"x[abc", 1, "x[abc", NONE},
        {"[make\n]", 1, "[make\n]", NONE},
        {"[ab\xC3]", 1, "[ab\xC3]", NONE},
        {"]", 1, "]", NONE},
        {"[[make]", 1, "[Canon", OK},
        {"[ab[cd]", 1, "[abCD", OK},
        {"[ab[[cd]", 1, "[ab[CD", OK},
        {"[" + long_name + "]", 1, "[" + long_name + "]", OK},
        {"[" + std::string(51, 'x') + "]", 1, "fifty-one", OK},
        // Escapes.
        {"\\", 1, "\\", NONE},
        {"\\x", 1, "\\x", NONE},
        {"\\\\", 1, "\\", NONE},
        {"\\n\\r\\t", 1, "\n\r\t", NONE},
        {"\\]", 1, "\\]", NONE},
        {"\\[file-ext]", 1, "\\jpg", OK},
        {"[ab\\c]", 1, "[ab\\c]", NONE},
        {"[exif-head]\\n", 1, "", NONE},
        // Markers reached through "[[" and "\[" count only in the section being expanded.
        {"[exif-tail]x[[exif-file]y", 1, "", NONE},
        {"[exif-tail]x[[exif-file]y", 2, "x[", NONE},
        {"[exif-tail]\\[exif-file]z", 1, "", NONE},
        {"[exif-tail]\\[exif-file]z", 2, "\\", NONE},
        // Binary-safe: NUL is an ordinary character.
        {std::string("a\0b", 3), 1, std::string("a\0b", 3), NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("template '" + c.text + "' section " + std::to_string(c.section));
        // Starts at -1 so a status that is never stored shows up as a mismatch.
        exif_error rc = -1;
        EXPECT_EQ(expand(c.text, c.section, &rc), c.expected);
        EXPECT_EQ(rc, c.status);
    }
}

TEST_F(TemplateEngine, LooksUpOnlyNamesOfTheSelectedSection)
{
    exif_error rc = -1;
    // Only "cd" is looked up: head and tail names are skipped, and the 52-character name is longer
    // than EXIF_SUBST_NAME_MAX.
    expand("[exif-head][make][exif-file][cd][" + std::string(52, 'y') + "][exif-tail][absent]", 1, &rc);
    // Each expansion above runs twice (buffer and standard output).
    EXPECT_EQ(fake.asked(), (std::vector<std::string>{"cd", "cd"}));
}

TEST_F(TemplateEngine, NeverReadsPastTheLength)
{
    const char text[] = "[make]tail";
    char buffer[32];
    // A length of 5 stops before ']', so the open name is echoed as text. Zero and negative
    // lengths give an empty string.
    EXPECT_EQ(exif_subst_expand(text, 5, 1, buffer, sizeof buffer, false, fake.source(), nullptr), NONE);
    EXPECT_STREQ(buffer, "[make");
    EXPECT_EQ(exif_subst_expand(text, 0, 1, buffer, sizeof buffer, false, fake.source(), nullptr), NONE);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(exif_subst_expand(text, -4, 1, buffer, sizeof buffer, false, fake.source(), nullptr), NONE);
    EXPECT_STREQ(buffer, "");
}

TEST_F(TemplateEngine, ValuesEscapeTheQuoteCharacter)
{
    exif_error rc = -1;
    // With the default quote character, a '"' inside a value becomes backslash-quote.
    EXPECT_EQ(expand("\"[quote]\"", 1, &rc), "\"a\\\"b\"");
    exif_settings_ptr->quote_char = '\'';
    EXPECT_EQ(expand("'[quote]'", 1, &rc), "'a\"b'");
    // Unknown names are echoed without escaping.
    exif_settings_ptr->quote_char = 'n';
    EXPECT_EQ(expand("[unknown]", 1, &rc), "[unknown]");
}

TEST_F(TemplateEngine, BufferKeepsRoomForTheTerminator)
{
    struct BufCase {
        const char* text;
        std::uint16_t capacity;
        const char* expected;
        bool cut;
    };
    // Capacity counts the terminator: 7 holds all six letters, 6 holds five. At capacity 3 there
    // is room for two characters. "a" fits, the escaped quote needs two places where one is left
    // and is dropped, and "b" still fits: "ab".
    const BufCase cases[] = {
        {"abcdef", 7, "abcdef", false},
        {"abcdef", 6, "abcde", true},
        {"abcdef", 1, "", true},
        {"", 1, "", false},
        // An escaped quote needs two places and is stored whole or not at all.
        {"[quote]", 5, "a\\\"b", false},
        {"[quote]", 4, "a\\\"", true},
        {"[quote]", 3, "ab", true},
    };
    for (const BufCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.capacity));
        char buffer[16];
        std::memset(buffer, 'Z', sizeof buffer);
        // Set to the opposite of the expected value, so the check proves that the expander wrote
        // it.
        bool cut = !c.cut;
        exif_subst_expand(c.text, static_cast<std::int32_t>(std::strlen(c.text)), 1, buffer, c.capacity, false,
                          fake.source(), &cut);
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(cut, c.cut);
        // The byte at index capacity must keep its 'Z' fill.
        EXPECT_EQ(buffer[c.capacity], 'Z');
    }
    // No room at all: the buffer is not touched.
    char untouched = 'Z';
    // A non-null buffer with zero capacity receives nothing, not even a terminator.
    exif_subst_expand("abc", 3, 1, &untouched, 0, false, fake.source(), nullptr);
    EXPECT_EQ(untouched, 'Z');
}

TEST_F(TemplateEngine, FileNamesMakeEachValueSafe)
{
    struct NameCase {
        const char* text;
        const char* expected;
    };
    const NameCase cases[] = {
        // The template's own separators stay; values lose theirs.
        {"out/[make]-th.jpg", "out/Canon-th.jpg"},
        {"[ctl]", "a-b--c-d-e-f-g-h-i-j-k-"},
        {"[quote].jpg", "a-b.jpg"},
        {"[dots].jpg", "--.jpg"},
        {"[dots][dots]", "----"},
        // The user's own paths keep separators; output names are inserted as they are.
        {"[dir]/x", "/x/y-z\\w/x"},
        {"[dot-dir]/x", "./x"},
        {"[drive-dir]\\x", "D:\\a-b\\x"},
        {"[thumb]", "a/b:c.jpg"},
        {"[unknown]:x", "[unknown]:x"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(expand_name(c.text), c.expected) << c.text;

    bool cut = false;
    // Capacity 8 leaves room for 7 characters, so "Canon-t" is kept and cut is set. 14 fits all 12
    // characters.
    EXPECT_EQ(expand_name("[make]-th.jpg", 8, &cut), "Canon-t");
    EXPECT_TRUE(cut);
    EXPECT_EQ(expand_name("[make]-th.jpg", 14, &cut), "Canon-th.jpg");
    EXPECT_FALSE(cut);
}

// Random templates over the language's own characters: a small buffer holds exactly the
// start of what a large one holds, and nothing is written past its capacity.
TEST_F(TemplateEngine, SmallBuffersHoldThePrefix)
{
    const std::string alphabet = "[]\\nrt-ab\n\r x";
    const std::string names[] = {"make", "cd", "absent", "exif-file", "exif-head", "unknown", "dots"};
    // A fixed seed makes every failing template reproducible.
    std::mt19937 rng(12345);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int pieces = static_cast<int>(rng() % 12);
        for (int i = 0; i < pieces; ++i) {
            if (rng() % 3 == 0)
                text += "[" + names[rng() % std::size(names)] + "]";
            else
                text += alphabet[rng() % alphabet.size()];
        }
        const auto section = static_cast<std::uint16_t>(rng() % 3);
        std::vector<char> big(2000, 'Z');
        const exif_error rc_big = exif_subst_expand(text.data(), static_cast<std::int32_t>(text.size()), section,
                                                    big.data(), 2000, false, fake.source(), nullptr);
        const std::string whole(big.data());
        const auto capacity = static_cast<std::uint16_t>(rng() % 24);
        // Eight spare bytes past the capacity must keep their 'Z' fill after the expansion.
        std::vector<char> small(capacity + 8u, 'Z');
        bool cut = false;
        const exif_error rc_small = exif_subst_expand(text.data(), static_cast<std::int32_t>(text.size()), section,
                                                      small.data(), capacity, false, fake.source(), &cut);
        SCOPED_TRACE("template '" + text + "' capacity " + std::to_string(capacity));
        EXPECT_EQ(rc_small, rc_big);
        for (std::size_t i = capacity; i < small.size(); ++i)
            ASSERT_EQ(small[i], 'Z');
        // With zero capacity nothing is written, so there is no string to compare.
        if (capacity == 0)
            continue;
        const std::string part(small.data());
        // The alphabet holds no NUL, so whole is the full output. The small buffer must hold its
        // first capacity-1 characters, and cut must be set exactly when the full output is longer.
        EXPECT_EQ(part, whole.substr(0, capacity - 1u));
        EXPECT_EQ(cut, whole.size() > capacity - 1u);
    }
}

} // namespace

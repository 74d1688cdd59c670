// The masking of control characters in texts netpoke did not write itself, case by case.
#include "netpoke_text.h"

#include <gtest/gtest.h>

namespace {

std::string shown(const std::string& bytes)
{
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            out += c;
        } else {
            static const char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    return out;
}

} // namespace

TEST(TextMask, ControlCharactersBecomeQuestionMarksInTheirPage)
{
    const text_page& utf8 = text_page_utf8();
    const text_page& latin1 = text_page_latin1();
    struct Case {
        const char* what;
        const text_page& page;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"empty", utf8, "", ""},
        {"plain text", utf8, "MapTopQRS 127.0.0.1 1024", "MapTopQRS 127.0.0.1 1024"},
        // C0 controls, each bound of each range.
        {"C0 0x01", utf8, "a\x01z", "a?z"},
        {"C0 0x08", utf8, "a\x08z", "a?z"},
        {"C0 0x0B", utf8, "a\x0Bz", "a?z"},
        {"C0 0x0C", utf8, "a\x0Cz", "a?z"},
        {"C0 0x0E", utf8, "a\x0Ez", "a?z"},
        {"C0 0x1F", utf8, "a\x1Fz", "a?z"},
        {"BEL", utf8, "ding\x07", "ding?"},
        {"DEL", utf8, "a\x7Fz", "a?z"},
        {"tab, line feed, carriage return kept", utf8, "a\tb\nc\rd", "a\tb\nc\rd"},
        {"C0 in Latin-1", latin1, "a\x1B\x7F\tz", "a??\tz"},
        // Escape sequences lose their ESC (and BEL), the rest stays readable.
        {"ESC [ 2 J", utf8, "x\x1B[2Jy", "x?[2Jy"},
        {"ESC ] 0 ; title BEL", utf8, "\x1B]0;title\x07", "?]0;title?"},
        {"ESC c", utf8, "\x1B" "c", "?c"},
        // C1 controls in UTF-8: two bytes, one '?'.
        {"UTF-8 CSI C2 9B", utf8, "x\xC2\x9B" "2Jy", "x?2Jy"},
        {"UTF-8 NEL C2 85", utf8, "a\xC2\x85z", "a?z"},
        {"UTF-8 C2 80 and C2 9F", utf8, "\xC2\x80\xC2\x9F", "??"},
        {"UTF-8 NBSP C2 A0 kept", utf8, "a\xC2\xA0z", "a\xC2\xA0z"},
        // Letters, also those whose bytes lie in 0x80-0x9F, are kept whole.
        {"UTF-8 letters", utf8, "\xC3\xA9t\xC3\xA9 \xC3\x9C \xC5\x9B \xE2\x80\x93 \xE2\x82\xAC \xE6\x97\xA5 \xF0\x9F\x98\x80",
         "\xC3\xA9t\xC3\xA9 \xC3\x9C \xC5\x9B \xE2\x80\x93 \xE2\x82\xAC \xE6\x97\xA5 \xF0\x9F\x98\x80"},
        // Bytes that are no UTF-8 character are left as they are: a UTF-8 terminal acts on none.
        {"UTF-8 lone 9B", utf8, "a\x9Bz", "a\x9Bz"},
        {"UTF-8 cut short", utf8, "a\xE2\x82", "a\xE2\x82"},
        {"UTF-8 overlong C1", utf8, "\xC0\x9B\xE0\x82\x9B", "\xC0\x9B\xE0\x82\x9B"},
        {"UTF-8 bad lead before CSI", utf8, "\xE2\xC2\x9B", "\xE2?"},
        {"UTF-8 ESC inside a character", utf8, "\xC3\x1B[2J", "\xC3?[2J"},
        // Latin-1: one byte each, 0x80-0x9F the C1 controls.
        {"Latin-1 lone 9B", latin1, "x\x9B" "2Jy", "x?2Jy"},
        {"Latin-1 85, 80 and 9F", latin1, "\x85\x80\x9F", "???"},
        {"Latin-1 letters kept", latin1, "caf\xE9 \xA0\xDC\xFF", "caf\xE9 \xA0\xDC\xFF"},
        {"Latin-1 reads UTF-8 bytes one by one", latin1, "\xC3\x9C\xC2\x9B", "\xC3?\xC2?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(text_mask_controls(c.in, c.page)), shown(c.out)) << c.what;
}

TEST(TextMask, EveryControlClassAndNothingElse)
{
    for (char32_t code = 0; code < 0x200; ++code) {
        const bool control = (code >= 0x01 && code <= 0x08) || code == 0x0B || code == 0x0C ||
                             (code >= 0x0E && code <= 0x1F) || code == 0x7F || (code >= 0x80 && code <= 0x9F);
        EXPECT_EQ(text_is_masked_control(code), control) << std::hex << static_cast<unsigned>(code);
    }
    EXPECT_FALSE(text_is_masked_control(text_no_char));
    // Every byte but the controls comes through Latin-1 unchanged, and so does every UTF-8
    // character from U+00A0 to U+07FF.
    for (int b = 1; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(text_mask_controls(one, text_page_latin1()), text_is_masked_control(static_cast<char32_t>(b)) ? "?" : one)
            << b;
    }
    for (char32_t code = 0xA0; code < 0x800; ++code) {
        const std::string two = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
        EXPECT_EQ(text_mask_controls(two, text_page_utf8()), two) << std::hex << static_cast<unsigned>(code);
    }
}

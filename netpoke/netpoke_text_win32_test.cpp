// Windows code pages as the console reads them, with the masking of control characters.
#include "netpoke_text_win32.h"

#include <gtest/gtest.h>

// Each case masks `in` in the page made for `code_page` and expects `out`; which bytes are C1
// controls depends on the page: 1252 and 437 keep 0x85 and 0x9B as characters, 28591 masks them,
// and 932 keeps trail bytes 0x80-0x9F with their lead byte.
TEST(TextMaskWindows, ControlCharactersAreThoseOfTheConsolesCodePage)
{
    struct Case {
        const char* what;
        unsigned code_page;
        std::string in;
        // One masked character becomes one '?' whatever its byte length, so 65001's C2 9B gives a
        // single '?'.
        std::string out;
    };
    const Case cases[] = {
        {"1252: C0, DEL and escape sequences", 1252, "a\x01\x1b[2J\x7f\x07\tz", "a??[2J??\tz"},
        {"1252: the five bytes that are C1 controls", 1252, "\x81\x8d\x8f\x90\x9d", "?????"},
        {"1252: letters and marks in 0x80-0x9F kept", 1252, "\x80\x85\x8a\x9b\x9f\xe9", "\x80\x85\x8a\x9b\x9f\xe9"},
        {"28591 (Latin-1): a lone 9B", 28591, "x\x9b" "2Jy\x85\xe9", "x?2Jy?\xe9"},
        {"65001: C2 9B and C2 85", 65001, "x\xc2\x9b" "2Jy\xc2\x85z", "x?2Jy?z"},
        {"65001: letters kept", 65001, "\xc3\xa9\xc3\x9c\xe2\x80\x93", "\xc3\xa9\xc3\x9c\xe2\x80\x93"},
        {"437 (OEM): 9B and 85 are letters", 437, "\x9b\x85\x1b[0m", "\x9b\x85?[0m"},
        {"932: trail bytes in 0x80-0x9F belong to their letter", 932, "\x83\x80\x88\x9f\x82\xa0", "\x83\x80\x88\x9f\x82\xa0"},
        {"932: ESC after a lead byte", 932, "\x83\x1b[2J", "\x83?[2J"},
    };
    // The page is a temporary unique_ptr that lives until the end of the full expression, so it
    // outlasts the call to text_mask_controls.
    for (const Case& c : cases)
        EXPECT_EQ(text_mask_controls(c.in, *text_page_windows(c.code_page)), c.out) << c.what;
}

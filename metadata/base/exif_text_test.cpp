/*
 * Table-driven checks of the ASCII text helpers, of byte-number parsing and of exif_round,
 * including empty input and bytes above 0x7F.
 */
#include "exif_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

TEST(TextUtilities, CaseConversionTouchesAsciiLettersOnly)
{
    // The byte 0xE9 is left alone by both conversions yet still counts toward the returned length
    // of 9.
    char text[] = "abc-XYZ \xE9";
    EXPECT_EQ(exif_str_upper(text), 9);
    EXPECT_STREQ(text, "ABC-XYZ \xE9");
    EXPECT_EQ(exif_str_lower(text), 9);
    EXPECT_STREQ(text, "abc-xyz \xE9");
}

TEST(TextUtilities, FindNoCase)
{
    struct Case { const char* text; const char* pattern; int expected; };
    const Case cases[] = {
        {"photo.jpg", "JPG", 6}, {"PHOTO", "photo", 0}, {"abcde", "abcdef", -1},
        {"abc", "", 0}, {"", "", 0}, {"abc", "d", -1}, {"aXbxc", "XC", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exif_str_find_nocase(c.text, c.pattern), c.expected) << c.text << " / " << c.pattern;
}

TEST(TextUtilities, CharacterClasses)
{
    // Only bytes 0x20 to 0x7E count as text: tab, DEL and 0xE9 fail, while zero bytes pass.
    EXPECT_EQ(exif_is_text("A ~", 3), 1);
    EXPECT_EQ(exif_is_text("\t", 1), 0);
    EXPECT_EQ(exif_is_text("\xE9", 1), 0);
    EXPECT_EQ(exif_is_text("\x7F", 1), 0);
    EXPECT_EQ(exif_is_text("", 0), 1);
    EXPECT_EQ(exif_is_all_digits("2004"), 1);
    EXPECT_EQ(exif_is_all_digits("20a4"), 0);
    EXPECT_EQ(exif_is_all_digits(""), 1);
    EXPECT_EQ(exif_hex_digit('0'), 0);
    EXPECT_EQ(exif_hex_digit('9'), 9);
    EXPECT_EQ(exif_hex_digit('A'), 10);
    EXPECT_EQ(exif_hex_digit('f'), 15);
    EXPECT_EQ(exif_hex_digit('g'), 255);
    EXPECT_EQ(exif_hex_digit('\xE9'), 255);
}

TEST(TextUtilities, ParseByteNumber)
{
    struct Case { const char* text; int result; int value; };
    // A value of -1 means the output must stay 0xAA after a failure; -2 accepts any byte and
    // checks only that the call succeeds.
    const Case cases[] = {
        {"59", 0, 59},   {"073", 0, 59},  {"0x3B", 0, 59}, {"0x3b", 0, 59},
        {"0X3B", 0, 59}, {"300", 0, 44},  {"12abc", 0, 12}, {" 7", 0, 7},
        {"-1", 0, 255},  {"0", 0, 0},     {"x", 1, -1},    {"0x", 1, -1},
        {"", 1, -1},     {"99999999999999999999", 0, -2}, // any byte, but no overflow
    };
    for (const auto& c : cases) {
        // Seeded with 0xAA so that a failed parse can be seen to leave it untouched.
        std::uint8_t value = 0xAA;
        EXPECT_EQ(exif_parse_byte_number(c.text, &value), c.result) << c.text;
        if (c.value == -1) {
            EXPECT_EQ(value, 0xAA) << "untouched on failure: " << c.text;
        } else if (c.value >= 0) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(TextUtilities, SpacesToZerosStopsAtTheFirstOtherCharacter)
{
    // Only the two leading blanks become zeros; the blank between 1 and 2 stays.
    char text[] = "  1 2";
    exif_spaces_to_zeros(text);
    EXPECT_STREQ(text, "001 2");
}

TEST(TextUtilities, RoundHalfDownAndTruncateNegatives)
{
    struct Case { double x; float expected; };
    // 1e12 clamps to INT32_MAX, which as a float rounds to 2147483648; NaN gives 0.
    const Case cases[] = {
        {0.5, 0.0f}, {0.6, 1.0f}, {7.0, 7.0f}, {2.5, 2.0f}, {2.51, 3.0f},
        {-3.9, -3.0f}, {-2.7, -2.0f}, {-0.2, 0.0f},
        {1e12, 2147483648.0f}, {-1e12, -2147483648.0f},
        {std::numeric_limits<double>::quiet_NaN(), 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exif_round(c.x), c.expected) << c.x;
}

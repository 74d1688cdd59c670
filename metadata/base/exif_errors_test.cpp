/*
 * Checks exif_strerror's fixed texts, its fallback for unused and out-of-range codes, and that the
 * formatted texts share one buffer.
 */
#include "exif_errors.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

TEST(StatusTexts, FixedRowsReadAsWritten)
{
    struct Case { exif_error code; const char* text; };
    const Case cases[] = {
        {0, "Unspecified"},
        {3, "Image file does not contain EXIF data"},
        {8, "End of buffer reached while processing EXIF data"},
        {9, "Too many EXIF fields (>200)"},
        {24, "Start of Frame (SOF) application block not found"},
        {30, "Copying of selected fields failed due to system error"},
        {49, "File is not a recognised image file type"},
        {54, "Field value too long - truncating"},
        {59, "Binary hexadecimal string contains characters other than '0123456789AaBbCcDdEeFf'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(exif_strerror(c.code)), c.text) << "code " << c.code;
}

TEST(StatusTexts, GapsAndOutOfRangeCodesTakeTheFallback)
{
    for (exif_error code : {28, 29, 31, 33, 34, 35, 36, 38, 53, 60, -1, INT_MAX})
        EXPECT_EQ(std::string(exif_strerror(code)), "Unknown EXIF error code " + std::to_string(code));
    // INT_MIN gives the longest fallback text; this checks that it fits the buffer whole.
    EXPECT_EQ(std::string(exif_strerror(INT_MIN)), "Unknown EXIF error code -2147483648");
}

TEST(StatusTexts, FormattedTextsShareOneBuffer)
{
    // Code 9 is formatted, then code 53's fallback overwrites the same buffer, so first now reads
    // as the later text.
    const char* first = exif_strerror(9);
    const char* second = exif_strerror(53);
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::string(first), "Unknown EXIF error code 53");
}

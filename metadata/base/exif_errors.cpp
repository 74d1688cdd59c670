/*
 * Maps an exif_error code to a readable text. Most codes index a fixed table of 60 entries; the
 * too-many-fields code and any code with no table text are formatted into one static buffer
 * instead. A formatted pointer therefore stays valid only until the next formatted call overwrites
 * it, while table texts are string literals.
 */
#include "exif_errors.h"

#include <cstdio>

namespace {

// Texts by code; null marks the numbers that were never given a meaning.
constexpr const char* error_texts[] = {
    /* 0 */ "Unspecified",
    /* 1 */ "Can't open file",
    /* 2 */ "File is not a valid JPEG file",
    /* 3 */ "Image file does not contain EXIF data",
    /* 4 */ "EXIF data uses unknown byte ordering",
    /* 5 */ "EXIF byte ordering not supported",
    /* 6 */ "EXIF header string missing",
    /* 7 */ "TIFF tag missing",
    /* 8 */ "End of buffer reached while processing EXIF data",
    /* 9 */ nullptr, // formatted with the field limit
    /* 10 */ "Seek failed while searching for EXIF Marker",
    /* 11 */ "Error while reading image file",
    /* 12 */ "Error while writing image file",
    /* 13 */ "Destination file already contains EXIF data",
    /* 14 */ "File rename failed",
    /* 15 */ "File is not a recognised file type or does not contain EXIF data",
    /* 16 */ "Formatting of this field not yet supported",
    /* 17 */ "Field value too long",
    /* 18 */ "Date format invalid",
    /* 19 */ "JPEG file does not contain a thumbnail image",
    /* 20 */ "Invalid number specified",
    /* 21 */ "Editing of this field is not permitted",
    /* 22 */ "Not enough values supplied",
    /* 23 */ "Too many values supplied",
    /* 24 */ "Start of Frame (SOF) application block not found",
    /* 25 */ "Invalid field value specified",
    /* 26 */ "Text string too short",
    /* 27 */ "Text string too long",
    /* 28 */ nullptr,
    /* 29 */ nullptr,
    /* 30 */ "Copying of selected fields failed due to system error",
    /* 31 */ nullptr,
    /* 32 */ "Too many fields deleted",
    /* 33 */ nullptr,
    /* 34 */ nullptr,
    /* 35 */ nullptr,
    /* 36 */ nullptr,
    /* 37 */ "Fractional value not allowed in this value",
    /* 38 */ nullptr,
    /* 39 */ "Can't allocate memory",
    /* 40 */ "Can't create file",
    /* 41 */ "Image file does not contain audio data",
    /* 42 */ "Format of IPTC data invalid",
    /* 43 */ "Too many IPTC fields",
    /* 44 */ "String pool full",
    /* 45 */ "No valid nicknames found in template string",
    /* 46 */ "Field not present in this file",
    /* 47 */ "EXIF data structure too long",
    /* 48 */ "Unknown field name",
    /* 49 */ "File is not a recognised image file type",
    /* 50 */ "Editing of this file type not supported",
    /* 51 */ "Time specified where date was expected",
    /* 52 */ "Specified Date and/or time is ambiguous",
    /* 53 */ nullptr,
    /* 54 */ "Field value too long - truncating",
    /* 55 */ "Invalid EXIF offset detected",
    /* 56 */ "No Meta data in file",
    /* 57 */ "Binary hexadecimal string must contain an even number of characters",
    /* 58 */ "Fatal Internal Error",
    /* 59 */ "Binary hexadecimal string contains characters other than '0123456789AaBbCcDdEeFf'",
};
// Ties the table length to the bound of 60 checked in exif_strerror: adding a row breaks the build
// until this count and that bound are raised together.
static_assert(sizeof(error_texts) / sizeof(error_texts[0]) == 60);

// Room for the longest formatted text: the fallback with INT32_MIN (35 characters).
char formatted[48];

} // namespace

const char* exif_strerror(exif_error code)
{
    // Handled before the table lookup, whose row for this code is null, and formatted with the
    // limit 200 to give "Too many EXIF fields (>200)".
    if (code == EXIF_ERR_TOO_MANY_FIELDS) {
        std::snprintf(formatted, sizeof formatted, "Too many EXIF fields (>%d)", 200);
        return formatted;
    }
    // The range test comes first, so negative and large codes never index the table; null rows
    // fall through to the fallback as well.
    if (code >= 0 && code < 60 && error_texts[code] != nullptr)
        return error_texts[code];
    // snprintf stops at the buffer size and always terminates, so even an over-long text could not
    // run past formatted.
    std::snprintf(formatted, sizeof formatted, "Unknown EXIF error code %d", static_cast<int>(code));
    return formatted;
}

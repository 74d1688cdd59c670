// Dates and times: a parser for the many layouts users type, the EXIF and IPTC output
// forms, and platform times as local EXIF date texts.
#pragma once

#include "exif_errors.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

// One parsed date and time; every part as a number (-1 when unset) and as its text.
struct exif_date {
    std::int32_t year;
    char year_text[8];
    std::int32_t yy;
    char yy_text[4];
    std::int32_t month;       // 1-12; 0 only with day 0
    char month_text[4];       // always two digits
    std::int32_t day;
    char day_text[3];
    char month_name[5];       // three letters when the month was given by name
    std::int32_t hour;
    char hour_text[4];
    std::int32_t minute;
    char minute_text[4];
    std::int32_t second;
    char second_text[4];      // "00" when the layout has no seconds
    std::int32_t zone;        // hhmm as a signed number (+0100 is 100); 99999 when absent
    char zone_text[8];        // "+0000" when absent
};

inline constexpr std::int32_t EXIF_DATE_NO_ZONE = 99999;

// What a caller asks of exif_parse_date.
enum : std::uint16_t {
    EXIF_DATE_REQ_ANY = 0,  // date and time; a date alone gets 00:00:00
    EXIF_DATE_REQ_DATE = 1,
    EXIF_DATE_REQ_TIME = 2,
};

struct exif_month_row {
    std::int32_t number;
    const char* text;
    const char* name;
    std::int32_t max_day;  // February always 29: no leap-year rule
};
// Row 0 is a guard that no name can match.
extern const exif_month_row exif_months[13];

enum class exif_date_gives : std::uint8_t { date, time, both };

inline constexpr std::int8_t EXIF_DATE_NONE = -1;

// An accepted layout: pattern and the text position of each part, EXIF_DATE_NONE when absent.
struct exif_date_pattern {
    const char* pattern;
    std::int8_t year, yy, month, day, month_name, hour, minute, second, zone;
    exif_date_gives gives;
    std::uint8_t ambiguity;  // 2: day and year order to be settled from the values
};
extern const exif_date_pattern exif_date_patterns[42];

// Sizes, NUL included, of the output texts.
inline constexpr std::size_t EXIF_DATE_EXIF_SIZE = 20;
inline constexpr std::size_t EXIF_DATE_IPTC_DATE_SIZE = 9;
inline constexpr std::size_t EXIF_DATE_IPTC_TIME_SIZE = 17;

// 0, EXIF_ERR_DATE_FORMAT, or EXIF_ERR_TIME_FOR_DATE when only a time was given for requirement 0.
exif_error exif_parse_date(const char* text, exif_date* date, std::uint16_t requirement);

// "YYYY:MM:DD HH:MM:SS" into out[EXIF_DATE_EXIF_SIZE].
void exif_date_format_exif(const exif_date* date, char* out);
// "CCYYMMDD" into out[EXIF_DATE_IPTC_DATE_SIZE].
void exif_date_format_iptc_date(const exif_date* date, char* out);
// "HHMMSS+hhmm" into out[EXIF_DATE_IPTC_TIME_SIZE].
void exif_date_format_iptc_time(const exif_date* date, char* out);

// A platform time as local "YYYY:MM:DD HH:MM:SS" into out[EXIF_DATE_EXIF_SIZE];
// zeros when it cannot be converted or its year is outside 0-9999.
void exif_format_time(const std::int64_t* time, char* out);

// "Jan".."Dec" for 1-12, "xxx" otherwise.
const char* exif_month_name(std::int32_t number);
// 1-12 for a month name in any case, else -1.
std::int32_t exif_month_from_name(const char* text);
// True for exactly "dddd:dd:dd dd:dd:dd" with month, day and time parts in range.
bool exif_is_exif_date(const char* text);

// Steps of the parser, exposed for tests.
// The layout of a text ('9' digit, 'X' letter, '-' separator, blank), trailing '-' and blanks
// removed; false when the text holds any other character.
bool exif_date_pattern_of(const char* text, std::string* pattern);
// Index into exif_date_patterns of the first row fitting pattern and requirement, or -1.
int exif_date_find_pattern(const std::string& pattern, std::uint16_t requirement);
exif_error exif_date_extract(const char* text, const exif_date_pattern& row, exif_date* date);
void exif_date_resolve_ambiguity(exif_date* date);
bool exif_date_validate(const exif_date* date);
void exif_date_swap(std::int32_t* a, char* a_text, std::size_t a_size, std::int32_t* b, char* b_text,
                    std::size_t b_size);

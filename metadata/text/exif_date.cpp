/*
 * Turns free-form date and time text into an exif_date record and writes such records back out as
 * EXIF and IPTC strings. exif_parse_date drives the parse: each character is reduced to a class
 * letter, the resulting pattern is looked up in exif_date_patterns to learn the offset of every
 * field, and exif_date_extract copies those digits into paired number and text fields. Rows marked
 * ambiguous are then reinterpreted, the values are range-checked, and two-digit years are widened.
 * The formatters use only the text fields, so a record must have been filled by exif_parse_date
 * first.
 */
#include "exif_date.h"

#include "exif_msg.h"
#include "exif_text.h"
#include "exif_time.h"

#include <cstdio>
#include <cstring>

// Index equals month number, and max_day allows 29 for February in every year. Row 0 has max_day
// 0, so exif_date_validate accepts month 0 only with day 0 or less.
const exif_month_row exif_months[13] = {
    {0, "00", "NeVeR MaTcH", 0},
    {1, "01", "Jan", 31},
    {2, "02", "Feb", 29},
    {3, "03", "Mar", 31},
    {4, "04", "Apr", 30},
    {5, "05", "May", 31},
    {6, "06", "Jun", 30},
    {7, "07", "Jul", 31},
    {8, "08", "Aug", 31},
    {9, "09", "Sep", 30},
    {10, "10", "Oct", 31},
    {11, "11", "Nov", 30},
    {12, "12", "Dec", 31},
};

namespace {
// Marks a field the layout does not contain; exif_date_extract leaves such fields at -1.
constexpr std::int8_t N = EXIF_DATE_NONE;
constexpr auto DATE = exif_date_gives::date;
constexpr auto TIME = exif_date_gives::time;
constexpr auto BOTH = exif_date_gives::both;
} // namespace

// Searched in order; the first row whose pattern and requirement fit wins.
const exif_date_pattern exif_date_patterns[42] = {
    // pattern                      year yy mon day name hr min sec zone gives amb
    {"9999-XXX-99 99-99-99 -9999",   0,  2,  N,  9,  5, 12, 15, 18, 21, BOTH, 0},
    {"9999-XXX-99 99-99-99",         0,  2,  N,  9,  5, 12, 15, 18,  N, BOTH, 0},
    {"9999-XXX-99 99-99 -9999",      0,  2,  N,  9,  5, 12, 15,  N, 18, BOTH, 0},
    {"9999-XXX-99 99-99",            0,  2,  N,  9,  5, 12, 15,  N,  N, BOTH, 0},
    {"99-99-99 9999-XXX-99",         9, 11,  N, 18, 14,  0,  3,  6,  N, BOTH, 0},
    {"99-99 9999-XXX-99",            6,  8,  N, 15, 11,  0,  3,  N,  N, BOTH, 0},
    {"99-XXX-99 99-99-99",           N,  0,  N,  7,  3, 10, 13, 16,  N, BOTH, 2},
    {"99-XXX-99 99-99",              N,  0,  N,  7,  3, 10, 13,  N,  N, BOTH, 2},
    {"99-99 99-XXX-99",              N,  6,  N, 13,  9,  0,  3,  N,  N, BOTH, 2},
    {"9999-99-99 99-99-99",          0,  2,  5,  8,  N, 11, 14, 17,  N, BOTH, 0},
    {"9999-99-99 99-99-99 -9999",    0,  2,  5,  8,  N, 11, 14, 17, 20, BOTH, 0},
    {"9999-99-99 99-99",             0,  2,  5,  8,  N, 11, 14,  N,  N, BOTH, 0},
    {"9999-99-99 99-99 -9999",       0,  2,  5,  8,  N, 11, 14,  N, 17, BOTH, 0},
    {"99-99-99 9999-99-99",          9, 11, 14, 17,  N,  0,  3,  6,  N, BOTH, 0},
    {"99-99 9999-99-99",             6,  8, 11, 14,  N,  0,  3,  N,  N, BOTH, 0},
    {"99-99-99 99-99-9999",         15, 17, 12,  9,  N,  0,  3,  6,  N, BOTH, 0},
    {"99-99 99-99-99",               N, 12,  9,  6,  N,  0,  3,  N,  N, BOTH, 2},
    {"99-99-99 99-99",               N,  0,  3,  6,  N,  9, 12,  N,  N, BOTH, 2},
    {"99999999 999999 -9999",        0,  2,  4,  6,  N,  9, 11, 13, 16, BOTH, 2},
    {"99999999 999999",              0,  2,  4,  6,  N,  9, 11, 13,  N, BOTH, 2},
    {"99999999 9999",                0,  2,  4,  6,  N,  9, 11,  N,  N, BOTH, 2},
    {"99999999 9999 -9999",          0,  2,  4,  6,  N,  9, 11,  N, 14, BOTH, 2},
    {"9999-99-99",                   0,  2,  5,  8,  N,  N,  N,  N,  N, DATE, 0},
    {"9999-XXX-99",                  0,  2,  N,  9,  5,  N,  N,  N,  N, DATE, 0},
    {"99-XXX-9999",                  7,  9,  N,  0,  3,  N,  N,  N,  N, DATE, 0},
    {"99-XXX-99",                    N,  0,  N,  7,  3,  N,  N,  N,  N, DATE, 2},
    {"99-99-9999",                   6,  8,  3,  0,  N,  N,  N,  N,  N, DATE, 0},
    {"99999999",                     0,  2,  4,  6,  N,  N,  N,  N,  N, DATE, 2},
    {"99-99-99",                     N,  0,  3,  6,  N,  N,  N,  N,  N, DATE, 2},
    {"999999",                       N,  0,  2,  4,  N,  N,  N,  N,  N, DATE, 2},
    {"99-99-99",                     N,  N,  N,  N,  N,  0,  3,  6,  N, TIME, 0},
    {"99-99",                        N,  N,  N,  N,  N,  0,  3,  N,  N, TIME, 0},
    {"999999",                       N,  N,  N,  N,  N,  0,  2,  4,  N, TIME, 0},
    {"9999",                         N,  N,  N,  N,  N,  0,  2,  N,  N, TIME, 0},
    {"999999 -9999",                 N,  N,  N,  N,  N,  0,  2,  4,  7, TIME, 0},
    {"9999 -9999",                   N,  N,  N,  N,  N,  0,  2,  N,  5, TIME, 0},
    {"99-99-99 -9999",               N,  N,  N,  N,  N,  0,  3,  6,  9, TIME, 0},
    {"99-99 -9999",                  N,  N,  N,  N,  N,  0,  3,  N,  6, TIME, 0},
    {"999999-9999",                  N,  N,  N,  N,  N,  0,  2,  4,  6, TIME, 0},
    {"9999-9999",                    N,  N,  N,  N,  N,  0,  2,  N,  4, TIME, 0},
    {"99-99-99-9999",                N,  N,  N,  N,  N,  0,  3,  6,  8, TIME, 0},
    {"99-99-9999",                   N,  N,  N,  N,  N,  0,  3,  N,  5, TIME, 0},
};

namespace {

// Copies n characters of text at pos into a part's text and gives their decimal value.
// The pattern guarantees digits there.
template <std::size_t Size>
std::int32_t take_number(const char* text, int pos, int n, char (&out)[Size])
{
    // Clamping n to Size-1 keeps room for the terminator. Example: text "2019:07" with pos 0, n 4
    // gives out "2019" and returns 2019.
    std::int32_t value = 0;
    if (n > static_cast<int>(Size) - 1)
        n = static_cast<int>(Size) - 1;
    for (int i = 0; i < n; ++i) {
        out[i] = text[pos + i];
        value = value * 10 + (out[i] - '0');
    }
    out[n] = '\0';
    return value;
}

template <std::size_t Size>
void set_text(char (&out)[Size], const char* text)
{
    // snprintf truncates to Size-1 characters, so an overlong source cannot overrun the fixed
    // array.
    std::snprintf(out, Size, "%s", text);
}

// Appends src to out, stopping one short of cap.
void append_bounded(char* out, std::size_t cap, std::size_t* used, const char* src, std::size_t width)
{
    // Left-pads with spaces up to width before copying, so src "5" with width 2 gives " 5", while
    // width 0 adds no padding. Both loops stop when only the terminator's byte is left, and the
    // terminator is always written.
    std::size_t len = std::strlen(src);
    for (std::size_t pad = len; pad < width && *used + 1 < cap; ++pad)
        out[(*used)++] = ' ';
    for (std::size_t i = 0; i < len && *used + 1 < cap; ++i)
        out[(*used)++] = src[i];
    out[*used] = '\0';
}

// A both row counts as giving a date and as giving a time.
bool gives_date(exif_date_gives g) { return g != exif_date_gives::time; }
bool gives_time(exif_date_gives g) { return g != exif_date_gives::date; }

} // namespace

// Example: "2019:07:04 12:30 " gives "9999-99-99 99-99", because trailing separators and spaces
// are dropped. Both '+' and '-' fold into '-', so a zone like "-0500" shows as "-9999". Any other
// character rejects the text. Empty text yields an empty pattern, which matches no row.
bool exif_date_pattern_of(const char* text, std::string* pattern)
{
    pattern->clear();
    for (const char* p = text; *p != '\0'; ++p) {
        const char c = *p;
        if (exif_is_digit(c))
            pattern->push_back('9');
        else if (exif_is_alpha(c))
            pattern->push_back('X');
        else if (c == ':' || c == '.' || c == '-' || c == '/' || c == '+')
            pattern->push_back('-');
        else if (c == ' ')
            pattern->push_back(' ');
        else
            return false;
    }
    while (!pattern->empty() && (pattern->back() == '-' || pattern->back() == ' '))
        pattern->pop_back();
    return true;
}

// The first matching row in table order wins, which matters for duplicate patterns. With REQ_ANY,
// "99-99-99" finds its date row first; with REQ_TIME, that row is skipped and the later time row
// is returned. Any other requirement value accepts every row.
int exif_date_find_pattern(const std::string& pattern, std::uint16_t requirement)
{
    for (std::size_t i = 0; i < std::size(exif_date_patterns); ++i) {
        const exif_date_pattern& row = exif_date_patterns[i];
        if (pattern != row.pattern)
            continue;
        if (requirement == EXIF_DATE_REQ_DATE && !gives_date(row.gives))
            continue;
        if (requirement == EXIF_DATE_REQ_TIME && !gives_time(row.gives))
            continue;
        return static_cast<int>(i);
    }
    return -1;
}

// Every number starts at -1 so later steps can tell which fields the layout supplied.
exif_error exif_date_extract(const char* text, const exif_date_pattern& row, exif_date* date)
{
    *date = exif_date{};
    date->year = date->yy = date->month = date->day = -1;
    date->hour = date->minute = date->second = -1;
    date->zone = EXIF_DATE_NO_ZONE;

    if (row.year != EXIF_DATE_NONE) {
        // A four-digit year also fills yy with its last two digits. For 2019 that gives yy 19, and
        // year minus yy, 2000, is the century test in exif_date_resolve_ambiguity.
        date->year = take_number(text, row.year, 4, date->year_text);
        date->yy = take_number(text, row.year + 2, 2, date->yy_text);
    } else if (row.yy != EXIF_DATE_NONE) {
        date->yy = take_number(text, row.yy, 2, date->yy_text);
    }
    if (row.month != EXIF_DATE_NONE)
        date->month = take_number(text, row.month, 2, date->month_text);
    if (row.day != EXIF_DATE_NONE)
        date->day = take_number(text, row.day, 2, date->day_text);
    if (row.month_name != EXIF_DATE_NONE) {
        // The name is matched case-insensitively against the month table. An unknown name is a
        // format error, and a known one also sets month_text so the formatters get digits.
        std::memcpy(date->month_name, text + row.month_name, 3);
        date->month_name[3] = '\0';
        const std::int32_t month = exif_month_from_name(date->month_name);
        if (month < 0)
            return EXIF_ERR_DATE_FORMAT;
        date->month = month;
        set_text(date->month_text, exif_months[month].text);
    }
    if (row.hour != EXIF_DATE_NONE)
        date->hour = take_number(text, row.hour, 2, date->hour_text);
    if (row.minute != EXIF_DATE_NONE)
        date->minute = take_number(text, row.minute, 2, date->minute_text);
    // Without seconds only the text becomes "00"; the number stays -1, which exif_date_validate
    // ignores.
    if (row.second != EXIF_DATE_NONE)
        date->second = take_number(text, row.second, 2, date->second_text);
    else
        set_text(date->second_text, "00");
    if (row.zone != EXIF_DATE_NONE) {
        // Any separator reduces to '-' in the pattern, but only a sign makes a zone.
        const char sign = text[row.zone];
        if (sign != '+' && sign != '-')
            return EXIF_ERR_DATE_FORMAT;
        char digits[5];
        // The zone is kept as a signed hhmm integer, so "-0530" becomes -530 with zone_text
        // "-0530".
        const std::int32_t hhmm = take_number(text, row.zone + 1, 4, digits);
        date->zone = sign == '-' ? -hhmm : hhmm;
        std::snprintf(date->zone_text, sizeof date->zone_text, "%c%s", sign, digits);
    } else {
        // The text defaults to "+0000" while the number stays EXIF_DATE_NO_ZONE, so validation
        // skips the zone.
        set_text(date->zone_text, "+0000");
    }
    return EXIF_OK;
}

// a_text is copied before it is overwritten; otherwise both fields would end up holding b's text.
void exif_date_swap(std::int32_t* a, char* a_text, std::size_t a_size, std::int32_t* b, char* b_text,
                    std::size_t b_size)
{
    std::swap(*a, *b);
    const std::string a_old = a_text;
    std::snprintf(a_text, a_size, "%s", b_text);
    std::snprintf(b_text, b_size, "%s", a_old.c_str());
}

// Only rows with ambiguity 2 reach here. Example for the no-year case: "19-04-31" reads as yy 19,
// month 4, day 31. Since 31 exceeds April's 30, yy and day swap, giving day 19 and yy 31.
void exif_date_resolve_ambiguity(exif_date* d)
{
    if (d->year < 0) {
        // The layout's reading stands unless its day cannot be a day of that month.
        if (d->month >= 0 && d->month <= 12 && d->day > exif_months[d->month].max_day)
            exif_date_swap(&d->yy, d->yy_text, sizeof d->yy_text, &d->day, d->day_text, sizeof d->day_text);
        return;
    }
    // Eight digits whose middle pair is 19 or 20 are DDMMYYYY rather than YYYYMMDD.
    const std::int32_t century = d->year - d->yy;
    // Example: "04072019" first extracts year 407, yy 7, month 20, day 19. The century is 400, not
    // 1900 or 2000, and the month is 20, so the fields are reordered.
    if (century == 2000 || century == 1900 || (d->month != 19 && d->month != 20))
        return;
    const exif_date old = *d;
    // Continuing the example, this gives year 2019 ("2019"), month 7 ("07"), yy 19 and day 4
    // ("04"), that is, 4 July 2019.
    d->year = old.month * 100 + old.day;
    std::snprintf(d->year_text, sizeof d->year_text, "%.2s%.2s", old.month_text, old.day_text);
    d->month = old.yy;
    set_text(d->month_text, old.yy_text);
    d->yy = old.day;
    set_text(d->yy_text, old.day_text);
    d->day = old.year / 100;
    std::snprintf(d->day_text, sizeof d->day_text, "%.2s", old.year_text);
}

// Date checks run only when yy was set, which every date layout does. A month above 12 fails
// before the month table is indexed.
bool exif_date_validate(const exif_date* d)
{
    if (d->yy >= 0) {
        if (d->month > 12)
            return false;
        // No lower bounds: month 0 passes with day 0, day 0 with any month.
        if (d->month >= 0 && d->day > exif_months[d->month].max_day)
            return false;
    }
    // Every row with an hour also has a minute. A missing second is -1 and passes the check.
    if (d->hour >= 0) {
        if (d->hour > 23 || d->minute > 59 || d->second > 59)
            return false;
    }
    // The zone limit is in hhmm units, so "+1300" (1300) is rejected.
    if (d->zone != EXIF_DATE_NO_ZONE && (d->zone < -1200 || d->zone > 1200))
        return false;
    return true;
}

// The order is pattern, lookup, extraction, ambiguity, validation, year widening, then filling in
// what REQ_ANY needs. Widening comes after validation because validation tests yy, not year.
exif_error exif_parse_date(const char* text, exif_date* date, std::uint16_t requirement)
{
    // Requirement values above EXIF_DATE_REQ_TIME are reported and rejected before any parsing.
    if (requirement > EXIF_DATE_REQ_TIME) {
        exif_print_error("Internal Error: Unknown date/time requirement %d\n", requirement);
        return EXIF_ERR_DATE_FORMAT;
    }
    std::string pattern;
    if (!exif_date_pattern_of(text, &pattern))
        return EXIF_ERR_DATE_FORMAT;
    const int index = exif_date_find_pattern(pattern, requirement);
    if (index < 0)
        return EXIF_ERR_DATE_FORMAT;
    const exif_date_pattern& row = exif_date_patterns[index];

    if (const exif_error rc = exif_date_extract(text, row, date); rc != EXIF_OK)
        return rc;
    if (row.ambiguity == 2)
        exif_date_resolve_ambiguity(date);
    if (!exif_date_validate(date))
        return EXIF_ERR_DATE_FORMAT;

    if (gives_date(row.gives) && date->year < 0) {
        // Two-digit years pivot at 20: 19 is 2019, 20 is 1920.
        date->year = date->yy < 20 ? 2000 + date->yy : 1900 + date->yy;
        // The modulo keeps the "%4d" output to four characters; for a widened two-digit year it is
        // always 1920 to 2019.
        const int year = static_cast<int>(date->year % 10000);
        std::snprintf(date->year_text, sizeof date->year_text, "%4d", year);
    }

    // A caller that asked for only a date or only a time gets the fields that layout gives, and a
    // both row is already complete.
    if (requirement != EXIF_DATE_REQ_ANY || row.gives == exif_date_gives::both)
        return EXIF_OK;
    // Under REQ_ANY a time without a date is an error; the date fields are left at -1.
    if (row.gives == exif_date_gives::time)
        return EXIF_ERR_TIME_FOR_DATE;
    // Under REQ_ANY a date without a time becomes midnight at zone +0000, so the EXIF output is
    // complete.
    date->hour = date->minute = date->second = 0;
    date->zone = 0;
    set_text(date->hour_text, "00");
    set_text(date->minute_text, "00");
    set_text(date->second_text, "00");
    set_text(date->zone_text, "+0000");
    return EXIF_OK;
}

// out must hold EXIF_DATE_EXIF_SIZE bytes. Example: "2019:07:04 12:30:00". An empty field text
// becomes spaces of its width, so the separators keep their positions.
void exif_date_format_exif(const exif_date* d, char* out)
{
    std::size_t used = 0;
    out[0] = '\0';
    const std::size_t cap = EXIF_DATE_EXIF_SIZE;
    append_bounded(out, cap, &used, d->year_text, 4);
    append_bounded(out, cap, &used, ":", 0);
    append_bounded(out, cap, &used, d->month_text, 2);
    append_bounded(out, cap, &used, ":", 0);
    append_bounded(out, cap, &used, d->day_text, 2);
    append_bounded(out, cap, &used, " ", 0);
    append_bounded(out, cap, &used, d->hour_text, 2);
    append_bounded(out, cap, &used, ":", 0);
    append_bounded(out, cap, &used, d->minute_text, 2);
    append_bounded(out, cap, &used, ":", 0);
    append_bounded(out, cap, &used, d->second_text, 2);
}

// Example: year "2019", month "07", day "04" give "20190704".
void exif_date_format_iptc_date(const exif_date* d, char* out)
{
    std::size_t used = 0;
    out[0] = '\0';
    const std::size_t cap = EXIF_DATE_IPTC_DATE_SIZE;
    append_bounded(out, cap, &used, d->year_text, 4);
    append_bounded(out, cap, &used, d->month_text, 2);
    append_bounded(out, cap, &used, d->day_text, 2);
}

// The hour has width 0, so it is written unpadded, while the zone is padded to five. Example:
// "123000+0000".
void exif_date_format_iptc_time(const exif_date* d, char* out)
{
    std::size_t used = 0;
    out[0] = '\0';
    const std::size_t cap = EXIF_DATE_IPTC_TIME_SIZE;
    append_bounded(out, cap, &used, d->hour_text, 0);
    append_bounded(out, cap, &used, d->minute_text, 2);
    append_bounded(out, cap, &used, d->second_text, 2);
    append_bounded(out, cap, &used, d->zone_text, 5);
}

// A null pointer, a failed conversion, or a year outside 0 to 9999 writes the all-zero EXIF
// placeholder instead.
void exif_format_time(const std::int64_t* time, char* out)
{
    std::tm tm{};
    if (time == nullptr || !exif_local_time(*time, &tm) || tm.tm_year < -1900 || tm.tm_year > 9999 - 1900) {
        std::snprintf(out, EXIF_DATE_EXIF_SIZE, "0000:00:00 00:00:00");
        return;
    }
    // Digits written directly: this runs twice for every file listed.
    const int parts[5] = {tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    const int year = tm.tm_year + 1900;
    // The year range check above guarantees exactly four digits here.
    char text[20] = {static_cast<char>('0' + year / 1000), static_cast<char>('0' + year / 100 % 10),
                     static_cast<char>('0' + year / 10 % 10), static_cast<char>('0' + year % 10)};
    // Separators fall at offsets 4, 7, 10, 13 and 16, before the month, day, hour, minute and
    // second; the space at index 2 lands at offset 10.
    static constexpr char separators[] = ":: ::";
    bool fits = true;
    for (int i = 0; i < 5; ++i) {
        // Tracks whether every part fits two digits. Out-of-range parts still get written here but
        // are discarded by the fallback below.
        fits = fits && parts[i] >= 0 && parts[i] <= 99;
        text[4 + 3 * i] = separators[i];
        text[5 + 3 * i] = static_cast<char>('0' + parts[i] / 10 % 10);
        text[6 + 3 * i] = static_cast<char>('0' + parts[i] % 10);
    }
    text[19] = '\0';
    if (!fits) { // not what a local time gives; written as printf would
        char wide[64];
        std::snprintf(wide, sizeof wide, "%04d:%02d:%02d %02d:%02d:%02d", year, tm.tm_mon + 1, tm.tm_mday,
                      tm.tm_hour, tm.tm_min, tm.tm_sec);
        // The "%.19s" precision cuts the wider printf result to the EXIF length.
        std::snprintf(out, EXIF_DATE_EXIF_SIZE, "%.19s", wide);
        return;
    }
    // Copies all 20 bytes, including the terminator set just above.
    std::memcpy(out, text, sizeof text);
}

const char* exif_month_name(std::int32_t number)
{
    // Numbers outside 1 to 12, including the guard row 0, give "xxx".
    return number >= 1 && number <= 12 ? exif_months[number].name : "xxx";
}

std::int32_t exif_month_from_name(const char* text)
{
    // Rows 1-12 only: the guard row must never match.
    for (std::int32_t m = 1; m <= 12; ++m) {
        const char* name = exif_months[m].name;
        std::size_t i = 0;
        // The comparison is case-insensitive, so "jul" and "JUL" both give 7.
        while (name[i] != '\0' && exif_to_lower(text[i]) == exif_to_lower(name[i]))
            ++i;
        // Both strings must end together, so "July" does not match "Jul".
        if (name[i] == '\0' && text[i] == '\0')
            return m;
    }
    return -1;
}

bool exif_is_exif_date(const char* text)
{
    // Only the exact shape "YYYY:MM:DD HH:MM:SS" passes: colons at 4, 7, 13 and 16, a space at 10,
    // and digits elsewhere.
    if (std::strlen(text) != 19)
        return false;
    for (int i = 0; i < 19; ++i) {
        const char c = text[i];
        const bool ok = (i == 4 || i == 7 || i == 13 || i == 16) ? c == ':' : i == 10 ? c == ' ' : exif_is_digit(c);
        if (!ok)
            return false;
    }
    // Reads the two digits at pos as a number.
    auto two = [text](int pos) { return (text[pos] - '0') * 10 + (text[pos + 1] - '0'); };
    // Only upper bounds are checked, so month 00 and day 00 are accepted, and day 31 passes for
    // every month.
    return two(5) <= 12 && two(8) <= 31 && two(11) <= 23 && two(14) <= 59 && two(17) <= 59;
}

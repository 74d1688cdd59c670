/*
 * Checks the date parser end to end and step by step. A table of typed texts runs through
 * exif_parse_date and the three formatters, and each result is compared on status, output texts
 * and zone. Further tests cover the filled fields, unknown requirements, the consistency of the
 * layout table, row lookup by requirement, reduction of text to a layout, month names, the strict
 * EXIF form check and conversion of platform times. Settings are global, so they are reset around
 * the one test that changes them.
 */
#include "exif_date.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

using quindle_test::MessageCapture;

namespace {

// One table row: text and requirement go into exif_parse_date and the status must match exactly;
// each non-null output text is compared with what its formatter writes, and zone with the parsed
// zone field, so failing rows leave zone as an unused 0.
struct DateCase {
    const char* text;
    std::uint16_t requirement;
    exif_error status;
    const char* exif_form;       // checked when status is 0 and not null
    const char* iptc_date;       // likewise
    const char* iptc_time;       // likewise
    std::int32_t zone;           // checked when status is 0
};

// Short names keep each table row on one line; NZ is the zone value of a parse whose text carried
// no zone.
constexpr std::int32_t NZ = EXIF_DATE_NO_ZONE;
constexpr exif_error OK = EXIF_OK;
constexpr exif_error BAD = EXIF_ERR_DATE_FORMAT;

// Requirement 0 asks for date and time, 1 for a date and 2 for a time. Two-digit years below 20
// fall in the 2000s and the rest in the 1900s: 04 gives 2004, 19 gives 2019, 20 gives 1920 and 30
// gives 1930. In "04-Feb-30" the 30 cannot be a February day, so 04 becomes the day and 30 the
// year, giving 1930-02-04. Requirement 2 reads "041231" as 04:12:31 and requirement 1 as
// 2004-12-31. For "12-30-2004" the time reading takes -2004 as a zone, beyond 1200, so it fails.
const DateCase kDateCases[] = {
    // The EXIF form reads back as itself.
    {"2004:12:31 23:59:59", 0, OK, "2004:12:31 23:59:59", "20041231", "235959+0000", NZ},
    // Month names in any case; the table's number text stands in for the name.
    {"31-Dec-2004", 1, OK, nullptr, "20041231", nullptr, NZ},
    {"31-dEC-2004", 1, OK, nullptr, "20041231", nullptr, NZ},
    {"2004-Dec-31 23:59:59 +0100", 0, OK, "2004:12:31 23:59:59", "20041231", "235959+0100", 100},
    {"2004.dec.31 23.59", 0, OK, "2004:12:31 23:59:00", nullptr, "235900+0000", NZ},
    {"23:59:59 2004-Dec-31", 0, OK, "2004:12:31 23:59:59", nullptr, nullptr, NZ},
    {"31-Foo-2004", 1, BAD, nullptr, nullptr, nullptr, 0},
    // Eight digits: DDMMYYYY is recognised by its middle pair, YYYYMMDD otherwise.
    {"31122004", 1, OK, nullptr, "20041231", nullptr, NZ},
    {"20041231", 1, OK, nullptr, "20041231", nullptr, NZ},
    {"31122004 2359", 0, OK, "2004:12:31 23:59:00", nullptr, nullptr, NZ},
    {"20041231 235959 -0530", 0, OK, "2004:12:31 23:59:59", nullptr, "235959-0530", -530},
    {"20041301", 1, BAD, nullptr, nullptr, nullptr, 0},
    // Two-digit years: a day that cannot fit the month is the year.
    {"04-Feb-30", 1, OK, nullptr, "19300204", nullptr, NZ},
    {"04-Feb-12", 1, OK, nullptr, "20040212", nullptr, NZ},
    {"31-12-04", 1, OK, nullptr, "19311204", nullptr, NZ},
    {"19-01-01", 1, OK, nullptr, "20190101", nullptr, NZ},
    {"20-01-01", 1, OK, nullptr, "19200101", nullptr, NZ},
    {"041231", 1, OK, nullptr, "20041231", nullptr, NZ},
    // Day-month-year with a time in front.
    {"23:59:59 31/12/2004", 0, OK, "2004:12:31 23:59:59", nullptr, nullptr, NZ},
    // February 29 in any year, month and day 0 allowed, no more.
    {"2003-02-29", 1, OK, nullptr, "20030229", nullptr, NZ},
    {"2004-02-30", 1, BAD, nullptr, nullptr, nullptr, 0},
    {"2004:00:00", 1, OK, nullptr, "20040000", nullptr, NZ},
    {"2004:00:01", 1, BAD, nullptr, nullptr, nullptr, 0},
    {"2004:11:00", 1, OK, nullptr, "20041100", nullptr, NZ},
    {"2004-04-31", 1, BAD, nullptr, nullptr, nullptr, 0},
    // Times: what the requirement accepts.
    {"15:30", 1, BAD, nullptr, nullptr, nullptr, 0},
    {"15:30", 0, EXIF_ERR_TIME_FOR_DATE, nullptr, nullptr, nullptr, 0},
    {"15:30", 2, OK, nullptr, nullptr, "153000+0000", NZ},
    {"041231", 2, OK, nullptr, nullptr, "041231+0000", NZ},
    {"24:00", 2, BAD, nullptr, nullptr, nullptr, 0},
    {"23:60", 2, BAD, nullptr, nullptr, nullptr, 0},
    {"23:59:60", 2, BAD, nullptr, nullptr, nullptr, 0},
    {"2004:12:31 24:00:00", 0, BAD, nullptr, nullptr, nullptr, 0},
    {"2004:12:31 23:59:59", 1, OK, nullptr, "20041231", nullptr, NZ},
    {"2004:12:31 23:59:59 +0100", 2, OK, nullptr, nullptr, "235959+0100", 100},
    // The first fitting row wins even when it then fails.
    {"12-30-2004", 1, BAD, nullptr, nullptr, nullptr, 0},
    {"12-30-2004", 2, BAD, nullptr, nullptr, nullptr, 0},
    {"15:30-0530", 2, OK, nullptr, nullptr, "153000-0530", -530},
    // Zones: within +-1200, last two digits unchecked, and only with a sign.
    {"10:00:00 +1300", 2, BAD, nullptr, nullptr, nullptr, 0},
    {"10:00:00 -1200", 2, OK, nullptr, nullptr, "100000-1200", -1200},
    {"10:00:00 +1200", 2, OK, nullptr, nullptr, "100000+1200", 1200},
    {"10:00:00 +0099", 2, OK, nullptr, nullptr, "100000+0099", 99},
    {"153000+0100", 2, OK, nullptr, nullptr, "153000+0100", 100},
    {"15:30:00:0100", 2, BAD, nullptr, nullptr, nullptr, 0},
    {"153000/0100", 2, BAD, nullptr, nullptr, nullptr, 0},
    {"1530.0100", 2, BAD, nullptr, nullptr, nullptr, 0},
    // A date alone gets midnight when both are asked for.
    {"2004-12-31", 0, OK, "2004:12:31 00:00:00", "20041231", "000000+0000", 0},
    // Trailing separators and blanks are ignored, nothing else is.
    {"2004-12-31 ", 1, OK, nullptr, "20041231", nullptr, NZ},
    {"2004-12-31::// ", 1, OK, nullptr, "20041231", nullptr, NZ},
    {"2004-12-31                                        ", 1, OK, nullptr, "20041231", nullptr, NZ},
    {" 2004-12-31", 1, BAD, nullptr, nullptr, nullptr, 0},
    {"2004,12,31", 1, BAD, nullptr, nullptr, nullptr, 0},
    {"2004-12-31\t", 1, BAD, nullptr, nullptr, nullptr, 0},
    {"2004-12-31T10:00", 0, BAD, nullptr, nullptr, nullptr, 0},
    {"2004-D\xC3\xA9" "c-31", 1, BAD, nullptr, nullptr, nullptr, 0},
    {"", 0, BAD, nullptr, nullptr, nullptr, 0},
    {" :-/. ", 0, BAD, nullptr, nullptr, nullptr, 0},
    {"2004-12-31 23:59:59 +0100 extra", 0, BAD, nullptr, nullptr, nullptr, 0},
};

TEST(DateParse, TableOfLayouts)
{
    // ASSERT_EQ returns from the whole test body, so a wrong status stops the remaining cases, and
    // SCOPED_TRACE names the text and requirement that failed.
    for (const DateCase& c : kDateCases) {
        SCOPED_TRACE(std::string("text '") + c.text + "' requirement " + std::to_string(c.requirement));
        // A fresh zeroed date for each case, so nothing carries over from the previous text.
        exif_date d{};
        ASSERT_EQ(exif_parse_date(c.text, &d, c.requirement), c.status);
        if (c.status != EXIF_OK)
            continue;
        // Holds 37 characters, more than any of the three outputs needs (20, 9 and 17 with the
        // NUL), so one buffer serves each formatter in turn.
        char buf[EXIF_DATE_IPTC_TIME_SIZE + EXIF_DATE_EXIF_SIZE];
        if (c.exif_form != nullptr) {
            exif_date_format_exif(&d, buf);
            EXPECT_STREQ(buf, c.exif_form);
        }
        if (c.iptc_date != nullptr) {
            exif_date_format_iptc_date(&d, buf);
            EXPECT_STREQ(buf, c.iptc_date);
        }
        if (c.iptc_time != nullptr) {
            exif_date_format_iptc_time(&d, buf);
            EXPECT_STREQ(buf, c.iptc_time);
        }
        // Checked for every successful case, so even rows without a zone in their text must state
        // the zone they expect.
        EXPECT_EQ(d.zone, c.zone);
    }
}

TEST(DateParse, FillsNumbersAndTexts)
{
    // The same date is reused across three parses, so each -1 expected below also shows that a
    // parse clears what the previous text set, such as hour 23 from the first text or year 1930
    // from the second.
    exif_date d{};
    ASSERT_EQ(exif_parse_date("31122004 2359", &d, 0), EXIF_OK);
    EXPECT_EQ(d.year, 2004);
    EXPECT_STREQ(d.year_text, "2004");
    // yy and its text come from the four-digit year: 2004 gives 4 and "04".
    EXPECT_EQ(d.yy, 4);
    EXPECT_STREQ(d.yy_text, "04");
    EXPECT_EQ(d.month, 12);
    EXPECT_STREQ(d.month_text, "12");
    EXPECT_EQ(d.day, 31);
    EXPECT_STREQ(d.day_text, "31");
    EXPECT_EQ(d.hour, 23);
    EXPECT_EQ(d.minute, 59);
    EXPECT_EQ(d.second, -1);
    EXPECT_STREQ(d.second_text, "00");
    EXPECT_STREQ(d.zone_text, "+0000");

    // The two-digit 30 becomes year 1930 with a matching year_text, and month_name keeps the
    // letters as typed ("feb") while month holds 2.
    ASSERT_EQ(exif_parse_date("04-feb-30", &d, 1), EXIF_OK);
    EXPECT_EQ(d.year, 1930);
    EXPECT_STREQ(d.year_text, "1930");
    EXPECT_EQ(d.yy, 30);
    EXPECT_EQ(d.month, 2);
    EXPECT_STREQ(d.month_name, "feb");
    EXPECT_EQ(d.day, 4);
    EXPECT_STREQ(d.day_text, "04");
    EXPECT_EQ(d.hour, -1);

    ASSERT_EQ(exif_parse_date("15:30", &d, 2), EXIF_OK);
    EXPECT_EQ(d.year, -1);
    EXPECT_EQ(d.yy, -1);
    EXPECT_EQ(d.month, -1);
    EXPECT_EQ(d.day, -1);
    EXPECT_EQ(d.hour, 15);
    EXPECT_EQ(d.minute, 30);
}

TEST(DateParse, UnknownRequirementIsAnInternalError)
{
    // Reset before the test so quiet is off, and again at the end so the quiet=1 set below cannot
    // reach later tests.
    quindle_test::reset_settings();
    exif_date d{};
    {
        MessageCapture cap;
        // An unknown requirement is reported on the error stream and still answered with the
        // ordinary format error.
        EXPECT_EQ(exif_parse_date("2004:12:31 23:59:59", &d, 3), EXIF_ERR_DATE_FORMAT);
        EXPECT_EQ(cap.err(), "Internal Error: Unknown date/time requirement 3\n");
        EXPECT_EQ(cap.out(), "");
    }
    {
        MessageCapture cap;
        // With quiet set, the same failure returns the same code but prints nothing.
        exif_settings_ptr->quiet = 1;
        EXPECT_EQ(exif_parse_date("2004:12:31 23:59:59", &d, 7), EXIF_ERR_DATE_FORMAT);
        EXPECT_EQ(cap.err(), "");
    }
    quindle_test::reset_settings();
}

// Every part a row places must lie on characters of the right kind inside its pattern,
// so extraction never reads past the text and always reads digits.
TEST(DatePatterns, PartsLieOnMatchingCharacters)
{
    // True only when [pos, pos+len) lies inside the pattern and every character in it equals kind;
    // a negative or overlong position fails instead of reading outside the text.
    auto covers = [](const char* pattern, int pos, int len, char kind) {
        const int n = static_cast<int>(std::strlen(pattern));
        if (pos < 0 || pos + len > n)
            return false;
        for (int i = pos; i < pos + len; ++i)
            if (pattern[i] != kind)
                return false;
        return true;
    };
    for (const exif_date_pattern& row : exif_date_patterns) {
        SCOPED_TRACE(row.pattern);
        const std::int8_t none = EXIF_DATE_NONE;
        if (row.year != none) {
            EXPECT_TRUE(covers(row.pattern, row.year, 4, '9'));
            // A row with a four-digit year also places yy on its last two digits: year at position
            // 0 puts yy at 2.
            EXPECT_EQ(row.yy, row.year + 2);
        } else if (row.yy != none) {
            EXPECT_TRUE(covers(row.pattern, row.yy, 2, '9'));
        }
        // Month, day, hour, minute and second each span two digit positions.
        for (std::int8_t pos : {row.month, row.day, row.hour, row.minute, row.second})
            if (pos != none) {
                EXPECT_TRUE(covers(row.pattern, pos, 2, '9'));
            }
        if (row.month_name != none) {
            EXPECT_TRUE(covers(row.pattern, row.month_name, 3, 'X'));
            // A month given by name and one given by number never share a row.
            EXPECT_EQ(row.month, none);
        }
        if (row.zone != none) {
            // The zone starts on a separator that carries its sign and is followed by four digits,
            // hhmm.
            EXPECT_TRUE(covers(row.pattern, row.zone, 1, '-'));
            EXPECT_TRUE(covers(row.pattern, row.zone + 1, 4, '9'));
        }
        // A row gives a date when it places yy, a day and a month by number or name, and a time
        // when it places hour and minute; both must agree with gives.
        const bool has_date = row.yy != none && row.day != none && (row.month != none || row.month_name != none);
        const bool has_time = row.hour != none && row.minute != none;
        EXPECT_EQ(has_date, row.gives != exif_date_gives::time);
        EXPECT_EQ(has_time, row.gives != exif_date_gives::date);
    }
}

TEST(DatePatterns, SharedPatternsAreToldApartByRequirement)
{
    struct Case { const char* pattern; int date_row; int time_row; };
    // Each pattern fits both a date row and a time row: requirements 0 and 1 find the date row and
    // 2 finds the time row, so "999999" is row 29 for a date and row 32 for a time.
    const Case cases[] = {{"99-99-9999", 26, 41}, {"99-99-99", 28, 30}, {"999999", 29, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(exif_date_find_pattern(c.pattern, 0), c.date_row);
        EXPECT_EQ(exif_date_find_pattern(c.pattern, 1), c.date_row);
        EXPECT_EQ(exif_date_find_pattern(c.pattern, 2), c.time_row);
    }
    // A date-only layout never serves a time, nor the reverse; date-and-time layouts serve both.
    EXPECT_EQ(exif_date_find_pattern("99-99", 1), -1);
    EXPECT_EQ(exif_date_find_pattern("9999-99-99", 2), -1);
    // Row 9 gives both a date and a time, so requirements 1 and 2 both find it.
    EXPECT_EQ(exif_date_find_pattern("9999-99-99 99-99-99", 1), 9);
    EXPECT_EQ(exif_date_find_pattern("9999-99-99 99-99-99", 2), 9);
    // A row must fit the whole pattern, so a one-digit second matches no row even for requirement
    // 0.
    EXPECT_EQ(exif_date_find_pattern("9999-99-99 99-99-9", 0), -1);
}

TEST(DatePatterns, ReductionOfText)
{
    // The separators ':', '.', '-', '/' and '+' all reduce to '-', letters reduce to 'X', and
    // inner blanks stay. "12:30:" loses its trailing separator and gives "99-99", while a text of
    // blanks alone succeeds with the empty pattern. A comma, an underscore and the byte 0x80 make
    // the call fail.
    struct Case { const char* text; bool ok; const char* pattern; };
    const Case cases[] = {
        {"2004:12.31-23/59+00", true, "9999-99-99-99-99-99"},
        {"31 Dec 2004  ", true, "99 XXX 9999"},
        {"  ", true, ""},
        {"12:30:", true, "99-99"},
        {"1,2", false, ""},
        {"1\x80", false, ""},
        {"a_b", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as "stale", so a match with the expected pattern shows the call replaces the
        // string and does not append to it.
        std::string pattern = "stale";
        EXPECT_EQ(exif_date_pattern_of(c.text, &pattern), c.ok);
        if (c.ok) {
            EXPECT_EQ(pattern, c.pattern);
        }
    }
}

TEST(DateMonths, NamesBothWays)
{
    EXPECT_STREQ(exif_month_name(1), "Jan");
    EXPECT_STREQ(exif_month_name(12), "Dec");
    // Out-of-range numbers, among them 0 and the no-zone value 99999, fall back to "xxx".
    for (std::int32_t bad : {0, 13, -1, 99999})
        EXPECT_STREQ(exif_month_name(bad), "xxx") << bad;
    // Each name maps back to its own number.
    for (std::int32_t m = 1; m <= 12; ++m)
        EXPECT_EQ(exif_month_from_name(exif_month_name(m)), m);
    EXPECT_EQ(exif_month_from_name("sEP"), 9);
    // Only whole three-letter names match: two letters, four letters, the fallback "xxx" and a
    // text ending in a non-ASCII byte all give -1.
    for (const char* bad : {"", "Se", "Sept", "NeVeR MaTcH", "nev", "xxx", "Ja\xC3"})
        EXPECT_EQ(exif_month_from_name(bad), -1) << bad;
}

TEST(DateExifForm, RecognisesOnlyTheExactForm)
{
    struct Case { const char* text; bool ok; };
    // Month and day 0 pass here, so the all-zero text that exif_format_time writes for an
    // unconvertible time is itself an accepted EXIF date; any other separator or length fails.
    const Case cases[] = {
        {"2004:12:31 23:59:59", true},
        {"0000:00:00 00:00:00", true},
        {"9999:12:31 23:59:59", true},
        {"2004:13:01 00:00:00", false},
        {"2004:12:32 00:00:00", false},
        {"2004:12:31 24:00:00", false},
        {"2004:12:31 23:60:00", false},
        {"2004:12:31 23:59:60", false},
        {"2004-12-31 23:59:59", false},
        {"2004:12:31T23:59:59", false},
        {"2004:12:31 23:59:5", false},
        {"2004:12:31 23:59:599", false},
        {"2004:1a:31 23:59:59", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exif_is_exif_date(c.text), c.ok) << c.text;
}

// Checked against the runtime's own local-time conversion, so it holds in any time zone.
TEST(DateFormatTime, AgreesWithTheRuntimesLocalTime)
{
    // 172800 seconds is two days past the epoch, so no time zone turns it into a time before 1970;
    // the other values lie in later decades.
    for (std::int64_t t : {std::int64_t{86400 * 2}, std::int64_t{946684799}, std::int64_t{1100000000},
                           std::int64_t{1700000000}}) {
        const std::time_t tt = static_cast<std::time_t>(t);
        const std::tm* tm = std::localtime(&tt);
        ASSERT_NE(tm, nullptr);
        char expected[64];
        // The expected text is built in the same layout the function writes, so the strings agree
        // whatever zone the test host uses.
        std::strftime(expected, sizeof expected, "%Y:%m:%d %H:%M:%S", tm);
        char out[EXIF_DATE_EXIF_SIZE];
        exif_format_time(&t, out);
        EXPECT_STREQ(out, expected) << t;
    }
}

TEST(DateFormatTime, UnconvertibleTimesGiveZeros)
{
    // Far beyond year 9999 wherever the zone is, and the extremes of the type.
    for (std::int64_t t : {std::int64_t{400000000000}, INT64_MAX, INT64_MIN}) {
        // 400000000000 seconds is about 12675 years past 1970, a year near 14645, far above 9999
        // in any zone.
        char out[EXIF_DATE_EXIF_SIZE];
        // Filled with 'x' and no NUL, so the check passes only when the function writes the whole
        // text and its terminator.
        std::memset(out, 'x', sizeof out);
        exif_format_time(&t, out);
        EXPECT_STREQ(out, "0000:00:00 00:00:00") << t;
    }
    char out[EXIF_DATE_EXIF_SIZE];
    // A null time pointer gives the same zeros as an unconvertible time.
    exif_format_time(nullptr, out);
    EXPECT_STREQ(out, "0000:00:00 00:00:00");
}

} // namespace

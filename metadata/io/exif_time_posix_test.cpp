#include "exif_time.h"

#include "exif_date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// Pins TZ for one test and puts the old value back.
class PinnedZone {
public:
    explicit PinnedZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~PinnedZone()
    {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    PinnedZone(const PinnedZone&) = delete;
    PinnedZone& operator=(const PinnedZone&) = delete;

private:
    std::optional<std::string> old_;
};

std::string formatted(std::int64_t t)
{
    char out[EXIF_DATE_EXIF_SIZE];
    exif_format_time(&t, out);
    return out;
}

TEST(DateFormatTimePosix, LocalTimeFollowsTheZone)
{
    {
        PinnedZone zone("UTC0");
        EXPECT_EQ(formatted(0), "1970:01:01 00:00:00");
        EXPECT_EQ(formatted(-1), "1969:12:31 23:59:59");
        EXPECT_EQ(formatted(1100000000), "2004:11:09 11:33:20");
        // Crw dates are signed 32-bit seconds.
        EXPECT_EQ(formatted(INT32_MAX), "2038:01:19 03:14:07");
        EXPECT_EQ(formatted(INT32_MIN), "1901:12:13 20:45:52");
        // The last second that fits four digits, and the first that does not.
        EXPECT_EQ(formatted(253402300799), "9999:12:31 23:59:59");
        EXPECT_EQ(formatted(253402300800), "0000:00:00 00:00:00");
    }
    {
        PinnedZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
        EXPECT_EQ(formatted(1100000000), "2004:11:09 12:33:20");
        EXPECT_EQ(formatted(1090000000), "2004:07:16 19:46:40");
        EXPECT_EQ(formatted(253402297199), "9999:12:31 23:59:59");
        EXPECT_EQ(formatted(253402297200), "0000:00:00 00:00:00");
    }
    {
        // Year 0 still has four digits; the year before it does not.
        PinnedZone zone("UTC0");
        EXPECT_EQ(formatted(-62167219200), "0000:01:01 00:00:00");
        EXPECT_EQ(formatted(-62167219201), "0000:00:00 00:00:00");
    }
}

} // namespace

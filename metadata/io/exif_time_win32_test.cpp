#include "exif_time.h"

#include "exif_date.h"

#include <gtest/gtest.h>

namespace {

// The Windows runtime converts 1970 to 3000 only; outside that the text is zeros, never garbage.
TEST(DateFormatTimeWin32, OutsideTheRuntimesRangeGivesZeros)
{
    for (std::int64_t t : {std::int64_t{-1}, std::int64_t{-86400 * 400}, std::int64_t{32536850000}}) {
        char out[EXIF_DATE_EXIF_SIZE];
        exif_format_time(&t, out);
        EXPECT_STREQ(out, "0000:00:00 00:00:00") << t;
    }
}

} // namespace

/*
 * Turns a 64-bit time into local broken-down time, refusing any time that time_t cannot hold.
 */
#include "exif_time.h"

#include <ctime>

bool exif_local_time(std::int64_t time, std::tm* out)
{
    const std::time_t t = static_cast<std::time_t>(time);
    if (static_cast<std::int64_t>(t) != time)
        return false;
    return localtime_r(&t, out) != nullptr;
}

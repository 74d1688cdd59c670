#include "exif_time.h"

#include <ctime>

bool exif_local_time(std::int64_t time, std::tm* out)
{
    // The runtime converts 1970 to 3000 only; anything else is an error, not a crash.
    const __time64_t t = time;
    return _localtime64_s(out, &t) == 0;
}

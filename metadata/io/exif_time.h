// The platform's local time (exif_time_posix.cpp, exif_time_win32.cpp).
#pragma once

#include <cstdint>
#include <ctime>

// Local broken-down time of a 64-bit time; false when the platform cannot convert it.
bool exif_local_time(std::int64_t time, std::tm* out);

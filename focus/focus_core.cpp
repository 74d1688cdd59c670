#include "focus_core.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* day_names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* month_names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string focus_asctime(const std::tm& time) {
  // Out-of-range fields from a broken clock print as "???" rather than index past the tables.
  const char* day = time.tm_wday >= 0 && time.tm_wday < 7 ? day_names[time.tm_wday] : "???";
  const char* month = time.tm_mon >= 0 && time.tm_mon < 12 ? month_names[time.tm_mon] : "???";
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %lld\n", day, month,
                              time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec,
                              1900LL + time.tm_year);
  return {text, n > 0 ? std::min(static_cast<std::size_t>(n), sizeof text - 1) : 0};
}

/*
 * Converts Unix seconds to the local calendar date and time with localtime_r; false when the C
 * library cannot.
 */
#include "platform/LocalTime.h"

#include <ctime>

namespace quarv {

bool LocalTimeAt(int64_t unixSeconds, tLocalTime& local) {
  const time_t seconds = static_cast<time_t>(unixSeconds);
  struct tm found {};
  if (localtime_r(&seconds, &found) == nullptr) return false;
  // tm_year counts from 1900 and tm_mon from 0.
  local.Year = int64_t{found.tm_year} + 1900;
  local.Month = found.tm_mon + 1;
  local.Day = found.tm_mday;
  local.Hour = found.tm_hour;
  local.Minute = found.tm_min;
  local.Second = found.tm_sec;
  return true;
}

}  // namespace quarv

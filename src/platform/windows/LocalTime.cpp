#include "platform/LocalTime.h"

#include <windows.h>

namespace quarv {

namespace {

constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kUnixEpochIn1601Seconds = 11644473600;

}  // namespace

bool LocalTimeAt(int64_t unixSeconds, tLocalTime& local) {
  const int64_t seconds1601 = unixSeconds + kUnixEpochIn1601Seconds;
  if (seconds1601 < 0 || seconds1601 > INT64_MAX / kTicksPerSecond) return false;
  const auto ticks = static_cast<uint64_t>(seconds1601 * kTicksPerSecond);
  const FILETIME utc{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME universal, found;
  // The current time zone, daylight saving time included; the Ex form with each year's own
  // rule is missing from Wine, where the suite runs.
  if (!FileTimeToSystemTime(&utc, &universal) ||
      !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &found))
    return false;
  local.Year = found.wYear;
  local.Month = found.wMonth;
  local.Day = found.wDay;
  local.Hour = found.wHour;
  local.Minute = found.wMinute;
  local.Second = found.wSecond;
  return true;
}

}  // namespace quarv

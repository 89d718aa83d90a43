// Local time with the rules of the time zone for the year of the instant (its dynamic
// daylight saving time), as localtime_r gives it on POSIX. FileTimeToLocalFileTime would
// shift every time by today's offset, so a summer time listed in winter would be an hour off.
#include "platform/LocalTime.h"

#include <windows.h>

#include <map>
#include <optional>

namespace quarv {

namespace {

constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kUnixEpochIn1601Seconds = 11644473600;

// The zone's rules of a year. The system reads them from the registry, which takes a while,
// and a listing asks for the same years again and again.
const TIME_ZONE_INFORMATION* ZoneOfYear(WORD year) {
  thread_local std::map<WORD, std::optional<TIME_ZONE_INFORMATION>> zones;
  auto found = zones.find(year);
  if (found == zones.end()) {
    TIME_ZONE_INFORMATION zone{};
    found =
        zones
            .emplace(year, GetTimeZoneInformationForYear(year, nullptr, &zone) ? std::optional(zone)
                                                                               : std::nullopt)
            .first;
  }
  return found->second ? &*found->second : nullptr;
}

}  // namespace

bool LocalTimeAt(int64_t unixSeconds, tLocalTime& local) {
  if (unixSeconds < -kUnixEpochIn1601Seconds ||
      unixSeconds > INT64_MAX / kTicksPerSecond - kUnixEpochIn1601Seconds)
    return false;
  const auto ticks =
      static_cast<uint64_t>((unixSeconds + kUnixEpochIn1601Seconds) * kTicksPerSecond);
  const FILETIME utc{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME universal, found;
  // SystemTimeToTzSpecificLocalTimeEx does the same in one call, but Wine lacks it.
  if (!FileTimeToSystemTime(&utc, &universal)) return false;
  const TIME_ZONE_INFORMATION* zone = ZoneOfYear(universal.wYear);
  if (zone == nullptr || !SystemTimeToTzSpecificLocalTime(zone, &universal, &found)) return false;
  local.Year = found.wYear;
  local.Month = found.wMonth;
  local.Day = found.wDay;
  local.Hour = found.wHour;
  local.Minute = found.wMinute;
  local.Second = found.wSecond;
  return true;
}

}  // namespace quarv

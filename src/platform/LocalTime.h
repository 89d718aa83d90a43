#pragma once
// The system's conversion of an instant to local time, for the platform's file times.
#include <cstdint>

namespace quarv {

struct tLocalTime {
  int64_t Year = 0;  // 1970 and so on
  int Month = 0;     // 1 to 12
  int Day = 0, Hour = 0, Minute = 0, Second = 0;
};

// The local time at unixSeconds (seconds since 1970-01-01 UTC) with the UTC offset that was
// in force then, daylight saving time included; false where the system cannot convert it.
bool LocalTimeAt(int64_t unixSeconds, tLocalTime& local);

}  // namespace quarv

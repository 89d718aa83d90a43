#pragma once
// Locales and date values shared by the date tests.
#include <cmath>

#include "TestLocales.h"
#include "util/DateTime.h"

namespace quarv {

// NaN for a date or time that does not exist, so that a wrong case cannot pass.
inline tDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                    int msec = 0) {
  tDateTime date = 0;
  tDateTime time = 0;
  if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, msec, time))
    return std::nan("");
  return ComposeDateTime(date, time);
}

inline tDateTime TimeOfDay(int hour, int minute, int second = 0) {
  tDateTime time = std::nan("");
  TryEncodeTime(hour, minute, second, 0, time);
  return time;
}

}  // namespace quarv

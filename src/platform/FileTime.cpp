/*
 * Turns file times (100-ns ticks since 1601-01-01 UTC) into date-time values and joins a search
 * record's two size words. The local conversion floors ticks into whole seconds and milliseconds,
 * shifts the seconds to the Unix epoch, asks LocalTimeAt for the calendar fields and encodes them.
 * Instants the system cannot convert, or whose year falls outside 1 to 9999, come back as the
 * first or last value the date-time can hold. The UTC conversion is plain arithmetic on days.
 */
#include "platform/FileTime.h"

#include "platform/LocalTime.h"

namespace quarv {

namespace {

constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kTicksPerMillisecond = 10000;
constexpr int64_t kUnixEpochIn1601Seconds = 11644473600;

// C++ division truncates toward zero, so one is taken off when a remainder exists and the signs
// differ: -15 / 10 gives -1, floored to -2.
int64_t FloorDivide(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// The remainder that goes with FloorDivide, without multiplying back (which overflows at the
// ends of the range).
int64_t FloorModulo(int64_t a, int64_t b) {
  const int64_t r = a % b;
  // The remainder takes the divisor's sign: -15 % 10 is -5, which becomes 5.
  return r != 0 && (r < 0) != (b < 0) ? r + b : r;
}

tDateTime First() {
  tDateTime date = 0;
  TryEncodeDate(1, 1, 1, date);
  return date;
}

tDateTime Last() {
  tDateTime date = 0, time = 0;
  TryEncodeDate(9999, 12, 31, date);
  TryEncodeTime(23, 59, 59, 999, time);
  return ComposeDateTime(date, time);
}

}  // namespace

tDateTime FileTimeToLocalDateTime(int64_t fileTime) {
  // Flooring keeps the milliseconds at 0 to 999 before 1601 too: -15000000 ticks give -2 seconds
  // and 500 ms.
  const int64_t seconds1601 = FloorDivide(fileTime, kTicksPerSecond);
  const int milliseconds =
      static_cast<int>(FloorModulo(fileTime, kTicksPerSecond) / kTicksPerMillisecond);
  const int64_t unixSeconds = seconds1601 - kUnixEpochIn1601Seconds;
  tLocalTime local;
  // Times outside the calendar of the date-time value (years 1 to 9999) show as its ends.
  if (!LocalTimeAt(unixSeconds, local)) return unixSeconds < 0 ? First() : Last();
  if (local.Year > 9999) return Last();
  if (local.Year < 1) return First();
  tDateTime date = 0;
  tDateTime time = 0;
  if (!TryEncodeDate(static_cast<int>(local.Year), local.Month, local.Day, date) ||
      !TryEncodeTime(local.Hour, local.Minute, local.Second, milliseconds, time)) {
    // A date or time that the encoders refuse gives 0.
    return 0;
  }
  return ComposeDateTime(date, time);
}

tDateTime FileTimeToUtcDateTime(int64_t fileTime) {
  constexpr double kTicksPerDay = 864000000000.0;
  constexpr double kDaysFrom1601To1899 = 109205;  // 1601-01-01 to 1899-12-30
  // One day is 864000000000 ticks, so fileTime 0 gives -109205 days.
  return static_cast<double>(fileTime) / kTicksPerDay - kDaysFrom1601To1899;
}

int64_t SearchRecSize(const tFindData& record) {
  // The high word is shifted as unsigned so that its top bit cannot turn the shift negative.
  return static_cast<int64_t>((static_cast<uint64_t>(record.FindSizeHigh) << 32) |
                              record.FindSizeLow);
}

}  // namespace quarv

#pragma once
// The date-time value: whole days since 30 December 1899 plus the time of day as a
// fraction of a day. Calendar conversions and formatting with the format letters.
#include <cstdint>
#include <string>
#include <string_view>

#include "util/LocaleSettings.h"

namespace quarv {

using tDateTime = double;

struct tDateTimeFields {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, MSec = 0;
  int DayOfWeek = 0;  // 0 Sunday .. 6 Saturday; filled by DecodeDateTime
};

// False for a date that does not exist (year outside 1..9999, month 1..12, day of month).
bool TryEncodeDate(int year, int month, int day, tDateTime& value);
// False for hour > 23, minute or second > 59, msec > 999.
bool TryEncodeTime(int hour, int minute, int second, int msec, tDateTime& value);
// Joins an encoded date and time. Before 30 December 1899 the value is negative and the
// time of day is subtracted, so that the whole-day part alone names the day.
tDateTime ComposeDateTime(tDateTime date, tDateTime time);
// Rounded to the millisecond.
tDateTimeFields DecodeDateTime(tDateTime value);

// Formats with the letters d dd ddd dddd (day, names), M MM MMM MMMM (month, names),
// yy yyyy, h hh (hour), n nn or m mm after an hour (minute), s ss, z zzz (msec),
// AMPM / AM/PM / am/pm / ampm (12-hour clock marker), c (short date + long time),
// ddddd / dddddd (short / long date format), t / tt (short / long time format),
// "/" the date separator, ":" the time separator, quoted literals; other characters are
// copied. Upper-case M is always the month and lower-case m always the minute, as when
// reading.
std::string FormatDateTime(std::string_view format, tDateTime value, const tLocaleSettings& locale);
// The same into out, whose buffer a caller formatting many values keeps.
void FormatDateTimeInto(std::string& out, std::string_view format, tDateTime value,
                        const tLocaleSettings& locale);

}  // namespace quarv

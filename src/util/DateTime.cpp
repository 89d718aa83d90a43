/*
 * Converts between calendar fields and tDateTime, whose whole part counts days from 30 December
 * 1899 and whose fraction is the time of day, and writes a value through a format. TryEncodeDate
 * and DecodeDateTime move between that day count and a count from 1 January 1970 by
 * kDay0FromUnixEpoch, with DaysFromCivil and CivilFromDays doing the calendar. FormatDateTimeInto
 * decodes the value once into tDateTimeFields and hands them to tDateTimeWriter. The writer walks
 * the format one letter run at a time and re-enters itself for the locale's standard formats.
 */
#include "util/DateTime.h"

#include <cmath>

#include "util/AsciiText.h"

namespace quarv {

namespace {

constexpr int64_t kMSecPerDay = 86400000;
// Days from 1 January 1970 back to 30 December 1899, the day 0 of tDateTime.
constexpr int64_t kDay0FromUnixEpoch = -25569;

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must already be 1..12; TryEncodeDate checks it before calling.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Proleptic Gregorian day counts relative to 1970-01-01 (H. Hinnant's civil algorithms).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  // Months count from March, so the leap day ends the shifted year and January and February belong
  // to the year before. Example 1970-01-01: year 1969, era 4, yearOfEra 369, dayOfYear 306,
  // dayOfEra 135080, and 4 × 146097 + 135080 − 719468 = 0.
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t days, tDateTimeFields& fields) {
  // 719468 moves day 0 to 0000-03-01, where the eras of DaysFromCivil begin.
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  fields.Day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  fields.Month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  // The year runs from March, so January and February belong to the next year.
  fields.Year = static_cast<int>(yearOfEra + era * 400 + (fields.Month <= 2 ? 1 : 0));
}

void AppendNumber(std::string& out, int value, int minDigits) {
  char digits[12];
  int count = 0;
  auto rest = static_cast<unsigned>(value);
  // At least one digit is written, so 0 gives "0". Digits come lowest first and are appended in
  // reverse after the padding: 7 with two gives "07".
  do {
    digits[count++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  for (int pad = count; pad < minDigits; ++pad) out += '0';
  while (count > 0) out += digits[--count];
}

size_t RunLength(std::string_view format, size_t pos) {
  size_t end = pos + 1;
  while (end < format.size() && format[end] == format[pos]) ++end;
  return end - pos;
}

// Writes the fields of one value; the standard formats nest at most two levels deep, which
// also stops a locale format that names itself.
class tDateTimeWriter {
 public:
  tDateTimeWriter(const tDateTimeFields& fields, const tLocaleSettings& locale, std::string& out)
      : Fields_(fields), Locale_(locale), Out_(out) {}

  void Write(std::string_view format, int nesting) {
    // Decided per format string, so a nested locale format goes by its own AM/PM tokens.
    const bool twelveHour = HasAmPmToken(format);
    size_t pos = 0;
    while (pos < format.size()) {
      const char letter = format[pos];
      const size_t run = RunLength(format, pos);
      switch (letter) {
        case '"':
        case '\'': {
          const size_t closing = format.find(letter, pos + 1);
          // An unterminated literal runs to the end of the format.
          const size_t end = closing == std::string_view::npos ? format.size() : closing;
          Out_.append(format.substr(pos + 1, end - pos - 1));
          pos = end + 1;
          continue;
        }
        case '/':
          Out_ += Locale_.DateSeparator;
          ++pos;
          continue;
        case ':':
          Out_ += Locale_.TimeSeparator;
          ++pos;
          continue;
        // One c is used per step, so "cc" writes the pair twice.
        case 'c':
          Nested(Locale_.ShortDateFormat, nesting);
          Out_ += ' ';
          Nested(Locale_.LongTimeFormat, nesting);
          ++pos;
          continue;
        case 'd':
          WriteDayRun(run, nesting);
          break;
        case 'M':
          WriteMonthRun(run);
          break;
        case 'y':
          // With yy, 2005 writes "05"; yyy and longer runs write four digits.
          if (run <= 2)
            AppendNumber(Out_, Fields_.Year % 100, 2);
          else
            AppendNumber(Out_, Fields_.Year, 4);
          break;
        case 'h':
          AppendNumber(Out_, twelveHour ? TwelveHourClock(Fields_.Hour) : Fields_.Hour,
                       run == 1 ? 1 : 2);
          break;
        case 'n':
        case 'm':
          AppendNumber(Out_, Fields_.Minute, run == 1 ? 1 : 2);
          break;
        case 's':
          AppendNumber(Out_, Fields_.Second, run == 1 ? 1 : 2);
          break;
        case 'z':
          // 5 ms writes "5" with z or zz and "005" with zzz.
          AppendNumber(Out_, Fields_.MSec, run < 3 ? 1 : 3);
          break;
        case 't':
          Nested(run == 1 ? Locale_.ShortTimeFormat : Locale_.LongTimeFormat, nesting);
          break;
        case 'a':
        case 'A':
          // The token's length moves pos, since "am/pm" is not a run of one letter.
          pos += WriteAmPm(format.substr(pos));
          continue;
        default:
          Out_ += letter;
          ++pos;
          continue;
      }
      pos += run;
    }
  }

 private:
  // 0 gives 12, 12 gives 12, 13 gives 1.
  static int TwelveHourClock(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }

  // Quoted text is skipped, so a literal "ampm" keeps the 24-hour clock; an unterminated quote
  // ends the search.
  static bool HasAmPmToken(std::string_view format) {
    for (size_t pos = 0; pos < format.size(); ++pos) {
      const char c = format[pos];
      if (c == '"' || c == '\'') {
        pos = format.find(c, pos + 1);
        if (pos == std::string_view::npos) return false;
      } else if (StartsWithIgnoringCase(format.substr(pos), "am/pm") ||
                 StartsWithIgnoringCase(format.substr(pos), "ampm")) {
        return true;
      }
    }
    return false;
  }

  void Nested(std::string_view format, int nesting) {
    // Example: c at level 0 writes the short date at level 1, a ddddd in it writes at level 2, and
    // any standard format named from there writes nothing.
    if (nesting < 2) Write(format, nesting + 1);
  }

  void WriteDayRun(size_t run, int nesting) {
    switch (run) {
      case 1:
      case 2:
        AppendNumber(Out_, Fields_.Day, static_cast<int>(run));
        break;
      case 3:
        // DayOfWeek counts from Sunday, so index 0 of the day name arrays is Sunday.
        Out_ += Locale_.ShortDayNames[Fields_.DayOfWeek];
        break;
      case 4:
        Out_ += Locale_.LongDayNames[Fields_.DayOfWeek];
        break;
      case 5:
        Nested(Locale_.ShortDateFormat, nesting);
        break;
      default:
        Nested(Locale_.LongDateFormat, nesting);
    }
  }

  void WriteMonthRun(size_t run) {
    if (run <= 2)
      AppendNumber(Out_, Fields_.Month, static_cast<int>(run));
    else if (run == 3)
      Out_ += Locale_.ShortMonthNames[Fields_.Month - 1];
    else
      Out_ += Locale_.LongMonthNames[Fields_.Month - 1];
  }

  // Returns the number of format characters used.
  size_t WriteAmPm(std::string_view format) {
    const bool pm = Fields_.Hour >= 12;
    if (StartsWithIgnoringCase(format, "am/pm")) {
      // "AM/PM" gives "AM" or "PM", and "am/pm" gives "am" or "pm".
      Out_.append(format.substr(pm ? 3 : 0, 2));  // in the letter case of the format
      return 5;
    }
    if (StartsWithIgnoringCase(format, "ampm")) {
      Out_ += pm ? Locale_.TimePMString : Locale_.TimeAMString;
      return 4;
    }
    // Any other a or A is copied as it stands.
    Out_ += format.front();
    return 1;
  }

  const tDateTimeFields& Fields_;
  const tLocaleSettings& Locale_;
  std::string& Out_;
};

}  // namespace

bool TryEncodeDate(int year, int month, int day, tDateTime& value) {
  // The bounds are checked first so that DaysInMonth gets a valid month. Example: 1970-01-01 gives
  // 0 − (−25569) = 25569, and 1899-12-30 gives 0.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month))
    return false;
  value = static_cast<double>(DaysFromCivil(year, month, day) - kDay0FromUnixEpoch);
  return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, tDateTime& value) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
      msec > 999)
    return false;
  // Example: 12:00:00.000 is 43200000 ms, which is 0.5 of a day.
  const int64_t msOfDay = ((int64_t{hour} * 60 + minute) * 60 + second) * 1000 + msec;
  value = static_cast<double>(msOfDay) / kMSecPerDay;
  return true;
}

tDateTime ComposeDateTime(tDateTime date, tDateTime time) {
  // Example: noon of the day before day 0 is −1 − 0.5 = −1.5, whose whole part −1 still names that
  // day.
  return date < 0 ? date - time : date + time;
}

tDateTimeFields DecodeDateTime(tDateTime value) {
  // trunc, not floor, keeps the whole part as the day for negative values, and the fraction is
  // taken by its size, matching how ComposeDateTime built them.
  const double wholeDays = std::trunc(value);
  auto days = static_cast<int64_t>(wholeDays);
  int64_t msOfDay = std::llround(std::fabs(value - wholeDays) * kMSecPerDay);
  if (msOfDay >= kMSecPerDay) {  // rounded up to the next midnight, later in time on either side
    msOfDay -= kMSecPerDay;
    ++days;
  }
  tDateTimeFields fields;
  CivilFromDays(days + kDay0FromUnixEpoch, fields);
  // % is negative before day 0, and adding 7 corrects that. Example: 25569 (1970-01-01) % 7 = 5,
  // and (5 + 13) % 7 = 4, a Thursday.
  fields.DayOfWeek = static_cast<int>(((days % 7) + 7 + 6) % 7);  // day 0 was a Saturday
  fields.MSec = static_cast<int>(msOfDay % 1000);
  fields.Second = static_cast<int>(msOfDay / 1000 % 60);
  fields.Minute = static_cast<int>(msOfDay / 60000 % 60);
  fields.Hour = static_cast<int>(msOfDay / 3600000);
  return fields;
}

std::string FormatDateTime(std::string_view format, tDateTime value,
                           const tLocaleSettings& locale) {
  std::string out;
  out.reserve(format.size() + 16);
  FormatDateTimeInto(out, format, value, locale);
  return out;
}

void FormatDateTimeInto(std::string& out, std::string_view format, tDateTime value,
                        const tLocaleSettings& locale) {
  const tDateTimeFields fields = DecodeDateTime(value);
  // out is emptied first, not appended to.
  out.clear();
  tDateTimeWriter(fields, locale, out).Write(format, 0);
}

}  // namespace quarv

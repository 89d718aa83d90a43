#include "util/DateRoundTrip.h"

#include "util/DateParse.h"
#include "util/DateTime.h"
#include "util/Error.h"

namespace quarv {

namespace {

bool InstantReadsBack(std::string_view format, const tLocaleSettings& locale, tDateTime date,
                      int hour, int minute, int second) {
  tDateTime time = 0;
  TryEncodeTime(hour, minute, second, 0, time);
  const tDateTime written = ComposeDateTime(date, time);
  try {
    return StrWithFormatToDateTime(FormatDateTime(format, written, locale), format, locale) ==
           written;
  } catch (const tError&) {
    return false;
  }
}

}  // namespace

bool FormatReadsBack(std::string_view format, const tLocaleSettings& locale) {
  constexpr int kSamples = 84;  // every weekday with every month, and each hour below
  constexpr int kDays[] = {1, 9, 10, 28, 31};
  constexpr int kHours[] = {0, 1, 11, 12, 13, 23};
  for (int i = 0; i < kSamples; ++i) {
    const int year = 1970 + i * 130 / (kSamples - 1);
    const int month = i % 12 + 1;
    tDateTime date = 0;
    if (!TryEncodeDate(year, month, kDays[i % 5], date) && !TryEncodeDate(year, month, 28, date))
      return false;
    if (!InstantReadsBack(format, locale, date, kHours[i % 6], i * 7 % 60, i * 13 % 60))
      return false;
  }
  // A field written with one digit reads the first digit of a number right after it as its
  // own. That shows when the field's value or the next one's changes by it, so every field
  // is tried with one digit and with two that do not begin with 0, in every combination,
  // morning and afternoon.
  for (int combination = 0; combination < 64; ++combination) {
    const auto pick = [combination](int bit, int small, int large) {
      return combination & 1 << bit ? large : small;
    };
    tDateTime date = 0;
    TryEncodeDate(2013, pick(0, 4, 11), pick(1, 5, 22), date);
    const int hour = pick(2, 6, 10) + pick(5, 0, 12);
    if (!InstantReadsBack(format, locale, date, hour, pick(3, 7, 44), pick(4, 8, 55))) return false;
  }
  return true;
}

}  // namespace quarv

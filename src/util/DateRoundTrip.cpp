#include "util/DateRoundTrip.h"

#include "util/DateParse.h"
#include "util/DateTime.h"
#include "util/Error.h"

namespace quarv {

bool FormatReadsBack(std::string_view format, const tLocaleSettings& locale) {
  constexpr int kSamples = 84;  // every weekday with every month, and each hour below
  constexpr int kDays[] = {1, 9, 10, 28, 31};
  constexpr int kHours[] = {0, 1, 11, 12, 13, 23};
  for (int i = 0; i < kSamples; ++i) {
    const int year = 1970 + i * 130 / (kSamples - 1);
    const int month = i % 12 + 1;
    tDateTime date = 0, time = 0;
    if (!TryEncodeDate(year, month, kDays[i % 5], date) && !TryEncodeDate(year, month, 28, date))
      return false;
    TryEncodeTime(kHours[i % 6], i * 7 % 60, i * 13 % 60, 0, time);
    const tDateTime written = ComposeDateTime(date, time);
    try {
      if (StrWithFormatToDateTime(FormatDateTime(format, written, locale), format, locale) !=
          written)
        return false;
    } catch (const tError&) {
      return false;
    }
  }
  return true;
}

}  // namespace quarv

// StrWithFormatToDateTime: fuzzed formats and values under fuzzed locale separators and
// AM/PM strings may only give a date-time or one of its messages; a date-time written with a
// well-formed format reads back to the same instant; and a format that FormatReadsBack
// accepts from its sample of instants reads back at any instant of its years.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "util/DateParse.h"
#include "util/DateRoundTrip.h"
#include "util/DateTime.h"
#include "util/Error.h"

namespace quarv::fuzz {
namespace {

// Separators and AM/PM strings of real locales.
const char* const kDateSeparators[] = {"-", "/", ".", ". ", " ", "\xE5\xB9\xB4"};
const char* const kTimeSeparators[] = {":", ".", "h", " "};
const std::pair<const char*, const char*> kAmPm[] = {
    {"AM", "PM"},
    {"am", "pm"},
    {"a.m.", "p.m."},
    {"vorm.", "nachm."},
    {"\xEC\x98\xA4\xEC\xA0\x84", "\xEC\x98\xA4\xED\x9B\x84"}};

// Returns one entry of a fixed table, chosen by the next input byte modulo N; for example, with N
// = 6 a byte of 200 gives index 2. Once the input is used up, Choice yields 0, so the first entry
// is returned.
template <size_t N>
const char* Pick(tFuzzInput& input, const char* const (&list)[N]) {
  return list[input.Choice(N)];
}

// Accepts only the messages StrWithFormatToDateTime may give: the whole-value message quoting
// value exactly, one of the listed texts after the prefix, or an "Invalid Format " text with more
// after it.
bool KnownMessage(const std::string& message, std::string_view value) {
  static const char* const kMessages[] = {"unterminated literal",
                                          "literal not found",
                                          "no DateSeparator",
                                          "no TimeSeparator",
                                          "no LongDayName",
                                          "no ShortDayName",
                                          "no Day",
                                          "no LongMonthName",
                                          "no ShortMonthName",
                                          "no Month",
                                          "no Year",
                                          "no Hour",
                                          "no Minute",
                                          "no Second",
                                          "no MSec"};
  const std::string prefix = "StrWithFormatToDateTime: ";
  if (message == "'" + std::string(value) + "' is not a valid date and time") return true;
  if (!message.starts_with(prefix)) return false;
  const std::string what = message.substr(prefix.size());
  for (const char* known : kMessages)
    if (what == known) return true;
  // "Invalid Format " is 15 characters long, so the size test requires at least one more character
  // naming the format problem.
  return what.starts_with("Invalid Format ") && what.size() > 15;
}

// Separators and AM/PM strings of real locales, as the input picks them.
void PickRealSeparators(tFuzzInput& input, tLocaleSettings& locale) {
  locale.DateSeparator = Pick(input, kDateSeparators);
  locale.TimeSeparator = Pick(input, kTimeSeparators);
  // AM and PM are taken as one pair, so the two strings always come from the same locale.
  const auto [am, pm] = kAmPm[input.Choice(std::size(kAmPm))];
  locale.TimeAMString = am;
  locale.TimePMString = pm;
}

// Any format and value: a valid date-time or a known message, nothing else.
void ReadAnything(tFuzzInput& input, tLocaleSettings& locale) {
  // A flag picks either a real separator or any text up to the next zero byte, which may be empty
  // or hold bytes no locale uses.
  locale.DateSeparator = input.Flag() ? Pick(input, kDateSeparators) : input.Text('\0');
  locale.TimeSeparator = input.Flag() ? Pick(input, kTimeSeparators) : input.Text('\0');
  locale.TimeAMString = input.Text('\0');
  locale.TimePMString = input.Text('\0');
  // Without the flag, the short date format keeps the C locale's value.
  if (input.Flag()) locale.ShortDateFormat = input.Text('\0');
  const std::string format = input.Text('\0');
  // The value takes every remaining byte, zero bytes included, since Rest does not stop at a
  // separator.
  const std::string value = input.Rest();
  try {
    const tDateTime result = StrWithFormatToDateTime(value, format, locale);
    // Any date-time returned must be finite and under 3e6 in magnitude.
    Check(std::isfinite(result) && std::fabs(result) < 3e6, "a date-time in the calendar");
  } catch (const tError& error) {
    Check(KnownMessage(error.Message(), value), "message: " + error.Message());
  }
  // The result is ignored: this call runs only so that a crash or abort inside TryStrToDateTime is
  // caught.
  tDateTime ignored = 0;
  TryStrToDateTime(value, locale, ignored);
}

// A format of fields that the reader can tell apart, from the fuzzer's choices.
std::string WellFormedFormat(tFuzzInput& input, bool& withMSec) {
  const char* const days[] = {"d", "dd"};
  const char* const months[] = {"M", "MM", "MMM", "MMMM"};
  const char* const hours[] = {"h", "hh"};
  const std::string day = Pick(input, days), month = Pick(input, months), year = "yyyy";
  std::string date;
  switch (input.Choice(3)) {
    case 0:
      date = year + "/" + month + "/" + day;
      break;
    case 1:
      date = day + "/" + month + "/" + year;
      break;
    default:
      date = month + "/" + day + "/" + year;
  }
  // A day name goes before the date, followed by a quoted ", " literal.
  if (input.Flag()) date = (input.Flag() ? "dddd" : "ddd") + std::string("\", \"") + date;
  std::string time = Pick(input, hours) + std::string(":nn:ss");
  withMSec = input.Flag();
  if (withMSec) time += "'.'zzz";
  // Choice 0 adds no AM/PM marker and leaves the time as it is.
  switch (input.Choice(4)) {
    case 1:
      time += " AMPM";
      break;
    case 2:
      time += " am/pm";
      break;
    case 3:
      time = "AMPM " + time;
      break;
  }
  // One more flag decides whether the date or the time comes first.
  return input.Flag() ? date + " " + time : time + " " + date;
}

// An instant written with a well-formed format reads back to itself.
void RoundTrip(tFuzzInput& input, tLocaleSettings& locale) {
  PickRealSeparators(input, locale);
  bool withMSec = false;
  const std::string format = WellFormedFormat(input, withMSec);
  // The year comes from two choices: centuries 12 and 34 give 1234, and 1234 % 9999 + 1 gives
  // 1235. A sum of 9999 wraps to year 1, so the year is always in 1..9999.
  const auto centuries = static_cast<int>(input.Choice(100));
  const int year = 1 + (centuries * 100 + static_cast<int>(input.Choice(100))) % 9999;
  const int month = 1 + static_cast<int>(input.Choice(12));
  int day = 1 + static_cast<int>(input.Choice(31));
  tDateTime date = 0, time = 0;
  while (!TryEncodeDate(year, month, day, date)) --day;
  const int hour = static_cast<int>(input.Choice(24)), minute = static_cast<int>(input.Choice(60));
  const int second = static_cast<int>(input.Choice(60));
  const auto tenths = static_cast<int>(input.Choice(10));
  // The milliseconds are 0 unless the format writes zzz, so the MSec comparison still holds for
  // formats without it.
  const int msec = withMSec ? tenths * 100 + static_cast<int>(input.Choice(100)) : 0;
  TryEncodeTime(hour, minute, second, msec, time);
  const tDateTime instant = ComposeDateTime(date, time);
  const std::string text = FormatDateTime(format, instant, locale);
  try {
    // The instants are compared by their decoded fields, from year down to millisecond, not by
    // their raw values.
    const tDateTimeFields back = DecodeDateTime(StrWithFormatToDateTime(text, format, locale));
    const tDateTimeFields want = DecodeDateTime(instant);
    Check(back.Year == want.Year && back.Month == want.Month && back.Day == want.Day &&
              back.Hour == want.Hour && back.Minute == want.Minute && back.Second == want.Second &&
              back.MSec == want.MSec,
          "'" + text + "' read with '" + format + "' is another instant");
  } catch (const tError& error) {
    // A well-formed format must read back, so any error it raises is a finding.
    Check(false, "'" + text + "' read with '" + format + "': " + error.Message());
  }
}

// The listing's time cells keep a locale's format only when FormatReadsBack accepts it.
void ReadsBackEverywhere(tFuzzInput& input, tLocaleSettings& locale) {
  const char* const tokens[] = {"yyyy", "yy",   "MM", "M", "MMM", "MMMM",  "dd",   "d",
                                "ddd",  "dddd", "hh", "h", "nn",  "ss",    "/",    ":",
                                " ",    "AMPM", "t",  "c", "'.'", "am/pm", "\"T\""};
  PickRealSeparators(input, locale);
  std::string format;
  // One to ten tokens are joined in any order, so many formats fail FormatReadsBack and end the
  // case there.
  for (uint32_t i = 0, count = 1 + input.Choice(10); i < count; ++i) format += Pick(input, tokens);
  if (!FormatReadsBack(format, locale)) return;
  // Years run from 1970 to 2100, and the milliseconds are always 0.
  const int year = 1970 + static_cast<int>(input.Choice(131));
  const int month = 1 + static_cast<int>(input.Choice(12));
  int day = 1 + static_cast<int>(input.Choice(31));
  tDateTime date = 0, time = 0;
  while (!TryEncodeDate(year, month, day, date)) --day;
  const auto hour = static_cast<int>(input.Choice(24));
  const auto minute = static_cast<int>(input.Choice(60));
  TryEncodeTime(hour, minute, static_cast<int>(input.Choice(60)), 0, time);
  const tDateTime instant = ComposeDateTime(date, time);
  const std::string text = FormatDateTime(format, instant, locale);
  try {
    // Unlike RoundTrip, this check asks for the exact same instant, not just equal fields.
    Check(StrWithFormatToDateTime(text, format, locale) == instant,
          "'" + text + "' read with '" + format + "' is another instant");
  } catch (const tError& error) {
    Check(false, "'" + text + "' read with '" + format + "': " + error.Message());
  }
}

}  // namespace
}  // namespace quarv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quarv::fuzz::tFuzzInput input(data, size);
  quarv::tLocaleSettings locale = quarv::CLocaleSettings();
  // The first byte chooses the check; an empty input goes to ReadAnything, where every text read
  // is empty.
  switch (input.Choice(3)) {
    case 0:
      quarv::fuzz::ReadAnything(input, locale);
      break;
    case 1:
      quarv::fuzz::RoundTrip(input, locale);
      break;
    default:
      quarv::fuzz::ReadsBackEverywhere(input, locale);
  }
  return 0;
}

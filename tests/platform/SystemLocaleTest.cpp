// The user's locale from Windows' own locale data: numbers, time cells that read back, and
// the locale variables that ask for the C settings.
#include <gtest/gtest.h>
#include <windows.h>

#include "TestSupport.h"
#include "platform/windows/SystemLocale.h"
#include "platform/windows/WideText.h"
#include "util/DateRoundTrip.h"
#include "util/DateTime.h"
#include "util/NumberText.h"

namespace quarv {
namespace {

const wchar_t* const kLocales[] = {L"en-US", L"en-GB", L"de-DE", L"fr-FR", L"ja-JP", L"ko-KR",
                                   L"sv-SE", L"ar-SA", L"hi-IN", L"zh-CN", L"ta-IN", L"es-ES",
                                   L"ru-RU", L"fi-FI", L"tr-TR", L"th-TH", L"he-IL"};

std::string Named(const wchar_t* locale) { return Utf8Text(locale); }

// The system's own text of a date and time in the locale's short date and long time format.
std::string SystemText(const wchar_t* locale, const SYSTEMTIME& time) {
  wchar_t date[128], clock[128];
  if (GetDateFormatEx(locale, DATE_SHORTDATE, &time, nullptr, date, 128, nullptr) == 0 ||
      GetTimeFormatEx(locale, 0, &time, nullptr, clock, 128) == 0)
    return "(no text)";
  return Utf8Text(date) + " " + Utf8Text(clock);
}

bool GregorianCalendar(const wchar_t* locale) {
  DWORD calendar = 0;
  GetLocaleInfoEx(locale, LOCALE_ICALENDARTYPE | LOCALE_RETURN_NUMBER,
                  reinterpret_cast<wchar_t*>(&calendar), sizeof calendar / sizeof(wchar_t));
  return calendar == CAL_GREGORIAN || calendar == CAL_GREGORIAN_US;
}

// Where the locale's formats needed no change, a cell is the system's own text; in every
// locale it reads back to the same second.
TEST(SystemLocale, TimeCellsReadBackAndAreTheSystemsOwnTexts) {
  const SYSTEMTIME times[] = {
      {2024, 3, 2, 5, 14, 3, 9, 0}, {1999, 12, 5, 31, 9, 7, 5, 0}, {2013, 11, 5, 22, 0, 44, 55, 0}};
  int own = 0;
  for (const wchar_t* locale : kLocales) {
    tTimeFormatNotes notes;
    const tLocaleSettings s = SystemLocaleSettings(locale, {}, &notes);
    const std::string format = DateTimeCellFormat(s);
    EXPECT_TRUE(FormatReadsBack(format, s)) << Named(locale) << " " << format;
    const bool changed = notes.FourDigitYears || notes.TwentyFourHours || notes.SecondsAdded ||
                         notes.WordsDropped || notes.NamesAsNumbers || notes.NumbersOnly;
    if (changed || !GregorianCalendar(locale)) continue;
    ++own;
    for (const SYSTEMTIME& time : times) {
      tDateTime date = 0, clock = 0;
      TryEncodeDate(time.wYear, time.wMonth, time.wDay, date);
      TryEncodeTime(time.wHour, time.wMinute, time.wSecond, 0, clock);
      EXPECT_EQ(FormatDateTime(format, ComposeDateTime(date, clock), s), SystemText(locale, time))
          << Named(locale) << " " << format;
    }
  }
  EXPECT_GT(own, 0);
}

// Numbers in groups of three with the locale's separator; Wine's own GetNumberFormatEx
// groups only the last three digits, so the texts are given here.
TEST(SystemLocale, NumbersCarryTheLocalesSeparators) {
  const struct {
    const wchar_t* Locale;
    const char *Grouped, *Decimal;
  } cases[] = {{L"en-US", "1,234,567", "."},
               {L"de-DE", "1.234.567", ","},
               {L"it-IT", "1.234.567", ","},
               {L"ja-JP", "1,234,567", "."}};
  for (const auto& c : cases) {
    const tLocaleSettings s = SystemLocaleSettings(c.Locale);
    EXPECT_EQ(Int64ToSepStr(1234567, 0, true, s), c.Grouped) << Named(c.Locale);
    EXPECT_EQ(s.DecimalSeparator, c.Decimal) << Named(c.Locale);
  }
}

TEST(SystemLocale, GermanIsTheLanguageOfTheLocale) {
  const std::pair<const wchar_t*, bool> cases[] = {
      {L"de-DE", true}, {L"de-AT", true}, {L"de-CH", true}, {L"en-US", false}, {L"da-DK", false}};
  for (const auto& [locale, german] : cases)
    EXPECT_EQ(SystemLocaleSettings(locale).German, german) << Named(locale);
}

// LC_ALL, LC_<part> and LANG, the first one set, can name the C locale for a part; the
// user's locale gives the rest.
TEST(SystemLocale, LocaleVariablesThatNameCGiveTheCSettings) {
  struct tCase {
    const char *All, *Numeric, *Time, *Collate, *Lang;
    bool CNumbers, CTimes, CCollation;
  };
  const tCase cases[] = {
      {nullptr, nullptr, nullptr, nullptr, nullptr, false, false, false},
      {"C", nullptr, nullptr, nullptr, nullptr, true, true, true},
      {nullptr, nullptr, nullptr, nullptr, "POSIX", true, true, true},
      {nullptr, "C", nullptr, nullptr, "de_DE.UTF-8", true, false, false},
      {nullptr, nullptr, "C.UTF-8", "C", nullptr, false, true, true},
      {"de_DE.UTF-8", "C", "C", "C", "C", false, false, false},
      {"", nullptr, nullptr, nullptr, "C", true, true, true},
  };
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
  const tLocaleSettings user = SystemLocaleSettings(name);
  const tLocaleSettings c = CLocaleSettings();
  for (const tCase& t : cases) {
    tScopedEnvironment environment;
    environment.Set("LC_MESSAGES", nullptr);
    environment.Set("LC_ALL", t.All);
    environment.Set("LC_NUMERIC", t.Numeric);
    environment.Set("LC_TIME", t.Time);
    environment.Set("LC_COLLATE", t.Collate);
    environment.Set("LANG", t.Lang);
    const tLocaleSettings s = LocaleFromEnvironment();
    const tLocaleSettings& numbers = t.CNumbers ? c : user;
    const tLocaleSettings& times = t.CTimes ? c : user;
    EXPECT_EQ(s.ThousandSeparator, numbers.ThousandSeparator);
    EXPECT_EQ(s.DecimalSeparator, numbers.DecimalSeparator);
    EXPECT_EQ(DateTimeCellFormat(s), DateTimeCellFormat(times));
    EXPECT_EQ(s.LongMonthNames, times.LongMonthNames);
    EXPECT_EQ(s.TimePMString, times.TimePMString);
    EXPECT_EQ(s.CollationLocale, t.CCollation ? "" : Named(name));
  }
}

}  // namespace
}  // namespace quarv

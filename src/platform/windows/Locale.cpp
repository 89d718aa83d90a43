// The user's locale on Windows: the system's data for the user's locale. A locale variable
// of the environment that names the C locale (LC_ALL=C) asks for the C settings of its part,
// as on POSIX, so that a script gets the same report on both systems; other names are
// POSIX names, which Windows does not go by.
#include <windows.h>

#include "platform/LocaleVariables.h"
#include "platform/windows/SystemLocale.h"
#include "platform/windows/WideText.h"

namespace quarv {

namespace {

class tLocaleData {
 public:
  explicit tLocaleData(const std::wstring& name) : Name_(name) {}

  std::string Item(LCTYPE type) const {
    const int length = GetLocaleInfoEx(Name_.c_str(), type, nullptr, 0);
    if (length <= 1) return {};
    std::wstring item(static_cast<size_t>(length), L'\0');
    GetLocaleInfoEx(Name_.c_str(), type, item.data(), length);
    item.resize(static_cast<size_t>(length) - 1);  // without the terminating zero
    return Utf8Text(item);
  }
  // A date or time picture as a strftime format; fallback where the locale has none.
  std::string Picture(LCTYPE type, const char* fallback) const {
    const std::string picture = Item(type);
    return picture.empty() ? fallback : FormatPictureToStrftime(picture);
  }

 private:
  const std::wstring& Name_;
};

void ReadNumbers(const tLocaleData& locale, tLocaleSettings& settings) {
  settings.ThousandSeparator = locale.Item(LOCALE_STHOUSAND);
  settings.DecimalSeparator = locale.Item(LOCALE_SDECIMAL);
}

tTimeFormatNotes ReadTimes(const tLocaleData& locale, tLocaleSettings& settings) {
  settings.TimeAMString = locale.Item(LOCALE_S1159);
  settings.TimePMString = locale.Item(LOCALE_S2359);
  for (LCTYPE i = 0; i < 12; ++i) {
    settings.LongMonthNames[i] = locale.Item(LOCALE_SMONTHNAME1 + i);
    settings.ShortMonthNames[i] = locale.Item(LOCALE_SABBREVMONTHNAME1 + i);
  }
  // The system's week begins on Monday, the settings' on Sunday.
  for (LCTYPE i = 0; i < 7; ++i) {
    settings.LongDayNames[i] = locale.Item(LOCALE_SDAYNAME1 + (i + 6) % 7);
    settings.ShortDayNames[i] = locale.Item(LOCALE_SABBREVDAYNAME1 + (i + 6) % 7);
  }
  const tTimeFormatNotes notes = DeriveTimeFormats(
      locale.Picture(LOCALE_SSHORTDATE, "%F"), locale.Picture(LOCALE_STIMEFORMAT, "%T"), settings);
  settings.LongDateFormat = StrftimeToFormat(locale.Picture(LOCALE_SLONGDATE, "%A, %B %-d, %Y"),
                                             settings.DateSeparator, settings.TimeSeparator);
  return notes;
}

bool NamesCLocale(const char* categoryVariable) {
  const std::string name = LocaleVariable(categoryVariable);
  return !name.empty() && IsCLocaleName(name);
}

}  // namespace

tLocaleSettings SystemLocaleSettings(const std::wstring& localeName, tLocaleParts parts,
                                     tTimeFormatNotes* timeNotes) {
  tLocaleSettings settings = CLocaleSettings();
  const tLocaleData locale(localeName);
  if (parts.Numbers) ReadNumbers(locale, settings);
  if (parts.Times) {
    const tTimeFormatNotes notes = ReadTimes(locale, settings);
    if (timeNotes != nullptr) *timeNotes = notes;
  }
  if (parts.Collation) settings.CollationLocale = Utf8Text(localeName);
  if (parts.Language) {
    const LCID id = LocaleNameToLCID(localeName.c_str(), 0);
    settings.German = PRIMARYLANGID(LANGIDFROMLCID(id)) == LANG_GERMAN;
  }
  // Names reach Quarv as UTF-16 from the system and are UTF-8 inside.
  settings.Utf8Names = true;
  return settings;
}

tLocaleSettings LocaleFromEnvironment(tTimeFormatNotes* timeNotes) {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = L"";
  GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
  const tLocaleParts parts{.Numbers = !NamesCLocale("LC_NUMERIC"),
                           .Times = !NamesCLocale("LC_TIME"),
                           .Collation = !NamesCLocale("LC_COLLATE"),
                           .Language = !NamesCLocale("LC_MESSAGES")};
  return SystemLocaleSettings(name, parts, timeNotes);
}

}  // namespace quarv

// The user's locale read once from the environment through the C library.
#include "platform/Locale.h"

#include <langinfo.h>
#include <locale.h>

#include <string_view>

#include "platform/LocaleVariables.h"

namespace quarv {

namespace {

// The category's locale from the environment; null for the C locale or an unknown one.
locale_t OpenCategory(int mask, const char* categoryVariable) {
  // A category variable naming the C locale yields null, so the caller keeps the C settings it
  // began with.
  if (IsCLocaleName(LocaleVariable(categoryVariable))) return nullptr;
  // The empty name makes newlocale take the category's locale from the environment; null when it
  // cannot be loaded.
  return newlocale(mask, "", nullptr);
}

// Owns a locale_t and frees it once, hence no copies; Item copies the text at once, as
// nl_langinfo_l's result may change on later calls.
class tLocaleHandle {
 public:
  explicit tLocaleHandle(locale_t locale) : Locale_(locale) {}
  ~tLocaleHandle() {
    if (Locale_ != nullptr) freelocale(Locale_);
  }
  tLocaleHandle(const tLocaleHandle&) = delete;
  tLocaleHandle& operator=(const tLocaleHandle&) = delete;
  explicit operator bool() const { return Locale_ != nullptr; }
  std::string Item(nl_item item) const { return nl_langinfo_l(item, Locale_); }

 private:
  locale_t Locale_;
};

void ReadNumbers(const tLocaleHandle& locale, tLocaleSettings& settings) {
  settings.ThousandSeparator = locale.Item(THOUSEP);
  settings.DecimalSeparator = locale.Item(RADIXCHAR);
}

// Month before day in the short date: the long date follows that order.
bool MonthFirst(const std::string& shortDateFormat) {
  // find gives npos for a missing letter: "M/d/y" gives 0 < 2, month first; a format without M, or
  // without both, gives false.
  return shortDateFormat.find('M') < shortDateFormat.find('d');
}

tTimeFormatNotes ReadTimes(const tLocaleHandle& locale, tLocaleSettings& settings) {
  std::string dateFormat = locale.Item(D_FMT);
  // Empty items fall back to the ISO date %F, then the AM/PM time form, then %T.
  if (dateFormat.empty()) dateFormat = "%F";
  std::string timeFormat = locale.Item(T_FMT);
  if (timeFormat.empty()) timeFormat = locale.Item(T_FMT_AMPM);
  if (timeFormat.empty()) timeFormat = "%T";
  settings.TimeAMString = locale.Item(AM_STR);
  settings.TimePMString = locale.Item(PM_STR);
  for (int i = 0; i < 12; ++i) {
    settings.LongMonthNames[i] = locale.Item(MON_1 + i);
    settings.ShortMonthNames[i] = locale.Item(ABMON_1 + i);
  }
  for (int i = 0; i < 7; ++i) {
    settings.LongDayNames[i] = locale.Item(DAY_1 + i);
    settings.ShortDayNames[i] = locale.Item(ABDAY_1 + i);
  }
  // settings goes through DeriveTimeFormats before ShortDateFormat is read below, so the long date
  // follows what that call leaves.
  const tTimeFormatNotes notes = DeriveTimeFormats(dateFormat, timeFormat, settings);
  settings.LongDateFormat =
      MonthFirst(settings.ShortDateFormat) ? "dddd, MMMM d, yyyy" : "dddd, d MMMM yyyy";
  return notes;
}

std::string CollationLocaleName() {
  const std::string name = LocaleVariable("LC_COLLATE");
  if (IsCLocaleName(name)) return {};
  // A name newlocale cannot load gives an empty name; the handle frees the test locale.
  const tLocaleHandle known(newlocale(LC_COLLATE_MASK, name.c_str(), nullptr));
  return known ? name : std::string();
}

bool GermanLanguage() {
  // The first non-empty variable decides, in the C library's order of precedence:
  // LC_MESSAGES=en_US with LANG=de_DE gives false.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = NonEmptyVariable(name))
      return std::string_view(value).starts_with("de");
  }
  return false;
}

}  // namespace

tLocaleSettings LocaleFromEnvironment(tTimeFormatNotes* timeNotes) {
  tLocaleSettings settings = CLocaleSettings();
  if (const tLocaleHandle numbers(OpenCategory(LC_NUMERIC_MASK, "LC_NUMERIC")); numbers) {
    ReadNumbers(numbers, settings);
  }
  if (const tLocaleHandle times(OpenCategory(LC_TIME_MASK, "LC_TIME")); times) {
    const tTimeFormatNotes notes = ReadTimes(times, settings);
    // Left untouched when the time locale did not open.
    if (timeNotes != nullptr) *timeNotes = notes;
  }
  settings.CollationLocale = CollationLocaleName();
  settings.German = GermanLanguage();
  // Names are UTF-8 where the codeset is, whatever the locale is called: C.UTF-8 too.
  if (const tLocaleHandle characters(newlocale(LC_CTYPE_MASK, "", nullptr)); characters) {
    settings.Utf8Names = characters.Item(CODESET) == "UTF-8";
  }
  return settings;
}

}  // namespace quarv

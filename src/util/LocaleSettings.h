#pragma once
// The user's number and date conventions, handed around as a value so that tests can
// set their own. The platform layer fills one from the environment.
#include <array>
#include <string>
#include <string_view>

namespace quarv {

// The C locale by any of its names ("", "C", "POSIX", "C.UTF-8"): C conventions and byte
// order of text.
inline bool IsCLocaleName(std::string_view name) {
  return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.");
}

struct tLocaleSettings {
  // Separators may be several bytes long in UTF-8 locales.
  std::string ThousandSeparator = ",";
  std::string DecimalSeparator = ".";
  std::string DateSeparator = "-";
  std::string TimeSeparator = ":";
  // Formats in the letters that StrWithFormatToDateTime and FormatDateTime read.
  std::string ShortDateFormat = "yyyy-MM-dd";
  std::string LongDateFormat = "dddd, MMMM d, yyyy";
  std::string ShortTimeFormat = "hh:nn";
  std::string LongTimeFormat = "hh:nn:ss";
  std::string TimeAMString = "AM";
  std::string TimePMString = "PM";
  std::array<std::string, 12> LongMonthNames;  // January first
  std::array<std::string, 12> ShortMonthNames;
  std::array<std::string, 7> LongDayNames;  // Sunday first
  std::array<std::string, 7> ShortDayNames;
  // Name of the collation locale for case-insensitive text order; empty means byte order.
  std::string CollationLocale;
  bool German = false;
  // File names are UTF-8 text (the character set of LC_CTYPE).
  bool Utf8Names = false;
};

// The settings of the C locale: English names, "," and ".", yyyy-MM-dd hh:nn:ss.
tLocaleSettings CLocaleSettings();

// The format of the listing's time cells: the short date format, a blank, the long time format.
std::string DateTimeCellFormat(const tLocaleSettings& locale);

}  // namespace quarv

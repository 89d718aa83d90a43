/*
 * Builds the German and US locale settings from the settings CLocaleSettings returns, overriding
 * only some fields. The German locale replaces the separators, the date and time formats, the
 * AM/PM strings and all month and day names, and sets the German flag. The US locale changes only
 * the date separator and the short date and time formats. All its other fields stay as the base
 * has them.
 */
#pragma once
// The two locales the date tests use: German and US English.
#include "util/LocaleSettings.h"

namespace quarv {

inline tLocaleSettings GermanLocale() {
  tLocaleSettings locale = CLocaleSettings();
  locale.ThousandSeparator = ".";
  locale.DecimalSeparator = ",";
  locale.DateSeparator = ".";
  locale.TimeSeparator = ":";
  locale.ShortDateFormat = "dd.MM.yyyy";
  locale.LongDateFormat = "dddd, d. MMMM yyyy";
  locale.ShortTimeFormat = "hh:nn";
  locale.LongTimeFormat = "hh:nn:ss";
  // Empty AM/PM strings go with the "hh" hour formats above.
  locale.TimeAMString = "";
  locale.TimePMString = "";
  locale.LongMonthNames = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                           "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
  locale.ShortMonthNames = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                            "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
  // Day names start with Sunday at index 0.
  locale.LongDayNames = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                         "Donnerstag", "Freitag", "Samstag"};
  locale.ShortDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
  locale.German = true;
  return locale;
}

inline tLocaleSettings UsLocale() {
  tLocaleSettings locale = CLocaleSettings();
  locale.DateSeparator = "/";
  locale.ShortDateFormat = "M/d/yyyy";
  locale.ShortTimeFormat = "h:nn AMPM";
  locale.LongTimeFormat = "h:nn:ss AMPM";
  return locale;
}

}  // namespace quarv

/*
 * Builds the C locale's settings: only the English month and day names are filled in here, and
 * every other field keeps its default from the struct.
 */
#include "util/LocaleSettings.h"

namespace quarv {

tLocaleSettings CLocaleSettings() {
  tLocaleSettings s;
  s.LongMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                      "July",    "August",   "September", "October", "November", "December"};
  s.ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  s.LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  s.ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return s;
}

// With the default formats this gives "yyyy-MM-dd hh:nn:ss".
std::string DateTimeCellFormat(const tLocaleSettings& locale) {
  return locale.ShortDateFormat + " " + locale.LongTimeFormat;
}

}  // namespace quarv

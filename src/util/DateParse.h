#pragma once
// Reads a date and time from a text according to a format in the format letters.
#include <string_view>

#include "util/DateTime.h"
#include "util/LocaleSettings.h"

namespace quarv {

// Raises tError with "StrWithFormatToDateTime: ..." messages for a malformed value or
// format, and a conversion message for a date or time that does not exist. Never reads
// past the text. Two-digit years: 0..70 are 2000..2070, 71..99 are 1971..1999. A sign in
// front of a number field makes the field invalid. Upper-case AMPM and AM/PM tokens are
// accepted like the lower-case ones.
tDateTime StrWithFormatToDateTime(std::string_view value, std::string_view format,
                                  const tLocaleSettings& locale);

// The standard reading of a date and time in the locale: the short date format with an
// optional long or short time after it; false when the text is none of these.
bool TryStrToDateTime(std::string_view value, const tLocaleSettings& locale, tDateTime& result);

}  // namespace quarv

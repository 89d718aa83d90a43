#pragma once
// Whether a date and time format writes texts that read back to what was written.
#include <string_view>

#include "util/LocaleSettings.h"

namespace quarv {

// True when instants from 1970 to 2100 (every month and weekday, one- and two-digit days,
// morning, noon, afternoon and midnight hours, and every field with one digit and with two
// in every combination) written with the format by FormatDateTime read back to the same
// second with StrWithFormatToDateTime.
bool FormatReadsBack(std::string_view format, const tLocaleSettings& locale);

}  // namespace quarv

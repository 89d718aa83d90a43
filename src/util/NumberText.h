#pragma once
// Number texts with the locale's thousands separator.
#include <cstdint>
#include <string>
#include <string_view>

#include "util/LocaleSettings.h"

namespace quarv {

// Decimal text of value, zero-padded after the sign to minWidth characters, with the
// thousands separator between groups of three digits when withSeparators is set.
std::string Int64ToSepStr(int64_t value, int32_t minWidth, bool withSeparators,
                          const tLocaleSettings& locale);

// Removes every thousands separator, then reads an optionally signed decimal integer
// (blanks before it allowed, nothing after it, 64-bit range). Raises tError on failure.
int64_t SepStrToInt64(std::string_view text, const tLocaleSettings& locale);
// The same without raising; false when the text is not such a number.
bool TrySepStrToInt64(std::string_view text, const tLocaleSettings& locale, int64_t& value);

// Removes every thousands separator and reads a floating-point number written with the
// locale's decimal separator; false when that fails.
bool TrySepStrToFloat(std::string_view text, const tLocaleSettings& locale, long double& value);

// 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, 111th, -1st.
std::string OrdinalText(int64_t n);

}  // namespace quarv

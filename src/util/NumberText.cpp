/*
 * Converts 64-bit integers and long doubles to and from text in the locale's number conventions,
 * and writes English ordinals. Parsing first runs NormalizeNumber, which drops thousands
 * separators and, for floats, turns the decimal separator into "."; sign and digits are then read
 * from that plain copy. Int64ToSepStr collects digits in reverse and inserts separators while
 * writing them back in order.
 */
#include "util/NumberText.h"

#include <algorithm>
#include <charconv>

#include "util/Error.h"

namespace quarv {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// The text without thousands separators; the decimal separator becomes "." when one is
// given. False when a "." in the text is not the locale's decimal separator, because the
// copy could not tell it apart any more.
bool NormalizeNumber(std::string_view text, const tLocaleSettings& locale, bool withDecimal,
                     std::string& result) {
  const std::string_view thousands = locale.ThousandSeparator;
  const std::string_view decimal = locale.DecimalSeparator;
  result.clear();
  result.reserve(text.size());
  while (!text.empty()) {
    // Tested before the decimal separator, so when both are equal every occurrence is dropped and
    // none becomes ".".
    if (!thousands.empty() && text.starts_with(thousands)) {
      text.remove_prefix(thousands.size());
    } else if (withDecimal && !decimal.empty() && text.starts_with(decimal)) {
      result += '.';
      text.remove_prefix(decimal.size());
    } else if (withDecimal && text.front() == '.') {
      return false;
    } else {
      result += text.front();
      text.remove_prefix(1);
    }
  }
  return true;
}

}  // namespace

std::string Int64ToSepStr(int64_t value, int32_t minWidth, bool withSeparators,
                          const tLocaleSettings& locale) {
  const bool negative = value < 0;
  // Through the unsigned magnitude so that the smallest value has a positive counterpart.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char reversed[20];
  int32_t digitCount = 0;
  do {
    reversed[digitCount++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);

  // minWidth counts the sign: -5 with minWidth 4 gives width 3 and the text "-005".
  const int32_t width = std::max(digitCount, minWidth - (negative ? 1 : 0));
  std::string text;
  text.reserve(static_cast<size_t>(width) * (1 + locale.ThousandSeparator.size() / 3) + 1);
  if (negative) text += '-';
  for (int32_t place = width - 1; place >= 0; --place) {
    text += place < digitCount ? reversed[place] : '0';
    // A separator follows each digit whose place is a positive multiple of three: 1234567 gives
    // "1,234,567".
    if (withSeparators && place > 0 && place % 3 == 0) text += locale.ThousandSeparator;
  }
  return text;
}

bool TrySepStrToInt64(std::string_view text, const tLocaleSettings& locale, int64_t& value) {
  std::string plain;
  // The result is ignored; without withDecimal, NormalizeNumber never returns false.
  NormalizeNumber(text, locale, false, plain);
  std::string_view rest = SkipBlanks(plain);
  bool negative = false;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  if (rest.empty()) return false;
  // The negative limit is one larger, so "-9223372036854775808" is accepted and
  // "9223372036854775808" rejected.
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  uint64_t magnitude = 0;
  for (char c : rest) {
    if (!IsDigit(c)) return false;
    const auto digit = static_cast<uint64_t>(c - '0');
    // Rejects before magnitude * 10 + digit passes limit: for the positive limit,
    // 922337203685477580 then 8 fails, since (limit - 8) / 10 is 922337203685477579, while 7
    // passes.
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  // Unsigned 0 - magnitude wraps to the two's-complement pattern, so a magnitude of 2^63 becomes
  // the smallest int64 without a signed overflow.
  value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

int64_t SepStrToInt64(std::string_view text, const tLocaleSettings& locale) {
  int64_t value = 0;
  if (!TrySepStrToInt64(text, locale, value))
    throw tError("'" + std::string(text) + "' is not a valid integer value");
  return value;
}

bool TrySepStrToFloat(std::string_view text, const tLocaleSettings& locale, long double& value) {
  std::string plain;
  if (!NormalizeNumber(text, locale, true, plain)) return false;
  std::string_view rest = SkipBlanks(plain);
  bool negative = false;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  // from_chars would also take "inf", "nan" and a second sign.
  if (rest.empty() || !(IsDigit(rest.front()) || rest.front() == '.')) return false;
  long double magnitude = 0;
  // from_chars reads the longest valid prefix, exponent included; afterwards trailing blanks are
  // allowed, anything else fails.
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), magnitude);
  if (error != std::errc()) return false;
  rest.remove_prefix(static_cast<size_t>(end - rest.data()));
  if (!SkipBlanks(rest).empty()) return false;
  value = negative ? -magnitude : magnitude;
  return true;
}

std::string OrdinalText(int64_t n) {
  const uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  const char* suffix = "th";
  // A remainder of 11, 12 or 13 keeps "th" (111th, 212th); otherwise the last digit picks the
  // suffix: 21st, 102nd.
  if (const uint64_t lastTwo = magnitude % 100; lastTwo < 11 || lastTwo > 13) {
    switch (magnitude % 10) {
      case 1:
        suffix = "st";
        break;
      case 2:
        suffix = "nd";
        break;
      case 3:
        suffix = "rd";
        break;
      default:
        break;
    }
  }
  // The sign comes from to_string and the suffix from the magnitude, so -1 gives "-1st".
  return std::to_string(n) + suffix;
}

}  // namespace quarv

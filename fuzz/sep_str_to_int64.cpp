// SepStrToInt64 and its raising-free twin on fuzzed texts and thousands separators, against
// an independent reading; written numbers read back to themselves.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "util/Error.h"
#include "util/NumberText.h"

namespace quarv::fuzz {
namespace {

// Separators of real locales, and none.
const char* const kSeparators[] = {",", ".", " ", "'", "\xC2\xA0", "\xE2\x80\xAF", ""};

// Removes every separator (left to right, without overlaps), then blanks, a sign and at
// least one digit with nothing after them, within 64 bits.
bool Reference(std::string_view text, std::string_view separator, int64_t& value) {
  std::string plain;
  for (size_t i = 0; i < text.size();) {
    if (!separator.empty() && text.substr(i).starts_with(separator)) {
      i += separator.size();
    } else {
      plain += text[i++];
    }
  }
  size_t i = plain.find_first_not_of(" \t");
  if (i == std::string::npos) return false;
  const bool negative = plain[i] == '-';
  if (plain[i] == '-' || plain[i] == '+') ++i;
  if (i == plain.size()) return false;
  __int128 magnitude = 0;
  for (; i < plain.size(); ++i) {
    if (plain[i] < '0' || plain[i] > '9') return false;
    magnitude = magnitude * 10 + (plain[i] - '0');
    if (magnitude > (static_cast<__int128>(1) << 63)) return false;
  }
  const __int128 signedValue = negative ? -magnitude : magnitude;
  if (signedValue > INT64_MAX) return false;
  value = static_cast<int64_t>(signedValue);
  return true;
}

bool Raises(std::string_view text, const tLocaleSettings& locale, int64_t& value) {
  try {
    value = SepStrToInt64(text, locale);
    return false;
  } catch (const tError&) {
    return true;
  }
}

}  // namespace
}  // namespace quarv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quarv;
  using namespace quarv::fuzz;
  tFuzzInput input(data, size);
  tLocaleSettings locale = CLocaleSettings();
  const uint32_t pick = input.Choice(std::size(kSeparators) + 1);
  locale.ThousandSeparator = pick < std::size(kSeparators) ? kSeparators[pick] : input.Text('\0');
  uint64_t bits = 0;
  for (size_t i = 0; i < 8; ++i) bits = bits << 8 | input.Byte();
  const auto written = static_cast<int64_t>(bits);
  const auto minWidth = static_cast<int32_t>(input.Choice(25));
  const std::string text = input.Rest();

  int64_t expected = 0, got = 0, raised = 0;
  const bool valid = Reference(text, locale.ThousandSeparator, expected);
  Check(TrySepStrToInt64(text, locale, got) == valid, "accepted exactly the valid texts");
  Check(Raises(text, locale, raised) == !valid, "raised exactly for the invalid texts");
  if (valid) Check(got == expected && raised == expected, "the value");

  // A separator without digits or signs cannot be mistaken for part of a number.
  if (locale.ThousandSeparator.find_first_of("0123456789+-") == std::string::npos) {
    const std::string number = Int64ToSepStr(written, minWidth, true, locale);
    int64_t back = 0;
    Check(TrySepStrToInt64(number, locale, back) && back == written, "read back: " + number);
  }

  long double ignored = 0;
  TrySepStrToFloat(text, locale, ignored);  // must not fail in any other way
  return 0;
}

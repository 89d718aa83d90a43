#include "output/compare/GroupedNumber.h"

namespace quarv {

namespace {

constexpr size_t kMostSeparatorBytes = 4;  // a no-break space in UTF-8 takes 2 or 3

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ReadGroupedNumber(std::string_view text, int64_t& value) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  uint64_t magnitude = 0;
  // One pass: the digits of each group, and between groups the separator, the same each time.
  std::string_view separator;
  size_t at = 0, groups = 0;
  while (true) {
    const size_t start = at;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
      const auto digit = static_cast<uint64_t>(text[at] - '0');
      if (magnitude > (limit - digit) / 10) return false;
      magnitude = magnitude * 10 + digit;
    }
    const size_t digits = at - start;
    // The first group is one to three digits long, or all of them; every later one three.
    if (groups == 0 ? digits == 0 || (digits > 3 && at < text.size()) : digits != 3) return false;
    ++groups;
    if (at == text.size()) break;
    const size_t gap = at;
    while (at < text.size() && !IsDigit(text[at])) ++at;
    const std::string_view between = text.substr(gap, at - gap);
    if (separator.empty()) {
      if (between.size() > kMostSeparatorBytes || between.find('\t') != between.npos) return false;
      separator = between;
    } else if (between != separator) {
      return false;
    }
    if (at == text.size()) return false;
  }
  value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

}  // namespace quarv

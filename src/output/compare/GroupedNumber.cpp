#include "output/compare/GroupedNumber.h"

namespace quarv {

namespace {

constexpr size_t kMostSeparatorBytes = 4;  // a no-break space in UTF-8 takes 2 or 3

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t DigitsAt(std::string_view text, size_t at) {
  size_t end = at;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - at;
}

}  // namespace

bool ReadGroupedNumber(std::string_view text, int64_t& value) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const size_t first = DigitsAt(text, 0);
  if (first == 0) return false;
  std::string_view separator;
  size_t at = first;
  while (at < text.size()) {
    size_t gap = at;
    while (gap < text.size() && !IsDigit(text[gap])) ++gap;
    const std::string_view between = text.substr(at, gap - at);
    if (separator.empty()) {
      // The first group is one to three digits long, and the separator no blank of a field.
      if (first > 3 || between.size() > kMostSeparatorBytes || between.find('\t') != between.npos)
        return false;
      separator = between;
    }
    if (between != separator || DigitsAt(text, gap) != 3) return false;
    at = gap + 3;
  }
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  uint64_t magnitude = 0;
  for (char c : text) {
    if (!IsDigit(c)) continue;
    const auto digit = static_cast<uint64_t>(c - '0');
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

}  // namespace quarv

#include "output/walk/NamePattern.h"

#include <cstddef>
#include <cstdint>

namespace quarv {

namespace {

// Bytes of the sequence that begins with lead; 1 for a byte that begins none.
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    const size_t length = SequenceLength(lead);
    if (length == 1 || i + length > text.size()) return false;
    uint32_t code = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    const uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

bool MatchesPattern(std::string_view name, std::string_view pattern, bool utf8Names) {
  const bool byCharacter = utf8Names && IsValidUtf8(name);
  const auto step = [&](size_t at) {
    return byCharacter ? SequenceLength(static_cast<unsigned char>(name[at])) : 1;
  };
  // Greedy match with one resumable "*": on a mismatch the last "*" takes one more
  // character and the rest of the pattern is tried again from there.
  constexpr size_t kNone = std::string_view::npos;
  size_t n = 0, p = 0, starAt = kNone, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      n += step(n);
      ++p;
    } else if (p < pattern.size() && pattern.substr(p, step(n)) == name.substr(n, step(n))) {
      // A character of the name is matched whole: a stray byte of a pattern that is not
      // UTF-8 never matches a part of it.
      p += step(n);
      n += step(n);
    } else if (starAt != kNone) {
      p = starAt + 1;
      resumeAt += step(resumeAt);
      n = resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace quarv

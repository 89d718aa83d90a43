#include "output/walk/NamePattern.h"

#include <cstddef>

#include "util/Utf8.h"

namespace quarv {

namespace {

// Bytes of the character at name[at] of a name known to be well-formed UTF-8.
size_t CharacterLength(std::string_view name, size_t at) {
  char32_t code = 0;
  return DecodeUtf8(name, at, code);
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern, bool utf8Names) {
  const bool byCharacter = utf8Names && IsValidUtf8(name);
  const auto step = [&](size_t at) { return byCharacter ? CharacterLength(name, at) : 1; };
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

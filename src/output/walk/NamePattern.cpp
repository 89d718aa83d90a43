#include "output/walk/NamePattern.h"

#include <cstddef>

#include "util/Utf8.h"

namespace quarv {

namespace {

constexpr size_t kNone = std::string_view::npos;

// Bytes of the character at name[at] of a name known to be well-formed UTF-8.
size_t CharacterLength(std::string_view name, size_t at) {
  char32_t code = 0;
  return DecodeUtf8(name, at, code);
}

// The character at text[at] as a class compares it, moving at past it: its code point where
// the text is read by character, else its byte. A byte that begins no character gets a value
// past every code point, so that it never equals a character of a name.
char32_t CharacterAt(std::string_view text, size_t& at, bool byCharacter) {
  const auto byte = static_cast<unsigned char>(text[at]);
  char32_t code = 0;
  const size_t length = byCharacter ? DecodeUtf8(text, at, code) : 0;
  if (length == 0) {
    ++at;
    return byCharacter ? 0x110000 + byte : byte;
  }
  at += length;
  return code;
}

constexpr bool In(char32_t c, char32_t low, char32_t high) { return c >= low && c <= high; }
constexpr bool Alpha(char32_t c) { return In(c, 'a', 'z') || In(c, 'A', 'Z'); }
constexpr bool Digit(char32_t c) { return In(c, '0', '9'); }
constexpr bool Graph(char32_t c) { return In(c, 0x21, 0x7E); }

// The named classes of ASCII characters ("[:digit:]").
struct tNamedClass {
  std::string_view Name;
  bool (*Holds)(char32_t);
};
constexpr tNamedClass kNamedClasses[] = {
    {"alpha", Alpha},
    {"digit", Digit},
    {"alnum", [](char32_t c) { return Alpha(c) || Digit(c); }},
    {"upper", [](char32_t c) { return In(c, 'A', 'Z'); }},
    {"lower", [](char32_t c) { return In(c, 'a', 'z'); }},
    {"xdigit", [](char32_t c) { return Digit(c) || In(c, 'a', 'f') || In(c, 'A', 'F'); }},
    {"space", [](char32_t c) { return c == ' ' || In(c, '\t', '\r'); }},
    {"blank", [](char32_t c) { return c == ' ' || c == '\t'; }},
    {"punct", [](char32_t c) { return Graph(c) && !Alpha(c) && !Digit(c); }},
    {"graph", Graph},
    {"print", [](char32_t c) { return Graph(c) || c == ' '; }},
    {"cntrl", [](char32_t c) { return c < 0x20 || c == 0x7F; }},
};

// The named class that begins at pattern[at], moving at past it; nullptr where none does.
const tNamedClass* NamedClassAt(std::string_view pattern, size_t& at) {
  if (!pattern.substr(at).starts_with("[:")) return nullptr;
  const size_t end = pattern.find(":]", at + 2);
  if (end == kNone) return nullptr;
  for (const tNamedClass& named : kNamedClasses) {
    if (pattern.substr(at + 2, end - at - 2) == named.Name) {
      at = end + 2;
      return &named;
    }
  }
  return nullptr;
}

// A member of a class at pattern[at]: the character there, or the one after a "\".
char32_t MemberAt(std::string_view pattern, size_t& at, bool byCharacter) {
  if (pattern[at] == '\\' && at + 1 < pattern.size()) ++at;
  return CharacterAt(pattern, at, byCharacter);
}

struct tClass {
  size_t Length = 0;  // with its "[" and "]"; 0 when no "]" closes it
  bool Holds = false;
};

// The class that opens at pattern[at], and whether it holds the character c. Where it ends
// does not depend on byCharacter: only "]", "\" and "[:" decide, which are ASCII.
tClass ReadClass(std::string_view pattern, size_t at, char32_t c, bool byCharacter) {
  size_t q = at + 1;
  const bool negated = q < pattern.size() && (pattern[q] == '!' || pattern[q] == '^');
  if (negated) ++q;
  bool holds = false;
  for (const size_t first = q; q < pattern.size();) {
    if (pattern[q] == ']' && q > first) return {q + 1 - at, holds != negated};
    if (const tNamedClass* named = NamedClassAt(pattern, q)) {
      holds = holds || named->Holds(c);
      continue;
    }
    const char32_t low = MemberAt(pattern, q, byCharacter);
    char32_t high = low;
    if (q + 1 < pattern.size() && pattern[q] == '-' && pattern[q + 1] != ']')
      high = MemberAt(pattern, ++q, byCharacter);
    holds = holds || (low <= c && c <= high);
  }
  return {};
}

// The length of the token at pattern[p] (not a "*") when it matches the name's character c,
// else 0.
template <bool kExclude>
size_t TokenMatches(std::string_view pattern, size_t p, std::string_view c, bool byCharacter) {
  if (pattern[p] == '?') return 1;
  if constexpr (kExclude) {
    if (pattern[p] == '[') {
      size_t at = 0;
      const tClass read = ReadClass(pattern, p, CharacterAt(c, at, byCharacter), byCharacter);
      if (read.Length > 0) return read.Holds ? read.Length : 0;
    } else if (pattern[p] == '\\' && p + 1 < pattern.size()) {
      return pattern.substr(p + 1, c.size()) == c ? 1 + c.size() : 0;
    }
  }
  // A character of the name is matched whole: a stray byte of a pattern that is not
  // UTF-8 never matches a part of it.
  return pattern.substr(p, c.size()) == c ? c.size() : 0;
}

template <bool kExclude>
bool Matches(std::string_view name, std::string_view pattern, bool utf8Names) {
  // "*" alone, the walk's pattern for every name, needs no look at the name.
  if (!pattern.empty() && pattern.find_first_not_of('*') == kNone) return true;
  const bool byCharacter = utf8Names && IsValidUtf8(name);
  const auto step = [&](size_t at) { return byCharacter ? CharacterLength(name, at) : 1; };
  // Greedy match with one resumable "*": on a mismatch the last "*" takes one more
  // character and the rest of the pattern is tried again from there. Every other token
  // takes exactly one character, which makes that enough.
  size_t n = 0, p = 0, starAt = kNone, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      if (++p == pattern.size()) return true;  // the last "*" takes the rest
      starAt = p - 1;
      resumeAt = n;
      continue;
    }
    const std::string_view c = name.substr(n, step(n));
    const size_t taken =
        p < pattern.size() ? TokenMatches<kExclude>(pattern, p, c, byCharacter) : 0;
    if (taken > 0) {
      p += taken;
      n += c.size();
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

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern, bool utf8Names) {
  return Matches<false>(name, pattern, utf8Names);
}

bool MatchesExcludePattern(std::string_view name, std::string_view pattern, bool utf8Names) {
  return Matches<true>(name, pattern, utf8Names);
}

std::vector<tPatternPart> ExcludePatternParts(std::string_view pattern) {
  std::vector<tPatternPart> parts;
  for (size_t p = 0; p < pattern.size();) {
    size_t wildcard = pattern[p] == '*' || pattern[p] == '?' ? 1 : 0;
    if (pattern[p] == '[') wildcard = ReadClass(pattern, p, 0, false).Length;
    if (wildcard > 0) {
      parts.push_back({std::string(pattern.substr(p, wildcard)), true});
      p += wildcard;
      continue;
    }
    if (pattern[p] == '\\' && p + 1 < pattern.size()) ++p;
    if (parts.empty() || parts.back().Wildcard) parts.emplace_back();
    parts.back().Text += pattern[p++];
  }
  return parts;
}

}  // namespace quarv

#pragma once
// File-name patterns: "*" matches any run of characters (a leading dot included) and "?"
// one character; every other character is literal, "*" and "?" in a name too. Matching is
// case-sensitive, like the file system.
#include <string_view>

namespace quarv {

// With utf8Names (a UTF-8 locale), the characters of a name that is valid UTF-8 are its
// whole sequences: "?" takes one, and literal pattern bytes match only whole ones. Names
// that are not valid UTF-8 match byte by byte.
bool MatchesPattern(std::string_view name, std::string_view pattern, bool utf8Names = false);

// Whether a pattern holds "*" or "?", or names one entry exactly.
inline bool HasWildcard(std::string_view pattern) {
  return pattern.find_first_of("*?") != std::string_view::npos;
}

}  // namespace quarv

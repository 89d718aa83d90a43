#pragma once
// File-name patterns: "*" matches any run of characters (a leading dot included) and "?"
// one character; every other character is literal, "*" and "?" in a name too. Matching is
// case-sensitive, like the file system.
//
// Exclude patterns read as du and the shell read them: besides "*" and "?", a class
// "[...]" matches one character of its set ("[abc]", ranges "[a-z]", named classes
// "[[:digit:]]" of ASCII characters, negated by "!" or "^" first; a "]" first in it is a
// member, and a "[" that no "]" closes is literal), and "\" makes the character after it
// literal ("a\*b" is the name a*b; a "\" at the end is one itself).
#include <string>
#include <string_view>
#include <vector>

namespace quarv {

// With utf8Names (a UTF-8 locale), the characters of a name that is valid UTF-8 are its
// whole sequences: "?" and a class take one, and literal pattern bytes match only whole
// ones. Names that are not valid UTF-8 match byte by byte.
bool MatchesPattern(std::string_view name, std::string_view pattern, bool utf8Names = false);
bool MatchesExcludePattern(std::string_view name, std::string_view pattern, bool utf8Names = false);

// Whether a pattern holds "*" or "?", or names one entry exactly.
inline bool HasWildcard(std::string_view pattern) {
  return pattern.find_first_of("*?") != std::string_view::npos;
}

// An exclude pattern cut at its wildcards: literal texts, unescaped ("a\*b" is one literal
// a*b), and between them each wildcard as it is written ("*", "?", "[a-z]").
struct tPatternPart {
  std::string Text;
  bool Wildcard = false;
  bool operator==(const tPatternPart&) const = default;
};
std::vector<tPatternPart> ExcludePatternParts(std::string_view pattern);

}  // namespace quarv

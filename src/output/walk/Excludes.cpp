/*
 * Sorts the exclude patterns into quick buckets once, then answers for each entry whether any of
 * them leaves it out. A pattern holding the separator loses its leading separators and is kept as
 * a path pattern; any other becomes an exact name, a "*" suffix, a prefix "*" or a general name
 * pattern. Excludes tries the name buckets first, then the path patterns, and builds the joined
 * path only once, and only when some pattern's literal head and tail could fit it.
 */
#include "output/walk/Excludes.h"

#include <algorithm>

#include "platform/PlatformPaths.h"
#include "util/Utf8.h"

namespace quarv {

namespace {

char Separator() { return PlatformPaths().Separator(); }

// Whether the path folder/name (name alone when folder is empty) begins with head.
bool JoinedStartsWith(std::string_view folder, std::string_view name, std::string_view head) {
  // Compares the folder part first, then requires a separator before the rest. For example, folder
  // "a/b", name "c" and head "a/b/c" leave "/c" and then "c" in the name, so the result is true. A
  // head of "a/" is already true after the folder part.
  if (folder.empty()) return name.starts_with(head);
  const size_t inFolder = std::min(head.size(), folder.size());
  if (folder.substr(0, inFolder) != head.substr(0, inFolder)) return false;
  head.remove_prefix(inFolder);
  if (head.empty()) return true;
  return head[0] == Separator() && name.starts_with(head.substr(1));
}

// Whether that path ends with tail.
bool JoinedEndsWith(std::string_view folder, std::string_view name, std::string_view tail) {
  // When the tail fits inside the name, only the name decides. Otherwise the tail must end with
  // the whole name, then a separator, then the end of the folder. For example, folder "x/src",
  // name "main.c" and tail "src/main.c" leave "src/", and "x/src" ends with "src".
  if (tail.size() <= name.size()) return name.ends_with(tail);
  if (folder.empty() || !tail.ends_with(name)) return false;
  tail.remove_suffix(name.size());
  return tail.back() == Separator() && folder.ends_with(tail.substr(0, tail.size() - 1));
}

}  // namespace

tExcludes::tGeneralPattern::tGeneralPattern(std::string_view pattern,
                                            const std::vector<tPatternPart>& parts)
    : Pattern(pattern),
      Head(parts.empty() || parts.front().Wildcard ? "" : parts.front().Text),
      Tail(parts.empty() || parts.back().Wildcard ? "" : parts.back().Text) {}

bool tExcludes::tGeneralPattern::MayMatch(std::string_view folder, std::string_view name) const {
  return JoinedStartsWith(folder, name, Head) && JoinedEndsWith(folder, name, Tail);
}

tExcludes::tExcludes(const std::vector<std::string>& patterns, bool utf8Names)
    : Utf8Names_(utf8Names) {
  for (std::string_view pattern : patterns) {
    if (pattern.empty()) continue;
    Empty_ = false;
    if (pattern.find(Separator()) != std::string_view::npos) {
      while (pattern.starts_with(Separator())) pattern.remove_prefix(1);
      PathPatterns_.emplace_back(pattern, ExcludePatternParts(pattern));
      continue;
    }
    const std::vector<tPatternPart> parts = ExcludePatternParts(pattern);
    const auto star = [&parts](size_t at) { return parts[at].Wildcard && parts[at].Text == "*"; };
    // In a UTF-8 locale a pattern that is not UTF-8 matches whole characters only, which
    // the general matcher knows; literals of any other compare byte for byte.
    const bool byteForByte = !utf8Names || IsValidUtf8(pattern);
    const auto literal = [&](size_t at) { return byteForByte && !parts[at].Wildcard; };
    // For example, "core" is an exact name, "*.o" (parts "*" and ".o") a suffix, and "tmp*" a
    // prefix; "a?b" or "[ab]*" go to the general matcher.
    if (parts.size() == 1 && literal(0)) {
      Names_.emplace(parts[0].Text);
    } else if (parts.size() == 2 && star(0) && literal(1)) {
      Suffixes_.push_back(parts[1].Text);
    } else if (parts.size() == 2 && literal(0) && star(1)) {
      Prefixes_.push_back(parts[0].Text);
    } else {
      NamePatterns_.emplace_back(pattern, parts);
    }
  }
}

bool tExcludes::NameExcluded(std::string_view name) const {
  // Skips hashing the name when no pattern is an exact name.
  if (!Names_.empty() && Names_.contains(name)) return true;
  for (const std::string& suffix : Suffixes_)
    if (name.ends_with(suffix)) return true;
  for (const std::string& prefix : Prefixes_)
    if (name.starts_with(prefix)) return true;
  for (const tGeneralPattern& pattern : NamePatterns_)
    if (pattern.MayMatch({}, name) && MatchesExcludePattern(name, pattern.Pattern, Utf8Names_))
      return true;
  return false;
}

bool tExcludes::Excludes(std::string_view name, std::string_view folderBelow) const {
  if (Empty_) return false;
  if (NameExcluded(name)) return true;
  if (PathPatterns_.empty()) return false;
  // Built on the first pattern whose head and tail fit, then reused by the later ones.
  std::string path;
  for (const tGeneralPattern& pattern : PathPatterns_) {
    if (!pattern.MayMatch(folderBelow, name)) continue;
    if (path.empty()) path = PlatformPaths().JoinPath(folderBelow, name);
    if (MatchesExcludePattern(path, pattern.Pattern, Utf8Names_)) return true;
  }
  return false;
}

}  // namespace quarv

#include "output/walk/Excludes.h"

#include <algorithm>

#include "output/walk/NamePattern.h"

namespace quarv {

namespace {

// Whether the text folder + "/" + name (name alone when folder is empty) begins with head.
bool JoinedStartsWith(std::string_view folder, std::string_view name, std::string_view head) {
  if (folder.empty()) return name.starts_with(head);
  const size_t inFolder = std::min(head.size(), folder.size());
  if (folder.substr(0, inFolder) != head.substr(0, inFolder)) return false;
  head.remove_prefix(inFolder);
  if (head.empty()) return true;
  return head[0] == '/' && name.starts_with(head.substr(1));
}

// Whether that text ends with tail.
bool JoinedEndsWith(std::string_view folder, std::string_view name, std::string_view tail) {
  if (tail.size() <= name.size()) return name.ends_with(tail);
  if (folder.empty() || !tail.ends_with(name)) return false;
  tail.remove_suffix(name.size());
  return tail.back() == '/' && folder.ends_with(tail.substr(0, tail.size() - 1));
}

}  // namespace

tExcludes::tGeneralPattern::tGeneralPattern(std::string_view pattern)
    : Pattern(pattern),
      Head(pattern.substr(0, pattern.find_first_of("*?"))),
      Tail(pattern.substr(pattern.find_last_of("*?") + 1)) {}

bool tExcludes::tGeneralPattern::MayMatch(std::string_view folder, std::string_view name) const {
  return JoinedStartsWith(folder, name, Head) && JoinedEndsWith(folder, name, Tail);
}

tExcludes::tExcludes(const std::vector<std::string>& patterns, bool utf8Names)
    : Utf8Names_(utf8Names) {
  for (std::string_view pattern : patterns) {
    if (pattern.empty()) continue;
    Empty_ = false;
    if (pattern.find('/') != std::string_view::npos) {
      while (pattern.starts_with('/')) pattern.remove_prefix(1);
      PathPatterns_.emplace_back(pattern);
    } else if (!HasWildcard(pattern)) {
      Names_.emplace(pattern);
    } else if (pattern.starts_with('*') && !HasWildcard(pattern.substr(1))) {
      Suffixes_.emplace_back(pattern.substr(1));
    } else if (pattern.ends_with('*') && !HasWildcard(pattern.substr(0, pattern.size() - 1))) {
      Prefixes_.emplace_back(pattern.substr(0, pattern.size() - 1));
    } else {
      NamePatterns_.emplace_back(pattern);
    }
  }
}

bool tExcludes::NameExcluded(std::string_view name) const {
  if (!Names_.empty() && Names_.contains(name)) return true;
  for (const std::string& suffix : Suffixes_)
    if (name.ends_with(suffix)) return true;
  for (const std::string& prefix : Prefixes_)
    if (name.starts_with(prefix)) return true;
  for (const tGeneralPattern& pattern : NamePatterns_)
    if (pattern.MayMatch({}, name) && MatchesPattern(name, pattern.Pattern, Utf8Names_))
      return true;
  return false;
}

bool tExcludes::Excludes(std::string_view name, std::string_view folderBelow) const {
  if (Empty_) return false;
  if (NameExcluded(name)) return true;
  if (PathPatterns_.empty()) return false;
  std::string path;
  for (const tGeneralPattern& pattern : PathPatterns_) {
    if (!pattern.MayMatch(folderBelow, name)) continue;
    if (path.empty()) {
      path = folderBelow;
      if (!path.empty()) path += '/';
      path += name;
    }
    if (MatchesPattern(path, pattern.Pattern, Utf8Names_)) return true;
  }
  return false;
}

}  // namespace quarv

#include "output/walk/Excludes.h"

#include "output/walk/NamePattern.h"

namespace quarv {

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
  for (const std::string& pattern : NamePatterns_)
    if (MatchesPattern(name, pattern, Utf8Names_)) return true;
  return false;
}

bool tExcludes::Excludes(std::string_view name, std::string_view folderBelow) const {
  if (Empty_) return false;
  if (NameExcluded(name)) return true;
  if (PathPatterns_.empty()) return false;
  std::string path(folderBelow);
  if (!path.empty()) path += '/';
  path += name;
  for (const std::string& pattern : PathPatterns_)
    if (MatchesPattern(path, pattern, Utf8Names_)) return true;
  return false;
}

}  // namespace quarv

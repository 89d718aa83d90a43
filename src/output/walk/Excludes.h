#pragma once
// The entries a walk leaves out: names or paths below the base folder that match a pattern
// as du reads one ("*", "?", classes and "\", NamePattern.h). Matching runs for every entry of
// a walk, so the common shapes ("name", "*.ext", "name*", escaped or not) are looked up
// without the general matcher.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "output/walk/NamePattern.h"

namespace quarv {

class tExcludes {
 public:
  tExcludes() = default;
  // A pattern holding the path separator ("/") is matched against the path below the base
  // folder (a leading one anchors it there, as it does anyway); any other against the
  // entry's name.
  tExcludes(const std::vector<std::string>& patterns, bool utf8Names);

  bool Empty() const { return Empty_; }
  bool HasPathPatterns() const { return !PathPatterns_.empty(); }
  // folderBelow: the path of the entry's folder below the base ("" for the base itself).
  bool Excludes(std::string_view name, std::string_view folderBelow) const;

 private:
  bool NameExcluded(std::string_view name) const;

  // A pattern with the literal text before its first wildcard and after its last one: a text
  // that does not begin and end with them cannot match, which most entries show at a glance.
  struct tGeneralPattern {
    tGeneralPattern(std::string_view pattern, const std::vector<tPatternPart>& parts);
    // Whether the path folder/name (name alone when folder is empty) may match.
    bool MayMatch(std::string_view folder, std::string_view name) const;
    std::string Pattern, Head, Tail;
  };

  // Looked up by a view of each name, without a copy.
  struct tNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };

  bool Empty_ = true;
  bool Utf8Names_ = false;
  std::unordered_set<std::string, tNameHash, std::equal_to<>> Names_;
  std::vector<std::string> Suffixes_, Prefixes_;
  std::vector<tGeneralPattern> NamePatterns_, PathPatterns_;
};

}  // namespace quarv

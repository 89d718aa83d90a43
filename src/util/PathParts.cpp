/*
 * Implements tPathRules: each split starts from RootLength, which under Posix rules is 1 for a
 * leading "/" and under Windows rules comes from DriveRootLength, with ShareRootEnd measuring
 * server-and-share roots. ParentPath and LastPart cut at the last separator unless it lies inside
 * the root. The other methods first trim trailing separators or "." parts, then build on those
 * two.
 */
#include "util/PathParts.h"

#include "util/AsciiText.h"

namespace quarv {

namespace {
constexpr size_t npos = std::string_view::npos;
}

size_t tPathRules::RootLength(std::string_view path) const {
  if (DriveRoots_) return DriveRootLength(path);
  return path.starts_with(Separator_) ? 1 : 0;
}

size_t tPathRules::DriveRootLength(std::string_view path) const {
  const auto separatorAt = [&](size_t at) { return at < path.size() && path[at] == Separator_; };
  if (separatorAt(0) && separatorAt(1)) {
    // "\\?\" or "\\.\" needs four characters and a separator at index 3; anything else after "\\"
    // is a "\\server\share\" root whose server starts at index 2.
    const bool longForm = path.size() >= 4 && (path[2] == '?' || path[2] == '.') && separatorAt(3);
    if (!longForm) return ShareRootEnd(path, 2);
    // For "\\?\UNC\srv\sh\x", UNC at 4 to 6 and a separator at 7 put the server at 8; ShareRootEnd
    // finds separators at 11 and 14 and returns 15.
    if (StartsWithIgnoringCase(path.substr(4), "UNC") && separatorAt(7))
      return ShareRootEnd(path, 8);
    // A drive ("C:") or a volume ("Volume{...}"), and its separator.
    const size_t end = path.find(Separator_, 4);
    return end == npos ? path.size() : end + 1;
  }
  if (separatorAt(0)) return 1;
  const bool drive = path.size() >= 2 && path[1] == ':' && UpperAscii(path[0]) >= 'A' &&
                     UpperAscii(path[0]) <= 'Z';
  if (!drive) return 0;
  // "C:\x" gives 3 and "C:x" gives 2.
  return separatorAt(2) ? 3 : 2;
}

size_t tPathRules::ShareRootEnd(std::string_view path, size_t server) const {
  const size_t share = path.find(Separator_, server);
  // An unfinished server or share makes the whole path the root: "\\srv" and "\\srv\sh" are roots.
  if (share == npos) return path.size();
  const size_t end = path.find(Separator_, share + 1);
  return end == npos ? path.size() : end + 1;
}

bool tPathRules::IsEntryName(std::string_view name) const {
  return !name.empty() && name != "." && name != ".." && name.find(Separator_) == npos;
}

std::string_view tPathRules::ParentPath(std::string_view path) const {
  const size_t root = RootLength(path);
  const size_t separator = path.rfind(Separator_);
  // A separator inside the root does not split: for "/a" the separator at 0 lies in the root of
  // length 1, so the parent is "/".
  if (separator == npos || separator < root) return path.substr(0, root);
  return path.substr(0, separator);
}

std::string_view tPathRules::LastPart(std::string_view path) const {
  const size_t root = RootLength(path);
  const size_t separator = path.rfind(Separator_);
  if (separator == npos || separator < root) return path.substr(root);
  return path.substr(separator + 1);
}

std::string_view tPathRules::EntryName(std::string_view path) const {
  path = WithoutTrailingSeparators(path);
  return IsRoot(path) ? path : LastPart(path);
}

void tPathRules::SplitLastPart(std::string_view path, std::string& folder,
                               std::string& name) const {
  path = WithoutTrailingSeparators(path);
  const std::string_view parent = ParentPath(path);
  const std::string_view last = LastPart(path);
  // An empty parent is the working folder, written "." so it can be opened; an empty last part
  // comes only from a root.
  folder.assign(parent.empty() ? "." : parent);
  name.assign(last.empty() ? "." : last);
}

std::string_view tPathRules::WithoutTrailingSeparators(std::string_view path) const {
  const size_t root = RootLength(path);
  while (path.size() > root && path.ends_with(Separator_)) path.remove_suffix(1);
  return path;
}

std::string_view tPathRules::WithoutTrailingParts(std::string_view path) const {
  for (;;) {
    path = WithoutTrailingSeparators(path);
    const size_t root = RootLength(path);
    // Peels one trailing separator-and-dot per pass: "a/./." becomes "a/.", then "a"; the size
    // check leaves "/." to the root case below.
    if (path.size() >= root + 2 && path.ends_with('.') && path[path.size() - 2] == Separator_) {
      path.remove_suffix(2);
      continue;
    }
    // "/." and "C:\.": the root is all that is left.
    const bool rootAndDot =
        root > 0 && path.size() == root + 1 && path.ends_with('.') && path[root - 1] == Separator_;
    return rootAndDot ? path.substr(0, root) : path;
  }
}

std::string tPathRules::JoinPath(std::string_view directory, std::string_view name) const {
  std::string path(directory);
  AppendToPath(path, name);
  return path;
}

void tPathRules::AppendToPath(std::string& path, std::string_view name) const {
  // Only one leading separator is dropped: ("/d", "//x") gives "/d//x".
  if (name.starts_with(Separator_)) name.remove_prefix(1);
  if (!path.empty() && !path.ends_with(Separator_)) path += Separator_;
  path += name;
}

std::optional<std::string_view> tPathRules::PathBelow(std::string_view base,
                                                      std::string_view path) const {
  if (base.empty()) {
    if (path == ".") return std::string_view();
    // An absolute path never lies below the working folder.
    if (RootLength(path) > 0) return std::nullopt;
    return path;
  }
  if (path == base) return std::string_view();
  // prefix is where the part below starts: base "/d" gives 3 and needs a separator at index 2, so
  // "/d/x" gives "x" and "/dx" is rejected.
  const size_t prefix = base.ends_with(Separator_) ? base.size() : base.size() + 1;
  if (path.size() <= prefix || !path.starts_with(base) || path[prefix - 1] != Separator_)
    return std::nullopt;
  return path.substr(prefix);
}

}  // namespace quarv

#pragma once
// Splitting and joining paths by the rules of a platform: the separator between their parts
// and what a root looks like. The platform hands out its own rules (PlatformPaths); the
// rules of both platforms are plain values, so either can be tried anywhere.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quarv {

class tPathRules {
 public:
  // "/" separates, and "/" alone is the root.
  static constexpr tPathRules Posix() { return tPathRules('/', false); }
  // "\" separates; roots are "C:\" (and "C:", where a path goes on from the drive's current
  // folder), "\" (the current drive's), "\\server\share\", and the long forms "\\?\C:\" and
  // "\\?\UNC\server\share\" ("\\.\" as "\\?\").
  static constexpr tPathRules Windows() { return tPathRules('\\', true); }

  char Separator() const { return Separator_; }
  // The separator as a text.
  std::string_view SeparatorText() const { return {&Separator_, 1}; }

  // The length of the root that path begins with; 0 for a relative path.
  size_t RootLength(std::string_view path) const;
  bool IsRoot(std::string_view path) const {
    return !path.empty() && RootLength(path) == path.size();
  }
  // The root path begins with ("" for a relative path).
  std::string_view RootOf(std::string_view path) const { return path.substr(0, RootLength(path)); }
  // One name: not empty, no separator, neither "." nor "..".
  bool IsEntryName(std::string_view name) const;

  // The folder that path's last part lies in: up to its last separator, a root keeping its
  // own. "a/b" gives "a", "/a" gives "/", a root itself, and a name alone "" (the working
  // folder, as a listing writes it). Trailing separators count as the last one: "a/b/"
  // gives "a/b".
  std::string_view ParentPath(std::string_view path) const;
  // The part after the last separator, or after the root: "a/b" gives "b", "a" gives "a",
  // "a/" and a root give "".
  std::string_view LastPart(std::string_view path) const;
  // The name that path gives the entry it leads to: its last part, trailing separators
  // aside; a root's is the root ("/").
  std::string_view EntryName(std::string_view path) const;
  // The folder to open for path's last part and that part: "a/b" gives "a" and "b", "b"
  // gives "." and "b", "/b" gives "/" and "b", and the root "/" gives "/" and ".".
  // Trailing separators are left out first.
  void SplitLastPart(std::string_view path, std::string& folder, std::string& name) const;

  // The path without trailing separators, a root keeping its own: "a//" gives "a".
  std::string_view WithoutTrailingSeparators(std::string_view path) const;
  // Also without trailing "." parts: "T/lnk//" and "T/lnk/." both give "T/lnk", the link
  // itself rather than the folder behind it; "/." gives "/".
  std::string_view WithoutTrailingParts(std::string_view path) const;

  // One separator between a non-empty directory and the name, whether or not the directory
  // ends with one or the name begins with one: ("/dir", "x") and ("/dir/", "/x") give
  // /dir/x, ("", "/x") gives x.
  std::string JoinPath(std::string_view directory, std::string_view name) const;
  // JoinPath(path, name) in place.
  void AppendToPath(std::string& path, std::string_view name) const;

  // The part of path below the folder base ("" for base itself); nothing when it does not
  // lie there. An empty base is the working folder, which "" and "." name too; every
  // relative path lies below it.
  std::optional<std::string_view> PathBelow(std::string_view base, std::string_view path) const;

 private:
  constexpr tPathRules(char separator, bool driveRoots)
      : Separator_(separator), DriveRoots_(driveRoots) {}
  size_t DriveRootLength(std::string_view path) const;
  // After "\\" or "\\?\UNC\": the server, its separator and the share, with the
  // separator that follows it.
  size_t ShareRootEnd(std::string_view path, size_t server) const;

  char Separator_;
  bool DriveRoots_;
};

}  // namespace quarv

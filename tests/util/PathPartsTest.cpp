/*
 * Checks how the POSIX and Windows path rule sets join paths, take them apart and compare them,
 * using tables of inputs and expected results. The two rule sets are built once and shared by
 * every test. Each loop feeds one table row to one or more methods and labels any failure with the
 * rule set and the input. The labels come from RulesName, which tells the two sets apart by their
 * separator.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "util/PathParts.h"

namespace quarv {
namespace {

// Namespace-scope objects, so the tables below can hold references to them for the whole run.
const tPathRules kPosix = tPathRules::Posix();
const tPathRules kWindows = tPathRules::Windows();

// Decides only by the separator: a '/' means POSIX and anything else is reported as Windows.
const char* RulesName(const tPathRules& rules) {
  return rules.Separator() == '/' ? "POSIX" : "Windows";
}

// Separators at the seam collapse to one, so "/dir/" + "/x" gives "/dir/x". Only one leading
// separator of the name is dropped: "/dir" + "//x" keeps "//x". An empty folder adds no separator
// ("" + "/x" gives "x"). An empty name still gets one ("dir" + "" gives "dir/").
TEST(JoinPath, PutsOneSlashBetweenFolderAndName) {
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"/dir", "x", "/dir/x"},   {"/dir/", "/x", "/dir/x"}, {"/dir/", "x", "/dir/x"},
      {"/dir", "/x", "/dir/x"},  {"", "/x", "x"},           {"", "x", "x"},
      {"/", "x", "/x"},          {"/", "/x", "/x"},         {"dir", "", "dir/"},
      {"/dir", "//x", "/dir//x"}};
  for (const auto& [folder, name, path] : cases) {
    EXPECT_EQ(kPosix.JoinPath(folder, name), path) << folder << " + " << name;
  }
}

// The same seam rules with a backslash. The doubled backslash that opens a share folder survives
// the join.
TEST(JoinPath, PutsOneBackslashBetweenFolderAndNameOnWindows) {
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"C:\\", "x", "C:\\x"},
      {"C:\\d", "\\x", "C:\\d\\x"},
      {"C:\\d\\", "x", "C:\\d\\x"},
      {"", "\\x", "x"},
      {"d", "", "d\\"},
      {"\\\\s\\sh\\", "x", "\\\\s\\sh\\x"}};
  for (const auto& [folder, name, path] : cases) {
    EXPECT_EQ(kWindows.JoinPath(folder, name), path) << folder << " + " << name;
  }
}

// How each rule set takes a path apart: its root, the folder its last part lies in, that
// part, the name of the entry it leads to and the path without trailing separators.
TEST(PathRules, TakePathsApartAtTheirSeparatorsAndKeepRootsWhole) {
  // Rules is a reference, so each row names a shared rule set instead of copying it.
  struct tCase {
    const tPathRules& Rules;
    std::string Path;
    size_t Root;
    std::string Parent, Last, EntryName, WithoutTrailing;
  };
  const tCase cases[] = {
      {kPosix, "", 0, "", "", "", ""},
      {kPosix, "/", 1, "/", "", "/", "/"},
      {kPosix, "//", 1, "/", "", "/", "/"},
      {kPosix, "a", 0, "", "a", "a", "a"},
      {kPosix, "a/b", 0, "a", "b", "b", "a/b"},
      {kPosix, "/a", 1, "/", "a", "a", "/a"},
      {kPosix, "//a", 1, "/", "a", "a", "//a"},
      {kPosix, "/a/b", 1, "/a", "b", "b", "/a/b"},
      {kPosix, "a/b/", 0, "a/b", "", "b", "a/b"},
      {kPosix, "a//b", 0, "a/", "b", "b", "a//b"},
      {kPosix, "C:\\x", 0, "", "C:\\x", "C:\\x", "C:\\x"},
      {kWindows, "C:\\", 3, "C:\\", "", "C:\\", "C:\\"},
      {kWindows, "C:\\a", 3, "C:\\", "a", "a", "C:\\a"},
      {kWindows, "c:\\a\\b\\", 3, "c:\\a\\b", "", "b", "c:\\a\\b"},
      {kWindows, "C:a", 2, "C:", "a", "a", "C:a"},
      {kWindows, "C:", 2, "C:", "", "C:", "C:"},
      {kWindows, "\\", 1, "\\", "", "\\", "\\"},
      {kWindows, "\\a", 1, "\\", "a", "a", "\\a"},
      {kWindows, "a\\b", 0, "a", "b", "b", "a\\b"},
      {kWindows, "\\\\srv\\share\\x", 12, "\\\\srv\\share\\", "x", "x", "\\\\srv\\share\\x"},
      {kWindows, "\\\\srv\\share", 11, "\\\\srv\\share", "", "\\\\srv\\share", "\\\\srv\\share"},
      {kWindows, "\\\\srv\\share\\\\", 12, "\\\\srv\\share\\", "", "\\\\srv\\share\\",
       "\\\\srv\\share\\"},
      {kWindows, "\\\\?\\C:\\x", 7, "\\\\?\\C:\\", "x", "x", "\\\\?\\C:\\x"},
      {kWindows, "\\\\?\\C:\\", 7, "\\\\?\\C:\\", "", "\\\\?\\C:\\", "\\\\?\\C:\\"},
      {kWindows, "\\\\?\\unc\\srv\\share\\x\\y", 18, "\\\\?\\unc\\srv\\share\\x", "y", "y",
       "\\\\?\\unc\\srv\\share\\x\\y"},
      {kWindows, "\\\\.\\Volume{1}\\x", 14, "\\\\.\\Volume{1}\\", "x", "x", "\\\\.\\Volume{1}\\x"},
  };
  for (const tCase& c : cases) {
    // Labels every failure in this iteration with the rule set and the path.
    SCOPED_TRACE(std::string(RulesName(c.Rules)) + " " + c.Path);
    EXPECT_EQ(c.Rules.RootLength(c.Path), c.Root);
    // An empty path has a root length of 0 that equals its size, yet it must not count as a root.
    EXPECT_EQ(c.Rules.IsRoot(c.Path), !c.Path.empty() && c.Root == c.Path.size());
    EXPECT_EQ(c.Rules.ParentPath(c.Path), c.Parent);
    EXPECT_EQ(c.Rules.LastPart(c.Path), c.Last);
    EXPECT_EQ(c.Rules.EntryName(c.Path), c.EntryName);
    EXPECT_EQ(c.Rules.WithoutTrailingSeparators(c.Path), c.WithoutTrailing);
  }
}

// A path with no folder yields the folder ".". A path that is only a root yields the name ".".
// Trailing separators are ignored, so "a/b//" splits into "a" and "b". A root folder keeps its
// separator ("/b" gives "/").
TEST(PathRules, SplitOffTheLastPartAndTheFolderToOpenForIt) {
  const std::tuple<const tPathRules&, std::string, std::string, std::string> cases[] = {
      {kPosix, "a/b", "a", "b"},
      {kPosix, "b", ".", "b"},
      {kPosix, "/b", "/", "b"},
      {kPosix, "/", "/", "."},
      {kPosix, "a/b//", "a", "b"},
      {kPosix, "", ".", "."},
      {kWindows, "C:\\b", "C:\\", "b"},
      {kWindows, "C:\\", "C:\\", "."},
      {kWindows, "b", ".", "b"},
      {kWindows, "d\\b\\", "d", "b"},
      {kWindows, "\\\\s\\sh\\b", "\\\\s\\sh\\", "b"}};
  for (const auto& [rules, path, folder, name] : cases) {
    std::string gotFolder, gotName;
    // Both results come back through the reference parameters.
    rules.SplitLastPart(path, gotFolder, gotName);
    EXPECT_EQ(gotFolder, folder) << RulesName(rules) << " " << path;
    EXPECT_EQ(gotName, name) << RulesName(rules) << " " << path;
  }
}

// Trailing separators and "." parts are removed repeatedly: "x//." gives "x" and "/./" gives "/".
// Removal never goes into the root, and "./." stops at ".". A ".." part and a name like "a." stay.
// On Windows, "C:." is returned unchanged.
TEST(PathRules, LeaveOutTrailingSeparatorsAndDotParts) {
  const std::tuple<const tPathRules&, std::string, std::string> cases[] = {
      {kPosix, "T/lnk//", "T/lnk"},
      {kPosix, "T/lnk/.", "T/lnk"},
      {kPosix, "T/lnk/./", "T/lnk"},
      {kPosix, "x//.", "x"},
      {kPosix, "/.", "/"},
      {kPosix, "/./", "/"},
      {kPosix, "/", "/"},
      {kPosix, "./.", "."},
      {kPosix, ".", "."},
      {kPosix, "a/..", "a/.."},
      {kPosix, "a.", "a."},
      {kWindows, "C:\\.", "C:\\"},
      {kWindows, "C:\\d\\.\\", "C:\\d"},
      {kWindows, "C:.", "C:."},
      {kWindows, "\\\\s\\sh\\.", "\\\\s\\sh\\"}};
  for (const auto& [rules, path, without] : cases)
    EXPECT_EQ(rules.WithoutTrailingParts(path), without) << RulesName(rules) << " " << path;
}

// A path must continue past the base at a separator to lie below it. So "/d" against "/dx" fails,
// and so does "/d" against "/d/". With an empty base, relative paths come back whole and "."
// becomes "". Rooted paths, including "C:x" and share paths, give no result.
TEST(PathRules, FindWhatLiesBelowAFolder) {
  const std::tuple<const tPathRules&, std::string, std::string, std::optional<std::string>>
      cases[] = {{kPosix, "", ".", ""},
                 {kPosix, "", "", ""},
                 {kPosix, "", "a/b", "a/b"},
                 {kPosix, "", "/a", std::nullopt},
                 {kPosix, "/d", "/d", ""},
                 {kPosix, "/d", "/d/x", "x"},
                 {kPosix, "/d/", "/d/x/y", "x/y"},
                 {kPosix, "/", "/x", "x"},
                 {kPosix, "/d", "/dx", std::nullopt},
                 {kPosix, "/d", "/d/", std::nullopt},
                 {kPosix, "d", "e/x", std::nullopt},
                 {kWindows, "C:\\", "C:\\x", "x"},
                 {kWindows, "C:\\d", "C:\\d\\x", "x"},
                 {kWindows, "", "C:\\x", std::nullopt},
                 {kWindows, "", "C:x", std::nullopt},
                 {kWindows, "", "\\\\s\\sh\\x", std::nullopt},
                 {kWindows, "", "a\\b", "a\\b"}};
  for (const auto& [rules, base, path, below] : cases) {
    const std::optional<std::string_view> got = rules.PathBelow(base, path);
    // Presence is compared first. The values are compared only when both sides have one.
    EXPECT_EQ(got.has_value(), below.has_value()) << RulesName(rules) << " " << base << " " << path;
    if (got && below) {
      EXPECT_EQ(*got, *below) << RulesName(rules) << " " << base << " " << path;
    }
  }
}

// A single entry name must be non-empty, must not be "." or "..", and must not contain that rule
// set's separator. "..." counts as a name. A backslash is an ordinary character under POSIX.
TEST(PathRules, TellOneNameFromAPath) {
  const std::tuple<const tPathRules&, std::string, bool> cases[] = {
      {kPosix, "a", true},   {kPosix, "a\\b", true},    {kPosix, "a/b", false},
      {kPosix, ".", false},  {kPosix, "..", false},     {kPosix, "", false},
      {kPosix, "...", true}, {kWindows, "a\\b", false}, {kWindows, "..", false}};
  for (const auto& [rules, name, isName] : cases)
    EXPECT_EQ(rules.IsEntryName(name), isName) << RulesName(rules) << " " << name;
}

}  // namespace
}  // namespace quarv

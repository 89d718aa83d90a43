// Which entries an exclude list leaves out: the shapes looked up without the general matcher
// must agree with it, and patterns with "/" match only the path below the base folder.
#include <gtest/gtest.h>

#include "output/walk/Excludes.h"

namespace quarv::test {
namespace {

struct tExcludeCase {
  const char* Pattern;
  const char* Name;
  const char* FolderBelow;
  bool Excluded;
};

TEST(Excludes, MatchNamesAndPathsBelowTheBase) {
  const tExcludeCase cases[] = {
      {"node_modules", "node_modules", "a/b", true},
      {"node_modules", "node_modules2", "", false},
      {"*.o", "main.o", "src", true},
      {"*.o", "main.o.txt", "", false},
      {"*.o", ".o", "", true},
      {"tmp*", "tmpfile", "", true},
      {"tmp*", "a-tmp", "", false},
      {"a?c", "abc", "", true},
      {"a?c", "abbc", "", false},
      {"a?c",
       "a\xC3\xA9"
       "c",
       "", true},
      {"*mid*", "premidpost", "", true},
      {"*mid*", "mi-d", "", false},
      {"[x]", "[x]", "", true},
      {"/a/b", "b", "a", true},
      {"a/b", "b", "a", true},
      {"a/b", "b", "z/a", false},
      {"a/b", "a", "", false},
      {"a/*/c", "c", "a/x", true},
      {"a/*/c", "c", "b/x", false},
      {"*.o", "x.O", "", false},
      {"ab*ba", "aba", "", false},
      {"ab*ba", "abba", "", true},
      {"*/target", "target", "a/b", true},
      {"*/target", "target", "", false},
      {"x/*/y", "y", "x", false},
      {"src/a*", "ab", "src", true},
      {"src/a*", "ab", "sr", false},
      {"sr?/ab", "ab", "src", true},
  };
  for (const tExcludeCase& c : cases) {
    const tExcludes excludes({c.Pattern}, true);
    EXPECT_EQ(excludes.Excludes(c.Name, c.FolderBelow), c.Excluded)
        << c.Pattern << " on " << c.FolderBelow << "/" << c.Name;
  }
}

TEST(Excludes, EmptyPatternsExcludeNothing) {
  const tExcludes none({"", ""}, true);
  EXPECT_TRUE(none.Empty());
  EXPECT_FALSE(none.Excludes("", ""));
  const tExcludes several({"", "*.o", "keep/out"}, true);
  EXPECT_FALSE(several.Empty());
  EXPECT_TRUE(several.HasPathPatterns());
  EXPECT_TRUE(several.Excludes("a.o", ""));
  EXPECT_TRUE(several.Excludes("out", "keep"));
  EXPECT_FALSE(several.Excludes("a.c", "keep"));
}

}  // namespace
}  // namespace quarv::test

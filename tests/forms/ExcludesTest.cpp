// Which entries an exclude list leaves out: the shapes looked up without the general matcher
// must agree with it, and patterns with "/" match only the path below the base folder.
#include <gtest/gtest.h>

#include <span>
#include <string_view>

#include "output/walk/Excludes.h"
#include "output/walk/NamePattern.h"

namespace quarv::test {
namespace {

struct tExcludeCase {
  const char* Pattern;
  const char* Name;
  const char* FolderBelow;
  bool Excluded;
};

// Each pattern alone; a name pattern also straight through the general matcher.
void ExpectExcluded(std::span<const tExcludeCase> cases) {
  for (const tExcludeCase& c : cases) {
    const tExcludes excludes({c.Pattern}, true);
    EXPECT_EQ(excludes.Excludes(c.Name, c.FolderBelow), c.Excluded)
        << c.Pattern << " on " << c.FolderBelow << "/" << c.Name;
    if (std::string_view(c.Pattern).find('/') == std::string_view::npos) {
      EXPECT_EQ(MatchesExcludePattern(c.Name, c.Pattern, true), c.Excluded) << c.Pattern;
    }
  }
}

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
      {"[x]", "x", "", true},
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
  ExpectExcluded(cases);
}

// Classes and escapes as du reads them (each case checked with du --exclude); the shapes of the
// fast tables stay fast when escaped ("a\*b" is the name a*b, "*\?" a suffix).
TEST(Excludes, ClassesAndEscapesMeanWhatTheyMeanToDu) {
  const tExcludeCase cases[] = {
      {"a[1].txt", "a1.txt", "", true},
      {"a[1].txt", "a[1].txt", "", false},
      {"a\\*b", "a*b", "", true},
      {"a\\*b", "axb", "", false},
      {"[x]", "[x]", "", false},
      {"*.[ch]", "m.c", "", true},
      {"*.[ch]", "m.o", "", false},
      {"[a-c]*", "b.o", "", true},
      {"[a-c]*", "d.o", "", false},
      {"[!a-c]*", "d.o", "", true},
      {"[^x]y", "xy", "", false},
      {"[^x]y", "zy", "", true},
      {"[z-a]", "m", "", false},
      {"[]x]", "]", "", true},
      {"[!]]", "]", "", false},
      {"[!]]", "q", "", true},
      {"[a-]", "-", "", true},
      {"[a\\-z]", "b", "", false},
      {"[a\\-z]", "-", "", true},
      {"[\\]]", "]", "", true},
      {"[[]", "[", "", true},
      {"a[b", "a[b", "", true},
      {"a[b*", "a[bc", "", true},
      {"[[:digit:]]*", "7z", "", true},
      {"[[:digit:]]*", "z7", "", false},
      {"[[:alpha:]-9]", "-", "", true},
      {"*\\?", "why?", "", true},
      {"*\\?", "whyo", "", false},
      {"pre\\[*", "pre[1]", "", true},
      {"\\[x]", "[x]", "", true},
      {"end\\", "end\\", "", true},
      {"[\xC3\xA9]", "\xC3\xA9", "", true},
      {"?[\xC3\xA9]?", "a\xC3\xA9z", "", true},
      {"src/[ab]*", "b.c", "src", true},
      {"src/[ab]*", "c.c", "src", false},
      {"s\\rc/x\\*", "x*", "src", true},
  };
  ExpectExcluded(cases);
}

// In a UTF-8 locale a literal that is not UTF-8 matches whole characters only, also where
// its shape would be looked up as a name, a prefix or a suffix.
TEST(Excludes, StrayBytesNeverMatchAPartOfACharacter) {
  for (const char* pattern : {"*\xA9", "\xC3*", "\xC3"}) {
    EXPECT_FALSE(tExcludes({pattern}, true).Excludes("\xC3\xA9", "")) << pattern;
    EXPECT_TRUE(tExcludes({pattern}, false).Excludes(pattern[0] == '*' ? "\xA9" : "\xC3", ""));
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

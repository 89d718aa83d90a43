// The text order of Windows' locales (CompareStringEx, LCMapStringEx sort keys) and the ranks a
// sort builds on it.
#include <set>

#include "CollationChecks.h"

namespace quarv {
namespace {

TEST(SystemCollation, ComparesInTheLocalesOrderWithoutRegardToCase) {
  const struct {
    const char* Locale;
    const char *A, *B;
    int Sign;
  } cases[] = {
      {"en-US", "abc", "ABC", 0},
      {"en-US", "a.txt", "abc.txt", -1},
      {"en-US", "S\\sub\\z.dat", "S\\Sub2\\y.dat", -1},  // the separator is not ignored
      {"en-US", "a-b", "a b", -1},                       // nor are punctuation and blanks
      {"en-US", "file10", "file9", -1},                  // digits are characters
      {"en-US", "e\xCC\x81", "\xC3\xA9", 0},             // é written in two ways
      {"en-US", "\xEF\xBC\xB7", "w", 0},                 // a fullwidth W goes with its case
      {"de-DE", "\xC3\xA4", "\xC3\x84", 0},              // ä, Ä
      {"de-DE", "a", "\xC3\xA4", -1},                    // accents count
      {"de-DE", "\xC3\xA4z", "b", -1},                   // äz: ä goes with a
      {"sv-SE", "\xC3\xA4", "z", 1},                     // in Swedish after z
  };
  for (const auto& c : cases) ExpectOrder(c.Locale, c.A, c.B, c.Sign);
}

// Pieces that differ in case, accents, width or kana type only, separators and punctuation
// around them, and a byte that begins no character.
constexpr const char* kRandomPieces[] = {"a",
                                         "A",
                                         "b",
                                         "B",
                                         "\xC3\xA4",
                                         "\xC3\x84",
                                         "\xC3\x9F",
                                         "ss",
                                         " ",
                                         "-",
                                         ".",
                                         "_",
                                         "\\",
                                         "\\\\",
                                         "0",
                                         "9",
                                         "e",
                                         "\xC3\xA9",
                                         "e\xCC\x81",
                                         "\xD0\x96",
                                         "\xD0\xB6",
                                         "x",
                                         "\xE3\x81\x82",
                                         "*",
                                         "'",
                                         "\xFF",
                                         "\xEF\xBC\xA1",
                                         "\xE3\x82\xA2"};

TEST(SystemCollation, RanksFollowTheComparison) {
  std::mt19937 random(20261218);
  const Texts texts = RandomTexts(random, 3000, kRandomPieces);
  for (const char* locale : {"en-US", "de-DE", "sv-SE", "ja-JP"}) {
    tTextCollation collation(locale);
    ExpectRanksFollow(
        texts, [&](const std::string& a, const std::string& b) { return collation.Compare(a, b); },
        &collation, locale);
  }
}

TEST(SystemCollation, SeparatorLikeCharactersRefuseARanking) {
  tCellStore cells(1, 3);
  tTextCollation collation("en-US");
  std::vector<uint32_t> ranks;
  cells.SetCell(0, 1, "a\\b");
  cells.SetCell(0, 2,
                "a\xEF\xBC\xBC"
                "b");  // a fullwidth reverse solidus
  EXPECT_FALSE(RankTexts(cells, 0, 1, 2, &collation, ranks));
  EXPECT_TRUE(ranks.empty());
}

TEST(SystemCollation, EveryFolderStandsTogetherInTheLocalesOrder) {
  const Texts paths = {"S\\sub\\*",
                       "S\\Sub2\\*",
                       "S\\Sub2\\y.dat",
                       "S\\sub\\z.dat",
                       "S\\sub\\A b",
                       "S\\sub.d\\x",
                       "S\\sub-x\\y",
                       "S\\sub x\\y",
                       "S\\a.txt",
                       "S\\abc.txt",
                       "S\\\xC3\x84pfel\\x",
                       "S\\Ast",
                       "S\\b",
                       "S\\*",
                       "S\\0",
                       "S\\Zebra"};
  for (const char* locale : {"en-US", "de-DE"}) {
    const Texts sorted = SortedByGrid(paths, locale, soAscending);
    EXPECT_EQ(std::multiset<std::string>(sorted.begin(), sorted.end()),
              std::multiset<std::string>(paths.begin(), paths.end()));
    for (const char* folder : {"S\\sub\\", "S\\Sub2\\", "S\\"})
      ExpectTogether(sorted, folder, locale);
    tTextCollation collation(locale);
    for (size_t i = 1; i < sorted.size(); ++i)
      EXPECT_LE(collation.Compare(sorted[i - 1], sorted[i]), 0)
          << sorted[i - 1] << " " << sorted[i];
  }
}

}  // namespace
}  // namespace quarv

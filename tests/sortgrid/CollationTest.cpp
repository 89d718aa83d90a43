// The case-insensitive order of texts in the user's locale, and the ranks a sort uses.
#include <gtest/gtest.h>
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <memory>
#include <set>

#include "CollationChecks.h"
#include "platform/posix/IcuLocale.h"

namespace quarv {
namespace {

// Each row gives one direction only, and ExpectOrder also checks the reversed pair for the
// opposite sign. With the empty locale, ASCII case folds (abc equals ABC, B follows a), while ä
// and Ä still compare by their bytes, as they do in C.UTF-8. In German, äb precedes ac because ä
// goes with a, yet a still precedes ä. The last three rows cover malformed UTF-8: invalid bytes
// order by value and after the letters, and a cut character sorts after a whole one.
TEST(TextCollation, ComparesWithoutRegardToCaseInTheLocale) {
  const struct {
    const char* Locale;
    const char *A, *B;
    int Sign;
  } cases[] = {
      {"", "abc", "ABC", 0},
      {"", "B", "a", 1},
      {"", "ab", "abc", -1},
      {"", "\xC3\xA4", "\xC3\x84", 1},  // ä, Ä: bytes only
      {"C.UTF-8", "\xC3\xA4", "\xC3\x84", 1},
      {"POSIX", "B", "a", 1},
      {"en_US.UTF-8", "abc", "ABC", 0},
      {"en_US.UTF-8", "a.txt", "abc.txt", -1},
      {"en_US.UTF-8", "S/sub/z.dat", "S/Sub2/y.dat", -1},  // "/" is not ignored
      {"en_US.UTF-8", "a b", "ab", -1},                    // nor is a blank
      {"en_US.UTF-8", "_x", "*", -1},
      {"de_DE.UTF-8", "\xC3\xA4", "\xC3\x84", 0},
      {"de_DE.UTF-8", "a", "\xC3\xA4", -1},  // accents count
      {"de_DE.UTF-8",
       "\xC3\xA4"
       "b",
       "ac", -1},                                // äb: ä goes with a
      {"sv_SE.UTF-8", "\xC3\xA4", "z", 1},       // in Swedish after z
      {"de_DE.UTF-8", "a\xFF", "a\xFE", 1},      // invalid bytes by value
      {"de_DE.UTF-8", "a\xFE", "az", 1},         // after the letters
      {"de_DE.UTF-8", "a\xC3", "a\xC3\xA4", 1},  // a cut character
  };
  for (const auto& c : cases) ExpectOrder(c.Locale, c.A, c.B, c.Sign);
}

// IcuLocaleOf drops the encoding suffix. It turns the @latin and @cyrillic modifiers into script
// subtags placed between language and region, drops other modifiers such as @euro and @valencia,
// and passes a bare name such as ja_JP through unchanged.
TEST(TextCollation, IcuLocaleOfCLibraryNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "de_DE"},
      {"sr_RS.UTF-8@latin", "sr_Latn_RS"},
      {"uz_UZ.UTF-8@cyrillic", "uz_Cyrl_UZ"},
      {"ca_ES.UTF-8@valencia", "ca_ES"},
      {"de_DE@euro", "de_DE"},
      {"eo.UTF-8", "eo"},
      {"ja_JP", "ja_JP"},
  };
  for (const auto& [name, icu] : cases) EXPECT_EQ(IcuLocaleOf(name), icu) << name;
}

// Random texts with slashes in every position, pieces that differ only in case or accents,
// and characters below and above "/" in every order.
constexpr const char* kRandomPieces[] = {
    "a", "A",        "b",         "B",        "\xC3\xA4", "\xC3\x84", "\xC3\x9F", "ss",
    " ", "-",        ".",         "_",        "/",        "//",       "0",        "9",
    "e", "\xC3\xA9", "e\xCC\x81", "\xD0\x96", "\xD0\xB6", "x",        "*",        "\xE3\x81\x82"};

// Ranks must agree with the comparison they stand for: first plain byte order with no collation,
// then each locale's collation. The fixed seed gives the same 3000 texts on every run, and one set
// of texts serves every locale.
TEST(TextRanks, RanksFollowTheComparisonOfEveryOrder) {
  std::mt19937 random(20240611);
  const Texts texts = RandomTexts(random, 3000, kRandomPieces);
  // A null collation asks RankTexts for byte ranks, so the reference here is std::string::compare.
  ExpectRanksFollow(
      texts, [](const std::string& a, const std::string& b) { return a.compare(b); }, nullptr,
      "bytes");
  for (const char* locale : {"", "en_US.UTF-8", "de_DE.UTF-8", "sv_SE.UTF-8", "ja_JP.UTF-8"}) {
    tTextCollation collation(locale);
    ExpectRanksFollow(
        texts, [&](const std::string& a, const std::string& b) { return collation.Compare(a, b); },
        &collation, locale);
  }
}

// Each second text holds a character other than "/" that can collate like a slash. With a
// collation, RankTexts returns false and leaves ranks empty, while a byte ranking of the same two
// cells still succeeds.
TEST(TextRanks, SlashLikeCharactersRefuseACollatedRanking) {
  tCellStore cells(1, 3);
  tTextCollation collation("en_US.UTF-8");
  std::vector<uint32_t> ranks;
  for (const char* text : {"a\xEF\xBC\x8F"
                           "b",
                           "c/o \xE2\x84\x85"}) {  // fullwidth solidus, ℅
    cells.SetCell(0, 1, "a/b");
    cells.SetCell(0, 2, text);
    EXPECT_FALSE(RankTexts(cells, 0, 1, 2, &collation, ranks)) << text;
    EXPECT_TRUE(ranks.empty());
    EXPECT_TRUE(RankTexts(cells, 0, 1, 2, nullptr, ranks)) << text;
  }
}

// The characters whose collation elements carry the slash's primary weight, found by
// trying every code point: a collated ranking must refuse each of them.
TEST(TextRanks, EveryCharacterWithTheSlashWeightIsRefused) {
  // The slash's primary weight is read from the first collation element of "/" in each locale.
  // Every other code point is then collated on its own, and each one whose elements carry that
  // weight must make PrimaryKey return false.
  for (const char* locale : {"en_US", "ja_JP"}) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* root = ucol_open(locale, &status);
    UCollationElements* elements = ucol_openElements(root, nullptr, 0, &status);
    const UChar slash = u'/';
    ucol_setText(elements, &slash, 1, &status);
    const int32_t slashPrimary = ucol_primaryOrder(ucol_next(elements, &status));
    tTextCollation collation(locale);
    std::string key;
    for (UChar32 code = 0; code < 0x110000; ++code) {
      // Surrogate code points are skipped because they are not characters that UTF-8 or lone
      // UTF-16 can hold.
      if (code == u'/' || (code >= 0xD800 && code <= 0xDFFF)) continue;
      UChar units[2];
      int32_t count = 0;
      // Code points above U+FFFF take two UTF-16 units, so count ends at 1 or 2; bytes likewise
      // holds the at most four UTF-8 bytes.
      U16_APPEND_UNSAFE(units, count, code);
      ucol_setText(elements, units, count, &status);
      bool slashLike = false;
      // A character can expand to several collation elements, and it counts as slash-like if any
      // one of them has the slash's primary weight.
      for (int32_t element; (element = ucol_next(elements, &status)) != UCOL_NULLORDER;)
        slashLike = slashLike || ucol_primaryOrder(element) == slashPrimary;
      if (!slashLike) continue;
      char bytes[4];
      int32_t length = 0;
      U8_APPEND_UNSAFE(bytes, length, code);
      EXPECT_FALSE(collation.PrimaryKey(std::string_view(bytes, length), false, key))
          << locale << " U+" << std::hex << code;
    }
    ucol_closeElements(elements);
    ucol_close(root);
  }
}

// Paths of a tree whose names come from a pool; with caseTwins the pool holds names that
// differ only in case or accents.
Texts GeneratedPaths(std::mt19937& random, size_t count, bool caseTwins) {
  // Several names extend "sub" with "2", ".", "-" or a blank, so a folder's contents must share
  // the order with siblings that begin like it.
  std::vector<std::string> pool = {"sub",
                                   "sub2",
                                   "sub.d",
                                   "sub-x",
                                   "sub x",
                                   "a",
                                   "abc",
                                   "a.txt",
                                   "abc.txt",
                                   "\xC3\x84pfel",
                                   "apfel2",
                                   "Ast",
                                   "_x",
                                   "0",
                                   "10",
                                   "9",
                                   "Zebra",
                                   "\xD0\x96uk",
                                   "e\xCC\x81t\xC3\xA9",
                                   "*",
                                   "x y.dat"};
  // Each twin differs from a pool name only in case or accents, e.g. "Sub" and "sub" or "apfel"
  // and "Äpfel".
  if (caseTwins) {
    for (const char* twin : {"Sub", "SUB2", "apfel", "ABC.TXT", "\xD0\xB6uk", "et\xC3\xA9"})
      pool.push_back(twin);
  }
  Texts paths;
  for (size_t i = 0; i < count; ++i) {
    // Every path starts with "/S" and adds one to four names, since random() % 4 gives 0 to 3
    // before the 1 is added.
    std::string path = "/S";
    for (int depth = 1 + static_cast<int>(random() % 4); depth > 0; --depth)
      path += "/" + pool[random() % pool.size()];
    paths.push_back(path);
  }
  return paths;
}

// A reference ICU collator at secondary strength, so case is ignored but accents count, with
// non-ignorable handling, so "/" and blanks weigh like other characters instead of being skipped.
struct tIcuCollator {
  explicit tIcuCollator(const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    Collator = ucol_open(locale, &status);
    ucol_setAttribute(Collator, UCOL_STRENGTH, UCOL_SECONDARY, &status);
    ucol_setAttribute(Collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
  }
  ~tIcuCollator() { ucol_close(Collator); }
  int Compare(std::string_view a, std::string_view b) const {
    UErrorCode status = U_ZERO_ERROR;
    return ucol_strcollUTF8(Collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                            static_cast<int32_t>(b.size()), &status);
  }
  UCollator* Collator;
};

// The grid's sort must match ICU: after an ascending sort no neighbour pair compares greater, and
// after a descending one none compares less. Pairs that ICU ties, such as case twins, may stand in
// either order. The multiset check proves the sort only rearranged rows.
TEST(SortGridCollation, OrderIsIcusOwnOrder) {
  std::mt19937 random(1970);
  const Texts ranked = GeneratedPaths(random, 10000, true);
  Texts unranked = ranked;
  // One path with a fullwidth solidus makes RankTexts refuse, so this list is sorted by direct
  // comparison and that path is checked too.
  unranked.push_back(
      "/S/a\xEF\xBC\x8F"
      "b");  // a fullwidth solidus: compared without ranks
  for (const char* locale : {"en_US", "de_DE"}) {
    const tIcuCollator icu(locale);
    using tCase = std::pair<const Texts*, uint8_t>;
    for (auto [paths, order] : {tCase{&ranked, soAscending}, tCase{&ranked, soDescending},
                                tCase{&unranked, soAscending}}) {
      // The grid takes C-library names, hence the added ".UTF-8", while the reference collator
      // takes the bare ICU name.
      const Texts sorted = SortedByGrid(*paths, (std::string(locale) + ".UTF-8").c_str(), order);
      ASSERT_EQ(std::multiset<std::string>(sorted.begin(), sorted.end()),
                std::multiset<std::string>(paths->begin(), paths->end()));
      for (size_t i = 1; i < sorted.size(); ++i) {
        const int sign = Sign(icu.Compare(sorted[i - 1], sorted[i]));
        ASSERT_NE(sign, order == soAscending ? 1 : -1)
            << locale << ": \"" << sorted[i - 1] << "\" \"" << sorted[i] << "\"";
      }
    }
  }
}

// Each folder is a path prefix ending in "/", found from every slash after the first character;
// "/S/sub/a" gives "/S/" and "/S/sub/". In the sorted output the rows starting with a folder must
// be contiguous, so "/S/sub2" may not fall among the rows of "/S/sub/". The empty locale is
// checked as well.
TEST(SortGridCollation, EveryFolderStandsTogether) {
  std::mt19937 random(2070);
  const Texts paths = GeneratedPaths(random, 3000, false);
  std::set<std::string> folders;
  for (const std::string& path : paths) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
      folders.insert(path.substr(0, slash + 1));
  }
  for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8", ""}) {
    const Texts sorted = SortedByGrid(paths, locale, soAscending);
    for (const std::string& folder : folders) ExpectTogether(sorted, folder, locale);
  }
}

// Both locales expect the same list: case is ignored (Ast after Äpfel, Sub2 after sub/z.dat),
// Äpfel sorts with a, a.txt precedes abc.txt, and sub-x and sub.d come before sub/, which keeps
// every file of S/sub/ together.
TEST(SortGridCollation, PathsInTheGermanAndUsOrders) {
  const Texts paths = {"S/sub/*",   "S/Sub2/*",  "S/Sub2/y.dat", "S/sub/z.dat", "S/sub/A b",
                       "S/sub.d/x", "S/sub-x/y", "S/a.txt",      "S/abc.txt",   "S/\xC3\x84pfel/x",
                       "S/Ast",     "S/b",       "S/*",          "S/0",         "S/Zebra"};
  const Texts expected = {
      "S/*",       "S/0",         "S/a.txt",   "S/abc.txt",    "S/\xC3\x84pfel/x",
      "S/Ast",     "S/b",         "S/sub-x/y", "S/sub.d/x",    "S/sub/*",
      "S/sub/A b", "S/sub/z.dat", "S/Sub2/*",  "S/Sub2/y.dat", "S/Zebra"};
  for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8"}) {
    EXPECT_EQ(SortedByGrid(paths, locale, soAscending), expected) << locale;
  }
}

}  // namespace
}  // namespace quarv

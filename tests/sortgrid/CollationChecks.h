#pragma once
// What the tests of every platform's text order share: comparisons both ways, random texts,
// ranks checked against the comparison, and the grid's sort of one column.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "GridTestSupport.h"
#include "sortgrid/TextCollation.h"
#include "sortgrid/TextRanks.h"
#include "util/LocaleSettings.h"

namespace quarv {

using Texts = std::vector<std::string>;

inline int Sign(int value) { return (value > 0) - (value < 0); }

// a and b compare with sign in the locale, and b and a with the opposite.
inline void ExpectOrder(const char* locale, const char* a, const char* b, int sign) {
  tTextCollation collation(locale);
  EXPECT_EQ(Sign(collation.Compare(a, b)), sign) << locale << " " << a << " " << b;
  EXPECT_EQ(Sign(collation.Compare(b, a)), -sign) << locale << " " << b << " " << a;
}

// Texts of up to eight pieces each, drawn from pieces.
inline Texts RandomTexts(std::mt19937& random, size_t count, std::span<const char* const> pieces) {
  Texts texts;
  for (size_t i = 0; i < count; ++i) {
    std::string text;
    for (int n = static_cast<int>(random() % 9); n > 0; --n)
      text += pieces[random() % pieces.size()];
    texts.push_back(text);
  }
  return texts;
}

// Every pair of neighbours in rank order compares as their ranks do; so, the comparison
// being an order, every pair does.
inline void ExpectRanksFollow(
    const Texts& texts, const std::function<int(const std::string&, const std::string&)>& compare,
    tTextCollation* collation, const std::string& what) {
  tCellStore cells(1, static_cast<int32_t>(texts.size()) + 1);
  for (size_t i = 0; i < texts.size(); ++i) cells.SetCell(0, static_cast<int32_t>(i) + 1, texts[i]);
  std::vector<uint32_t> ranks;
  ASSERT_TRUE(RankTexts(cells, 0, 1, static_cast<int32_t>(texts.size()), collation, ranks)) << what;
  ASSERT_EQ(ranks.size(), texts.size());
  std::vector<size_t> byRank(texts.size());
  for (size_t i = 0; i < byRank.size(); ++i) byRank[i] = i;
  std::sort(byRank.begin(), byRank.end(), [&](size_t a, size_t b) { return ranks[a] < ranks[b]; });
  for (size_t i = 1; i < byRank.size(); ++i) {
    const size_t a = byRank[i - 1], b = byRank[i];
    ASSERT_EQ(Sign(compare(texts[a], texts[b])), ranks[a] < ranks[b] ? -1 : 0)
        << what << ": \"" << texts[a] << "\" \"" << texts[b] << "\"";
  }
}

inline Texts SortedByGrid(const Texts& texts, const char* locale, uint8_t order) {
  tLocaleSettings settings = CLocaleSettings();
  settings.CollationLocale = locale;
  tSortGrid grid(settings);
  grid.SetGridColCount(1);
  FillColumn(grid, 0, texts);
  grid.SetColFormatType(0, fmtText);
  grid.SetColSortOrder(0, order);
  grid.AddSortCol(0);
  grid.SortRows(1, static_cast<int32_t>(texts.size()));
  return ColumnTexts(grid, 0, 1, static_cast<int32_t>(texts.size()));
}

// The texts that begin with folder stand together in sorted.
inline void ExpectTogether(const Texts& sorted, const std::string& folder,
                           const std::string& what) {
  size_t first = sorted.size(), last = 0, inside = 0;
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (!sorted[i].starts_with(folder)) continue;
    first = std::min(first, i);
    last = i;
    ++inside;
  }
  EXPECT_EQ(last + 1 - first, inside) << what << " " << folder;
}

}  // namespace quarv

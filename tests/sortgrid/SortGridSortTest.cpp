// Sorting rows by the sort columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <tuple>

#include "GridTestSupport.h"
#include "util/LocaleSettings.h"

namespace quarv {
namespace {

using Texts = std::vector<std::string>;

// A grid with the texts in column 0, rows 1.. (row 0 is the header).
void FillRows(tSortGrid& grid, const std::vector<Texts>& rows) {
  grid.SetGridRowCount(static_cast<int32_t>(rows.size()) + 1);
  for (size_t row = 0; row < rows.size(); ++row) {
    for (size_t col = 0; col < rows[row].size(); ++col) {
      grid.SetCellText(static_cast<int32_t>(col), static_cast<int32_t>(row + 1), rows[row][col]);
    }
  }
}

TEST(SortGridSortTest, WithoutSortColumnNothingHappens) {
  tSortGrid grid(CLocaleSettings());
  FillColumn(grid, 0, {"b", "a"});
  int32_t exchanges = 0;
  grid.OnColRowExchanged = [&](tSortGrid&, bool, int32_t, int32_t) { ++exchanges; };
  grid.SortContinue = false;
  grid.SortRows(1, 2);
  EXPECT_EQ(ColumnTexts(grid, 0, 1, 2), (Texts{"b", "a"}));
  EXPECT_FALSE(grid.SortContinue);
  EXPECT_FALSE(grid.SortValid());
  EXPECT_EQ(exchanges, 0);
}

TEST(SortGridSortTest, RowsMayBeGivenInEitherOrder) {
  tSortGrid grid(CLocaleSettings());
  FillColumn(grid, 0, {"f", "e", "d", "c", "b", "a"});
  grid.AddSortCol(0);
  grid.SortRows(5, 2);
  EXPECT_EQ(ColumnTexts(grid, 0, 1, 6), (Texts{"f", "b", "c", "d", "e", "a"}));
  EXPECT_TRUE(grid.SortValid());
  EXPECT_TRUE(grid.SortContinue);
}

TEST(SortGridSortTest, SizeDescendingThenPathInByteOrder) {
  tSortGrid grid(CLocaleSettings());
  FillRows(grid, {{"10", "b"}, {"20", "a"}, {"10", "B"}, {"10", "a"}, {"1,000", "z"}, {"", "y"}});
  grid.SetColFormatType(0, fmtInteger);
  grid.SetColSortOrder(0, soDescending);
  grid.SetColFormatType(1, fmtCaseSensitive);
  grid.AddSortCol(0);
  grid.AddSortCol(1);
  grid.SortRows(1, 6);
  EXPECT_EQ(ColumnTexts(grid, 1, 1, 6), (Texts{"z", "a", "B", "a", "b", "y"}));
  EXPECT_EQ(ColumnTexts(grid, 0, 1, 6), (Texts{"1,000", "20", "10", "10", "10", ""}));
}

TEST(SortGridSortTest, IntegersReadTheLocalesThousandsSeparator) {
  tLocaleSettings locale = CLocaleSettings();
  locale.ThousandSeparator = ".";
  tSortGrid grid(locale);
  FillColumn(grid, 0, {"1.234", "99", ""});
  grid.SetColFormatType(0, fmtInteger);
  grid.AddSortCol(0);
  grid.SortRows(1, 3);
  EXPECT_EQ(ColumnTexts(grid, 0, 1, 3), (Texts{"", "99", "1.234"}));
}

TEST(SortGridSortTest, DatesWithoutFormatUseTheStandardReading) {
  const struct {
    std::string Format;
    Texts Input;
    Texts Unreadable;  // sort first, in no defined order
    Texts Ordered;
  } cases[] = {
      {"",
       {"2011-06-24 13:05:09", "2011-06-24", "nonsense", "2010-12-31 23:59", ""},
       {"", "nonsense"},
       {"2010-12-31 23:59", "2011-06-24", "2011-06-24 13:05:09"}},
      {"  dd/MM/yyyy ",  // "/" stands for the locale's date separator "-"
       {"24-06-2011", "31-12-2010", "24.06.2011", "01-01-2011"},
       {"24.06.2011"},
       {"31-12-2010", "01-01-2011", "24-06-2011"}},
  };
  for (const auto& c : cases) {
    tSortGrid grid(CLocaleSettings());
    FillColumn(grid, 0, c.Input);
    grid.SetColFormatType(0, fmtDateTime);
    grid.SetColDateFormat(0, c.Format);
    grid.AddSortCol(0);
    const auto last = static_cast<int32_t>(c.Input.size());
    grid.SortRows(1, last);
    const auto unreadable = static_cast<int32_t>(c.Unreadable.size());
    const Texts first = ColumnTexts(grid, 0, 1, unreadable);
    EXPECT_EQ(std::multiset<std::string>(first.begin(), first.end()),
              std::multiset<std::string>(c.Unreadable.begin(), c.Unreadable.end()));
    EXPECT_EQ(ColumnTexts(grid, 0, unreadable + 1, last), c.Ordered);
  }
}

TEST(SortGridSortTest, CompareHandlerDecidesTheTextOrder) {
  for (uint8_t order : {soAscending, soDescending}) {
    tSortGrid grid(CLocaleSettings());
    FillColumn(grid, 2, {"ccc", "a", "dddd", "bb"});
    grid.SetColSortOrder(2, order);
    grid.AddSortCol(2);
    bool sameColumns = true;
    grid.OnCompareCells = [&](tSortGrid& g, int32_t aCol, int32_t aRow, int32_t bCol, int32_t bRow,
                              int32_t& result) {
      sameColumns = sameColumns && aCol == 2 && bCol == 2 && result == 0;
      result = static_cast<int32_t>(g.Cell(aCol, aRow).size()) -
               static_cast<int32_t>(g.Cell(bCol, bRow).size());
    };
    grid.SortRows(1, 4);
    const Texts expected =
        order == soAscending ? Texts{"a", "bb", "ccc", "dddd"} : Texts{"dddd", "ccc", "bb", "a"};
    EXPECT_EQ(ColumnTexts(grid, 2, 1, 4), expected);
    EXPECT_TRUE(sameColumns);
  }
}

// Writing a cell is allowed during a sort; the sort must stay memory-safe and end in order.
TEST(SortGridSortTest, CellWrittenByACompareHandlerDuringTheSort) {
  for (int writeAt : {1, 3, 20}) {
    tSortGrid grid(CLocaleSettings());
    grid.SetGridColCount(3);
    FillColumn(grid, 0, {"b", "a", "d", "c", "f", "e"});
    FillColumn(grid, 1, {"x", "x", "x", "x", "x", "x"});
    grid.SetColFormatType(0, fmtCaseSensitive);
    grid.AddSortCol(1);  // compared by the handler
    grid.AddSortCol(0);  // compared by ranks
    int calls = 0;
    grid.OnCompareCells = [&](tSortGrid& g, int32_t, int32_t, int32_t, int32_t, int32_t& result) {
      if (++calls == writeAt) g.SetCellText(2, 1, "written");
      result = 0;
    };
    grid.SortRows(1, 6);
    EXPECT_EQ(ColumnTexts(grid, 0, 1, 6), (Texts{"a", "b", "c", "d", "e", "f"})) << writeAt;
  }
}

// 200 rows in descending order to be sorted by column 0, with a view that is asked to handle
// messages at every step.
Texts FillReversedRows(tSortGrid& grid, tTestView& view) {
  grid.SetView(&view);
  grid.SetMessageInterval(std::chrono::milliseconds(0));
  Texts reversed;
  for (int i = 200; i > 0; --i) reversed.push_back(std::to_string(1000 + i));
  FillColumn(grid, 0, reversed);
  grid.AddSortCol(0);
  return reversed;
}

TEST(SortGridSortTest, ClearingSortContinueStopsAfterAtMostOneExchange) {
  tSortGrid grid(CLocaleSettings());
  tTestView view;
  const Texts reversed = FillReversedRows(grid, view);
  int32_t exchanges = 0, exchangesWhenStopped = -1, messageCalls = 0;
  grid.OnColRowExchanged = [&](tSortGrid&, bool, int32_t, int32_t) { ++exchanges; };
  view.OnMessages = [&] {
    if (++messageCalls == 50) {
      grid.SortContinue = false;
      exchangesWhenStopped = exchanges;
    }
  };
  grid.SortRows(1, 200);
  ASSERT_GE(exchangesWhenStopped, 0);
  EXPECT_LE(exchanges - exchangesWhenStopped, 1);
  EXPECT_FALSE(grid.SortValid());
  EXPECT_FALSE(grid.Sorting());

  view.OnMessages = nullptr;
  grid.SortRows(1, 200);
  Texts ordered(reversed.rbegin(), reversed.rend());
  EXPECT_EQ(ColumnTexts(grid, 0, 1, 200), ordered);
  EXPECT_TRUE(grid.SortValid());
}

TEST(SortGridSortTest, SortedRangeCostsNoExchange) {
  tSortGrid grid(CLocaleSettings());
  FillColumn(grid, 0, {"a", "B", "c", "c", "D"});
  grid.AddSortCol(0);
  int32_t exchanges = 0;
  grid.OnColRowExchanged = [&](tSortGrid&, bool, int32_t, int32_t) { ++exchanges; };
  grid.SortRows(1, 5);
  EXPECT_EQ(exchanges, 0);
  EXPECT_TRUE(grid.SortValid());
}

TEST(SortGridSortTest, SecondSortFromInsideFailsWithoutDisturbingTheFirst) {
  tSortGrid grid(CLocaleSettings());
  tTestView view;
  grid.SetView(&view);
  grid.SetMessageInterval(std::chrono::milliseconds(0));
  FillColumn(grid, 0, {"d", "c", "b", "a"});
  grid.AddSortCol(0);
  std::string message;
  view.OnMessages = [&] {
    if (message.empty()) message = MessageOf([&] { grid.SortRows(1, 4); });
  };
  grid.SortRows(1, 4);
  EXPECT_EQ(message, "tSortGrid.SortRows: already sorting");
  EXPECT_EQ(ColumnTexts(grid, 0, 1, 4), (Texts{"a", "b", "c", "d"}));
  EXPECT_TRUE(grid.SortValid());
}

// Handlers that write cells of ranked sort columns in the middle of a sort, before the
// ranks exist, while they are used, or from an exchange: the written column's ranks are
// dropped, the sort goes on comparing texts and ends with every row kept.
TEST(SortGridSortTest, HandlersWritingSortColumnsDuringASortStaySafe) {
  enum tWhen { kPreCheck, kCompare, kExchange };
  for (const char* locale : {"", "en_US.UTF-8"}) {
    for (tWhen when : {kPreCheck, kCompare, kExchange}) {
      tLocaleSettings settings = CLocaleSettings();
      settings.CollationLocale = locale;
      tSortGrid grid(settings);
      grid.SetGridColCount(3);
      std::mt19937 random(static_cast<unsigned>(when));
      Texts texts, bytes;
      for (int i = 0; i < 400; ++i) {
        texts.push_back("/d" + std::to_string(random() % 7) + "/F" + std::to_string(random() % 50));
        bytes.push_back("/x/" + std::to_string(random() % 20));
      }
      FillColumn(grid, 0, texts);
      FillColumn(grid, 1, bytes);
      for (int32_t row = 1; row <= 400; ++row) grid.SetCellText(2, row, std::to_string(row));
      grid.SetColFormatType(0, fmtText);
      grid.SetColFormatType(1, fmtCaseSensitive);
      grid.AddSortCol(1);
      grid.AddSortCol(0);
      int calls = 0;
      bool armed = when != kPreCheck;
      const auto write = [&] {
        if (armed && ++calls % 97 == 0)
          grid.SetCellText(1, 1 + calls % 400, "/y/" + std::to_string(calls));
      };
      if (when == kExchange) {
        grid.OnColRowExchanged = [&](tSortGrid&, bool, int32_t, int32_t) { write(); };
      } else {
        grid.OnCompareCells = [&](tSortGrid& g, int32_t aCol, int32_t aRow, int32_t bCol,
                                  int32_t bRow, int32_t& result) {
          write();
          result = g.Cell(aCol, aRow).compare(g.Cell(bCol, bRow));
        };
      }
      if (when == kPreCheck) {
        // Sorted already, so that the writes come while the order is checked.
        grid.SortRows(1, 400);
        armed = true;
      }
      grid.SortRows(1, 400);
      std::set<std::string> ids;
      for (int32_t row = 1; row <= 400; ++row) ids.insert(grid.GetCellText(2, row));
      EXPECT_EQ(ids.size(), 400u) << locale << " " << when;
      EXPECT_GT(calls, 97) << locale << " " << when;
      EXPECT_TRUE(grid.SortValid());
      EXPECT_FALSE(grid.Sorting());
    }
  }
}

// Ranking many paths lets messages be handled: a handler that writes a path meanwhile
// leaves the ranks unused (the sort still orders by the texts), one that stops ends the sort
// before any row moved.
TEST(SortGridSortTest, MessagesHandledWhileThePathsAreRanked) {
  for (const bool stop : {false, true}) {
    tSortGrid grid(CLocaleSettings());
    tTestView view;
    grid.SetView(&view);
    grid.SetMessageInterval(std::chrono::milliseconds(0));
    grid.SetColFormatType(0, fmtCaseSensitive);
    Texts paths;
    for (int i = 20000; i > 0; --i)
      paths.push_back("/folder " + std::to_string(i % 13) + "/file " + std::to_string(i));
    FillColumn(grid, 0, paths);
    grid.AddSortCol(0);
    int calls = 0;
    view.OnMessages = [&] {
      if (++calls != 2) return;
      if (stop)
        grid.SortContinue = false;
      else
        grid.SetCellText(0, 5, "/zzz/written while ranking");
    };
    grid.SortRows(1, 20000);
    const Texts sorted = ColumnTexts(grid, 0, 1, 20000);
    if (stop) {
      EXPECT_EQ(sorted, paths);
      EXPECT_FALSE(grid.SortValid());
      continue;
    }
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
    EXPECT_EQ(sorted.back(), "/zzz/written while ranking");
    EXPECT_TRUE(grid.SortValid());
  }
}

// A message handler that tries to remove rows during a sort is refused: the sort ends with
// that error and every row kept, moved as far as the steps went.
TEST(SortGridSortTest, RowsRemovedByAMessageHandlerEndTheSortWithEveryRowKept) {
  tSortGrid grid(CLocaleSettings());
  tTestView view;
  const Texts reversed = FillReversedRows(grid, view);
  int calls = 0;
  view.OnMessages = [&] {
    if (++calls == 50) grid.SetGridRowCount(101);
  };
  EXPECT_EQ(MessageOf([&] { grid.SortRows(1, 200); }),
            "must not tSortGrid.SetGridRowCount while sorting");
  EXPECT_FALSE(grid.Sorting());
  ASSERT_EQ(grid.RowCount(), 201);
  Texts kept = ColumnTexts(grid, 0, 1, 200);
  EXPECT_NE(kept, reversed);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, Texts(reversed.rbegin(), reversed.rend()));
}

TEST(SortGridSortTest, HandlerErrorEndsTheSortAndIsRaisedAgain) {
  tSortGrid grid(CLocaleSettings());
  FillColumn(grid, 0, {"3", "2", "1"});
  grid.SetColFormatType(1, fmtInteger);  // a cache column to be emptied
  grid.AddSortCol(0);
  grid.OnCompareCells = [](tSortGrid&, int32_t, int32_t, int32_t, int32_t, int32_t&) {
    throw tError("handler failed");
  };
  EXPECT_EQ(MessageOf([&] { grid.SortRows(1, 3); }), "handler failed");
  EXPECT_FALSE(grid.Sorting());
  EXPECT_TRUE(grid.SortValid());  // the sort was not stopped

  grid.OnCompareCells = nullptr;
  grid.SortRows(1, 3);
  EXPECT_EQ(ColumnTexts(grid, 0, 1, 3), (Texts{"1", "2", "3"}));
}

TEST(SortGridSortTest, RowDataFollowsItsRowThroughSortAndDeletion) {
  tSortGrid grid(CLocaleSettings());
  FillColumn(grid, 0, {"/c", "/a", "/b"});
  for (int32_t row = 1; row <= 3; ++row) {
    grid.SetRowDataFromCell(row, static_cast<uint8_t>(row), 0, 2);
  }
  grid.AddSortCol(0);
  grid.SortRows(1, 3);
  grid.DeleteRow(1);
  EXPECT_EQ(ColumnTexts(grid, 0, 1, 2), (Texts{"/b", "/c"}));
  EXPECT_EQ(grid.RowPath(1), "/b");
  EXPECT_EQ(grid.RowKind(1), 3);
  EXPECT_EQ(grid.RowPath(2), "/c");
  EXPECT_EQ(grid.RowKind(2), 1);
  grid.SetCellText(0, 2, "overwritten");
  EXPECT_EQ(grid.RowPath(2), "/c");
}

// Random grids sorted by every format type in both orders end in the order of an
// independent comparison, with each row's cells and data kept together.
struct tKeyed {
  std::string Text;
  std::string Key;  // compared as bytes; numbers and dates written so that this holds
};

std::string NumberKey(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%030.6Lf", value + 1e12L);
  return buffer;
}

// Texts get the shared prefix, so that orders are decided after it as well as inside it.
tKeyed RandomCell(uint8_t format, const std::string& prefix, std::mt19937& random) {
  auto pick = [&random](int n) { return static_cast<int>(random() % n); };
  const bool parsed = format == fmtInteger || format == fmtFloat || format == fmtDateTime;
  if (parsed && pick(10) == 0) return {pick(2) ? "" : "n/a", NumberKey(0)};  // reads as 0
  switch (format) {
    case fmtInteger: {
      const int64_t value = static_cast<int64_t>(random() % 2000000) - 1000000;
      std::string text = std::to_string(value);
      if (value >= 1000) text.insert(text.size() - 3, ",");
      return {text, NumberKey(static_cast<long double>(value))};
    }
    case fmtFloat: {
      const long double value = (static_cast<int>(random() % 40000) - 20000) / 8.0L;
      char text[32];
      std::snprintf(text, sizeof text, "%.3Lf", value);
      return {text, NumberKey(value)};
    }
    case fmtDateTime: {
      const int day = 1 + pick(28), month = 1 + pick(12), year = 1990 + pick(40);
      char text[16];
      std::snprintf(text, sizeof text, "%02d-%02d-%04d", day, month, year);
      return {text, NumberKey(year * 10000 + month * 100 + day)};
    }
    default: {
      static const char kLetters[] = {'a', 'A', 'b', 'B', '_', '0', '\xC3', '\xA4', '\0'};
      std::string text = prefix;
      // Long runs of one letter make texts that agree in many bytes after the prefix.
      for (int n = pick(6); n > 0; --n) text.append(1 + pick(2) * pick(10), kLetters[pick(9)]);
      std::string key = text;
      if (format == fmtText) {
        for (char& c : key) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      }
      return {text, key};
    }
  }
}

TEST(SortGridSortTest, RandomGridsEndInOrderForEveryFormatAndOrder) {
  std::mt19937 random(20110624);
  for (uint8_t format = 0; format <= 5; ++format) {
    for (uint8_t order : {soAscending, soDescending}) {
      for (int32_t rowCount : {1, 2, 3, 17, 300, 3000}) {
        const std::string prefix = rowCount % 2 == 0 ? "/Home/Shared/" : "";
        tSortGrid grid(CLocaleSettings());
        grid.SetGridColCount(3);
        grid.SetGridRowCount(rowCount + 1);
        grid.SetColFormatType(1, format);
        grid.SetColSortOrder(1, order);
        grid.SetColDateFormat(1, "dd/MM/yyyy");
        grid.AddSortCol(1);
        std::vector<std::string> keyOf(rowCount + 1);
        for (int32_t row = 1; row <= rowCount; ++row) {
          const tKeyed cell = RandomCell(format, prefix, random);
          grid.SetCellText(1, row, cell.Text);
          grid.SetCellText(2, row, std::to_string(row));
          grid.SetRowData(row, 0, std::string("/") + std::to_string(row));
          keyOf[row] = cell.Key;
        }
        grid.SortRows(1, rowCount);

        std::vector<std::string> keys;
        std::multiset<int32_t> ids;
        for (int32_t row = 1; row <= rowCount; ++row) {
          const std::string id = grid.GetCellText(2, row);
          ASSERT_EQ(grid.RowPath(row), std::string("/") + id);
          ids.insert(std::stoi(id));
          keys.push_back(keyOf[std::stoi(id)]);
        }
        std::vector<std::string> expected = keys;
        std::sort(expected.begin(), expected.end());
        if (order == soDescending) std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(keys, expected) << "format " << int{format} << " rows " << rowCount;
        EXPECT_EQ(ids.size(), static_cast<size_t>(rowCount));
        EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), ids.size());
        EXPECT_TRUE(grid.SortValid());
      }
    }
  }
}

// A view whose message handling runs no handler, as in a run without windows.
class tQuietView final : public tSortGridView {
 public:
  bool HandlesMessages() const override { return false; }
};

// Without a view that handles messages or handlers the rows move once, after the steps ran on
// a list of places; with a handler told of each exchange they move step by step. Both end in
// the same order, equal keys included, by one sort column or by a second one where the first
// ties, also when the nearly ordered rows of a walk send the sort into its heap sort.
TEST(SortGridSortTest, RowsMovedOnceEndAsRowsMovedAtEachExchange) {
  std::mt19937 random(7);
  for (uint8_t format = 0; format <= 5; ++format) {
    for (const bool nearlyOrdered : {false, true}) {
      for (const bool byTwo : {false, true}) {
        constexpr int32_t kRows = 2000;
        std::vector<tKeyed> pool;
        for (int i = 0; i < kRows / 8; ++i) pool.push_back(RandomCell(format, "/a/b/", random));
        if (nearlyOrdered) {
          std::sort(pool.begin(), pool.end(),
                    [](const tKeyed& a, const tKeyed& b) { return a.Key < b.Key; });
        }
        std::vector<std::string> texts, seconds;
        for (int32_t row = 1; row <= kRows; ++row) {
          const size_t at =
              nearlyOrdered ? row * pool.size() / (kRows + 1) : random() % pool.size();
          texts.push_back(pool[(row % 97 == 0 ? random() : at) % pool.size()].Text);
          seconds.push_back(std::to_string(random() % 5));
        }
        std::vector<Texts> orders;
        for (const bool watched : {false, true}) {
          tSortGrid grid(CLocaleSettings());
          tQuietView view;
          grid.SetView(&view);
          grid.SetGridColCount(3);
          grid.SetGridRowCount(kRows + 1);
          grid.SetColFormatType(0, format);
          grid.SetColDateFormat(0, "dd/MM/yyyy");
          grid.SetColFormatType(2, fmtInteger);
          grid.AddSortCol(0);
          if (byTwo) {
            grid.AddSortCol(2);
            grid.SetColSortOrder(2, soDescending);
          }
          for (int32_t row = 1; row <= kRows; ++row) {
            grid.SetCellText(0, row, texts[row - 1]);
            grid.SetCellText(1, row, std::to_string(row));
            grid.SetCellText(2, row, seconds[row - 1]);
            grid.SetRowData(row, 1, std::string("/") + std::to_string(row));
          }
          if (watched) grid.OnColRowExchanged = [](tSortGrid&, bool, int32_t, int32_t) {};
          grid.SortRows(1, kRows);
          EXPECT_TRUE(grid.SortValid());
          orders.push_back(ColumnTexts(grid, 1, 1, kRows));
          for (int32_t row = 1; row <= kRows; ++row)
            ASSERT_EQ(grid.RowPath(row), std::string("/") + grid.GetCellText(1, row));
        }
        EXPECT_EQ(orders[0], orders[1]) << "format " << int{format} << ", by two " << byTwo;
      }
    }
  }
}

// Asked to keep the order of equal keys, a sort moves no row past another of its key, on a
// list of places as step by step, by one sort column or two, in either order.
TEST(SortGridSortTest, RowsOfEqualKeysKeepTheirOrderWhenAsked) {
  std::mt19937 random(29);
  for (const bool stepByStep : {false, true}) {
    for (const bool byTwo : {false, true}) {
      for (uint8_t order : {soAscending, soDescending}) {
        constexpr int32_t kRows = 3000;
        tSortGrid grid(CLocaleSettings());
        tTestView view;
        if (stepByStep) grid.SetView(&view);
        grid.SetGridColCount(3);
        FillColumn(grid, 2, std::vector<std::string>(kRows));
        for (int32_t row = 1; row <= kRows; ++row) {
          grid.SetCellText(0, row, std::to_string(random() % 7));
          grid.SetCellText(1, row, std::to_string(random() % 2));
          grid.SetCellText(2, row, std::to_string(row));
        }
        for (int32_t col : {0, 1}) {
          grid.SetColFormatType(col, fmtInteger);
          grid.SetColSortOrder(col, order);
          if (col == 0 || byTwo) grid.AddSortCol(col);
        }
        grid.SortRows(1, kRows, true);
        std::vector<std::tuple<int, int, int>> rows, expected;
        for (int32_t row = 1; row <= kRows; ++row) {
          const int first = std::stoi(grid.GetCellText(0, row)) * (order == soAscending ? 1 : -1);
          const int second = byTwo ? std::stoi(grid.GetCellText(1, row)) : 0;
          rows.emplace_back(first, order == soAscending ? second : -second,
                            std::stoi(grid.GetCellText(2, row)));
        }
        expected = rows;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(rows, expected) << stepByStep << byTwo << int{order};
      }
    }
  }
}

}  // namespace
}  // namespace quarv

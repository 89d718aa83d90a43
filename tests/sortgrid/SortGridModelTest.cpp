// The grid's column settings, sort-column bookkeeping and guards.
#include <gtest/gtest.h>

#include "GridTestSupport.h"
#include "util/LocaleSettings.h"

namespace quarv {
namespace {

using Texts = std::vector<std::string>;
using Cols = std::vector<int32_t>;

// Header texts A, B, C, ... and one body row, so that a sort can set SortValid.
void NameColumns(tSortGrid& grid) {
  // Row 0 gets one letter per column, starting with A for column 0, so a move or delete can be
  // read off the header.
  for (int32_t col = 0; col < grid.ColCount(); ++col) {
    grid.SetCellText(col, 0, std::string(1, static_cast<char>('A' + col)));
  }
}

// Sorts every body row from 1 to RowCount - 1 and asserts that SortValid is set, so each test
// starts from a valid sort and can see whether a change clears it.
void MakeSortValid(tSortGrid& grid) {
  grid.SortRows(1, grid.RowCount() - 1);
  ASSERT_TRUE(grid.SortValid());
}

// One column's settings compared as a whole with the defaulted ==, so a test can check in one step
// that they travel with a column.
struct tColSettings {
  uint8_t Order, Format, Alignment;
  std::string DateFormat;
  bool operator==(const tColSettings&) const = default;
};

tColSettings SettingsOf(const tSortGrid& grid, int32_t col) {
  return {grid.GetColSortOrder(col), grid.GetColFormatType(col), grid.GetColAlignment(col),
          grid.GetColDateFormat(col)};
}

void Apply(tSortGrid& grid, int32_t col, const tColSettings& s) {
  grid.SetColSortOrder(col, s.Order);
  grid.SetColFormatType(col, s.Format);
  grid.SetColAlignment(col, s.Alignment);
  grid.SetColDateFormat(col, s.DateFormat);
}

// The settings of a fresh column: ascending, text, left-aligned, no date format.
const tColSettings kDefault{soAscending, fmtText, caLeft, ""};

// Five columns and five rows, each column 64 wide. Reading the sort order of column 5, one past
// the last, throws with a message naming tSortList.
TEST(SortGridModelTest, NewGridHasFiveDefaultColumnsAndNoSortColumn) {
  tSortGrid grid(CLocaleSettings());
  EXPECT_EQ(grid.ColCount(), 5);
  EXPECT_EQ(grid.RowCount(), 5);
  for (int32_t col = 0; col < 5; ++col) {
    EXPECT_EQ(SettingsOf(grid, col), kDefault);
    EXPECT_EQ(grid.ColWidth(col), 64);
  }
  EXPECT_EQ(grid.SortColCount(), 0);
  EXPECT_FALSE(grid.SortValid());
  EXPECT_FALSE(grid.Sorting());
  EXPECT_TRUE(grid.SortContinue);
  EXPECT_TRUE(grid.ShowArrow());
  EXPECT_EQ(MessageOf([&] { grid.GetColSortOrder(5); }), "tSortList.GetSort(5 out of range)");
}

// A count of zero still leaves one column. Shrinking to three drops the entries for columns 3 and
// 4 and keeps the rest in order, so {4, 1, 3, 0} becomes {1, 0}, and SortValid stays set. Growing
// again keeps column 1's integer format, while the re-added column 4 has default settings.
TEST(SortGridModelTest, ColumnCountKeepsOneColumnAndDropsSortEntriesBeyondIt) {
  tSortGrid grid(CLocaleSettings());
  grid.SetGridColCount(0);
  EXPECT_EQ(grid.ColCount(), 1);
  EXPECT_EQ(grid.ColWidth(0), 64);

  grid.SetGridColCount(5);
  grid.SetColFormatType(1, fmtInteger);
  for (int32_t col : {4, 1, 3, 0}) grid.AddSortCol(col);
  MakeSortValid(grid);
  grid.SetGridColCount(3);
  EXPECT_EQ(SortCols(grid), (Cols{1, 0}));
  EXPECT_TRUE(grid.SortValid());
  grid.SetGridColCount(5);
  EXPECT_EQ(SettingsOf(grid, 1).Format, fmtInteger);
  EXPECT_EQ(SettingsOf(grid, 4), kDefault);
}

// The column is checked against ColCount, so both 5 and -1 fail. Repeats are kept as separate
// entries, and GetSortCol past the last entry throws from the list that holds them.
TEST(SortGridModelTest, AddSortColChecksTheColumnAndAllowsRepeats) {
  tSortGrid grid(CLocaleSettings());
  EXPECT_EQ(MessageOf([&] { grid.AddSortCol(5); }), "tSortGrid.AddSortCol(5 out of range)");
  EXPECT_EQ(MessageOf([&] { grid.AddSortCol(-1); }), "tSortGrid.AddSortCol(-1 out of range)");
  grid.AddSortCol(2);
  grid.AddSortCol(2);
  EXPECT_EQ(SortCols(grid), (Cols{2, 2}));
  EXPECT_EQ(MessageOf([&] { grid.GetSortCol(2); }), "tLongIntList.GetLongInt(2 out of range)");
}

// Inserting two columns at 1 pushes old columns 1 and 2 to 3 and 4 with their texts, settings and
// width. The new columns get defaults, and sort entries are renumbered in place, so {2, 0} becomes
// {4, 0}.
TEST(SortGridModelTest, InsertColsShiftsCellsSettingsWidthsAndSortColumns) {
  tSortGrid grid(CLocaleSettings());
  grid.SetGridColCount(3);
  FillColumn(grid, 0, {"P"}, 0);
  FillColumn(grid, 1, {"Q"}, 0);
  FillColumn(grid, 2, {"R"}, 0);
  const tColSettings q{soDescending, fmtInteger, caRight, "hh:nn"};
  Apply(grid, 1, q);
  grid.SetColWidth(1, 99);
  grid.AddSortCol(2);
  grid.AddSortCol(0);
  grid.InsertCols(1, 2);
  EXPECT_EQ(RowTexts(grid, 0), (Texts{"P", "", "", "Q", "R"}));
  EXPECT_EQ(SettingsOf(grid, 1), kDefault);
  EXPECT_EQ(SettingsOf(grid, 2), kDefault);
  EXPECT_EQ(SettingsOf(grid, 3), q);
  EXPECT_EQ(grid.ColWidth(3), 99);
  EXPECT_EQ(SortCols(grid), (Cols{4, 0}));
}

// Of columns A to E, DeleteCols(3, 1) leaves A and E, so columns 1 to 3 go and column 4 becomes
// column 1 with its format and width. An entry for a deleted column is removed and clears
// SortValid, while the entries above shift down: 4 becomes 1.
TEST(SortGridModelTest, DeleteColsRemovesSortEntriesAndShiftsTheRest) {
  const struct {
    Cols Before;
    Cols After;
    bool SortValidAfter;
  } cases[] = {
      {{2, 4}, {1}, false},  // a deleted sort column clears SortValid
      {{4, 0}, {1, 0}, true},
  };
  for (const auto& c : cases) {
    tSortGrid grid(CLocaleSettings());
    NameColumns(grid);
    grid.SetColFormatType(4, fmtInteger);
    grid.SetColWidth(4, 77);
    for (int32_t col : c.Before) grid.AddSortCol(col);
    MakeSortValid(grid);
    grid.DeleteCols(3, 1);
    EXPECT_EQ(RowTexts(grid, 0), (Texts{"A", "E"}));
    EXPECT_EQ(SettingsOf(grid, 1).Format, fmtInteger);
    EXPECT_EQ(grid.ColWidth(1), 77);
    EXPECT_EQ(SortCols(grid), c.After);
    EXPECT_EQ(grid.SortValid(), c.SortValidAfter);
  }
}

// The range 0 to 4 spans all five columns, yet column 0 with header A stays. The sort entry for
// column 1 is dropped, leaving none.
TEST(SortGridModelTest, DeletingEveryColumnKeepsColumnZero) {
  tSortGrid grid(CLocaleSettings());
  NameColumns(grid);
  grid.AddSortCol(1);
  grid.DeleteCols(0, 4);
  EXPECT_EQ(RowTexts(grid, 0), (Texts{"A"}));
  EXPECT_EQ(grid.SortColCount(), 0);
}

// The moved column takes its cells, settings and width along, and the columns in between shift by
// one. Moving 0 to 2 turns sort entries {0, 1, 2} into {2, 0, 1}; moving 2 to 0 gives {1, 2, 0}; a
// move onto itself changes nothing. SortValid survives every case.
TEST(SortGridModelTest, DraggedColumnTakesItsCellsSettingsAndSortEntries) {
  const struct {
    int32_t From, To;
    Texts Header;
    Cols SortColsAfter;
  } cases[] = {
      {0, 2, {"B", "C", "A", "D", "E"}, {2, 0, 1}},
      {2, 0, {"C", "A", "B", "D", "E"}, {1, 2, 0}},
      {3, 3, {"A", "B", "C", "D", "E"}, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    tSortGrid grid(CLocaleSettings());
    NameColumns(grid);
    const tColSettings moved{soDescending, fmtDateTime, caCenter, "dd.MM.yyyy"};
    Apply(grid, c.From, moved);
    grid.SetColWidth(c.From, 88);
    for (int32_t col : {0, 1, 2}) grid.AddSortCol(col);
    MakeSortValid(grid);
    grid.ColumnMoved(c.From, c.To);
    EXPECT_EQ(RowTexts(grid, 0), c.Header);
    EXPECT_EQ(SettingsOf(grid, c.To), moved);
    EXPECT_EQ(grid.ColWidth(c.To), 88);
    EXPECT_EQ(SortCols(grid), c.SortColsAfter);
    EXPECT_TRUE(grid.SortValid());
  }
}

// Exchanging columns 0 and 3 swaps texts, formats and sort entries ({0, 3} becomes {3, 0}) but
// leaves widths in place. OnColRowExchanged is called for every exchange, including 2 with itself.
TEST(SortGridModelTest, ExchangedColumnsSwapCellsAndSettingsButNotWidths) {
  tSortGrid grid(CLocaleSettings());
  NameColumns(grid);
  grid.SetColFormatType(0, fmtFloat);
  grid.SetColWidth(0, 50);
  grid.AddSortCol(0);
  grid.AddSortCol(3);
  std::vector<std::tuple<bool, int32_t, int32_t>> reported;
  grid.OnColRowExchanged = [&](tSortGrid&, bool isColumn, int32_t s, int32_t t) {
    reported.emplace_back(isColumn, s, t);
  };
  grid.ExchangeColRow(true, 0, 3);
  grid.ExchangeColRow(true, 2, 2);
  EXPECT_EQ(RowTexts(grid, 0), (Texts{"D", "B", "C", "A", "E"}));
  EXPECT_EQ(grid.GetColFormatType(3), fmtFloat);
  EXPECT_EQ(grid.ColWidth(0), 50);
  EXPECT_EQ(SortCols(grid), (Cols{3, 0}));
  EXPECT_EQ(reported,
            (std::vector<std::tuple<bool, int32_t, int32_t>>{{true, 0, 3}, {true, 2, 2}}));
}

// After sorting by column 1, SortValid is cleared only by changes that can alter the order: a text
// or edit in column 1, a new order or format for it, a change to the sort-column list, or a
// deleted row. Alignment, an unchanged order, other columns, a date format that does not count,
// and a column count that keeps column 1 leave it set.
TEST(SortGridModelTest, OnlyChangesThatAffectTheOrderClearSortValid) {
  const struct {
    const char* Name;
    std::function<void(tSortGrid&)> Change;
    bool SortValidAfter;
  } cases[] = {
      {"cell of another column", [](tSortGrid& g) { g.SetCellText(3, 1, "x"); }, true},
      {"cell of the sort column", [](tSortGrid& g) { g.SetCellText(1, 1, "x"); }, false},
      {"edit of the sort column", [](tSortGrid& g) { g.SetEditText(1, 2, "x"); }, false},
      {"same sort order", [](tSortGrid& g) { g.SetColSortOrder(1, soAscending); }, true},
      {"sort order", [](tSortGrid& g) { g.SetColSortOrder(1, soDescending); }, false},
      {"sort order elsewhere", [](tSortGrid& g) { g.SetColSortOrder(2, soDescending); }, true},
      {"format type", [](tSortGrid& g) { g.SetColFormatType(1, fmtCaseSensitive); }, false},
      {"alignment", [](tSortGrid& g) { g.SetColAlignment(1, caRight); }, true},
      {"date format of a text column", [](tSortGrid& g) { g.SetColDateFormat(1, "d"); }, true},
      {"date format of a date column",
       [](tSortGrid& g) {
         g.SetColFormatType(0, fmtDateTime);  // column 0 is no sort column
         g.SetColDateFormat(0, "d");
       },
       true},
      {"another sort column", [](tSortGrid& g) { g.AddSortCol(0); }, false},
      {"no sort columns", [](tSortGrid& g) { g.ClearSortCols(); }, false},
      {"column count", [](tSortGrid& g) { g.SetGridColCount(2); }, true},
      {"deleted row", [](tSortGrid& g) { g.DeleteRow(2); }, false},
  };
  for (const auto& c : cases) {
    tSortGrid grid(CLocaleSettings());
    FillColumn(grid, 1, {"a", "b", "c"});
    grid.AddSortCol(1);
    MakeSortValid(grid);
    c.Change(grid);
    EXPECT_EQ(grid.SortValid(), c.SortValidAfter) << c.Name;
  }
}

// A date sort column's format does count, but setting it to the value it already has, the default
// empty one, leaves SortValid set.
TEST(SortGridModelTest, DateFormatChangeClearsSortValidOfADateSortColumn) {
  tSortGrid grid(CLocaleSettings());
  grid.SetColFormatType(2, fmtDateTime);
  grid.AddSortCol(2);
  MakeSortValid(grid);
  grid.SetColDateFormat(2, "");
  EXPECT_TRUE(grid.SortValid());
  grid.SetColDateFormat(2, "dd.MM.yyyy");
  EXPECT_FALSE(grid.SortValid());
}

// A fitted width is the text width plus 1 plus 4. Without a view a byte counts 7 pixels, and with
// tTestView it counts CharWidth, 10. FitColsToRow sets each width from row 1, while WidenColsToRow
// only grows a column, so column 1 keeps 500 although its text needs 13 * 10 + 5 = 135.
TEST(SortGridModelTest, ColumnsFitTheTextWidthOfARow) {
  tSortGrid grid(CLocaleSettings());
  grid.SetGridColCount(2);
  FillColumn(grid, 0, {"abc"}, 1);
  FillColumn(grid, 1, {"0123456789012"}, 1);
  grid.FitColsToRow(1);
  EXPECT_EQ(grid.ColWidth(0), 3 * 7 + 1 + 4);  // without a view: 7 pixels a byte
  EXPECT_EQ(grid.ColWidth(1), 13 * 7 + 1 + 4);

  tTestView view;
  grid.SetView(&view);
  grid.SetColWidth(1, 500);
  grid.WidenColsToRow(1);
  EXPECT_EQ(grid.ColWidth(0), 3 * 10 + 1 + 4);
  EXPECT_EQ(grid.ColWidth(1), 500);
}

// Each guarded operation, tried from a handler that runs inside a sort.
TEST(SortGridModelTest, StructureChangesAreRefusedWhileSorting) {
  const struct {
    std::function<void(tSortGrid&)> Change;
    const char* Message;
  } cases[] = {
      {[](tSortGrid& g) { g.SetGridColCount(2); },
       "must not tSortGrid.SetGridColCount while sorting"},
      {[](tSortGrid& g) { g.SetGridRowCount(2); },
       "must not tSortGrid.SetGridRowCount while sorting"},
      {[](tSortGrid& g) { g.SetColSortOrder(0, 1); },
       "must not tSortGrid.SetColSortOrder while sorting"},
      {[](tSortGrid& g) { g.SetColFormatType(0, 2); },
       "must not tSortGrid.SetColFormatType while sorting"},
      {[](tSortGrid& g) { g.AddSortCol(1); }, "must not tSortGrid.AddSortCol while sorting"},
      {[](tSortGrid& g) { g.AddSortCol(5); }, "tSortGrid.AddSortCol(5 out of range)"},
      {[](tSortGrid& g) { g.ClearSortCols(); }, "must not tSortGrid.ClearSortCols while sorting"},
      {[](tSortGrid& g) { g.InsertCols(0, 1); }, "must not tSortGrid.InsertCols while sorting"},
      {[](tSortGrid& g) { g.DeleteCols(1, 2); }, "must not tSortGrid.DeleteCols while sorting"},
      {[](tSortGrid& g) { g.DeleteRow(1); }, "must not tSortGrid.DeleteRow while sorting"},
      {[](tSortGrid& g) { g.SetColSortOrder(0, 0); }, ""},  // unchanged value: nothing to refuse
      {[](tSortGrid& g) { g.SetColAlignment(0, caRight); }, ""},
      {[](tSortGrid& g) { g.SetColDateFormat(0, "d"); }, ""},
  };
  for (const auto& c : cases) {
    tSortGrid grid(CLocaleSettings());
    tTestView view;
    grid.SetView(&view);
    // A zero interval makes the grid call ProcessMessages during SortRows, so the handler runs
    // inside the sort.
    grid.SetMessageInterval(std::chrono::milliseconds(0));
    FillColumn(grid, 0, {"b", "a", "c"});
    grid.AddSortCol(0);
    std::string message = "no handler ran";
    view.OnMessages = [&] {
      // Only the first call tries the change. An empty message means it went through; the
      // AddSortCol(5) case shows that the range check fails before the sorting guard.
      if (message == "no handler ran") message = MessageOf([&] { c.Change(grid); });
    };
    grid.SortRows(1, 3);
    EXPECT_EQ(message, c.Message);
    // Whatever the handler tried, the sort still ends in order, and a refused change also leaves
    // the shape, the sort list and column 0's settings as they were.
    EXPECT_EQ(ColumnTexts(grid, 0, 1, 3), (Texts{"a", "b", "c"})) << c.Message;
    if (*c.Message != '\0') {
      EXPECT_EQ(grid.ColCount(), 5);
      EXPECT_EQ(grid.RowCount(), 5);
      EXPECT_EQ(SortCols(grid), (Cols{0}));
      EXPECT_EQ(SettingsOf(grid, 0), kDefault);
    }
  }
}

// Unlike the refused changes, both moves take effect: afterwards the header reads A B C E D and
// the marked cell is in column 4, row 4. The exceptions only report them.
TEST(SortGridModelTest, MovesWhileSortingAreDoneAndThenReported) {
  tSortGrid grid(CLocaleSettings());
  tTestView view;
  grid.SetView(&view);
  grid.SetMessageInterval(std::chrono::milliseconds(0));
  NameColumns(grid);
  FillColumn(grid, 0, {"b", "a"});
  grid.SetCellText(3, 2, "moved");
  grid.AddSortCol(0);
  std::vector<std::string> messages;
  view.OnMessages = [&] {
    if (!messages.empty()) return;
    messages.push_back(MessageOf([&] { grid.ColumnMoved(4, 3); }));
    messages.push_back(MessageOf([&] { grid.RowMoved(2, 4); }));
  };
  grid.SortRows(1, 2);
  EXPECT_EQ(messages, (Texts{"must not tSortGrid.ColumnMoved while sorting",
                             "must not tSortGrid.RowMoved while sorting"}));
  EXPECT_EQ(RowTexts(grid, 0), (Texts{"A", "B", "C", "E", "D"}));
  EXPECT_EQ(grid.GetCellText(4, 4), "moved");
}

// A view tells rows appended at the end from every change that moves or removes rows or
// columns by this counter.
TEST(SortGridModelTest, LayoutChangesCountsAllButAppendsWritesAndWidths) {
  // changed() compares LayoutChanges with the last value seen and then stores the new one.
  // Appending rows, writing a cell and widths leave the counter alone, and a sort raises it only
  // if it exchanged rows. Each rearrangement raises it, even DeleteCols(0, 0), shrinking the row
  // count and ClearCells.
  tSortGrid grid(CLocaleSettings());
  FillColumn(grid, 0, {"b", "a"});
  uint64_t seen = grid.LayoutChanges();
  auto changed = [&] {
    const bool moved = grid.LayoutChanges() != seen;
    seen = grid.LayoutChanges();
    return moved;
  };
  grid.SetGridRowCount(grid.RowCount() + 5);
  grid.SetCellText(1, 1, "x");
  grid.SetColWidth(1, 80);
  grid.WidenColsToRow(1);
  EXPECT_FALSE(changed()) << "appends, writes and widths";
  grid.AddSortCol(0);
  grid.SortRows(1, 2);
  EXPECT_TRUE(changed()) << "a sort that exchanged rows";
  grid.SortRows(1, 2);
  EXPECT_FALSE(changed()) << "a sort of ordered rows";
  const std::vector<std::function<void()>> rearrangements = {
      [&] { grid.ColumnMoved(0, 2); },
      [&] { grid.ExchangeColRow(false, 1, 2); },
      [&] { grid.ExchangeColRow(true, 0, 1); },
      [&] { grid.DeleteRow(3); },
      [&] { grid.RowMoved(1, 2); },
      [&] { grid.InsertCols(0, 1); },
      [&] { grid.DeleteCols(0, 0); },
      [&] { grid.SetGridRowCount(2); },
      [&] { grid.ClearCells(); }};
  for (size_t i = 0; i < rearrangements.size(); ++i) {
    rearrangements[i]();
    EXPECT_TRUE(changed()) << "rearrangement " << i;
  }
}

// A number given for a cell wins; else a column of integers reads its text, in the locale.
TEST(SortGridModelTest, CellNumberIsTheGivenNumberOrTheIntegerText) {
  // Column 0 holds integers, so "1,234" reads as 1234 under CLocaleSettings. SetCellNumber on row
  // 1 overrides its text "2", an empty text and "x" yield no number, and column 1 is text, so its
  // "7" yields none either.
  tSortGrid grid(CLocaleSettings());
  grid.SetGridColCount(2);
  grid.SetGridRowCount(4);
  grid.SetColFormatType(0, fmtInteger);
  const char* texts[] = {"1,234", "2", "", "x"};
  for (int32_t row = 0; row < 4; ++row) {
    grid.SetCellText(0, row, texts[row]);
    grid.SetCellText(1, row, "7");
  }
  grid.SetCellNumber(0, 1, 2048);
  double number = 0;
  EXPECT_TRUE(grid.CellNumber(0, 0, number));
  EXPECT_EQ(number, 1234);
  EXPECT_TRUE(grid.CellNumber(0, 1, number));
  EXPECT_EQ(number, 2048) << "the rounded text stands for the given number";
  EXPECT_FALSE(grid.CellNumber(0, 2, number));
  EXPECT_FALSE(grid.CellNumber(0, 3, number));
  EXPECT_FALSE(grid.CellNumber(1, 0, number)) << "a column of texts has no numbers";
}

}  // namespace
}  // namespace quarv

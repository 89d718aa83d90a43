#pragma once
// The sortable string grid: text cells with a fixed header row, column widths and movable
// columns, plus per column a sort order, a format type, an alignment and a date format, an
// ordered list of sort columns, a guard that refuses structural changes while a sort runs,
// and the rows' entry data. It has no window: a front end paints it through tSortGridView.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sortgrid/ByteLists.h"
#include "sortgrid/CellStore.h"
#include "sortgrid/TextRanks.h"
#include "util/LocaleSettings.h"
#include "util/Matrices.h"
#include "util/TypedLists.h"

namespace quarv {

class tSortGrid;
class tGridSort;
class tTextCollation;

using tOnCompareCells = std::function<void(tSortGrid& sender, int32_t aCol, int32_t aRow,
                                           int32_t bCol, int32_t bRow, int32_t& result)>;
using tOnColRowExchanged =
    std::function<void(tSortGrid& sender, bool isColumn, int32_t sIndex, int32_t tIndex)>;

struct tGridRect {
  int32_t Left = 0, Top = 1, Right = 0, Bottom = 1;
};

// What the grid asks of the window that shows it. All default to doing nothing.
class tSortGridView {
 public:
  virtual ~tSortGridView() = default;
  virtual void InvalidateCell(int32_t /*col*/, int32_t /*row*/) {}
  virtual void InvalidateColumn(int32_t /*col*/) {}
  virtual void StructureChanged() {}  // counts, widths or many cells changed
  virtual void RowsRearranged(int32_t /*first*/, int32_t /*last*/) {}  // same rows, new order
  // Width of a text in the grid's font, in pixels.
  virtual int32_t TextWidth(std::string_view text) { return 7 * static_cast<int32_t>(text.size()); }
  // Handles pending window messages (during a sort).
  virtual void ProcessMessages() {}
  // False where ProcessMessages can run no handler that looks at or changes the rows.
  virtual bool HandlesMessages() const { return true; }
};

class tSortGrid {
 public:
  explicit tSortGrid(const tLocaleSettings& locale);
  ~tSortGrid();

  void SetView(tSortGridView* view);
  void SetLocale(const tLocaleSettings& locale);

  // The string grid.
  int32_t ColCount() const;
  int32_t RowCount() const;
  void SetGridColCount(int32_t newCount);
  void SetGridRowCount(int32_t newCount);
  // A cell's text. The view stays valid until the grid changes, and at the longest until 15
  // more texts have been read from any grid on the same thread: paths and times are joined
  // or made in a few buffers of the thread. Enough to compare texts; whoever keeps one
  // across other reads (a loop over rows, a handler, processed messages) keeps a copy.
  std::string_view Cell(int32_t col, int32_t row) const;
  std::string GetCellText(int32_t col, int32_t row) const;  // the copy
  void SetCellText(int32_t col, int32_t row, std::string_view text);
  // The date-time a cell's text stands for, read by a sort of a date-time column instead of
  // the text: a local time in the hour that repeats at the end of daylight saving time does
  // not tell which instant it was. Writing the cell's text drops it.
  void SetCellDateTime(int32_t col, int32_t row, double dateTime);
  // The number a cell stands for: the one given where its text cannot tell it (a date-time,
  // a size in bytes that its text shows rounded), else in a column of integers the text's
  // value. False when there is none.
  void SetCellNumber(int32_t col, int32_t row, double number);
  bool CellNumber(int32_t col, int32_t row, double& number) const;
  // A cell kept as a number, its text and value made by the maker when read: a listing of
  // millions of times stores no text for them.
  void SetCellTextMaker(std::shared_ptr<const tCellTextMaker> maker);
  void SetCellMade(int32_t col, int32_t row, int64_t number);
  void ClearCells();  // every cell of every column empty, row data too
  int32_t ColWidth(int32_t col) const;
  void SetColWidth(int32_t col, int32_t width);
  int32_t GridLineWidth() const { return 1; }
  int32_t TextWidth(std::string_view text) const;
  int32_t Row() const { return Row_; }  // the current row
  void SetRow(int32_t row);
  int32_t FixedRows() const { return FixedRows_; }
  void SetFixedRows(int32_t n) { FixedRows_ = n; }
  tGridRect Selection() const { return Selection_; }
  void SetSelection(const tGridRect& r) { Selection_ = r; }
  bool ColMovingAllowed() const { return ColMoving_; }
  void SetColMovingAllowed(bool allowed) { ColMoving_ = allowed; }
  bool ShowArrow() const { return ShowArrow_; }
  void SetShowArrow(bool show);
  // Counts the changes that remove, reorder or rearrange rows or columns. Appending rows,
  // writing cells and widths do not count, so a view can tell appended rows from the rest.
  uint64_t LayoutChanges() const { return LayoutChanges_; }

  // The entry each row stands for: its kind, real path and identity (moves with the row).
  void SetRowData(int32_t row, uint8_t kind, std::string_view realPath, const tEntryId& id = {});
  // The real path is the first prefixLength bytes of cell (col, row): no second copy.
  void SetRowDataFromCell(int32_t row, uint8_t kind, int32_t col, size_t prefixLength,
                          const tEntryId& id = {});
  uint8_t RowKind(int32_t row) const;
  // The real path, valid as long as a cell's text; RowPathCopy for keeping it.
  std::string_view RowPath(int32_t row) const;
  std::string RowPathCopy(int32_t row) const;
  tEntryId RowId(int32_t row) const;  // all zero: none known
  // Removes a row; the rows below move up with their data. Not allowed while sorting.
  void DeleteRow(int32_t row);
  // Row first + i takes the row first + sourceOf[i] with its data (a permutation of the
  // rows from first on). Not allowed while sorting.
  void PermuteRows(int32_t first, const std::vector<int32_t>& sourceOf);

  // Column settings.
  uint8_t GetColSortOrder(int32_t col) const;
  void SetColSortOrder(int32_t col, uint8_t order);
  uint8_t GetColFormatType(int32_t col) const;
  void SetColFormatType(int32_t col, uint8_t format);
  uint8_t GetColAlignment(int32_t col) const;
  void SetColAlignment(int32_t col, uint8_t alignment);
  std::string GetColDateFormat(int32_t col) const;
  void SetColDateFormat(int32_t col, const std::string& text);

  // Sort columns, most significant first.
  void AddSortCol(int32_t col);
  void ClearSortCols();
  int32_t SortColCount() const;
  int32_t GetSortCol(int32_t index) const;

  void InsertCols(int32_t index, int32_t count);
  void DeleteCols(int32_t first, int32_t last);
  // The user dragged a column (cells already expected to move here) or a row.
  void ColumnMoved(int32_t fromIndex, int32_t toIndex);
  void RowMoved(int32_t fromIndex, int32_t toIndex);
  // The user finished editing a cell in place.
  void SetEditText(int32_t col, int32_t row, std::string_view text);

  void FitColsToRow(int32_t row);
  void WidenColsToRow(int32_t row);

  // Sorting.
  // keepTieOrder: rows whose sort columns are equal keep the order they had (a stable sort);
  // else their order is what the partition sort's steps make of it.
  void SortRows(int32_t fromRow, int32_t toRow, bool keepTieOrder = false);
  int32_t CompareCells(int32_t aCol, int32_t aRow, int32_t bCol, int32_t bRow);
  int32_t CompareCellTexts(int32_t aCol, int32_t aRow, int32_t bCol, int32_t bRow);
  void ExchangeColRow(bool isColumn, int32_t index1, int32_t index2);
  bool SortContinue = true;  // the owner clears it to stop a running sort
  bool SortValid() const { return SortValid_; }
  bool Sorting() const { return Sorting_; }
  // A sort lets the view handle pending messages at most this often (0: at every step),
  // so that the interface stays alive without slowing the sort down.
  void SetMessageInterval(std::chrono::milliseconds interval) { MessageInterval_ = interval; }
  tOnCompareCells OnCompareCells;
  tOnColRowExchanged OnColRowExchanged;

 private:
  static constexpr int32_t kDefaultColWidth = 64;

  void CheckNotSorting(const char* operation) const;
  void CheckCol(int32_t col, const char* operation) const;
  void InvalidateSort();
  void InvalidateSortCol(int32_t col);
  void RepaintArrowCell();
  void StructureChanged();
  void LayoutChanged();

  int32_t ResizeColSettings(int32_t newCount);
  void InsertColSettings(int32_t index, int32_t count);
  void DeleteColSettings(int32_t first, int32_t count);
  void MoveColSettings(int32_t from, int32_t to);
  void ExchangeColSettings(int32_t colA, int32_t colB);
  void CopyColSettings(int32_t from, int32_t to);
  void SetDefaultColSettings(int32_t col);

  class tListSort;
  void FillCaches(int32_t fromRow, int32_t toRow);
  void ReadSortKeys();
  // The sort's steps on a list of where each row goes; the rows move once, at the end.
  void SortOnList(int32_t fromRow, int32_t toRow);
  bool IsSortCol(int32_t col) const;
  void FillTextRanks();
  void DropTextRanks();
  bool SortGoOn();
  int32_t SortCompare(int32_t rowA, int32_t rowB);
  int32_t CompareSortKeys(int32_t rowA, int32_t rowB);
  void SortExchange(int32_t rowA, int32_t rowB);

  tSortGridView* View_ = nullptr;
  tLocaleSettings Locale_;
  std::unique_ptr<tTextCollation> Collation_;
  tCellStore Cells_;
  std::vector<int32_t> ColWidths_;
  tSortList SortList_;
  tFormatList FormatList_;
  tAlignList AlignList_;
  std::vector<std::string> DateFormats_;
  tLongestIntMatrix Int64Cache_;
  tExtendedMatrix FloatCache_;
  tLongIntList SortCols_;
  tTextRanks TextRanks_;
  bool TextRanksPending_ = false;
  // The sort columns as a running sort compares them, read at its start (their settings
  // cannot change while it runs) with the cached values in place.
  struct tSortKey {
    int32_t Col = 0;
    int32_t Sign = 1;
    uint8_t Format = 0;
    const int64_t* Ints = nullptr;        // an integer column's values by row
    const long double* Floats = nullptr;  // a float or date-time column's
  };
  std::vector<tSortKey> SortKeys_;
  bool KeepTieOrder_ = false;
  // While a sort that keeps the order of ties moves rows step by step: each row's place
  // before it, by row.
  std::vector<int32_t> TiePlaces_;
  std::unique_ptr<tGridSort> GridSort_;
  std::chrono::milliseconds MessageInterval_{15};
  std::chrono::steady_clock::time_point LastMessages_;
  uint32_t GoOnCalls_ = 0;
  bool RowsExchangedWhileSorting_ = false;
  int32_t Row_ = 0;
  int32_t FixedRows_ = 1;
  tGridRect Selection_{};
  bool ColMoving_ = true;
  bool ShowArrow_ = true;
  bool SortValid_ = false;
  bool Sorting_ = false;
  uint64_t LayoutChanges_ = 0;
};

}  // namespace quarv

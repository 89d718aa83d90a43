// The grid's cells, rows, widths and view; column settings and sorting live beside it.
#include "sortgrid/SortGrid.h"

#include <algorithm>

#include "sortgrid/GridSort.h"
#include "sortgrid/TextCollation.h"
#include "util/Error.h"

namespace quarv {
namespace {

constexpr int32_t kInitialColCount = 5;
constexpr int32_t kInitialRowCount = 5;

}  // namespace

// The members are built in their declaration order, so Cells_, ColWidths_ and DateFormats_ all
// start with five columns. GridSort_ holds a reference to this grid and calls its SortGoOn,
// SortCompare and SortExchange through member pointers; the grid owns it, so it never outlives the
// grid.
tSortGrid::tSortGrid(const tLocaleSettings& locale)
    : Locale_(locale),
      Collation_(std::make_unique<tTextCollation>(locale.CollationLocale)),
      Cells_(kInitialColCount, kInitialRowCount),
      ColWidths_(kInitialColCount, kDefaultColWidth),
      DateFormats_(kInitialColCount),
      GridSort_(std::make_unique<tGridSort>(*this, &tSortGrid::SortGoOn, &tSortGrid::SortCompare,
                                            &tSortGrid::SortExchange)) {
  // The sort order, format and alignment lists get one entry per column as well, so that every
  // column that exists has settings.
  SortList_.SetCount(kInitialColCount);
  FormatList_.SetCount(kInitialColCount);
  AlignList_.SetCount(kInitialColCount);
}

tSortGrid::~tSortGrid() = default;

void tSortGrid::SetView(tSortGridView* view) { View_ = view; }

// The new collation is built before Locale_ is assigned. If building it throws, both the old
// collation and the old locale stay in place.
void tSortGrid::SetLocale(const tLocaleSettings& locale) {
  Collation_ = std::make_unique<tTextCollation>(locale.CollationLocale);
  Locale_ = locale;
}

// The message names the refused operation, for example "must not tSortGrid.DeleteRow while
// sorting".
void tSortGrid::CheckNotSorting(const char* operation) const {
  if (Sorting_) throw tError(std::string("must not tSortGrid.") + operation + " while sorting");
}

// For column 7 of a five-column grid this throws "tSortGrid.ColWidths(7 out of range)".
void tSortGrid::CheckCol(int32_t col, const char* operation) const {
  if (col < 0 || col >= ColCount()) {
    throw tError(std::string("tSortGrid.") + operation + "(" + std::to_string(col) +
                 " out of range)");
  }
}

void tSortGrid::StructureChanged() {
  if (View_ != nullptr) View_->StructureChanged();
}

// Only changes that remove or reorder rows or columns pass through here and bump the counter.
// Width changes and appended rows call StructureChanged alone.
void tSortGrid::LayoutChanged() {
  ++LayoutChanges_;
  StructureChanged();
}

int32_t tSortGrid::ColCount() const { return Cells_.ColCount(); }
int32_t tSortGrid::RowCount() const { return Cells_.RowCount(); }

// ResizeColSettings may return a count other than the one asked for, and that count is the one
// applied. Going from 5 to 7 columns gives sourceOf {0,1,2,3,4,-1,-1}, so the two new columns are
// empty. Going from 5 to 3 gives {0,1,2}, so old columns 3 and 4 are dropped.
void tSortGrid::SetGridColCount(int32_t newCount) {
  CheckNotSorting("SetGridColCount");
  newCount = ResizeColSettings(newCount);
  if (Cells_.ColCount() != newCount) {
    std::vector<int32_t> sourceOf(newCount, -1);
    for (int32_t col = 0; col < std::min(newCount, Cells_.ColCount()); ++col) sourceOf[col] = col;
    Cells_.RearrangeCols(sourceOf);
  }
  ColWidths_.resize(newCount, kDefaultColWidth);
  LayoutChanged();
}

// Only shrinking counts as a layout change, because growing appends empty rows. FixedRows_ and
// Row_ are clamped to the last row, so a grid of one row has no fixed rows.
void tSortGrid::SetGridRowCount(int32_t newCount) {
  CheckNotSorting("SetGridRowCount");
  newCount = std::max(newCount, 1);  // a grid keeps at least one row, like its columns
  if (newCount < Cells_.RowCount()) ++LayoutChanges_;
  Cells_.SetRowCount(newCount);
  FixedRows_ = std::min(FixedRows_, newCount - 1);
  Row_ = std::min(Row_, newCount - 1);
  StructureChanged();
}

std::string_view tSortGrid::Cell(int32_t col, int32_t row) const { return Cells_.Cell(col, row); }

std::string tSortGrid::GetCellText(int32_t col, int32_t row) const {
  return std::string(Cells_.Cell(col, row));
}

// The cell's old value goes with the write. The column's text ranks are dropped because a rank
// built from the old text would order this cell wrongly.
void tSortGrid::SetCellText(int32_t col, int32_t row, std::string_view text) {
  Cells_.SetCell(col, row, text);
  TextRanks_.DropColumn(col);  // a handler may change a text under a running sort
  if (View_ != nullptr) View_->InvalidateCell(col, row);
  InvalidateSortCol(col);
}

void tSortGrid::SetEditText(int32_t col, int32_t row, std::string_view text) {
  SetCellText(col, row, text);
}

void tSortGrid::ClearCells() {
  Cells_.ClearCells();
  DropTextRanks();
  InvalidateSort();
  LayoutChanged();
}

int32_t tSortGrid::ColWidth(int32_t col) const {
  CheckCol(col, "ColWidths");
  return ColWidths_[col];
}

void tSortGrid::SetColWidth(int32_t col, int32_t width) {
  CheckCol(col, "ColWidths");
  ColWidths_[col] = width;
  StructureChanged();
}

// With no view, a static default view measures each byte as 7 pixels, so "abc" is 21.
int32_t tSortGrid::TextWidth(std::string_view text) const {
  static tSortGridView withoutView;  // its default measure
  return (View_ != nullptr ? View_ : &withoutView)->TextWidth(text);
}

void tSortGrid::SetRow(int32_t row) { Row_ = row; }

void tSortGrid::SetShowArrow(bool show) {
  if (show == ShowArrow_) return;
  ShowArrow_ = show;
  // The arrow belongs to the header cell (row 0) of the first sort column. Without sort columns
  // there is nothing to repaint.
  if (SortCols_.Count() > 0) RepaintArrowCell();
}

void tSortGrid::RepaintArrowCell() {
  if (View_ != nullptr) View_->InvalidateCell(SortCols_.GetLongInt(0), 0);
}

void tSortGrid::SetRowData(int32_t row, uint8_t kind, std::string_view realPath,
                           const tEntryId& id) {
  Cells_.SetRowData(row, kind, realPath, id);
}

void tSortGrid::SetRowDataFromCell(int32_t row, uint8_t kind, int32_t col, size_t prefixLength,
                                   const tEntryId& id) {
  Cells_.SetRowDataFromCell(row, kind, col, prefixLength, id);
}

uint8_t tSortGrid::RowKind(int32_t row) const { return Cells_.RowKind(row); }
std::string_view tSortGrid::RowPath(int32_t row) const { return Cells_.RowPath(row); }

std::string tSortGrid::RowPathCopy(int32_t row) const { return std::string(Cells_.RowPath(row)); }
tEntryId tSortGrid::RowId(int32_t row) const { return Cells_.RowId(row); }

void tSortGrid::SetCellDateTime(int32_t col, int32_t row, double dateTime) {
  Cells_.SetCellValue(col, row, dateTime);
}

void tSortGrid::SetCellNumber(int32_t col, int32_t row, double number) {
  Cells_.SetCellValue(col, row, number);
}

void tSortGrid::SetCellTextMaker(std::shared_ptr<const tCellTextMaker> maker) {
  Cells_.SetTextMaker(std::move(maker));
}

void tSortGrid::SetCellMade(int32_t col, int32_t row, int64_t number) {
  Cells_.SetCellMade(col, row, number);
  TextRanks_.DropColumn(col);
  if (View_ != nullptr) View_->InvalidateCell(col, row);
  InvalidateSortCol(col);
}

// Deleting the only row leaves the store empty, so one empty row is put back. FixedRows_ and Row_
// are then clamped to the rows that remain.
void tSortGrid::DeleteRow(int32_t row) {
  CheckNotSorting("DeleteRow");
  Cells_.DeleteRow(row);
  if (Cells_.RowCount() == 0) Cells_.SetRowCount(1);
  FixedRows_ = std::min(FixedRows_, RowCount() - 1);
  Row_ = std::min(Row_, RowCount() - 1);
  InvalidateSort();
  LayoutChanged();
}

// An identity permutation returns early: the sort stays valid and the view hears nothing.
// Otherwise the view is told that rows first to first + n − 1 keep their set but change order.
void tSortGrid::PermuteRows(int32_t first, const std::vector<int32_t>& sourceOf) {
  CheckNotSorting("PermuteRows");
  bool moved = false;
  for (size_t i = 0; i < sourceOf.size() && !moved; ++i)
    moved = sourceOf[i] != static_cast<int32_t>(i);
  if (!moved) return;
  Cells_.PermuteRows(first, sourceOf);
  InvalidateSort();
  if (View_ != nullptr)
    View_->RowsRearranged(first, first + static_cast<int32_t>(sourceOf.size()) - 1);
}

// The text ranks refer to rows by position, so moving a row invalidates them.
void tSortGrid::RowMoved(int32_t fromIndex, int32_t toIndex) {
  Cells_.MoveRow(fromIndex, toIndex);
  DropTextRanks();
  LayoutChanged();
  CheckNotSorting("RowMoved");
}

// Moving column 1 to column 3 of five gives sourceOf {0,2,3,1,4}, and the reverse move gives
// {0,3,1,2,4}. The widths are rotated over the same range, so each width stays with its column.
void tSortGrid::ColumnMoved(int32_t fromIndex, int32_t toIndex) {
  CheckCol(fromIndex, "ColumnMoved");
  CheckCol(toIndex, "ColumnMoved");
  std::vector<int32_t> sourceOf(ColCount());
  for (int32_t col = 0; col < ColCount(); ++col) sourceOf[col] = col;
  if (fromIndex < toIndex) {
    std::rotate(sourceOf.begin() + fromIndex, sourceOf.begin() + fromIndex + 1,
                sourceOf.begin() + toIndex + 1);
    std::rotate(ColWidths_.begin() + fromIndex, ColWidths_.begin() + fromIndex + 1,
                ColWidths_.begin() + toIndex + 1);
  } else {
    std::rotate(sourceOf.begin() + toIndex, sourceOf.begin() + fromIndex,
                sourceOf.begin() + fromIndex + 1);
    std::rotate(ColWidths_.begin() + toIndex, ColWidths_.begin() + fromIndex,
                ColWidths_.begin() + fromIndex + 1);
  }
  // When the column stays where it is, the cells are left alone, but the settings are still passed
  // to MoveColSettings.
  if (fromIndex != toIndex) Cells_.RearrangeCols(sourceOf);
  MoveColSettings(fromIndex, toIndex);
  DropTextRanks();
  LayoutChanged();
  CheckNotSorting("ColumnMoved");
}

// Each width is the text width plus the grid line plus 4 pixels; "abc" without a view gives 21 + 1
// + 4 = 26. The cell's view is measured at once, before the next read.
void tSortGrid::FitColsToRow(int32_t row) {
  for (int32_t col = 0; col < ColCount(); ++col) {
    ColWidths_[col] = TextWidth(Cell(col, row)) + GridLineWidth() + 4;
  }
  StructureChanged();
}

// This is the same measure as FitColsToRow, but a column only ever grows here.
void tSortGrid::WidenColsToRow(int32_t row) {
  for (int32_t col = 0; col < ColCount(); ++col) {
    ColWidths_[col] = std::max(ColWidths_[col], TextWidth(Cell(col, row)) + GridLineWidth() + 4);
  }
  StructureChanged();
}

}  // namespace quarv

// The per-column settings and the sort-column list, kept in step with the grid's columns.
#include <algorithm>

#include "sortgrid/SortGrid.h"
#include "util/Error.h"

namespace quarv {

// Only a change from valid to invalid does anything, so repeated calls cost nothing. The arrow
// cell is repainted only when the arrow is shown and at least one sort column exists.
void tSortGrid::InvalidateSort() {
  if (!SortValid_) return;
  SortValid_ = false;
  if (ShowArrow_ && SortCols_.Count() > 0) RepaintArrowCell();
}

void tSortGrid::InvalidateSortCol(int32_t col) {
  // Runs through every entry of the sort-column list. A column listed twice calls InvalidateSort
  // twice, and the second call returns at once.
  for (int32_t i = 0; i < SortCols_.Count(); ++i) {
    if (SortCols_.GetLongInt(i) == col) InvalidateSort();
  }
}

uint8_t tSortGrid::GetColSortOrder(int32_t col) const { return SortList_.GetSort(col); }

void tSortGrid::SetColSortOrder(int32_t col, uint8_t order) {
  // Setting the order a column already has returns before the sorting check, so it raises no error
  // even during a sort.
  if (SortList_.GetSort(col) == order) return;
  CheckNotSorting("SetColSortOrder");
  InvalidateSortCol(col);
  SortList_.SetSort(col, order);
}

uint8_t tSortGrid::GetColFormatType(int32_t col) const { return FormatList_.GetFormat(col); }

void tSortGrid::SetColFormatType(int32_t col, uint8_t format) {
  if (FormatList_.GetFormat(col) == format) return;
  CheckNotSorting("SetColFormatType");
  InvalidateSortCol(col);
  FormatList_.SetFormat(col, format);
}

uint8_t tSortGrid::GetColAlignment(int32_t col) const { return AlignList_.GetAlign(col); }

// Alignment plays no part in the comparison, so the column is only repainted and the sort stays
// valid.
void tSortGrid::SetColAlignment(int32_t col, uint8_t alignment) {
  AlignList_.SetAlign(col, alignment);
  if (View_ != nullptr) View_->InvalidateColumn(col);
}

std::string tSortGrid::GetColDateFormat(int32_t col) const {
  CheckCol(col, "GetColDateFormat");
  return DateFormats_[col];
}

void tSortGrid::SetColDateFormat(int32_t col, const std::string& text) {
  CheckCol(col, "SetColDateFormat");
  if (DateFormats_[col] == text) return;
  // The date format is read only when the column is formatted as date-time, so only then does the
  // change touch the sort.
  if (FormatList_.GetFormat(col) == fmtDateTime) InvalidateSortCol(col);
  DateFormats_[col] = text;
}

void tSortGrid::AddSortCol(int32_t col) {
  if (col < 0 || col >= ColCount()) {
    throw tError("tSortGrid.AddSortCol(" + std::to_string(col) + " out of range)");
  }
  CheckNotSorting("AddSortCol");
  InvalidateSort();
  // The column is appended to the sort-column list without checking whether it is already listed.
  SortCols_.Add(col);
}

// Refused while sorting: the end of a sort repaints the header of the first sort column.
void tSortGrid::ClearSortCols() {
  CheckNotSorting("ClearSortCols");
  InvalidateSort();
  SortCols_.Clear();
}

int32_t tSortGrid::SortColCount() const { return SortCols_.Count(); }
int32_t tSortGrid::GetSortCol(int32_t index) const { return SortCols_.GetLongInt(index); }

void tSortGrid::InsertCols(int32_t index, int32_t count) {
  CheckNotSorting("InsertCols");
  if (count < 0) throw tError("invalid tSortGrid.InsertCols(Count " + std::to_string(count) + ")");
  // Index may equal ColCount, which appends the new columns at the right end.
  if (index < 0 || index > ColCount()) {
    throw tError("tSortGrid.InsertCols(Index " + std::to_string(index) + " out of range)");
  }
  SetGridColCount(ColCount() + count);
  // sourceOf[new] names the old column that lands at each place, and -1 marks a new, empty column.
  // With 5 columns, index 2 and count 2, this gives [0,1,-1,-1,2,3,4].
  std::vector<int32_t> sourceOf(ColCount());
  for (int32_t col = 0; col < ColCount(); ++col) {
    if (col < index) {
      sourceOf[col] = col;
    } else if (col < index + count) {
      sourceOf[col] = -1;
    } else {
      sourceOf[col] = col - count;
    }
  }
  // The widths move from the right end down, so each is read before it is overwritten.
  for (int32_t col = ColCount() - 1; col >= index + count; --col) {
    ColWidths_[col] = ColWidths_[col - count];
  }
  Cells_.RearrangeCols(sourceOf);
  // Runs after SetGridColCount, so ColCount() already includes the new columns.
  InsertColSettings(index, count);
  StructureChanged();
}

void tSortGrid::DeleteCols(int32_t first, int32_t last) {
  CheckNotSorting("DeleteCols");
  // Bounds given in reverse order are swapped, so DeleteCols(3, 1) removes columns 1 to 3.
  if (last < first) std::swap(first, last);
  if (first < 0 || last >= ColCount()) {
    throw tError("tSortGrid.DeleteCols(" + std::to_string(first) + ", " + std::to_string(last) +
                 " out of range)");
  }
  const int32_t count = last - first + 1;
  const int32_t oldCount = ColCount();
  // What stays: columns before First, then the columns after Last moved down. When all go,
  // the grid keeps one column, and that is column 0 as it was.
  const int32_t newCount = std::max(oldCount - count, 1);
  std::vector<int32_t> sourceOf(newCount);
  for (int32_t col = 0; col < newCount; ++col) {
    // With 5 columns and columns 1 to 2 deleted, count is 2 and sourceOf is [0,3,4]. With 3 of 3
    // deleted, it is [0].
    sourceOf[col] = col >= first && col + count < oldCount ? col + count : col;
  }
  for (int32_t col = first; col < oldCount - count; ++col) {
    ColWidths_[col] = ColWidths_[col + count];
  }
  Cells_.RearrangeCols(sourceOf);
  DeleteColSettings(first, count);
  SetGridColCount(oldCount - count);
}

int32_t tSortGrid::ResizeColSettings(int32_t newCount) {
  // At least one entry is kept, whatever count is asked for. The clamped count is returned to the
  // caller.
  newCount = std::max(newCount, 1);
  SortList_.SetCount(newCount);
  FormatList_.SetCount(newCount);
  AlignList_.SetCount(newCount);
  DateFormats_.resize(newCount);
  // Walks backwards so that Delete(i) shifts only entries that have already been checked.
  for (int32_t i = SortCols_.Count() - 1; i >= 0; --i) {
    if (SortCols_.GetLongInt(i) >= newCount) SortCols_.Delete(i);
  }
  return newCount;
}

void tSortGrid::CopyColSettings(int32_t from, int32_t to) {
  SortList_.SetSort(to, SortList_.GetSort(from));
  FormatList_.SetFormat(to, FormatList_.GetFormat(from));
  AlignList_.SetAlign(to, AlignList_.GetAlign(from));
  DateFormats_[to] = DateFormats_[from];
}

void tSortGrid::SetDefaultColSettings(int32_t col) {
  SortList_.SetSort(col, soAscending);
  FormatList_.SetFormat(col, fmtText);
  AlignList_.SetAlign(col, caLeft);
  DateFormats_[col].clear();
}

void tSortGrid::InsertColSettings(int32_t index, int32_t count) {
  // Copies from the right end downwards, so each setting is read before it is overwritten. The new
  // columns then get the defaults, and sort columns at or after index move right by count.
  for (int32_t col = ColCount() - 1; col >= index + count; --col) CopyColSettings(col - count, col);
  for (int32_t col = index; col < index + count; ++col) SetDefaultColSettings(col);
  for (int32_t i = 0; i < SortCols_.Count(); ++i) {
    const int32_t col = SortCols_.GetLongInt(i);
    if (col >= index) SortCols_.SetLongInt(i, col + count);
  }
}

// Runs before the column count shrinks: the settings still have one entry per old column.
void tSortGrid::DeleteColSettings(int32_t first, int32_t count) {
  const int32_t oldCount = SortList_.Count();
  // The settings of the columns after the deleted range move down by count. Sort columns inside
  // the range leave the list and invalidate the sort, while those after it move down by count.
  for (int32_t col = first; col < oldCount - count; ++col) CopyColSettings(col + count, col);
  for (int32_t i = SortCols_.Count() - 1; i >= 0; --i) {
    const int32_t col = SortCols_.GetLongInt(i);
    if (col >= first && col < first + count) {
      SortCols_.Delete(i);
      InvalidateSort();
    } else if (col >= first + count) {
      SortCols_.SetLongInt(i, col - count);
    }
  }
}

void tSortGrid::MoveColSettings(int32_t from, int32_t to) {
  const uint8_t order = SortList_.GetSort(from);
  const uint8_t format = FormatList_.GetFormat(from);
  const uint8_t alignment = AlignList_.GetAlign(from);
  std::string dateFormat = DateFormats_[from];
  // The settings of `from` are saved first, the columns between move one step toward `from`, and
  // the saved settings go to `to`. Moving 1 to 3 puts column 2's settings at 1 and column 3's at
  // 2, and renumbers sort columns 1→3, 2→1 and 3→2.
  for (int32_t col = from; col < to; ++col) CopyColSettings(col + 1, col);
  for (int32_t col = from; col > to; --col) CopyColSettings(col - 1, col);
  for (int32_t i = 0; i < SortCols_.Count(); ++i) {
    const int32_t col = SortCols_.GetLongInt(i);
    if (col == from) {
      SortCols_.SetLongInt(i, to);
    } else if (from < to && col > from && col <= to) {
      SortCols_.SetLongInt(i, col - 1);
    } else if (from > to && col >= to && col < from) {
      SortCols_.SetLongInt(i, col + 1);
    }
  }
  SortList_.SetSort(to, order);
  FormatList_.SetFormat(to, format);
  AlignList_.SetAlign(to, alignment);
  DateFormats_[to] = std::move(dateFormat);
}

void tSortGrid::ExchangeColSettings(int32_t colA, int32_t colB) {
  SortList_.Exchange(colA, colB);
  FormatList_.Exchange(colA, colB);
  AlignList_.Exchange(colA, colB);
  std::swap(DateFormats_[colA], DateFormats_[colB]);
  // A sort column that names either column is renamed to the other, so the sort order follows the
  // columns' contents.
  for (int32_t i = 0; i < SortCols_.Count(); ++i) {
    const int32_t col = SortCols_.GetLongInt(i);
    if (col == colA) {
      SortCols_.SetLongInt(i, colB);
    } else if (col == colB) {
      SortCols_.SetLongInt(i, colA);
    }
  }
}

}  // namespace quarv

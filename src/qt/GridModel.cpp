/*
 * Presents the sort grid to Qt views: grid row 0 is the horizontal header and grid row r is model
 * row r - 1. Cell changes collect into one dirty rectangle and a header flag; Sync turns them into
 * one dataChanged, adds new rows by insertion, and resets the model on a layout change, a change
 * of column count or fewer rows.
 */
#include "qt/GridModel.h"

#include <algorithm>

namespace quarv {

tGridModel::tGridModel(tSortGrid& grid, QObject* parent) : QAbstractTableModel(parent), Grid(grid) {
  // Minus one for the header row.
  Rows_ = Grid.RowCount() - 1;
  Cols_ = Grid.ColCount();
  Layout_ = Grid.LayoutChanges();
}

int tGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Rows_; }

int tGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Cols_;
}

QVariant tGridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  // Model row 0 is grid row 1.
  const int row = index.row() + 1, col = index.column();
  // Between two announcements the grid may already hold fewer cells.
  if (row >= Grid.RowCount() || col >= Grid.ColCount()) return QString();
  const std::string_view text = Grid.Cell(col, row);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QVariant tGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  if (section < 0 || section >= Grid.ColCount()) return QString();
  const std::string_view text = Grid.Cell(section, 0);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Qt::ItemFlags tGridModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void tGridModel::InvalidateCell(int32_t col, int32_t row) {
  if (row == 0) {
    HeaderDirty_ = true;
    return;
  }
  const int modelRow = row - 1;
  if (modelRow >= Rows_ || col >= Cols_) return;  // announced later as new rows or a reset
  // An empty range (Top above Bottom after ClearDirty) starts at this cell; otherwise it widens:
  // column 2, model row 5 then column 4, model row 1 give rows 1 to 5, columns 2 to 4.
  DirtyTop_ = DirtyTop_ > DirtyBottom_ ? modelRow : std::min(DirtyTop_, modelRow);
  DirtyBottom_ = std::max(DirtyBottom_, modelRow);
  DirtyLeft_ = DirtyLeft_ > DirtyRight_ ? col : std::min(DirtyLeft_, col);
  DirtyRight_ = std::max(DirtyRight_, col);
}

void tGridModel::InvalidateColumn(int32_t col) {
  HeaderDirty_ = true;
  if (Rows_ == 0 || col >= Cols_) return;
  // Grid rows 1 and Rows_ are the first and last model rows, so the rectangle spans the whole
  // column.
  InvalidateCell(col, 1);
  InvalidateCell(col, Rows_);
}

void tGridModel::RowsRearranged(int32_t first, int32_t last) {
  // first and last are grid rows; last is capped at the rows already announced.
  if (Cols_ == 0 || first > Rows_) return;  // rows not announced yet come as new ones
  InvalidateCell(0, first);
  InvalidateCell(Cols_ - 1, std::min(last, Rows_));
}

void tGridModel::ClearDirty() {
  DirtyTop_ = DirtyLeft_ = 0;
  DirtyBottom_ = DirtyRight_ = -1;
  HeaderDirty_ = false;
}

bool tGridModel::Sync(bool seen) {
  const int rows = Grid.RowCount() - 1, cols = Grid.ColCount();
  // Any shrink needs a reset, because removed rows are never announced one by one.
  if (Grid.LayoutChanges() != Layout_ || cols != Cols_ || rows < Rows_) {
    beginResetModel();
    Rows_ = rows;
    Cols_ = cols;
    Layout_ = Grid.LayoutChanges();
    ClearDirty();
    endResetModel();
    return true;
  }
  // Not yet seen: the dirty marks are kept for a later Sync, and new rows wait too.
  if (!seen) return false;
  if (DirtyTop_ <= DirtyBottom_ && DirtyLeft_ <= DirtyRight_)
    emit dataChanged(index(DirtyTop_, DirtyLeft_), index(DirtyBottom_, DirtyRight_));
  if (HeaderDirty_ && Cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, Cols_ - 1);
  ClearDirty();
  if (rows > Rows_) {
    beginInsertRows({}, Rows_, rows - 1);
    Rows_ = rows;
    endInsertRows();
  }
  // True only after a reset.
  return false;
}

}  // namespace quarv

#pragma once
// The listing's cells for a QTableView, read from tSortGrid without a copy. Grid row 0 is
// the horizontal header; the model's row r is grid row r + 1. The model announces what
// changed only when Sync is called (at every message poll and after every handler):
// anything that moved or removed rows or columns in one reset, rows appended since then in
// one insertion, rewritten cells in one data change. While the view cannot be seen, only
// resets are announced; the rest waits.
#include <QAbstractTableModel>

#include "sortgrid/SortGrid.h"

namespace quarv {

class tGridModel : public QAbstractTableModel, public tSortGridView {
  Q_OBJECT

 public:
  explicit tGridModel(tSortGrid& grid, QObject* parent = nullptr);

  tSortGrid& Grid;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Announces the changes since the last call (only a reset unless seen); true when that
  // was a reset.
  bool Sync(bool seen = true);

  // tSortGridView: cells to repaint.
  void InvalidateCell(int32_t col, int32_t row) override;
  void InvalidateColumn(int32_t col) override;
  // The walk puts a folder's rows in order after it listed them: a data change.
  void RowsRearranged(int32_t first, int32_t last) override;

 private:
  void ClearDirty();
  int Rows_ = 0, Cols_ = 0;  // as announced
  uint64_t Layout_ = 0;
  // Rewritten cells of announced rows, in model coordinates; empty while Top > Bottom.
  int DirtyTop_ = 0, DirtyBottom_ = -1, DirtyLeft_ = 0, DirtyRight_ = -1;
  bool HeaderDirty_ = false;
};

}  // namespace quarv

#pragma once
// Per sort, one number per row for each text sort column: the 8 bytes that follow the
// prefix all of the column's texts share, big-endian and padded with zero bytes (ASCII
// letters lowered for case-insensitive columns). Two different numbers order their texts
// exactly as the full byte comparison does; only equal numbers need the texts. Paths of one
// listing share long prefixes and lie all over the arena, so this spares most comparisons
// their two cache misses.
#include <cstdint>
#include <vector>

#include "sortgrid/CellStore.h"

namespace quarv {

class tTextKeys {
 public:
  void Start(int32_t colCount, int32_t fromRow, int32_t toRow);
  void FillColumn(const tCellStore& cells, int32_t col, bool folded);
  void Clear();

  // -1 or 1 when the numbers decide, 0 when the texts must be compared (also for a column
  // without numbers or a row outside the sorted range).
  int Order(int32_t col, int32_t rowA, int32_t rowB) const {
    if (static_cast<size_t>(col) >= Columns_.size()) return 0;
    const std::vector<uint64_t>& keys = Columns_[col];
    if (keys.empty() || rowA < From_ || rowA > To_ || rowB < From_ || rowB > To_) return 0;
    const uint64_t a = keys[rowA - From_], b = keys[rowB - From_];
    return a < b ? -1 : (a > b ? 1 : 0);
  }
  // An exchange with a row outside the sorted range drops all numbers.
  void ExchangeRows(int32_t rowA, int32_t rowB);

 private:
  std::vector<std::vector<uint64_t>> Columns_;  // empty: no numbers for that column
  int32_t From_ = 0, To_ = -1;
};

}  // namespace quarv

#pragma once
// Column-wise matrices: an ordered list of column entries, each absent or an owned list.
// Columns may differ in length. The grid appends one entry per grid column.
#include <cstdint>
#include <memory>
#include <vector>

#include "util/TypedLists.h"

namespace quarv {

class tLongestIntMatrix {
 public:
  int64_t GetCell(int32_t col, int32_t row) const;
  void SetCell(int32_t col, int32_t row, int64_t value);
  int32_t AddColumn(int32_t rowCount);  // returns the new column's position
  int32_t AddEmptyColumn();
  void Clear();
  void ExchangeRows(int32_t rowA, int32_t rowB);
  int32_t ColumnCount() const { return static_cast<int32_t>(Columns_.size()); }

 private:
  std::vector<std::unique_ptr<tLongestIntList>> Columns_;
};

class tExtendedMatrix {
 public:
  long double GetCell(int32_t col, int32_t row) const;
  void SetCell(int32_t col, int32_t row, long double value);
  int32_t AddColumn(int32_t rowCount);
  int32_t AddEmptyColumn();
  void Clear();
  void ExchangeRows(int32_t rowA, int32_t rowB);
  int32_t ColumnCount() const { return static_cast<int32_t>(Columns_.size()); }

 private:
  std::vector<std::unique_ptr<tExtendedList>> Columns_;
};

}  // namespace quarv

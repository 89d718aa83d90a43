#pragma once
// Column-wise matrices: an ordered list of column entries, each absent or an owned list.
// Columns may differ in length. The grid appends one entry per grid column.
#include <cstdint>
#include <memory>
#include <vector>

#include "util/ListChecks.h"
#include "util/TypedLists.h"

namespace quarv {

// A matrix whose columns are typed lists of one kind; Name is the class name that its
// messages carry, Get and Set the list's element access.
template <class tList, class tValue, const char* Name, tValue (tList::*Get)(int32_t) const,
          void (tList::*Set)(int32_t, tValue)>
class tColumnMatrix {
 public:
  tValue GetCell(int32_t col, int32_t row) const { return (Present(col, "GetCell").*Get)(row); }
  void SetCell(int32_t col, int32_t row, tValue value) {
    (Present(col, "SetCell").*Set)(row, value);
  }
  // Returns the new column's position.
  int32_t AddColumn(int32_t rowCount) {
    auto column = std::make_unique<tList>();
    column->SetCount(rowCount);
    Columns_.push_back(std::move(column));
    return ColumnCount() - 1;
  }
  int32_t AddEmptyColumn() {
    Columns_.emplace_back();
    return ColumnCount() - 1;
  }
  void Clear() { Columns_.clear(); }
  void ExchangeRows(int32_t rowA, int32_t rowB) {
    for (const auto& column : Columns_)
      if (column) column->Exchange(rowA, rowB);
  }
  int32_t ColumnCount() const { return static_cast<int32_t>(Columns_.size()); }
  // The column's elements in place; null for an absent column.
  const tValue* Items(int32_t col) const {
    return col >= 0 && col < ColumnCount() && Columns_[col] ? Columns_[col]->Items() : nullptr;
  }

 private:
  // A column position outside the entry list reads like an absent column.
  tList& Present(int32_t col, const char* operation) const {
    if (col < 0 || col >= ColumnCount() || !Columns_[col])
      list_detail::RaiseOutOfRange((std::string(Name) + "." + operation).c_str(), col);
    return *Columns_[col];
  }

  std::vector<std::unique_ptr<tList>> Columns_;
};

inline constexpr char kLongestIntMatrixName[] = "tLongestIntMatrix";
inline constexpr char kExtendedMatrixName[] = "tExtendedMatrix";

using tLongestIntMatrix =
    tColumnMatrix<tLongestIntList, int64_t, kLongestIntMatrixName, &tLongestIntList::GetLongestInt,
                  &tLongestIntList::SetLongestInt>;
using tExtendedMatrix = tColumnMatrix<tExtendedList, long double, kExtendedMatrixName,
                                      &tExtendedList::GetExtended, &tExtendedList::SetExtended>;

}  // namespace quarv

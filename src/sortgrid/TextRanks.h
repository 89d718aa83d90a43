#pragma once
// Per sort, each row's place in the order of a text sort column, so that the sort compares
// two numbers instead of two texts: a collated comparison costs a conversion and a walk
// through ICU, and any comparison of texts two cache misses. The ranks follow exactly the
// order that comparing the texts gives; they are freed when the sort ends.
#include <cstdint>
#include <functional>
#include <vector>

#include "sortgrid/CellStore.h"

namespace quarv {

class tTextCollation;

// The places of the texts of rows fromRow..toRow of column col, equal texts on equal
// places: by bytes without a collation, else by the collation's Compare. False (and no
// ranks) when the collation cannot split these texts at their path separators. goOn, when given, is
// called every few thousand texts with no text of the store held; false abandons the
// ranking (and the result is false).
using tRankGoOn = std::function<bool()>;
bool RankTexts(const tCellStore& cells, int32_t col, int32_t fromRow, int32_t toRow,
               tTextCollation* collation, std::vector<uint32_t>& ranks, const tRankGoOn& goOn = {});

class tTextRanks {
 public:
  void Start(int32_t colCount, int32_t fromRow, int32_t toRow);
  // goOn may handle messages whose handlers write cells or drop ranks: the ranking is then
  // abandoned, and the column keeps none.
  void FillColumn(const tCellStore& cells, int32_t col, tTextCollation* collation,
                  const tRankGoOn& goOn = {});
  void DropColumn(int32_t col);
  void Clear();

  // True, with -1, 0 or 1 in result, when the column has ranks for both rows.
  bool Compare(int32_t col, int32_t rowA, int32_t rowB, int& result) const {
    if (col < 0 || static_cast<size_t>(col) >= Columns_.size()) return false;
    const std::vector<uint32_t>& ranks = Columns_[col];
    if (ranks.empty() || rowA < From_ || rowA > To_ || rowB < From_ || rowB > To_) return false;
    const uint32_t a = ranks[rowA - From_], b = ranks[rowB - From_];
    result = a < b ? -1 : (a > b ? 1 : 0);
    return true;
  }
  // The ranks of rows fromRow..toRow of Start, or null when the column has none.
  const uint32_t* Ranks(int32_t col) const {
    if (col < 0 || static_cast<size_t>(col) >= Columns_.size() || Columns_[col].empty())
      return nullptr;
    return Columns_[col].data();
  }
  // An exchange with a row outside the ranked range drops all ranks.
  void ExchangeRows(int32_t rowA, int32_t rowB);

 private:
  std::vector<std::vector<uint32_t>> Columns_;  // empty: no ranks for that column
  int32_t From_ = 0, To_ = -1;
  uint64_t Drops_ = 0;  // counts every drop of ranks, which outdates a ranking under way
};

}  // namespace quarv

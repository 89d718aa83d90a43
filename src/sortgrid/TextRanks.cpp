/*
 * Keeps RankTexts' ranks of rows From_..To_ per sort column for the sort to compare. Start,
 * DropColumn and Clear each count up Drops_; FillColumn reads that count before ranking and stores
 * the ranks only if it is unchanged afterwards, so cells written or ranks dropped meanwhile leave
 * the column without ranks.
 */
#include "sortgrid/TextRanks.h"

#include <utility>

namespace quarv {

void tTextRanks::Start(int32_t colCount, int32_t fromRow, int32_t toRow) {
  ++Drops_;
  Columns_.assign(colCount, {});
  From_ = fromRow;
  To_ = toRow;
}

void tTextRanks::FillColumn(const tCellStore& cells, int32_t col, tTextCollation* collation,
                            const tRankGoOn& goOn) {
  if (col < 0 || static_cast<size_t>(col) >= Columns_.size()) return;
  const uint64_t drops = Drops_;
  // Checked on both sides of goOn, since handlers that goOn runs may drop ranks.
  const auto current = [&] { return Drops_ == drops && (!goOn || goOn()) && Drops_ == drops; };
  std::vector<uint32_t> ranks;
  if (RankTexts(cells, col, From_, To_, collation, ranks, goOn ? tRankGoOn(current) : nullptr) &&
      Drops_ == drops)
    Columns_[col] = std::move(ranks);
}

void tTextRanks::DropColumn(int32_t col) {
  ++Drops_;
  if (col >= 0 && static_cast<size_t>(col) < Columns_.size())
    std::vector<uint32_t>().swap(Columns_[col]);
}

void tTextRanks::Clear() {
  ++Drops_;
  std::vector<std::vector<uint32_t>>().swap(Columns_);
}

void tTextRanks::ExchangeRows(int32_t rowA, int32_t rowB) {
  if (rowA < From_ || rowA > To_ || rowB < From_ || rowB > To_) {
    Clear();
    return;
  }
  for (std::vector<uint32_t>& ranks : Columns_) {
    if (!ranks.empty()) std::swap(ranks[rowA - From_], ranks[rowB - From_]);
  }
}

}  // namespace quarv

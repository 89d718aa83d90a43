/*
 * Gives each row of From_..To_ a 64-bit number per text column: the eight bytes after the prefix
 * that all of the column's texts share, folded when asked. Start fixes the row range and makes
 * empty columns, FillColumn fills one column, and ExchangeRows keeps the numbers with their rows
 * as the sort swaps them.
 */
#include "sortgrid/TextKeys.h"

#include <algorithm>

namespace quarv {
namespace {

// Works on unsigned bytes so that bytes above 127 order after ASCII; only A–Z are lowered, by the
// 32 between the ASCII cases.
inline unsigned char Folded(char c, bool folded) {
  const auto byte = static_cast<unsigned char>(c);
  return folded && byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + 32) : byte;
}

}  // namespace

void tTextKeys::Start(int32_t colCount, int32_t fromRow, int32_t toRow) {
  Columns_.assign(colCount, {});
  From_ = fromRow;
  To_ = toRow;
}

void tTextKeys::Clear() {
  if (Columns_.empty()) return;
  Columns_.clear();
  Columns_.shrink_to_fit();
}

void tTextKeys::FillColumn(const tCellStore& cells, int32_t col, bool folded) {
  if (static_cast<size_t>(col) >= Columns_.size()) return;  // dropped since Start
  std::string_view first = cells.Cell(col, From_);
  size_t prefix = first.size();
  // E.g. "src/a" and "src/b" leave a prefix of 4; once it is 0, no later row can lengthen it.
  for (int32_t row = From_ + 1; row <= To_ && prefix > 0; ++row) {
    const std::string_view text = cells.Cell(col, row);
    size_t same = 0;
    const size_t limit = std::min(prefix, text.size());
    while (same < limit && Folded(text[same], folded) == Folded(first[same], folded)) ++same;
    prefix = same;
  }
  std::vector<uint64_t>& keys = Columns_[col];
  keys.resize(static_cast<size_t>(To_ - From_) + 1);
  for (int32_t row = From_; row <= To_; ++row) {
    const std::string_view text = cells.Cell(col, row);
    uint64_t key = 0;
    for (size_t i = prefix; i < prefix + 8; ++i) {
      key = key << 8 | (i < text.size() ? Folded(text[i], folded) : 0);
    }
    keys[row - From_] = key;
  }
}

void tTextKeys::ExchangeRows(int32_t rowA, int32_t rowB) {
  if (rowA < From_ || rowA > To_ || rowB < From_ || rowB > To_) {
    Clear();
    return;
  }
  for (std::vector<uint64_t>& keys : Columns_) {
    if (!keys.empty()) std::swap(keys[rowA - From_], keys[rowB - From_]);
  }
}

}  // namespace quarv

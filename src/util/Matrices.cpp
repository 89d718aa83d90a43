/*
 * Out-of-line bodies for the two column matrices, each a thin call into one of four shared
 * helpers. Cell access goes through PresentColumn, which raises through
 * list_detail::RaiseOutOfRange instead of returning a column. AddColumn and AddEmptyColumn append
 * through AppendColumn and return the new position. ExchangeRows visits each present column in
 * turn.
 */
#include "util/Matrices.h"

#include "util/ListChecks.h"

namespace quarv {

namespace {

// A column position outside the entry list reads like an absent column.
template <class List>
List& PresentColumn(const std::vector<std::unique_ptr<List>>& columns, int32_t col,
                    const char* operation) {
  // Three cases raise: a negative col, a col at or past the entry count, and a null entry left by
  // AddEmptyColumn; operation names class and method for the message.
  if (col < 0 || col >= static_cast<int32_t>(columns.size()) || !columns[col])
    list_detail::RaiseOutOfRange(operation, col);
  return *columns[col];
}

template <class List>
int32_t AppendColumn(std::vector<std::unique_ptr<List>>& columns, std::unique_ptr<List> column) {
  columns.push_back(std::move(column));
  // The position of the entry just pushed: with two entries already held, the new one is 2.
  return static_cast<int32_t>(columns.size()) - 1;
}

template <class List>
std::unique_ptr<List> NewColumn(int32_t rowCount) {
  auto column = std::make_unique<List>();
  column->SetCount(rowCount);
  return column;
}

template <class List>
void ExchangeRowsOf(const std::vector<std::unique_ptr<List>>& columns, int32_t rowA, int32_t rowB) {
  // Absent entries are skipped, so an empty column never takes part in an exchange.
  for (const auto& column : columns)
    if (column) column->Exchange(rowA, rowB);
}

}  // namespace

int64_t tLongestIntMatrix::GetCell(int32_t col, int32_t row) const {
  return PresentColumn(Columns_, col, "tLongestIntMatrix.GetCell").GetLongestInt(row);
}

void tLongestIntMatrix::SetCell(int32_t col, int32_t row, int64_t value) {
  PresentColumn(Columns_, col, "tLongestIntMatrix.SetCell").SetLongestInt(row, value);
}

int32_t tLongestIntMatrix::AddColumn(int32_t rowCount) {
  return AppendColumn(Columns_, NewColumn<tLongestIntList>(rowCount));
}

// The empty unique_ptr takes a position without a list, so GetCell and SetCell on it raise.
int32_t tLongestIntMatrix::AddEmptyColumn() { return AppendColumn(Columns_, {}); }

void tLongestIntMatrix::Clear() { Columns_.clear(); }

void tLongestIntMatrix::ExchangeRows(int32_t rowA, int32_t rowB) {
  ExchangeRowsOf(Columns_, rowA, rowB);
}

long double tExtendedMatrix::GetCell(int32_t col, int32_t row) const {
  return PresentColumn(Columns_, col, "tExtendedMatrix.GetCell").GetExtended(row);
}

void tExtendedMatrix::SetCell(int32_t col, int32_t row, long double value) {
  PresentColumn(Columns_, col, "tExtendedMatrix.SetCell").SetExtended(row, value);
}

int32_t tExtendedMatrix::AddColumn(int32_t rowCount) {
  return AppendColumn(Columns_, NewColumn<tExtendedList>(rowCount));
}

int32_t tExtendedMatrix::AddEmptyColumn() { return AppendColumn(Columns_, {}); }

void tExtendedMatrix::Clear() { Columns_.clear(); }

void tExtendedMatrix::ExchangeRows(int32_t rowA, int32_t rowB) {
  ExchangeRowsOf(Columns_, rowA, rowB);
}

}  // namespace quarv

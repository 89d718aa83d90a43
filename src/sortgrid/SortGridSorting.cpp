// Sorting rows by the sort columns: cache filling, the comparison and the row exchange.
#include <exception>
#include <utility>

#include "sortgrid/GridSort.h"
#include "sortgrid/SortGrid.h"
#include "sortgrid/TextCollation.h"
#include "util/AsciiText.h"
#include "util/DateParse.h"
#include "util/Error.h"
#include "util/NumberText.h"

namespace quarv {
namespace {

int64_t ParseInteger(std::string_view text, const tLocaleSettings& locale) {
  int64_t value = 0;
  if (TrimBlanks(text).empty() || !TrySepStrToInt64(text, locale, value)) return 0;
  return value;
}

long double ParseFloat(std::string_view text, const tLocaleSettings& locale) {
  long double value = 0;
  if (TrimBlanks(text).empty() || !TrySepStrToFloat(text, locale, value)) return 0;
  return value;
}

long double ParseDateTime(std::string_view text, std::string_view format,
                          const tLocaleSettings& locale) {
  if (TrimBlanks(text).empty()) return 0;
  if (format.empty()) {
    tDateTime value = 0;
    return TryStrToDateTime(text, locale, value) ? value : 0;
  }
  try {
    return StrWithFormatToDateTime(text, format, locale);
  } catch (const tError&) {
    return 0;
  }
}

template <typename T>
int32_t Ordered(T a, T b, int32_t sign) {
  if (a > b) return sign;
  if (a < b) return -sign;
  return 0;  // equal, or floats that cannot be ordered
}

}  // namespace

// The steps of the sort on a list of the rows in their new order: an exchange swaps two
// entries, a comparison compares the rows that stand at the two places. When the first sort
// column holds numbers or ranked texts, its keys move along with the entries, so that
// comparing reads neighbouring memory as the steps scan; only rows with equal keys there
// are compared by the other sort columns.
class tSortGrid::tListSort final : public tSort {
 public:
  tListSort(tSortGrid& grid, int32_t first, std::vector<int32_t>& sourceOf, bool& exchanged)
      : Grid_(grid), First_(first), SourceOf_(sourceOf), Exchanged_(exchanged) {
    if (Grid_.SortKeys_.empty()) return;
    Sign_ = Grid_.SortKeys_[0].Sign;
    if (const int64_t* ints = Grid_.SortKeys_[0].Ints) ReadKeys(ints, First_);
  }

  bool GoOn() override {
    const bool goOn = Grid_.SortGoOn();  // the first one ranks the texts
    if (Keys_.empty() && !Grid_.SortKeys_.empty() && Grid_.SortKeys_[0].Ints == nullptr &&
        Grid_.SortKeys_[0].Floats == nullptr) {
      if (const uint32_t* ranks = Grid_.TextRanks_.Ranks(Grid_.SortKeys_[0].Col)) {
        ReadKeys(ranks, 0);
        // The rows stay in place until the end, so the other columns' ranks still hold.
        if (Grid_.SortKeys_.size() == 1) Grid_.DropTextRanks();
      }
    }
    return goOn;
  }
  int32_t Compare(int32_t a, int32_t b) override {
    const int32_t sourceA = SourceOf_[a - First_], sourceB = SourceOf_[b - First_];
    int32_t result = 0;
    if (!Keys_.empty()) result = Ordered(Keys_[a - First_], Keys_[b - First_], Sign_);
    if (result == 0 && (Keys_.empty() || Grid_.SortKeys_.size() > 1))
      result = Grid_.CompareSortKeys(First_ + sourceA, First_ + sourceB);
    // The places the rows had: the list holds them.
    if (result == 0 && Grid_.KeepTieOrder_) result = Ordered(sourceA, sourceB, 1);
    return result;
  }
  void Exchange(int32_t a, int32_t b) override {
    std::swap(SourceOf_[a - First_], SourceOf_[b - First_]);
    if (!Keys_.empty()) std::swap(Keys_[a - First_], Keys_[b - First_]);
    Exchanged_ = true;
  }

 private:
  // values[base + row - First_] is the key of row; rows stand where SourceOf_ says.
  template <typename T>
  void ReadKeys(const T* values, int32_t base) {
    Keys_.resize(SourceOf_.size());
    for (size_t i = 0; i < SourceOf_.size(); ++i)
      Keys_[i] = static_cast<int64_t>(values[base + SourceOf_[i]]);
  }

  tSortGrid& Grid_;
  const int32_t First_;
  std::vector<int32_t>& SourceOf_;
  bool& Exchanged_;
  std::vector<int64_t> Keys_;  // by place, of a first sort column of numbers or ranks
  int32_t Sign_ = 1;
};

void tSortGrid::SortOnList(int32_t fromRow, int32_t toRow) {
  std::vector<int32_t> sourceOf(static_cast<size_t>(toRow - fromRow) + 1);
  for (size_t i = 0; i < sourceOf.size(); ++i) sourceOf[i] = static_cast<int32_t>(i);
  bool exchanged = false;
  std::exception_ptr failure;
  {
    tListSort sort(*this, fromRow, sourceOf, exchanged);
    try {
      SortRangeOf(sort, fromRow, toRow);
    } catch (...) {
      failure = std::current_exception();
    }
  }  // the keys are let go before the rows move
  // A failing comparison leaves the rows as far as the steps went, as exchanging them would.
  if (exchanged) {
    Cells_.PermuteRows(fromRow, sourceOf);
    RowsExchangedWhileSorting_ = true;
  }
  if (failure) std::rethrow_exception(failure);
}

void tSortGrid::SortRows(int32_t fromRow, int32_t toRow, bool keepTieOrder) {
  if (Sorting_) throw tError("tSortGrid.SortRows: already sorting");
  if (SortCols_.Count() == 0) return;
  SortContinue = true;
  Sorting_ = true;
  std::string keptError;
  bool failed = false;
  if (toRow < fromRow) std::swap(fromRow, toRow);
  RowsExchangedWhileSorting_ = false;
  GoOnCalls_ = 0;
  LastMessages_ = std::chrono::steady_clock::now();
  KeepTieOrder_ = keepTieOrder;
  try {
    FillCaches(fromRow, toRow);
    ReadSortKeys();
    // Where nothing can look at the rows while they are sorted (no view that handles messages
    // in between, no handler that compares or is told of each exchange), they move once, at
    // the end: a million rows take millions of exchanges, each of every cell, cached value
    // and rank. A view that handles messages gets the steps one by one instead: moving
    // millions of rows at once would hold the windows for a second.
    if ((View_ == nullptr || !View_->HandlesMessages()) && !OnColRowExchanged && !OnCompareCells) {
      SortOnList(fromRow, toRow);
    } else {
      // Each row's place before the sort moves with it, for rows of equal keys to keep.
      if (keepTieOrder) {
        TiePlaces_.resize(static_cast<size_t>(toRow) + 1);
        for (int32_t row = fromRow; row <= toRow; ++row) TiePlaces_[row] = row;
      }
      SortRange(*GridSort_, fromRow, toRow);
    }
  } catch (const std::exception& error) {
    failed = true;
    keptError = error.what();
  } catch (...) {
    failed = true;
    keptError = "unknown error in tSortGrid.SortRows";
  }
  SortKeys_.clear();
  TiePlaces_ = {};
  KeepTieOrder_ = false;
  Int64Cache_.Clear();
  FloatCache_.Clear();
  DropTextRanks();
  Sorting_ = false;
  if (SortContinue) SortValid_ = true;
  if (RowsExchangedWhileSorting_) LayoutChanged();
  if (SortCols_.Count() > 0) RepaintArrowCell();
  if (failed) throw tError(keptError);
}

bool tSortGrid::IsSortCol(int32_t col) const {
  for (int32_t i = 0; i < SortCols_.Count(); ++i) {
    if (SortCols_.GetLongInt(i) == col) return true;
  }
  return false;
}

// Frees the ranks at the end of a sort, or when cells moved under it: the rest of the sort
// then compares the texts themselves.
void tSortGrid::DropTextRanks() {
  TextRanks_.Clear();
  TextRanksPending_ = false;
}

// Called at the first GoOn, which comes after the check whether the range is already in
// order and before any exchange: an ordered listing is re-sorted without ranking its texts.
void tSortGrid::FillTextRanks() {
  TextRanksPending_ = false;
  // Ranking a million paths takes about a second: messages are handled in between, as the
  // sort's steps do. A handler that writes a cell or stops the sort ends the ranking.
  const tRankGoOn goOn = [this] {
    const auto now = std::chrono::steady_clock::now();
    if (View_ != nullptr && now - LastMessages_ >= MessageInterval_) {
      LastMessages_ = now;
      View_->ProcessMessages();
    }
    return SortContinue;
  };
  for (int32_t col = 0; col < ColCount() && SortContinue; ++col) {
    const uint8_t format = FormatList_.GetFormat(col);
    if (format == fmtInteger || format == fmtFloat || format == fmtDateTime || !IsSortCol(col))
      continue;
    if (format != fmtText) {
      TextRanks_.FillColumn(Cells_, col, nullptr, goOn);
    } else if (!OnCompareCells) {
      TextRanks_.FillColumn(Cells_, col, Collation_.get(), goOn);
    }
  }
}

bool tSortGrid::CellNumber(int32_t col, int32_t row, double& number) const {
  if (Cells_.CellValue(col, row, number)) return true;
  int64_t value = 0;
  const std::string_view text = Cell(col, row);
  if (FormatList_.GetFormat(col) != fmtInteger || TrimBlanks(text).empty() ||
      !TrySepStrToInt64(text, Locale_, value))
    return false;
  number = static_cast<double>(value);
  return true;
}

void tSortGrid::FillCaches(int32_t fromRow, int32_t toRow) {
  TextRanks_.Start(ColCount(), fromRow, toRow);
  // Only a range that the sort will read gets ranks, so they raise no error of their own.
  TextRanksPending_ = fromRow >= 0 && fromRow < toRow && toRow < RowCount();
  for (int32_t col = 0; col < ColCount(); ++col) {
    switch (FormatList_.GetFormat(col)) {
      case fmtInteger:
        Int64Cache_.AddColumn(toRow + 1);
        FloatCache_.AddEmptyColumn();
        for (int32_t row = fromRow; row <= toRow; ++row) {
          Int64Cache_.SetCell(col, row, ParseInteger(Cell(col, row), Locale_));
        }
        break;
      case fmtFloat:
        FloatCache_.AddColumn(toRow + 1);
        Int64Cache_.AddEmptyColumn();
        for (int32_t row = fromRow; row <= toRow; ++row) {
          FloatCache_.SetCell(col, row, ParseFloat(Cell(col, row), Locale_));
        }
        break;
      case fmtDateTime: {
        FloatCache_.AddColumn(toRow + 1);
        Int64Cache_.AddEmptyColumn();
        const std::string format(TrimBlanks(DateFormats_[col]));
        double value = 0;
        for (int32_t row = fromRow; row <= toRow; ++row) {
          FloatCache_.SetCell(col, row,
                              Cells_.CellValue(col, row, value)
                                  ? value
                                  : ParseDateTime(Cell(col, row), format, Locale_));
        }
        break;
      }
      default:
        Int64Cache_.AddEmptyColumn();
        FloatCache_.AddEmptyColumn();
    }
  }
}

bool tSortGrid::SortGoOn() {
  if (TextRanksPending_) FillTextRanks();
  if (MessageInterval_.count() <= 0) {
    if (View_ != nullptr) View_->ProcessMessages();
  } else if ((++GoOnCalls_ & 255) == 0) {
    // Reading the clock at every step would cost more than many comparisons.
    const auto now = std::chrono::steady_clock::now();
    if (now - LastMessages_ >= MessageInterval_) {
      LastMessages_ = now;
      if (View_ != nullptr) View_->ProcessMessages();
    }
  }
  return SortContinue;
}

void tSortGrid::ReadSortKeys() {
  SortKeys_.clear();
  for (int32_t i = 0; i < SortCols_.Count(); ++i) {
    tSortKey key;
    key.Col = SortCols_.GetLongInt(i);
    key.Sign = SortList_.GetSort(key.Col) == soAscending ? 1 : -1;
    key.Format = FormatList_.GetFormat(key.Col);
    switch (key.Format) {
      case fmtInteger:
        key.Ints = Int64Cache_.Items(key.Col);
        break;
      case fmtFloat:
      case fmtDateTime:
        key.Floats = FloatCache_.Items(key.Col);
        break;
      default:
        break;
    }
    SortKeys_.push_back(key);
  }
}

int32_t tSortGrid::SortCompare(int32_t rowA, int32_t rowB) {
  const int32_t result = CompareSortKeys(rowA, rowB);
  if (result != 0 || TiePlaces_.empty()) return result;
  return Ordered(TiePlaces_[rowA], TiePlaces_[rowB], 1);
}

// As CompareCells for each sort column, reading the cached values in place: a sort of a
// million rows makes some forty million comparisons.
int32_t tSortGrid::CompareSortKeys(int32_t rowA, int32_t rowB) {
  int32_t result = 0;
  for (size_t i = 0; i < SortKeys_.size() && result == 0; ++i) {
    const tSortKey& key = SortKeys_[i];
    int byRanks = 0;
    if (key.Ints != nullptr) {
      result = Ordered(key.Ints[rowA], key.Ints[rowB], key.Sign);
    } else if (key.Floats != nullptr) {
      result = Ordered(key.Floats[rowA], key.Floats[rowB], key.Sign);
    } else if ((key.Format != fmtText || !OnCompareCells) && key.Format != fmtInteger &&
               key.Format != fmtFloat && key.Format != fmtDateTime &&
               TextRanks_.Compare(key.Col, rowA, rowB, byRanks)) {
      result = byRanks * key.Sign;
    } else {
      result = CompareCells(key.Col, rowA, key.Col, rowB);
    }
  }
  return result;
}

void tSortGrid::SortExchange(int32_t rowA, int32_t rowB) { ExchangeColRow(false, rowA, rowB); }

int32_t tSortGrid::CompareCells(int32_t aCol, int32_t aRow, int32_t bCol, int32_t bRow) {
  if (aCol != bCol) return CompareCellTexts(aCol, aRow, bCol, bRow);
  const int32_t sign = SortList_.GetSort(aCol) == soAscending ? 1 : -1;
  int byRanks = 0;
  switch (FormatList_.GetFormat(aCol)) {
    case fmtText:
      if (!OnCompareCells && TextRanks_.Compare(aCol, aRow, bRow, byRanks)) return byRanks * sign;
      return Ordered(CompareCellTexts(aCol, aRow, bCol, bRow), 0, sign);
    case fmtInteger:
      return Ordered(Int64Cache_.GetCell(aCol, aRow), Int64Cache_.GetCell(bCol, bRow), sign);
    case fmtFloat:
    case fmtDateTime:
      return Ordered(FloatCache_.GetCell(aCol, aRow), FloatCache_.GetCell(bCol, bRow), sign);
    default:
      if (TextRanks_.Compare(aCol, aRow, bRow, byRanks)) return byRanks * sign;
      return Ordered(Cell(aCol, aRow).compare(Cell(bCol, bRow)), 0, sign);
  }
}

int32_t tSortGrid::CompareCellTexts(int32_t aCol, int32_t aRow, int32_t bCol, int32_t bRow) {
  if (OnCompareCells) {
    int32_t result = 0;
    OnCompareCells(*this, aCol, aRow, bCol, bRow, result);
    return result;
  }
  return Collation_->Compare(Cell(aCol, aRow), Cell(bCol, bRow));
}

void tSortGrid::ExchangeColRow(bool isColumn, int32_t index1, int32_t index2) {
  if (isColumn) {
    CheckCol(index1, "ExchangeColRow");
    CheckCol(index2, "ExchangeColRow");
    if (index1 != index2) {
      std::vector<int32_t> sourceOf(ColCount());
      for (int32_t col = 0; col < ColCount(); ++col) sourceOf[col] = col;
      std::swap(sourceOf[index1], sourceOf[index2]);
      Cells_.RearrangeCols(sourceOf);
    }
    ExchangeColSettings(index1, index2);
    DropTextRanks();
    if (Sorting_) ReadSortKeys();
    LayoutChanged();
  } else {
    Cells_.ExchangeRows(index1, index2);
    Int64Cache_.ExchangeRows(index1, index2);
    FloatCache_.ExchangeRows(index1, index2);
    if (!TiePlaces_.empty()) std::swap(TiePlaces_[index1], TiePlaces_[index2]);
    if (Sorting_) {
      TextRanks_.ExchangeRows(index1, index2);
      RowsExchangedWhileSorting_ = true;  // the view learns of it once, at the end
    } else {
      LayoutChanged();
    }
  }
  if (OnColRowExchanged) OnColRowExchanged(*this, isColumn, index1, index2);
}

}  // namespace quarv

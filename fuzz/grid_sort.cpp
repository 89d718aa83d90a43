// The grid's sort on fuzzed cells and column settings: the rows of the range come out in
// the order of the sort columns' comparison, as the same rows with their entry data, and
// the rows outside the range stay where they were. A stop in the middle keeps the rows.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "sortgrid/SortGrid.h"
#include "util/DateParse.h"
#include "util/DateTime.h"
#include "util/Error.h"
#include "util/NumberText.h"

namespace quarv::fuzz {
namespace {

// The byte order and ICU collators of some locales.
const char* const kCollations[] = {"", "C.UTF-8", "en_US.UTF-8", "de_DE.UTF-8", "sv_SE.UTF-8"};
// Pieces of path-like texts: case and accents, slashes (also the fullwidth one, which
// collates like "/"), blanks, punctuation, "ß" against "ss", a byte that is not UTF-8.
const char* const kPieces[] = {"a",  "A", "\xC3\xA4", "b", "/",        "\xEF\xBC\x8F",
                               "-",  " ", "\xFF",     "e", "\xC3\xA9", "\xC3\x9F",
                               "ss", "1", ".",        "_"};
const char* const kDateFormats[] = {"", "yyyy-MM-dd hh:nn:ss", "dd.MM.yyyy hh:nn", "d/M/yy",
                                    "MMMM d, yyyy h:nn am/pm"};

// Stops the sort after a number of message polls.
class tStoppingView : public tSortGridView {
 public:
  tStoppingView(tSortGrid& grid, int stopAt) : Grid_(grid), StopAt_(stopAt) {}
  void ProcessMessages() override {
    if (++Polls_ == StopAt_) Grid_.SortContinue = false;
  }

 private:
  tSortGrid& Grid_;
  int StopAt_;
  int Polls_ = 0;
};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// The value a number or date cell sorts by: 0 for an empty or unreadable text.
long double CellValue(const tSortGrid& grid, int32_t col, int32_t row,
                      const tLocaleSettings& locale) {
  const std::string_view text = grid.Cell(col, row);
  if (Trimmed(text).empty()) return 0;
  switch (grid.GetColFormatType(col)) {
    case fmtInteger: {
      int64_t value = 0;
      return TrySepStrToInt64(text, locale, value) ? static_cast<long double>(value) : 0;
    }
    case fmtFloat: {
      long double value = 0;
      return TrySepStrToFloat(text, locale, value) ? value : 0;
    }
    default: {
      const std::string format(Trimmed(grid.GetColDateFormat(col)));
      tDateTime value = 0;
      if (format.empty()) return TryStrToDateTime(text, locale, value) ? value : 0;
      try {
        return StrWithFormatToDateTime(text, format, locale);
      } catch (const tError&) {
        return 0;
      }
    }
  }
}

// The order of two rows by the sort columns, as the grid defines it.
int Compare(tSortGrid& grid, int32_t a, int32_t b, const tLocaleSettings& locale) {
  for (int32_t i = 0; i < grid.SortColCount(); ++i) {
    const int32_t col = grid.GetSortCol(i);
    const int sign = grid.GetColSortOrder(col) == soAscending ? 1 : -1;
    int order = 0;
    switch (grid.GetColFormatType(col)) {
      case fmtCaseSensitive:
        order = grid.Cell(col, a).compare(grid.Cell(col, b));
        break;
      case fmtText:
        order = grid.CompareCellTexts(col, a, col, b);
        break;
      default: {
        // Integers held as long double stay exact far beyond any size a cell holds.
        const long double x = CellValue(grid, col, a, locale), y = CellValue(grid, col, b, locale);
        order = x < y ? -1 : (x > y ? 1 : 0);
      }
    }
    if (order != 0) return order < 0 ? -sign : sign;
  }
  return 0;
}

std::string CellText(tFuzzInput& input, uint8_t format, const std::string& dateFormat,
                     const tLocaleSettings& locale) {
  switch (input.Choice(5)) {
    case 0:
      return {};
    case 3: {
      std::string text;
      for (uint32_t i = 0, count = input.Choice(8); i < count; ++i)
        text += kPieces[input.Choice(std::size(kPieces))];
      return text;
    }
    case 1: {
      const int64_t thousands = static_cast<int8_t>(input.Byte());
      const int64_t value = thousands * 1000 + input.Byte();
      return Int64ToSepStr(value, 1, input.Flag(), locale);
    }
    case 2:
      if (format == fmtDateTime && !dateFormat.empty()) {
        const tDateTime day = 30000 + input.Byte() * 7.0;
        return FormatDateTime(dateFormat, day + input.Byte() / 256.0, locale);
      }
      [[fallthrough]];
    default:
      return input.Text('\n');
  }
}

}  // namespace
}  // namespace quarv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quarv;
  using namespace quarv::fuzz;
  tFuzzInput input(data, size);
  tLocaleSettings locale = CLocaleSettings();
  if (input.Flag()) {
    locale.ThousandSeparator = ".";
    locale.DecimalSeparator = ",";
  }
  locale.CollationLocale = kCollations[input.Choice(std::size(kCollations))];
  tSortGrid grid(locale);
  const auto cols = static_cast<int32_t>(1 + input.Choice(4));
  const auto rows = static_cast<int32_t>(1 + input.Choice(48));
  grid.SetGridColCount(cols + 1);  // the last column names each row
  grid.SetGridRowCount(rows + 1);
  for (int32_t col = 0; col < cols; ++col) {
    grid.SetColFormatType(col, static_cast<uint8_t>(input.Choice(5)));
    grid.SetColSortOrder(col, static_cast<uint8_t>(input.Choice(2)));
    grid.SetColDateFormat(
        col, input.Flag() ? input.Text('\0') : kDateFormats[input.Choice(std::size(kDateFormats))]);
  }
  for (uint32_t i = 0, count = 1 + input.Choice(3); i < count; ++i)
    grid.AddSortCol(static_cast<int32_t>(input.Choice(cols + 1)));

  // Each row's identity rides in its entry data, from the name cell or a copy of it.
  std::map<std::string, std::vector<std::string>> rowsById;
  for (int32_t row = 1; row <= rows; ++row) {
    const std::string id = "#" + std::to_string(row);
    grid.SetCellText(cols, row, id + (input.Flag() ? " tail" : ""));
    if (input.Flag())
      grid.SetRowDataFromCell(row, 1, cols, id.size());
    else
      grid.SetRowData(row, 2, id);
    for (int32_t col = 0; col < cols; ++col) {
      grid.SetCellText(
          col, row,
          CellText(input, grid.GetColFormatType(col), grid.GetColDateFormat(col), locale));
    }
    for (int32_t col = 0; col <= cols; ++col) rowsById[id].push_back(grid.GetCellText(col, row));
  }
  std::vector<std::string> before;
  for (int32_t row = 0; row <= rows; ++row) before.emplace_back(grid.RowPath(row));

  const auto from = static_cast<int32_t>(1 + input.Choice(rows));
  const auto to = static_cast<int32_t>(1 + input.Choice(rows));
  const int stopAt = input.Flag() ? static_cast<int>(1 + input.Byte()) : 0;
  tStoppingView view(grid, stopAt);
  grid.SetView(&view);
  grid.SetMessageInterval(std::chrono::milliseconds(0));
  grid.SortRows(from, to);
  const bool stopped = !grid.SortContinue;

  const int32_t low = std::min(from, to), high = std::max(from, to);
  std::map<std::string, int> seen;
  for (int32_t row = 1; row <= rows; ++row) {
    const std::string id(grid.RowPath(row));
    Check(++seen[id] == 1, "row " + id + " twice");
    if (row < low || row > high) Check(id == before[row], "a row outside the range moved");
    std::vector<std::string> cells;
    for (int32_t col = 0; col <= cols; ++col) cells.push_back(grid.GetCellText(col, row));
    Check(rowsById.count(id) && cells == rowsById[id], "row " + id + " lost its cells");
  }
  if (!stopped) {
    for (int32_t row = low; row < high; ++row)
      Check(Compare(grid, row, row + 1, locale) <= 0,
            "rows " + std::to_string(row) + " and " + std::to_string(row + 1) + " out of order");
  }
  return 0;
}

#pragma once
// Small helpers of the grid tests: filling and reading columns, and a view whose message pump runs
// a test's handler inside a sort.
#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "sortgrid/SortGrid.h"

namespace quarv {

// Writes texts into column col from row firstRow on, growing the grid when needed.
inline void FillColumn(tSortGrid& grid, int32_t col, const std::vector<std::string>& texts,
                       int32_t firstRow = 1) {
  const auto needed = firstRow + static_cast<int32_t>(texts.size());
  if (grid.RowCount() < needed) grid.SetGridRowCount(needed);
  for (size_t i = 0; i < texts.size(); ++i) {
    grid.SetCellText(col, firstRow + static_cast<int32_t>(i), texts[i]);
  }
}

inline std::vector<std::string> ColumnTexts(const tSortGrid& grid, int32_t col, int32_t fromRow,
                                            int32_t toRow) {
  std::vector<std::string> texts;
  for (int32_t row = fromRow; row <= toRow; ++row) texts.push_back(grid.GetCellText(col, row));
  return texts;
}

inline std::vector<std::string> RowTexts(const tSortGrid& grid, int32_t row) {
  std::vector<std::string> texts;
  for (int32_t col = 0; col < grid.ColCount(); ++col) texts.push_back(grid.GetCellText(col, row));
  return texts;
}

inline std::vector<int32_t> SortCols(const tSortGrid& grid) {
  std::vector<int32_t> cols;
  for (int32_t i = 0; i < grid.SortColCount(); ++i) cols.push_back(grid.GetSortCol(i));
  return cols;
}

// Runs OnMessages whenever the grid lets pending messages be handled.
class tTestView : public tSortGridView {
 public:
  void ProcessMessages() override {
    if (OnMessages) OnMessages();
  }
  int32_t TextWidth(std::string_view text) override {
    return CharWidth * static_cast<int32_t>(text.size());
  }
  std::function<void()> OnMessages;
  int32_t CharWidth = 10;
};

}  // namespace quarv

/*
 * Sets up the output grid's columns and fits their widths to the window. ResetListing copies the
 * menu and counting choices into the listing's options, clears the treemap and the grid, and
 * rebuilds the columns with a title row. The width helpers share one rule: a column gets the
 * grid's client width minus every other column and its grid line. The two long actions first widen
 * columns to the body rows, polling for messages as they go.
 */
#include <algorithm>

#include "output/report/ColumnTitles.h"
#include "output/window/OutputForm.h"
#include "sortgrid/CellDrawing.h"

namespace quarv {

void TOutputForm::ResetListing() {
  Listing.Options.ShowBytes = MnuShowBytes.Checked;
  Listing.Options.ShowModified = MnuShowModifiedTime.Checked;
  Listing.Options.ShowCreated = MnuShowCreationTime.Checked;
  Listing.Options.ShowAccessed = MnuShowAccessTime.Checked;
  Listing.Options.ShowAttributes = MnuShowAttributes.Checked;
  Listing.Options.DiskUsage = ParamForm.CountingOptions().DiskUsage;
  Listing.Options.ShowChange = !ParamForm.CountingOptions().Compare.empty();

  Treemap.DropTree();
  Grid.ClearCells();
  // The grid restarts with the title row and the size column only, and each shown option appends
  // its column after it, so the order of the steps below is the order on screen.
  Grid.SetGridRowCount(1);
  Grid.SetGridColCount(1);
  Listing.LastBodyRow = 0;
  Listing.NewRows.clear();
  Grid.SetColFormatType(0, fmtInteger);
  Grid.SetColAlignment(0, caRight);
  if (Listing.Options.ShowChange) {
    Grid.SetGridColCount(2);
    Grid.SetColFormatType(1, fmtInteger);
    Grid.SetColAlignment(1, caRight);
  }
  const std::string dateFormat = DateTimeCellFormat(Env.Locale);
  for (bool shown :
       {Listing.Options.ShowModified, Listing.Options.ShowCreated, Listing.Options.ShowAccessed}) {
    if (!shown) continue;
    const int32_t col = Grid.ColCount();
    Grid.SetGridColCount(col + 1);
    Grid.SetColFormatType(col, fmtDateTime);
    Grid.SetColDateFormat(col, dateFormat);
    Grid.SetColAlignment(col, caRight);
  }
  if (Listing.Options.ShowAttributes) {
    Grid.SetGridColCount(Grid.ColCount() + 1);
    Grid.SetColAlignment(Grid.ColCount() - 1, caRight);
  }
  Grid.SetGridColCount(Grid.ColCount() + 1);
  Grid.SetColFormatType(Grid.ColCount() - 1, MnuCase.Checked ? fmtCaseSensitive : fmtText);
  Listing.AddRow(Listing.SizeText(false, 0), kTitleModified, kTitleCreated, kTitleAccessed,
                 tListing::AttributesTitle(), kTitlePath);
  // AddRow takes no change title, so column 1 gets its title directly.
  if (Listing.Options.ShowChange) Grid.SetCellText(1, 0, kTitleChange);
  Grid.FitColsToRow(0);
  WidenColsToTitles();
  FitPathColumn();
  for (int32_t col = 0; col < Grid.ColCount(); ++col)
    Grid.SetColSortOrder(col, Grid.Cell(col, 0) == kTitlePath ? soDescending : soAscending);
  Grid.SetFixedRows(1);
}

int32_t TOutputForm::PathRoom() const {
  const int32_t path = Listing.ColumnIndex(kTitlePath);
  int32_t width = Env.App.GridClientWidth();
  for (int32_t col = 0; col < Grid.ColCount(); ++col)
    if (col != path) width -= Grid.ColWidth(col) + Grid.GridLineWidth();
  return width;
}

void TOutputForm::FitPathColumn() {
  const int32_t path = Listing.ColumnIndex(kTitlePath);
  if (path < 0) return;
  // When the other columns take the whole window, Path keeps room for its title.
  const int32_t titleWidth = Grid.TextWidth(kTitlePath) + Grid.GridLineWidth() + 4;
  // PathRoom can go below zero when the other columns are wide, so the title width sets the floor.
  Grid.SetColWidth(path, std::max(PathRoom(), titleWidth));
}

void TOutputForm::WidenColsToTitles() {
  for (int32_t col = 0; col < Grid.ColCount(); ++col) {
    const int32_t title = Grid.TextWidth(Grid.Cell(col, 0)) + Grid.GridLineWidth() + 4;
    // The extra room keeps the sort arrow from covering the title text.
    if (Grid.ColWidth(col) < title + kSortArrowWidth)
      Grid.SetColWidth(col, title + kSortArrowWidth);
  }
}

void TOutputForm::WidenAllRows() {
  Grid.FitColsToRow(0);
  // Stops before the grid's last row, as LastBodyRow does, and also stops when the run ends or
  // polling says stop.
  for (int32_t row = 1; row <= Grid.RowCount() - 2 && ParamForm.IsRunning(); ++row) {
    if (!PollContinue()) break;
    Grid.WidenColsToRow(row);
  }
}

void TOutputForm::FillLastColumn() {
  const int32_t last = Grid.ColCount() - 1;
  int32_t rest = Env.App.GridClientWidth();
  for (int32_t col = 0; col < last; ++col) rest -= Grid.ColWidth(col) + Grid.GridLineWidth();
  // The last column only grows here; a column already wider than the room left keeps its width.
  if (rest > Grid.ColWidth(last)) Grid.SetColWidth(last, rest);
}

void TOutputForm::FullColumnWidth() {
  LongAction([this] {
    WidenAllRows();
    FillLastColumn();
  });
}

void TOutputForm::FitToWindowWidth() {
  LongAction([this] {
    WidenAllRows();
    FitPathColumn();
  });
}

}  // namespace quarv

#include "Harness.h"
#include "sortgrid/CellDrawing.h"

namespace quarv::test {
namespace {

TEST(Columns, SettingsOfTheWidestListing) {
  tWindows w({"-ETQGB", "/x"});
  const tSortGrid& g = w.Output->Grid;
  EXPECT_EQ(w.RowText(0), "Byte\tModified\tCreated\tLast access\tvEIOCrsTNdADVSHR\tPath");
  const uint8_t formats[] = {fmtInteger, fmtDateTime, fmtDateTime, fmtDateTime, fmtText, fmtText};
  const uint8_t alignments[] = {caRight, caRight, caRight, caRight, caRight, caLeft};
  for (int32_t col = 0; col < 6; ++col) {
    EXPECT_EQ(g.GetColFormatType(col), formats[col]) << col;
    EXPECT_EQ(g.GetColAlignment(col), alignments[col]) << col;
    EXPECT_EQ(g.GetColSortOrder(col), col == 5 ? soDescending : soAscending) << col;
    EXPECT_EQ(g.GetColDateFormat(col), col >= 1 && col <= 3 ? "yyyy-MM-dd hh:nn:ss" : "") << col;
  }
  w.Output->MnuCase.Click();
  w.Output->ResetListing();
  EXPECT_EQ(g.GetColFormatType(5), fmtCaseSensitive);
}

TEST(Columns, WidthCommands) {
  tTempTree t;
  t.File("a-rather-long-file-name-that-needs-room.txt", 12345);
  tWindows w({"-FET", t.Root});
  w.App.ClientWidth = 400;
  w.Run();
  tSortGrid& g = w.Output->Grid;
  auto sumOthers = [&](int32_t except) {
    int32_t sum = 0;
    for (int32_t col = 0; col < g.ColCount(); ++col)
      if (col != except) sum += g.ColWidth(col) + g.GridLineWidth();
    return sum;
  };
  EXPECT_EQ(g.ColWidth(2), 400 - sumOthers(2));  // Path takes what the others leave
  g.ColumnMoved(2, 0);                           // the user drags Path to the left edge
  w.App.ClientWidth = 500;
  w.Output->FormResize();
  EXPECT_EQ(g.ColWidth(0), 500 - sumOthers(0));
  w.App.ClientWidth = 2000;
  w.Output->MnuFullcolumnwidth.Click();  // the column now last fills the window
  EXPECT_EQ(g.ColWidth(2), 2000 - sumOthers(2));
  w.App.ClientWidth = 100;  // narrower than the other columns: Path keeps its title
  w.Output->MnuWindowWidth.Click();
  EXPECT_EQ(g.ColWidth(0), g.TextWidth("Path") + g.GridLineWidth() + 4);
}

TEST(Columns, SelectionCommands) {
  tTempTree t;
  t.File("a", 1);
  t.File("b", 2);
  tWindows w({"-FE", t.Root});
  w.Run();
  TOutputForm& o = *w.Output;
  o.Grid.SetSelection({1, 1, 1, 2});  // two body cells of the Path column
  const tPoint path = PointOf(o, 1, 1);
  o.GridMouseUp(path.X, path.Y);
  EXPECT_TRUE(o.PopupCopyToClipboard.Visible && o.MnuCopyToClipboard.Enabled);
  EXPECT_TRUE(o.PopupOpen.Visible && o.PopupDelete.Visible && !o.PopupSort.Visible);
  o.GridKeyUp();  // a key leaves no clicked cell
  EXPECT_FALSE(o.PopupOpen.Visible || o.PopupSort.Visible);
  o.Grid.SetSelection({0, 1, 1, 1});
  o.GridContextPopup(1, 1);  // on a header cell
  EXPECT_TRUE(o.PopupSort.Visible && !o.PopupDelete.Visible);
  o.Grid.SetSelection({1, 4, 1, 5});  // summary rows
  o.GridKeyUp();
  EXPECT_FALSE(o.PopupDelete.Visible);
}

TEST(Columns, OptionChangeEmptiesTheListing) {
  tTempTree t;
  t.File("a", 1);
  tWindows w({"-F", t.Root});
  w.Run();
  ASSERT_GT(w.Output->Listing.LastBodyRow, 0);
  w.Output->MnuShowBytes.Click();
  EXPECT_EQ(w.Rows(), (std::vector<std::string>{"Byte\tPath"}));
  EXPECT_EQ(w.Output->Listing.LastBodyRow, 0);
  w.Output->MnuShowBytes.Click();  // already on: nothing changes
  EXPECT_EQ(w.Rows(), (std::vector<std::string>{"Byte\tPath"}));
}

// Every title keeps room for the sort arrow beside it, narrow ones ("Same", "KByte") too.
TEST(Columns, EveryTitleHasRoomForTheSortArrow) {
  tTempTree t;
  for (const char* name : {"a", "b"}) t.File(name, 3);
  tWindows w({"-ZTQGB", t.Root});
  w.Run();
  const tSortGrid& g = w.Output->Grid;
  ASSERT_EQ(g.Cell(0, 0), "Same");
  for (int32_t col = 0; col < g.ColCount(); ++col) {
    EXPECT_GE(g.ColWidth(col),
              g.TextWidth(g.Cell(col, 0)) + g.GridLineWidth() + 4 + kSortArrowWidth)
        << g.Cell(col, 0);
  }
}

// Start shows the output window in its normal state, also when it was left minimised.
TEST(Columns, StartShowsTheOutputWindowNormal) {
  tTempTree t;
  tWindows w({"-FE", t.Root});
  w.Output->WindowState = tWindowState::Minimized;
  w.Run();
  EXPECT_EQ(w.Output->WindowState, tWindowState::Normal);
  EXPECT_TRUE(w.Output->Visible);
}

}  // namespace
}  // namespace quarv::test

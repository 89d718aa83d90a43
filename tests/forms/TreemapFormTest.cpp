// The treemap window on the headless front end: its tiles lead to the output window's rows
// and back, it zooms, its popup runs the rows' actions, and it follows runs and deletes.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Harness.h"
#include "TestSupport.h"

namespace quarv::test {
namespace {

constexpr int32_t kSide = 100;

// A tree of files of the given sizes (sparse, so that large ones cost nothing), listed once,
// with its treemap open and drawn at 100 x 100 pixels.
class tMapped {
 public:
  explicit tMapped(const std::vector<std::pair<std::string, uintmax_t>>& files,
                   const char* switches = "-FE")
      : W({switches, Built(T, files)}) {
    W.Run();
    Map().Open();
    Map().MapResized(kSide, kSide);
    Map().WaitForPicture();
  }
  TTreemapForm& Map() { return W.Output->Treemap; }
  int32_t Row(const std::string& relative) const { return RowOf(W, T.Path(relative)); }
  // What the window says of the point under the mouse.
  std::string Hover(int32_t x, int32_t y) {
    Map().MapMouseMove(x, y);
    return Map().StatusText;
  }
  void Rerun() {
    W.Run();
    Map().WaitForPicture();
  }

  tTempTree T;
  tWindows W;

 private:
  static std::string Built(const tTempTree& t,
                           const std::vector<std::pair<std::string, uintmax_t>>& files) {
    for (const auto& [name, size] : files) {
      t.File(name, 0);
      std::filesystem::resize_file(t.Path(name), size);
    }
    return t.Root;
  }
};

// At 100 x 100 the squarified layout puts a in a column on the left, b over c on the right.
const std::vector<std::pair<std::string, uintmax_t>> kThree = {
    {"a.jpg", 6000}, {"b.txt", 3000}, {"c.zip", 1000}};
const tTile kTileA{0, 0, 60, 100}, kTileB{60, 0, 100, 75}, kTileC{60, 75, 100, 100};

TEST(TreemapForm, HoverSaysPathAndSize) {
  tMapped m(kThree);
  EXPECT_EQ(m.Hover(30, 50), m.T.Path("a.jpg") + ": 6,000 bytes");
  EXPECT_EQ(m.Hover(80, 90), m.T.Path("c.zip") + ": 1,000 bytes");
  EXPECT_EQ(m.Hover(kSide, 0), "");
}

// Their share is the map's last pixel column: 9,872 of 1,009,872 bytes.
TEST(TreemapForm, HoverCountsTheEntriesTooSmallForAPixel) {
  std::vector<std::pair<std::string, uintmax_t>> files = {{"big.iso", 1000000}};
  for (int i = 0; i < 1234; ++i) files.emplace_back("f" + std::to_string(i), 8);
  tMapped m(files);
  EXPECT_EQ(m.Hover(50, 50), m.T.Path("big.iso") + ": 1,000,000 bytes (and 1,234 smaller entries)");
  EXPECT_EQ(m.Hover(99, 50), m.T.Root + ": and 1,234 smaller entries, 9,872 bytes");
  // They are no row to open or delete.
  m.Map().MapContextPopup(99, 50);
  EXPECT_FALSE(m.Map().PopupOpen.Visible || m.Map().PopupDelete.Visible);
}

// Also once a sort has moved the rows under the map.
TEST(TreemapForm, ClickSelectsTheTilesRow) {
  tMapped m(kThree);
  TOutputForm& o = *m.W.Output;
  const int32_t pathCol = o.Listing.ColumnIndex("Path");
  const int32_t unsortedA = m.Row("a.jpg");
  for (const bool sorted : {false, true}) {
    if (sorted) {
      o.MnuSizeSorting.Click();
      ASSERT_NE(m.Row("a.jpg"), unsortedA);
    }
    for (const auto& [tile, name] : {std::pair(kTileB, "b.txt"), std::pair(kTileA, "a.jpg")}) {
      m.Map().MapClick((tile.Left + tile.Right) / 2, (tile.Top + tile.Bottom) / 2);
      const int32_t row = m.Row(name);
      const tGridRect sel = o.Grid.Selection();
      EXPECT_TRUE(sel.Left == pathCol && sel.Right == pathCol && sel.Top == row &&
                  sel.Bottom == row)
          << name;
      EXPECT_EQ(o.Grid.Row(), row) << name;
      // The grid's commands follow, as after a click on the row's Path cell.
      EXPECT_TRUE(o.MnuDelete.Enabled);
    }
  }
}

TEST(TreemapForm, SelectedRowsAreOutlined) {
  tMapped m(kThree);
  TOutputForm& o = *m.W.Output;
  const int32_t pathCol = o.Listing.ColumnIndex("Path");
  const int32_t first = std::min(m.Row("b.txt"), m.Row("c.zip"));
  ASSERT_EQ(std::max(m.Row("b.txt"), m.Row("c.zip")), first + 1);
  o.Grid.SetSelection({pathCol, first, pathCol, first + 1});
  o.GridMouseUp(PointOf(o, pathCol, first).X, PointOf(o, pathCol, first).Y);
  std::vector<tTile> outlines = m.Map().Outlines();
  std::sort(outlines.begin(), outlines.end(),
            [](const tTile& p, const tTile& q) { return p.Top < q.Top; });
  EXPECT_EQ(outlines, (std::vector<tTile>{kTileB, kTileC}));
  // The base folder's row is the whole map.
  const int32_t base = RowOf(m.W, m.T.Root);
  o.Grid.SetSelection({pathCol, base, pathCol, base});
  o.GridMouseUp(0, 0);
  EXPECT_EQ(m.Map().Outlines(), (std::vector<tTile>{{0, 0, kSide, kSide}}));
}

TEST(TreemapForm, DoubleClickZoomsIntoTheFolderAndZoomOutGoesBack) {
  tMapped m({{"d/x.mp3", 5000}, {"d/y.mp3", 1000}, {"e.pdf", 4000}});
  TTreemapForm& map = m.Map();
  EXPECT_FALSE(map.MnuZoomOut.Enabled);
  EXPECT_EQ(m.Hover(90, 50), m.T.Path("e.pdf") + ": 4,000 bytes");
  map.MapDblClick(30, 50);
  map.WaitForPicture();
  EXPECT_TRUE(map.MnuZoomOut.Enabled);
  // The folder fills the map.
  for (const auto& [x, y] : {std::pair(1, 1), std::pair(90, 50), std::pair(99, 99)})
    EXPECT_TRUE(m.Hover(x, y).starts_with(m.T.Path("d/"))) << x << "," << y;
  // A double click on a file of the folder shown zooms no further.
  map.MapDblClick(1, 1);
  map.MnuZoomOut.Click();
  map.WaitForPicture();
  EXPECT_FALSE(map.MnuZoomOut.Enabled);
  EXPECT_EQ(m.Hover(90, 50), m.T.Path("e.pdf") + ": 4,000 bytes");
}

TEST(TreemapForm, PopupRunsTheRowsActions) {
  tMapped m(kThree);
  TTreemapForm& map = m.Map();
  map.MapContextPopup(30, 50);
  EXPECT_TRUE(map.PopupOpen.Visible && map.PopupTrash.Visible && map.PopupDelete.Visible);
  map.PopupOpen.Click();
  ASSERT_EQ(m.W.Fake.ShellOpened.size(), 1u);
  EXPECT_TRUE(LeadsTo(*m.W.Fake.ShellOpened.begin(), m.T.Path("a.jpg")));
  // Delete asks as the grid's Delete does, and the map shows what is left.
  AnswerEveryBoxTicked(m.W);
  map.MapContextPopup(80, 90);
  map.PopupDelete.Click();
  EXPECT_FALSE(Exists(m.T.Path("c.zip")));
  EXPECT_EQ(m.Row("c.zip"), -1);
  map.WaitForPicture();
  EXPECT_EQ(m.Hover(80, 90), m.T.Path("b.txt") + ": 3,000 bytes");
  // Outside the map there is no row to act on.
  map.MapContextPopup(-1, 5);
  EXPECT_FALSE(map.PopupOpen.Visible || map.PopupTrash.Visible || map.PopupDelete.Visible);
}

// The folders' totals in the grid still count what went; the map does not, whether a
// folder goes after some of its files or on its own.
TEST(TreemapForm, DeletedEntriesLeaveNoSpace) {
  for (const char* switches : {"-FE", "-E"}) {
    SCOPED_TRACE(switches);
    tMapped m({{"d/x.mp3", 5000}, {"d/y.mp3", 1000}, {"e.pdf", 4000}}, switches);
    TOutputForm& o = *m.W.Output;
    const int32_t pathCol = o.Listing.ColumnIndex("Path");
    for (const char* gone : {"d/y.mp3", "d"}) {
      const int32_t row = m.Row(gone);
      if (row < 0) continue;  // no file rows
      o.Grid.SetSelection({pathCol, row, pathCol, row});
      o.GridMouseUp(PointOf(o, pathCol, row).X, PointOf(o, pathCol, row).Y);
      AnswerEveryBoxTicked(m.W);
      o.MnuDelete.Click();
      ASSERT_FALSE(Exists(m.T.Path(gone)));
    }
    m.Map().WaitForPicture();
    const std::string left = std::string(switches) == "-FE"
                                 ? m.T.Path("e.pdf") + ": 4,000 bytes"
                                 : m.T.Root + " (files of the folder): 4,000 bytes";
    for (const auto& [x, y] : {std::pair(1, 1), std::pair(50, 50), std::pair(99, 99)})
      EXPECT_EQ(m.Hover(x, y), left);
  }
}

TEST(TreemapForm, EachRunShowsItsListing) {
  tMapped m(kThree);
  m.T.File("z.png", 0);
  std::filesystem::resize_file(m.T.Path("z.png"), 90000);
  m.Rerun();
  EXPECT_EQ(m.Hover(30, 50), m.T.Path("z.png") + ": 90,000 bytes");
  // Closed, the window lets its tree go, and a run builds none.
  m.Map().Visible = false;
  m.Map().FormClose();
  m.Rerun();
  EXPECT_FALSE(m.Map().HasTree());
}

TEST(TreemapForm, BatchRunBuildsNoTree) {
  tTempTree t, out;
  t.File("a", 10);
  tWindows w({"-FE", "-W:" + out.Path("r.txt"), t.Root});
  w.Output->FormPaint();
  ASSERT_TRUE(Exists(out.Path("r.txt")));
  EXPECT_FALSE(w.Output->Treemap.HasTree());
}

TEST(TreemapForm, SavesThePictureAsPng) {
  tMapped m(kThree);
  m.W.App.DialogAnswers.push_back(m.T.Path("map.png"));
  m.Map().MnuSavePng.Click();
  const std::string png = ReadFile(m.T.Path("map.png"));
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // Width and height, big-endian, in the header chunk.
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\x64\0\0\0\x64", 8));
}

}  // namespace
}  // namespace quarv::test

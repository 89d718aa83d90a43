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
    return Map().StatusText();
  }
  // A press and a release at the same point.
  void Click(int32_t x, int32_t y) {
    Map().MapPress(x, y);
    Map().MapRelease(x, y);
  }
  // What the window says anywhere on the map.
  std::set<std::string> Hovers() {
    std::set<std::string> texts;
    for (int32_t y = 0; y < kSide; y += 2)
      for (int32_t x = 0; x < kSide; x += 2) texts.insert(Hover(x, y));
    return texts;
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
      m.Click((tile.Left + tile.Right) / 2, (tile.Top + tile.Bottom) / 2);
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

// At 100 x 100, d is a column on the left with x.mp4 over y.zip; zoomed into d, x.mp4 is a
// column on the left of y.zip. The point (56, 25) lies on x.mp4, and on y.zip once zoomed.
TEST(TreemapForm, PressAndReleaseOnTheSameTileOfTheSameLayoutSelect) {
  enum tStep : uint8_t { kPress, kRelease, kDblClick, kZoomOut };
  struct tEvent {
    tStep Step;
    int32_t X = 0, Y = 0;
  };
  const struct {
    const char* Name;
    std::vector<tEvent> Events;
    const char* Selected;
    bool Zoomed;
  } cases[] = {
      {"a click", {{kPress, 56, 25}, {kRelease, 56, 25}}, "d/x.mp4", false},
      {"press on one tile, release on another",
       {{kPress, 56, 25}, {kRelease, 80, 50}},
       "d/y.zip",
       false},
      {"double click on a file in a folder",
       {{kPress, 56, 25}, {kRelease, 56, 25}, {kDblClick, 56, 25}, {kRelease, 56, 25}},
       "d/x.mp4",
       true},
      {"double click on a file of the folder shown",
       {{kPress, 80, 50}, {kRelease, 80, 50}, {kDblClick, 80, 50}, {kRelease, 80, 50}},
       "e.pdf",
       false},
      {"release after a zoom",
       {{kDblClick, 56, 25}, {kPress, 10, 10}, {kZoomOut}, {kRelease, 10, 10}},
       "d/y.zip",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tMapped m({{"d/x.mp4", 3100}, {"d/y.zip", 2900}, {"e.pdf", 4000}});
    TTreemapForm& map = m.Map();
    m.Click(30, 80);
    ASSERT_EQ(m.W.Output->Grid.Row(), m.Row("d/y.zip"));
    for (const tEvent& e : c.Events) {
      if (e.Step == kPress) map.MapPress(e.X, e.Y);
      if (e.Step == kRelease) map.MapRelease(e.X, e.Y);
      if (e.Step == kDblClick) map.MapDblClick(e.X, e.Y);
      if (e.Step == kZoomOut) map.MnuZoomOut.Click();
    }
    EXPECT_EQ(m.W.Output->Grid.Row(), m.Row(c.Selected));
    EXPECT_EQ(map.MnuZoomOut.Enabled, c.Zoomed);
  }
}

// The status says that a drawing goes on until its picture is shown, unless it says what
// the mouse points at.
TEST(TreemapForm, StatusSaysDrawingUntilThePictureIsShown) {
  tMapped m(kThree);
  TTreemapForm& map = m.Map();
  const std::string a = m.T.Path("a.jpg") + ": 6,000 bytes";
  struct tCase {
    const char* Name;
    std::vector<std::pair<int32_t, int32_t>> MovesMeanwhile;
    std::string Drawing, Drawn;
  };
  const tCase cases[] = {
      {"no move", {}, "drawing ...", ""},
      {"onto a tile", {{30, 50}}, a, a},
      {"off the map", {{kSide, 0}}, "drawing ...", ""},
      {"onto a tile and off the map", {{30, 50}, {kSide, 0}}, "drawing ...", ""},
  };
  int32_t height = kSide;
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.Name);
    map.MapResized(kSide, ++height);
    for (const auto& [x, y] : c.MovesMeanwhile) map.MapMouseMove(x, y);
    EXPECT_EQ(map.StatusText(), c.Drawing);
    map.WaitForPicture();
    EXPECT_EQ(map.StatusText(), c.Drawn);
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

// Where the listing stops above some folders, their bytes are in the row of the last folder
// it lists: its tile for them is named after that folder, not as the files of it.
TEST(TreemapForm, WhatLiesBelowTheListedDepthIsNamedByTheFolderThatHoldsIt) {
  const struct {
    const char* Switches;
    std::vector<std::string> Hovers;  // relative paths, "" for the listed folder
  } cases[] = {
      {"-FE", {"big/g.txt: 1,000 bytes", "big/sub/f.bin: 4,000 bytes", "h.pdf: 6,000 bytes"}},
      {"-E",
       {" (files of the folder): 6,000 bytes", "big (files of the folder): 1,000 bytes",
        "big/sub (files of the folder): 4,000 bytes"}},
      {"-FES",
       {"big (below the listed depth): 4,000 bytes", "big/g.txt: 1,000 bytes",
        "h.pdf: 6,000 bytes"}},
      {"-FE1",
       {"big (below the listed depth): 4,000 bytes", "big/g.txt: 1,000 bytes",
        "h.pdf: 6,000 bytes"}},
      {"-ES", {" (files of the folder): 6,000 bytes", "big (below the listed depth): 5,000 bytes"}},
      {"-FE0", {" (below the listed depth): 5,000 bytes", "h.pdf: 6,000 bytes"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Switches);
    tMapped m({{"big/sub/f.bin", 4000}, {"big/g.txt", 1000}, {"h.pdf", 6000}}, c.Switches);
    std::set<std::string> expected;
    for (const std::string& hover : c.Hovers)
      expected.insert(hover.starts_with(' ') ? m.T.Root + hover : m.T.Path(hover));
    EXPECT_EQ(m.Hovers(), expected);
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

// In place of a picture that cannot be had the window says so; the program, the listing and
// the map's tiles go on, and a smaller map draws again.
TEST(TreemapForm, APictureTooLargeIsSaidInTheWindow) {
  tMapped m(kThree);
  TTreemapForm& map = m.Map();
  map.MapResized(12000, 12000);
  map.WaitForPicture();
  EXPECT_EQ(map.MapText, "picture too large");
  EXPECT_TRUE(map.Picture().Pixels.empty());
  EXPECT_FALSE(map.MnuSavePng.Enabled);
  EXPECT_EQ(m.Hover(30, 50), m.T.Path("a.jpg") + ": 6,000 bytes");
  map.MapResized(kSide, kSide);
  map.WaitForPicture();
  EXPECT_EQ(map.MapText, "");
  EXPECT_EQ(map.Picture().Pixels.size(), size_t{kSide} * kSide);
  EXPECT_TRUE(map.MnuSavePng.Enabled);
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

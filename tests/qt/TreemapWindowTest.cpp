// The treemap window through real widgets: opened from the output window's menu bar, its
// clicks reach the grid and the grid's selection shows on its picture; it zooms, and saves
// what it shows.
#include <QFileDialog>
#include <QImage>
#include <QMouseEvent>
#include <QStatusBar>
#include <algorithm>

#include "QtListing.h"
#include "TestSupport.h"
#include "qt/TreemapView.h"

namespace quarv::test {
namespace {

// A finished run with the treemap opened from the menu bar and drawn at its map's size.
class tQtMapped {
 public:
  tQtMapped() : L({"d/", "d/x.png", "d/y.mp3", "e.zip", "f.c"}) {
    Window.resize(500, 400);
    EXPECT_EQ(ClickMenuBar(L.Gui.Program.OutputWindow, "Tree&map"), nullptr);
    EXPECT_TRUE(Window.isVisible());
    WaitForPicture();
  }
  tTreemapView& Map() const { return *Window.Map(); }
  TTreemapForm& Form() const { return Window.Form; }
  // Handles events until the helper thread's picture of the map's size is shown.
  void WaitForPicture() const {
    ProcessUntil([this] {
      const tTreemapPicture& p = Form().Picture();
      return p.Width == Map().width() && p.Height == Map().height() && Form().StatusText().empty();
    });
  }
  // The tile of a row as the grid's selection outlines it.
  tTile TileOf(const std::string& relative) {
    L.Click(L.Row(relative), L.PathCol());
    EXPECT_EQ(Form().Outlines().size(), 1u) << relative;
    return Form().Outlines().empty() ? tTile{} : Form().Outlines()[0];
  }

  tQtListing L;
  tTreemapWindow& Window = L.Gui.Program.TreemapWindow;
};

QPoint Middle(const tTile& tile) {
  return {(tile.Left + tile.Right) / 2, (tile.Top + tile.Bottom) / 2};
}

TEST(TreemapWindow, OpensFromTheMenuBarWithItsCommands) {
  tQtMapped m;
  EXPECT_EQ(m.Window.windowTitle(), "Quarv treemap");
  QStringList bar;
  for (QAction* action : m.Window.menuBar()->actions()) bar << action->text();
  EXPECT_EQ(bar, QStringList({"&Zoom out", "Save as &PNG…", "Colour by &change"}));
  EXPECT_FALSE(m.Window.ActionOf(m.Form().MnuZoomOut)->isEnabled());
  // Offered while the listing compares with a report, as a check.
  QAction* byChange = m.Window.ActionOf(m.Form().MnuColourByChange);
  EXPECT_TRUE(byChange->isCheckable());
  EXPECT_FALSE(byChange->isEnabled());
}

TEST(TreemapWindow, ClickingATileSelectsItsRowAndSelectingARowOutlinesItsTile) {
  tQtMapped m;
  const tTile e = m.TileOf("e.zip");
  const tTile x = m.TileOf("d/x.png");
  ASSERT_FALSE(e.Empty() || x.Empty());
  // The outline is painted over the picture: black, white inside it.
  const QImage shown = m.Map().grab().toImage();
  EXPECT_EQ(shown.pixelColor(x.Left, x.Top), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor(x.Left + 1, x.Top + 1), QColor(Qt::white));
  QTest::mouseClick(&m.Map(), Qt::LeftButton, {}, Middle(e));
  const QModelIndex current = m.L.Gui.Grid().currentIndex();
  EXPECT_EQ(current.row() + 1, m.L.Row("e.zip"));
  EXPECT_EQ(current.column(), m.L.PathCol());
  EXPECT_EQ(m.Form().Outlines(), std::vector<tTile>{e});
  // Hovering says the path and size in the status bar.
  // Sent as the window system sends it: QTest's move may leave out a move to where the
  // pointer is thought to be already.
  const QPointF at = Middle(x);
  QMouseEvent move(QEvent::MouseMove, at, m.Map().mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&m.Map(), &move);
  ProcessUntil([&] { return !m.Window.Status().isEmpty(); });
  EXPECT_EQ(m.Window.Status().toStdString(), m.L.Tree.Path("d/x.png") + ": 2 bytes");
}

TEST(TreemapWindow, DoubleClickZoomsInAndBackspaceZoomsOut) {
  tQtMapped m;
  const tTile d = m.TileOf("d");
  QAction* zoomOut = m.Window.ActionOf(m.Form().MnuZoomOut);
  DoubleClick(&m.Map(), Middle(d));
  m.WaitForPicture();
  EXPECT_TRUE(zoomOut->isEnabled());
  // Zoomed in, the folder's row is the whole map.
  EXPECT_EQ(m.TileOf("d"), (tTile{0, 0, m.Map().width(), m.Map().height()}));
  QTest::keyClick(&m.Window, Qt::Key_Backspace);
  m.WaitForPicture();
  EXPECT_FALSE(zoomOut->isEnabled());
  EXPECT_EQ(m.TileOf("d"), d);
}

// The release that ends a double click lands on the zoomed layout, where another file may
// lie under the pointer: that file is not selected.
TEST(TreemapWindow, DoubleClickOnAFileZoomsAndSelectsNothingElse) {
  tQtMapped m;
  const tTile x = m.TileOf("d/x.png"), y = m.TileOf("d/y.mp3");
  DoubleClick(&m.Map(), Middle(m.TileOf("d")));
  m.WaitForPicture();
  const tTile zoomedX = m.TileOf("d/x.png"), zoomedY = m.TileOf("d/y.mp3");
  QTest::keyClick(&m.Window, Qt::Key_Backspace);
  m.WaitForPicture();
  // A point of one file that the other covers once zoomed.
  const auto overlap = [](const tTile& p, const tTile& q) {
    return tTile{std::max(p.Left, q.Left), std::max(p.Top, q.Top), std::min(p.Right, q.Right),
                 std::min(p.Bottom, q.Bottom)};
  };
  std::string clicked = "d/x.png";
  tTile at = overlap(x, zoomedY);
  if (at.Empty()) {
    clicked = "d/y.mp3";
    at = overlap(y, zoomedX);
  }
  ASSERT_FALSE(at.Empty());
  DoubleClick(&m.Map(), Middle(at));
  m.WaitForPicture();
  EXPECT_TRUE(m.Window.ActionOf(m.Form().MnuZoomOut)->isEnabled());
  EXPECT_EQ(m.L.Gui.Grid().currentIndex().row() + 1, m.L.Row(clicked));
  EXPECT_EQ(m.L.Gui.Output().Grid.Row(), m.L.Row(clicked));
}

TEST(TreemapWindow, SaveWritesAPngOfTheMapsSize) {
  tQtMapped m;
  m.Window.resize(431, 297);
  m.WaitForPicture();
  tTempTree t;
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->defaultSuffix(), "png");
    dialog->selectFile(QString::fromStdString(t.Path("map")));
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_EQ(ClickMenuBar(m.Window, "Save as &PNG…"), nullptr);
  const QImage saved(QString::fromStdString(t.Path("map.png")));
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.size(), m.Map().size());
  EXPECT_EQ(saved.pixel(5, 5), m.Map().grab().toImage().pixel(5, 5));
}

}  // namespace
}  // namespace quarv::test

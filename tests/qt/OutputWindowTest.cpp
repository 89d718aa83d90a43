// The output window: its menus, the grid view's model, coordinates, drags and popup.
#include <QAbstractItemModelTester>
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "QtHarness.h"
#include "TestSupport.h"
#include "qt/CellPainter.h"
#include "qt/RadioGroupBox.h"
#include "qt/TreemapView.h"
#include "sortgrid/CellDrawing.h"

namespace quarv::test {
namespace {

// Model tester failures arrive as warnings; collected here while a test runs.
class tModelWarnings {
 public:
  tModelWarnings() {
    Messages().clear();
    Old_ = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext& context, const QString& text) {
          if (context.category && std::string(context.category) == "qt.modeltest")
            Messages().push_back(text.toStdString());
        });
  }
  ~tModelWarnings() { qInstallMessageHandler(Old_); }
  static std::vector<std::string>& Messages() {
    static std::vector<std::string> messages;
    return messages;
  }

 private:
  QtMessageHandler Old_;
};

void MakeTree(const tTempTree& t, int files) {
  for (int i = 0; i < files; ++i)
    t.File("d" + std::to_string(i % 4) + "/file" + std::to_string(i) + ".txt", 100 + i);
}

// A finished run over a generated tree, the output window shown.
struct tListed {
  explicit tListed(int files, const std::string& switches = "-FE") : Gui({switches, Tree.Root}) {
    MakeTree(Tree, files);
    Gui.App.ShowForm(Gui.Output());
    QTest::mouseClick(Gui.Param<QPushButton>(Gui.Form().BtnStartStop), Qt::LeftButton);
  }
  tTempTree Tree;
  tGui Gui;
};

TEST(OutputWindow, MenusShowTheCoresItems) {
  tGui gui({"*"});
  QMainWindow& window = gui.Program.OutputWindow;
  EXPECT_EQ(window.windowTitle(), "Quarv output");
  QStringList bar;
  for (QAction* action : window.menuBar()->actions()) bar << action->text();
  EXPECT_EQ(bar, QStringList({"Sta&rt", "&Parameters", "&Details", "&Sorting", "&Arrange",
                              "S&election", "A&ttributes", "Tree&map"}));
  EXPECT_TRUE(gui.Action(gui.Output().MnuShowKBytes)->isChecked());
  EXPECT_TRUE(gui.Action(gui.Output().MnuAllDirs)->isChecked());
  EXPECT_TRUE(gui.Action(gui.Output().MnuNoSorting)->isChecked());
  EXPECT_FALSE(gui.Action(gui.Output().MnuModifiedTimeSorting)->isEnabled());
  EXPECT_FALSE(gui.Action(gui.Output().MnuStartStop)->isCheckable());
  QAction* copy = gui.Action(gui.Output().PopupCopyToClipboard);
  EXPECT_EQ(copy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
  EXPECT_EQ(gui.Program.OutputWindow.Popup()->actions().size(), 5);
  // The Delete key moves to the trash; deleting for good takes Shift as well.
  EXPECT_EQ(gui.Action(gui.Output().MnuTrash)->shortcut(), QKeySequence(Qt::Key_Delete));
  EXPECT_EQ(gui.Action(gui.Output().MnuDelete)->shortcut(),
            QKeySequence(Qt::SHIFT | Qt::Key_Delete));
}

TEST(OutputWindow, RowsArriveInOneInsertionPerPollAndTheModelStaysValid) {
  tTempTree t;
  MakeTree(t, 60);
  tGui gui({"-FE", t.Root});
  gui.App.Interval = std::chrono::milliseconds(0);
  tModelWarnings warnings;
  QAbstractItemModelTester tester(&gui.Grid().Model,
                                  QAbstractItemModelTester::FailureReportingMode::Warning);
  QSignalSpy inserted(&gui.Grid().Model, &QAbstractItemModel::rowsInserted);
  int polls = 0;
  gui.App.OnProcessMessages = [&] { ++polls; };
  QTest::mouseClick(gui.Param<QPushButton>(gui.Form().BtnStartStop), Qt::LeftButton);
  EXPECT_GT(inserted.count(), 1) << "rows reach the view while the run goes on";
  EXPECT_LE(inserted.count(), polls + 1);
  EXPECT_EQ(gui.ViewRows(), gui.GridRows());
  EXPECT_TRUE(warnings.Messages().empty()) << warnings.Messages().front();

  // A sort by a header double click, then a column drag.
  QHeaderView* header = gui.Grid().horizontalHeader();
  DoubleClick(header->viewport(), QPoint(header->sectionViewportPosition(0) + 5, 5));
  EXPECT_TRUE(gui.Output().Grid.SortValid());
  EXPECT_EQ(gui.ViewRows(), gui.GridRows());
  header->moveSection(1, 0);
  EXPECT_EQ(gui.ViewRows(), gui.GridRows());
  EXPECT_TRUE(warnings.Messages().empty()) << warnings.Messages().front();
}

// A minimised window learns nothing while it cannot be seen and everything when it is
// restored.
TEST(OutputWindow, MinimisedViewCatchesUpWhenRestored) {
  tTempTree t;
  MakeTree(t, 60);
  tGui gui({"-FE", t.Root});
  gui.App.Interval = std::chrono::milliseconds(0);
  QMainWindow& window = gui.Program.OutputWindow;
  QSignalSpy inserted(&gui.Grid().Model, &QAbstractItemModel::rowsInserted);
  int polls = 0, insertionsWhenMinimised = 0;
  gui.App.OnProcessMessages = [&] {
    if (++polls == 3) {
      window.showMinimized();
      insertionsWhenMinimised = inserted.count();
    }
  };
  QTest::mouseClick(gui.Param<QPushButton>(gui.Form().BtnStartStop), Qt::LeftButton);
  EXPECT_EQ(inserted.count(), insertionsWhenMinimised);
  EXPECT_LT(gui.Grid().Model.rowCount(), gui.Output().Grid.RowCount() - 1);
  window.showNormal();
  EXPECT_EQ(gui.ViewRows(), gui.GridRows());
  EXPECT_EQ(gui.Grid().horizontalHeader()->sectionSize(0), gui.Output().Grid.ColWidth(0) + 1);
}

TEST(OutputWindow, ColumnDragMovesTheCoresColumnWithItsSettings) {
  tGui gui({"-T"});
  gui.App.ShowForm(gui.Output());
  tSortGrid& grid = gui.Output().Grid;
  const int32_t pathWidth = grid.ColWidth(2);
  QHeaderView* header = gui.Grid().horizontalHeader();
  header->moveSection(2, 0);  // as a drag of "Path" to the left edge ends
  EXPECT_EQ(gui.ViewRows().front(), "Path\tKByte\tModified");
  EXPECT_EQ(gui.GridRows().front(), "Path\tKByte\tModified");
  for (int visual = 0; visual < header->count(); ++visual)
    EXPECT_EQ(header->logicalIndex(visual), visual);
  EXPECT_EQ(grid.GetColAlignment(0), caLeft);
  EXPECT_EQ(grid.GetColAlignment(1), caRight);
  EXPECT_EQ(grid.ColWidth(0), pathWidth);
  EXPECT_EQ(header->sectionSize(0), pathWidth + 1);
}

TEST(OutputWindow, PathColumnTakesTheRestOfTheWindowExactly) {
  tGui gui({"-T"});
  gui.App.ShowForm(gui.Output());
  gui.Program.OutputWindow.resize(700, 300);
  tGridView& view = gui.Grid();
  EXPECT_EQ(view.horizontalHeader()->length(), view.viewport()->width());
  EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
}

TEST(OutputWindow, UserResizedColumnWidthReachesTheGrid) {
  tGui gui({});
  gui.Grid().horizontalHeader()->resizeSection(0, 120);
  EXPECT_EQ(gui.Output().Grid.ColWidth(0), 119);
}

// The core finds the clicked cell from the point the view hands over, however the view
// is scrolled.
TEST(OutputWindow, ClicksReachTheCoreAsGridClientPoints) {
  tListed listed(80, "-FETQGB");
  tGui& gui = listed.Gui;
  gui.Program.OutputWindow.resize(230, 240);  // as narrow as it goes: narrower than the columns
  QApplication::processEvents();
  tGridView& view = gui.Grid();
  view.verticalScrollBar()->setValue(17);
  view.horizontalScrollBar()->setValue(40);
  ASSERT_EQ(view.verticalScrollBar()->value(), 17);
  ASSERT_GT(view.horizontalScrollBar()->value(), 0);
  auto clicked = [&] {
    int32_t col = -1, row = -1;
    EXPECT_TRUE(gui.Output().CellAt(gui.Output().LastClickPos, col, row));
    return std::pair(col, row);
  };
  for (const auto& [row, col] : {std::pair(17, 1), std::pair(19, 2), std::pair(20, 1)}) {
    const QRect cell = view.visualRect(view.Model.index(row, col));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(1, 1));
    EXPECT_EQ(clicked(), std::pair(col, row + 1));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.bottomRight());
    EXPECT_EQ(clicked(), std::pair(col, row + 1));
    const tGridRect selected = gui.Output().Grid.Selection();
    EXPECT_EQ(std::pair(selected.Left, selected.Top), std::pair(col, row + 1));
  }
  QHeaderView* header = view.horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(2) + 2, 3));
  EXPECT_EQ(clicked(), std::pair(2, 0));
  QTest::keyClick(&view, Qt::Key_Down);
  EXPECT_EQ(gui.Output().LastClickPos.X, -1);
}

// The core turns points into rows by the pitch the view draws them at, the header's included.
TEST(OutputWindow, TheFrontEndAnswersThePitchItDrawsRowsAt) {
  tListed listed(5, "-FE");
  tGui& gui = listed.Gui;
  const tGridView& view = gui.Grid();
  const int32_t pitch = gui.App.GridRowPitch();
  EXPECT_EQ(view.rowViewportPosition(2) - view.rowViewportPosition(1), pitch);
  EXPECT_EQ(view.horizontalHeader()->height(), pitch);
}

// A Path cell wider than the window: selecting its row shows the row by scrolling up or down,
// never sideways, so that the sizes keep their first digits.
TEST(OutputWindow, SelectingARowScrollsTheGridUpOrDownOnly) {
  const std::string longName(150, 'n');
  tTempTree t;
  for (int i = 0; i < 40; ++i) t.File(longName + std::to_string(10 + i), 100);
  t.File("z" + longName, 100000);  // the largest: the treemap's top left, the last row
  const std::function<void(tGui&)> ways[] = {
      [](tGui& gui) {
        tGridView& view = gui.Grid();
        const int32_t path = gui.Output().Listing.ColumnIndex("Path");
        const int y = tGridView::kRowPitch + 5;
        const QRect cell = view.visualRect(view.Model.index(view.indexAt({5, y}).row(), path));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 5, y));
        // The view scrolls a clicked cell into sight a double click's time later.
        QTest::qWait(QApplication::doubleClickInterval() + 200);
      },
      [](tGui& gui) {
        gui.Action(gui.Output().MnuTreemap)->trigger();
        tTreemapWindow& map = gui.Program.TreemapWindow;
        ProcessUntil([&] { return !map.Form.Picture().Pixels.empty(); });
        QTest::mouseClick(map.Map(), Qt::LeftButton, {}, QPoint(3, 3));
      },
  };
  for (const auto& way : ways) {
    tGui gui({"-FE", t.Root});
    gui.App.ShowForm(gui.Output());
    QTest::mouseClick(gui.Param<QPushButton>(gui.Form().BtnStartStop), Qt::LeftButton);
    gui.Program.OutputWindow.resize(500, 240);
    QApplication::processEvents();
    tGridView& view = gui.Grid();
    // Dragged wider than the window, as a user does to read long paths.
    view.horizontalHeader()->resizeSection(gui.Output().Listing.ColumnIndex("Path"), 2000);
    QApplication::processEvents();
    ASSERT_GT(view.horizontalScrollBar()->maximum(), 0);
    ASSERT_EQ(view.horizontalScrollBar()->value(), 0);
    const int32_t before = gui.Output().Grid.Selection().Top;
    way(gui);
    const int32_t row = gui.Output().Grid.Selection().Top;
    EXPECT_NE(row, before);
    EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
    // The size of the row is in sight.
    EXPECT_TRUE(
        view.viewport()->rect().contains(view.visualRect(view.Model.index(row - 1, 0)).center()));
    // A key that moves the current cell sideways still brings it into sight.
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
  }
}

TEST(OutputWindow, HeaderDoubleClickSortsAndTheArrowIsPainted) {
  tListed listed(12);
  tGui& gui = listed.Gui;
  tGridView& view = gui.Grid();
  QHeaderView* header = view.horizontalHeader();
  DoubleClick(header->viewport(), QPoint(header->sectionViewportPosition(0) + 5, 5));
  const tSortGrid& grid = gui.Output().Grid;
  ASSERT_TRUE(grid.SortValid());
  ASSERT_EQ(grid.GetSortCol(0), 0);
  EXPECT_TRUE(gui.Param<tRadioGroupBox>(gui.Form().SortGroup)->Item(1)->isChecked());
  const QRect section(header->sectionViewportPosition(0), 0, header->sectionSize(0) - 1,
                      header->height() - 1);
  const tCellDrawing plan =
      PlanGridCell(grid, 0, 0, DrawRectOf(section), gdFixed, view.VisibleRight());
  ASSERT_TRUE(plan.Arrow);
  const QImage image = header->grab().toImage();
  const tDrawPoint tip = plan.Triangle[2];
  const QPoint inside((plan.Triangle[0].X + plan.Triangle[1].X + tip.X) / 3,
                      (plan.Triangle[0].Y + plan.Triangle[1].Y + tip.Y) / 3);
  EXPECT_EQ(image.pixelColor(inside * image.devicePixelRatio()), QColor(Qt::black));
}

TEST(OutputWindow, PopupSortSortsByTheColumnUnderTheMouse) {
  tListed listed(8);
  tGui& gui = listed.Gui;
  QHeaderView* header = gui.Grid().horizontalHeader();
  const QStringList onHeader =
      OpenPopup(header->viewport(), QContextMenuEvent::Mouse,
                QPoint(header->sectionViewportPosition(1) + 3, 4), "&Sort");
  EXPECT_TRUE(onHeader.contains("&Sort"));
  EXPECT_EQ(gui.Output().Grid.GetSortCol(0), 1) << "the popup's Sort sorted by the Path column";
  EXPECT_TRUE(gui.Output().Grid.SortValid());
}

TEST(OutputWindow, ClosingTheWindowStopsTheRun) {
  tTempTree t;
  MakeTree(t, 40);
  tGui gui({"-FE", t.Root});
  gui.App.Interval = std::chrono::milliseconds(0);
  int polls = 0;
  gui.App.OnProcessMessages = [&] {
    if (++polls == 5) gui.Program.OutputWindow.close();
  };
  QTest::mouseClick(gui.Param<QPushButton>(gui.Form().BtnStartStop), Qt::LeftButton);
  EXPECT_TRUE(gui.Output().Canceled);
  EXPECT_FALSE(gui.Program.OutputWindow.isVisible());
  EXPECT_FALSE(gui.App.Quitting());
  EXPECT_EQ(gui.Param<QPushButton>(gui.Form().BtnStartStop)->text(), "Sta&rt");
}

// Path made wider than the window stays so: a scroll bar that comes, or the timer, never
// narrows it; resizing the window fits it again.
TEST(OutputWindow, PathKeepsTheWidthTheUserGaveIt) {
  tListed listed(20);
  tGui& gui = listed.Gui;
  TOutputForm& o = gui.Output();
  gui.Program.OutputWindow.resize(600, 300);
  QApplication::processEvents();
  const int32_t path = o.Listing.ColumnIndex("Path");
  gui.Grid().horizontalHeader()->resizeSection(path, 2000);
  const int32_t dragged = o.Grid.ColWidth(path);
  EXPECT_GT(dragged, o.PathRoom());
  QApplication::processEvents();  // the horizontal scroll bar comes
  o.TimerTimer();
  QApplication::processEvents();
  EXPECT_EQ(o.Grid.ColWidth(path), dragged);
  gui.Program.OutputWindow.resize(700, 300);
  QApplication::processEvents();
  EXPECT_EQ(o.Grid.ColWidth(path), o.PathRoom());
}

// Start shows a minimised output window and brings it up.
TEST(OutputWindow, StartBringsAMinimisedOutputWindowUp) {
  tListed listed(3);
  QMainWindow& window = listed.Gui.Program.OutputWindow;
  window.showMinimized();
  QApplication::processEvents();
  ASSERT_TRUE(window.isMinimized());
  QTest::mouseClick(listed.Gui.Param<QPushButton>(listed.Gui.Form().BtnStartStop), Qt::LeftButton);
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.isVisible());
}

// After a run the grid shows its first rows with the first body row current, so that the
// largest entries of a listing sorted by size are in sight, not the summary at its end.
TEST(OutputWindow, AfterARunTheFirstBodyRowIsCurrentAndInSight) {
  for (const char* switches : {"-FE", "-FEI"}) {
    SCOPED_TRACE(switches);
    tListed listed(60, switches);
    QApplication::processEvents();  // the view lays its rows out, and sets its scroll bar, later
    tGridView& view = listed.Gui.Grid();
    ASSERT_GT(view.verticalScrollBar()->maximum(), 0) << "more rows than the window shows";
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    EXPECT_EQ(view.currentIndex().row(), 0);  // the view's first row is the grid's row 1
    EXPECT_EQ(listed.Gui.Output().Grid.Row(), 1);
  }
}

// At its narrowest the menu bar still shows every title, "Tree&map" last.
TEST(OutputWindow, TheMenuBarFitsAtTheNarrowest) {
  tGui gui({});
  QMainWindow& window = gui.Program.OutputWindow;
  window.show();
  window.resize(100, 200);
  QApplication::processEvents();
  QMenuBar* bar = window.menuBar();
  EXPECT_GE(bar->width(), bar->sizeHint().width());
  QAction* last = bar->actions().back();
  EXPECT_EQ(last->text(), "Tree&map");
  EXPECT_LE(bar->actionGeometry(last).right(), bar->width());
}

// The sort keys are one choice, shown as radio items; "&Case sensitive" is a check of its own.
TEST(OutputWindow, SortKeysAreRadioItems) {
  tGui gui({"-FETQGB"});
  TOutputForm& o = gui.Output();
  QActionGroup* group = gui.Action(o.MnuNoSorting)->actionGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->isExclusive());
  for (const tMenuItem* item :
       {&o.MnuSizeSorting, &o.MnuModifiedTimeSorting, &o.MnuCreationTimeSorting,
        &o.MnuAccessTimeSorting, &o.MnuAttrSorting, &o.MnuPathSorting, &o.MnuSameSorting})
    EXPECT_EQ(gui.Action(*item)->actionGroup(), group) << item->Name;
  EXPECT_EQ(gui.Action(o.MnuCase)->actionGroup(), nullptr);
}

// A sort keeps the window up and its menus usable; only the grid waits with its painting.
TEST(OutputWindow, SortingHoldsTheGridsPaintingNotTheWindow) {
  tListed listed(200);
  tGui& gui = listed.Gui;
  gui.App.Interval = std::chrono::milliseconds(0);
  gui.Output().Grid.SetMessageInterval(std::chrono::milliseconds(0));
  QMainWindow& window = gui.Program.OutputWindow;
  bool seenSorting = false;
  gui.App.OnProcessMessages = [&] {
    if (!gui.Output().Grid.Sorting()) return;
    seenSorting = true;
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(gui.Action(gui.Output().MnuStartStop)->isEnabled());
    EXPECT_FALSE(gui.Grid().updatesEnabled());
  };
  ClickMenuBar(window, "&Sorting");
  QMenu* menu = gui.Action(gui.Output().MnuSorting)->menu();
  ClickItem(*menu, "&P by path");
  gui.App.OnProcessMessages = nullptr;
  EXPECT_TRUE(seenSorting);
  EXPECT_TRUE(gui.Grid().updatesEnabled());
  EXPECT_EQ(gui.Output().SortedTitle, "Path");
}

}  // namespace
}  // namespace quarv::test

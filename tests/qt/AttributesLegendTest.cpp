// The attributes legend from the menu bar: its box, opened in the middle of a run, which
// waits until the box is closed.
#include <QMessageBox>
#include <QPushButton>

#include "QtHarness.h"
#include "output/report/Listing.h"

namespace quarv::test {
namespace {

// Checks the legend box that is open and closes it with its OK button.
void ExpectLegendAndClose(QWidget* modal) {
  // The modal window is cast first, so that a window other than the legend is reported as a
  // failure and then closed, which ends its modal loop and lets the run go on instead of waiting
  // for a click that never comes.
  auto* box = qobject_cast<QMessageBox*>(modal);
  if (box == nullptr) {
    ADD_FAILURE() << "not a message box";
    modal->close();
    return;
  }
  EXPECT_EQ(box->windowTitle(), "Attributes");
  EXPECT_EQ(box->icon(), QMessageBox::Information);
  EXPECT_EQ(box->text().toStdString(), AttributesLegend());
  // The legend must split into exactly sixteen lines at its newlines, so a line added to or
  // removed from AttributesLegend must be matched here.
  EXPECT_EQ(box->text().split('\n').size(), 16);
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
  QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
}

TEST(AttributesLegend, OpenedDuringARunTheRunWaitsForIt) {
  tTempTree t;
  // Thirty files, ten in each of d0, d1 and d2 (chosen by i % 3), give the walk enough work to
  // last past the third poll.
  for (int i = 0; i < 30; ++i) t.File("d" + std::to_string(i % 3) + "/f" + std::to_string(i), 1);
  tGui gui({"-FE", t.Root});
  gui.App.ShowForm(gui.Output());
  gui.App.Interval = std::chrono::milliseconds(0);
  int polls = 0, pollsWhileOpen = -1;
  bool shown = false;
  gui.App.OnProcessMessages = [&] {
    // Only the third poll opens the box; every other poll just counts, so polls minus 3 taken
    // inside the box shows whether any poll ran while it was open.
    if (++polls != 3) return;
    EXPECT_FALSE(gui.Action(gui.Output().MnuSelection)->isEnabled());
    EXPECT_TRUE(gui.Action(gui.Output().MnuAttributes)->isEnabled());
    // WhenModal is set up before the click, because the click opens the box modally and returns
    // only once it is closed.
    WhenModal([&](QWidget* modal) {
      shown = true;
      const int32_t rows = gui.Output().Grid.RowCount();
      for (int i = 0; i < 20; ++i) QApplication::processEvents();
      // This is taken after twenty rounds of event processing with the box open; the 0 checked at
      // the end shows that the run took no poll meanwhile.
      pollsWhileOpen = polls - 3;
      EXPECT_EQ(gui.Output().Grid.RowCount(), rows) << "the walk waits";
      EXPECT_TRUE(gui.Form().Running);
      ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
      EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor)
          << "the box takes input while the windows are busy";
      ExpectLegendAndClose(modal);
    });
    ClickMenuBar(gui.Program.OutputWindow, "A&ttributes");
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    // By this point the box is closed and the run goes on, so the busy cursor is back.
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  };
  // The click starts the run and returns only when it ends, since the polls run inside it, so the
  // checks below see the finished run.
  QTest::mouseClick(gui.Param<QPushButton>(gui.Form().BtnStartStop), Qt::LeftButton);
  EXPECT_TRUE(shown);
  EXPECT_EQ(pollsWhileOpen, 0);
  EXPECT_FALSE(gui.Output().Canceled);
  EXPECT_EQ(gui.ViewRows(), gui.GridRows());
  int files = 0;
  // A row counts as a file when it holds "/f"; all 30 must be listed after the pause.
  for (const std::string& row : gui.ViewRows()) files += row.find("/f") != std::string::npos;
  EXPECT_EQ(files, 30);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace quarv::test

// Program start with windows: the interactive start, batch mode with a display, and
// closing windows during a run.
#include <QPushButton>
#include <QTest>

#include "QtHarness.h"

namespace quarv::test {
namespace {

TEST(ProgramStart, ShowsBothWindowsAndPaints) {
  tGui gui({});
  gui.Program.Start();
  EXPECT_TRUE(gui.Program.ParamWindow.isVisible());
  EXPECT_TRUE(gui.Program.OutputWindow.isVisible());
  // The test waits for the first paint to clear. After that, either the timer is still running or
  // the grid has two columns.
  ProcessUntil([&] { return !gui.Output().FirstPaint; });
  EXPECT_TRUE(gui.Output().Timer.Enabled || gui.Output().Grid.ColCount() == 2);
}

// In batch mode the parameter window stays hidden and the output window stays minimised, both
// before and after the loop. The report must match, byte for byte, the one a windowless run writes
// when FormPaint drives it.
TEST(ProgramStart, BatchModeWritesTheReportMinimisedAndQuits) {
  tTempTree t, out;
  t.File("a.txt", 1500);
  t.File("sub/b.txt", 10);
  const std::string report = out.Path("r.txt");
  tGui gui({"-FE", "-W:" + report, t.Root});
  gui.Program.Start();
  EXPECT_FALSE(gui.Program.ParamWindow.isVisible());
  EXPECT_TRUE(gui.Program.OutputWindow.isMinimized());
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(gui.Program.ParamWindow.isVisible());
  EXPECT_TRUE(gui.Program.OutputWindow.isMinimized());
  tWindows headless({"-FE", "-W:" + out.Path("headless.txt"), t.Root});
  headless.Output->FormPaint();
  EXPECT_EQ(ReadFile(report), ReadFile(out.Path("headless.txt")));
}

TEST(ProgramStart, MessageRowInBatchModeBringsUpBothWindowsThatStayUntilClosed) {
  tTempTree t;
  tGui gui({"-FE", "-W:" + t.Path("r.txt"), t.Path("missing/*")});
  gui.Program.Start();
  bool checked = false;
  QTimer watch;
  // The watch checks at each pass of the loop and acts once the first paint is done and no run is
  // going. A missing path gives a message row, which keeps both windows up and posts no quit.
  // Closing the parameter window then ends exec with 0.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (gui.Output().FirstPaint || gui.Form().Running) return;
    watch.stop();
    checked = true;
    EXPECT_TRUE(gui.Program.ParamWindow.isVisible());
    EXPECT_TRUE(gui.Program.OutputWindow.isVisible());
    EXPECT_FALSE(gui.Program.OutputWindow.isMinimized());
    EXPECT_FALSE(gui.App.Quitting()) << "the run's end posted no quit";
    EXPECT_GE(gui.Program.OutputWindow.width(), 160);
    gui.Program.ParamWindow.close();
  });
  watch.start(0);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(checked);
  EXPECT_FALSE(gui.Program.OutputWindow.isVisible());
}

TEST(ProgramStart, ClosingTheParameterWindowDuringARunEndsTheProgram) {
  tTempTree t;
  for (int i = 0; i < 40; ++i) t.File("d/f" + std::to_string(i), 3);
  tGui gui({"-FE", t.Root});
  // A zero interval makes the run poll often. With 40 files there are at least five polls, and the
  // fifth one closes the parameter window.
  gui.App.Interval = std::chrono::milliseconds(0);
  gui.Program.Start();
  int polls = 0;
  gui.App.OnProcessMessages = [&] {
    if (++polls == 5) gui.Program.ParamWindow.close();
  };
  // The click is queued so that the run takes place inside exec. Closing the window mid-run then
  // cancels it, hides both windows and ends the loop with 0.
  QTimer::singleShot(0, [&] {
    QTest::mouseClick(gui.Param<QPushButton>(gui.Form().BtnStartStop), Qt::LeftButton);
  });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(gui.Output().Canceled);
  EXPECT_FALSE(gui.Program.ParamWindow.isVisible());
  EXPECT_FALSE(gui.Program.OutputWindow.isVisible());
}

}  // namespace
}  // namespace quarv::test

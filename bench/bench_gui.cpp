// Times the message polls of the Qt front end: the longest gap between two polls while a
// run fills the grid with the windows shown (a user's Start) or minimised (a -W run), and
// while a synthetic listing of many rows is filled, sorted and scrolled. Run it on a
// display (xvfb-run); bench/gui.sh does.
//
//   bench_gui shown TREE
//   bench_gui batch TREE REPORT
//   bench_gui rows N
#include <QApplication>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Locale.h"
#include "qt/GridView.h"
#include "qt/GuiProgram.h"
#include "settings/SortItems.h"

namespace quarv {
namespace {

int64_t NowMicroseconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// The time stamps of the polls and of the moments a measured phase begins and ends.
struct tPolls {
  std::vector<int64_t> Stamps;
  void Mark() { Stamps.push_back(NowMicroseconds()); }
  void Print(const char* phase) const {
    std::vector<int64_t> gaps;
    for (size_t i = 1; i < Stamps.size(); ++i) gaps.push_back(Stamps[i] - Stamps[i - 1]);
    std::sort(gaps.begin(), gaps.end());
    const double total = Stamps.size() > 1 ? (Stamps.back() - Stamps.front()) / 1e6 : 0;
    std::printf("%-8s %7.3f s, %6zu polls, longest gap %7.1f ms, 99th percentile %6.1f ms\n", phase,
                total, Stamps.size() - 1, gaps.empty() ? 0 : gaps.back() / 1e3,
                gaps.empty() ? 0 : gaps[gaps.size() * 99 / 100] / 1e3);
  }
};

// A run over TREE: from the click on Start (or the first paint of a -W run) to the end.
int TimeRun(tQtApplication& app, const std::vector<std::string>& args, bool shown) {
  tGuiProgram program(app, SystemFileSystem(), LocaleFromEnvironment(), args);
  tPolls polls;
  app.OnProcessMessages = [&] { polls.Mark(); };
  program.Start();
  if (shown) {
    // Start is pressed as a user does, on windows that have been painted once.
    QTimer::singleShot(500, [&] {
      polls.Mark();
      app.Forward([&] { program.Param.BtnStartStop.Click(); });
      polls.Mark();
      app.Quit(0);
    });
  } else {
    QTimer::singleShot(0, [&] { polls.Mark(); });
  }
  const int code = QApplication::exec();
  if (!shown) polls.Mark();
  polls.Print(shown ? "shown" : "batch");
  std::printf("rows     %d\n", program.Output.Grid.RowCount());
  return code;
}

// A listing of rows entries, built as a walk builds it, then sorted by path and scrolled.
int TimeRows(tQtApplication& app, int32_t rows) {
  tGuiProgram program(app, SystemFileSystem(), LocaleFromEnvironment(), {"-FE", "/"});
  program.Start();
  QTimer::singleShot(500, [&] {
    TOutputForm& output = program.Output;
    tPolls fill, sort, scroll;
    app.OnProcessMessages = [&] { fill.Mark(); };
    fill.Mark();
    app.Forward([&] {
      program.Param.Running = true;
      output.SetIdle(false);
      output.ResetListing();
      uint64_t random = 1;
      for (int32_t i = 0; i < rows; ++i) {
        random = random * 6364136223846793005ULL + 1442695040888963407ULL;
        output.Listing.AddFileRow(static_cast<int64_t>(random >> 44), 0x80, 0, 0, 0,
                                  "/data/d" + std::to_string(random >> 58) + "/f" +
                                      std::to_string(random >> 40) + ".txt");
        output.PollContinue();
      }
      output.Listing.LastBodyRow = output.Grid.RowCount() - 2;
      program.Param.Running = false;
      output.SetIdle(true);
    });
    fill.Mark();
    app.OnProcessMessages = [&] { sort.Mark(); };
    sort.Mark();
    app.Forward([&] {
      tRadioGroup& group = program.Param.SortGroup;
      group.SetItemIndex(group.IndexOf(kSortPath));
    });
    sort.Mark();
    app.OnProcessMessages = nullptr;
    tGridView& view = *program.OutputWindow.Grid();
    scroll.Mark();
    for (int step = 0; step <= 20; ++step) {
      view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() * step / 20);
      QApplication::processEvents();
      scroll.Mark();
    }
    fill.Print("fill");
    sort.Print("sort");
    scroll.Print("scroll");
    std::printf("rows     %d, sorted %s\n", output.Grid.RowCount(),
                output.Grid.SortValid() ? "yes" : "no");
    app.Quit(0);
  });
  return QApplication::exec();
}

}  // namespace
}  // namespace quarv

int main(int argc, char** argv) {
  using namespace quarv;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2 || (args[0] == "batch" && args.size() < 3)) {
    std::fprintf(stderr, "usage: bench_gui shown TREE | batch TREE REPORT | rows N\n");
    return 2;
  }
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  tQtApplication app;
  if (args[0] == "rows") return TimeRows(app, std::atoi(args[1].c_str()));
  if (args[0] == "batch") return TimeRun(app, {"-FE", "-W:" + args[2], args[1]}, false);
  return TimeRun(app, {"-FE", args[1]}, true);
}

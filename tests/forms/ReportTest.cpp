/*
 * Tests the report that a run writes to the file named by -W. When opening or writing fails, the
 * run shows two rows, the message and the system error, and unchecks the W box. A stop or a failed
 * write leaves the file as it was before, with nothing added beside it, while a stream gets either
 * nothing or the whole report. A later sort writes the report again only after a run that ended
 * unstopped and a sort that was not itself stopped.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "Harness.h"

namespace quarv::test {
namespace {

// The last rows of the listing, oldest first.
std::vector<std::string> LastRows(const tWindows& w, size_t count) {
  const std::vector<std::string> rows = w.Rows();
  // min keeps the start iterator inside the vector when there are fewer rows than asked for.
  return {rows.end() - static_cast<std::ptrdiff_t>(std::min(count, rows.size())), rows.end()};
}

TEST(Report, WriteFailures) {
  tTempTree t;
  t.File("a", 1);
  struct tCase {
    std::string Name, Message, Reason;
  } cases[] = {{"/dev/full", "cannot write /dev/full!", "Error 28: No space left on device"},
               {t.Path("missing/r.txt"), "cannot create " + t.Path("missing/r.txt") + "!",
                "Error 2: No such file or directory"},
               {t.Root, "cannot create " + t.Root + "!", "Error 21: Is a directory"}};
  for (const tCase& c : cases) {
    tWindows w({"-W:" + c.Name, t.Root});
    // Painting the output form runs the listing and then writes the report.
    w.Output->FormPaint();
    EXPECT_EQ(LastRows(w, 2), (std::vector<std::string>{"\t" + c.Message, "\t" + c.Reason}));
    EXPECT_FALSE(w.Param->CheckBoxW.Checked());
    EXPECT_FALSE(w.App.QuitCode.has_value());  // the windows stay to show the message
  }
}

// Writes beyond this size fail, as they would on a full disk, while the object lives.
class tFileSizeLimit {
 public:
  // SIGXFSZ is ignored so that a write past the limit fails with EFBIG ("Error 27") instead of
  // ending the process. Only the soft limit is changed; the hard limit stays.
  explicit tFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &Old_);
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, Old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~tFileSizeLimit() {
    // The old limit comes back before the default signal action, so there is never a moment with
    // both the small limit and a deadly signal.
    setrlimit(RLIMIT_FSIZE, &Old_);
    std::signal(SIGXFSZ, SIG_DFL);
  }
  // Copying is forbidden so that the old limit is restored exactly once.
  tFileSizeLimit(const tFileSizeLimit&) = delete;
  tFileSizeLimit& operator=(const tFileSizeLimit&) = delete;

 private:
  rlimit Old_{};
};

TEST(Report, AWriteThatFailsPartWayLeavesTheEarlierReport) {
  tTempTree t, out;
  for (int i = 0; i < 5; ++i) t.File("f" + std::to_string(i), 1);
  const std::string report = out.Path("r.txt");
  WriteFile(report, "earlier");
  tWindows w({"-FE", "-W:" + report, t.Root});
  {
    // 64 bytes is less than the report of five files, so the write fails part way. The scope lifts
    // the limit before the checks run.
    const tFileSizeLimit limit(64);
    w.Output->FormPaint();
  }
  EXPECT_EQ(ReadFile(report), "earlier");
  // Only r.txt is left in the folder, so nothing the failed write made along the way remains.
  EXPECT_EQ(EntriesBelow(out.Root), std::set<std::string>{"r.txt"});
  EXPECT_EQ(LastRows(w, 2), (std::vector<std::string>{"\tcannot write " + report + "!",
                                                      "\tError 27: File too large"}));
}

// What reached a FIFO's reader so far.
std::string Drained(int reader) {
  std::string bytes;
  char buffer[4096];
  // The reader is non-blocking, so the loop ends at 0 (no writer left) or -1 (nothing more to
  // read) and never waits.
  for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  return bytes;
}

// A Stop at any moment of a run (during the walk, the sort or the report) leaves the report
// that was there before or the whole new one, never a part of it, and nothing beside it. A
// stream gets nothing or everything: once bytes went out, the rest follows.
TEST(Report, AStopAtAnyMomentLeavesTheEarlierReportOrTheWholeNewOne) {
  tTempTree t, out;
  for (int i = 0; i < 8; ++i) t.File("d" + std::to_string(i % 3) + "/f" + std::to_string(i), i);
  out.File("r.txt", 0);
  out.File("elsewhere/r.txt", 0);
  ASSERT_EQ(symlink(out.Path("elsewhere/r.txt").c_str(), out.Path("link.txt").c_str()), 0);
  ASSERT_EQ(mkfifo(out.Path("fifo").c_str(), 0600), 0);
  const std::string whole = out.Path("whole.txt");
  // A run with no stop gives the complete report that each stopped run is compared against.
  tWindows reference({"-FEI", "-W:" + whole, t.Root});
  reference.Output->FormPaint();
  const std::string complete = ReadFile(whole);
  ASSERT_NE(complete.find("Byte in 8 files"), std::string::npos);
  const std::set<std::string> entries = EntriesBelow(out.Root);

  struct tCase {
    std::string Name;
    bool Stream;
  } cases[] = {{out.Path("r.txt"), false},
               {out.Path("link.txt"), false},
               {out.Path("fifo"), true},
               {"-", true}};
  for (const tCase& c : cases) {
    bool canceled = true;
    // Each pass stops one poll later. The loop ends at the first run that finishes without being
    // canceled, so every stop point before the end is tried; 10000 only bounds the loop, and the
    // check at the end requires it to finish.
    for (int stopAt = 1; canceled && stopAt < 10000; ++stopAt) {
      const std::string earlier = c.Stream ? "" : "earlier " + std::to_string(stopAt);
      if (!c.Stream) WriteFile(c.Name, earlier);
      // Opening the FIFO's read end first, without blocking, lets the run's open for writing
      // succeed. For "-" no reader is opened and stdout is captured instead.
      const int reader = c.Name == "-" ? -1 : open(c.Name.c_str(), O_RDONLY | O_NONBLOCK);
      if (c.Name == "-") testing::internal::CaptureStdout();
      tWindows w({"-FEI", "-W:" + c.Name, t.Root});
      int polls = 0;
      w.App.OnProcessMessages = [&] {
        if (++polls == stopAt) w.Output->ToggleRun();
      };
      w.Output->FormPaint();
      canceled = w.Output->Canceled;
      std::string written = c.Name == "-" ? testing::internal::GetCapturedStdout()
                            : c.Stream    ? Drained(reader)
                                          : ReadFile(c.Name);
      if (reader >= 0) close(reader);
      const std::string at = c.Name + " stopped at poll " + std::to_string(stopAt);
      EXPECT_EQ(EntriesBelow(out.Root), entries) << at;
      if (!canceled) {
        EXPECT_EQ(written, complete) << at;
      } else if (c.Stream && written == complete) {
        EXPECT_EQ(LastRows(w, 1), std::vector<std::string>{"\tcanceled!"}) << at;
      } else {
        EXPECT_EQ(written, earlier) << at;
        EXPECT_EQ(LastRows(w, 2), (std::vector<std::string>{
                                      "\treport not written: the run was stopped", "\tcanceled!"}))
            << at;
      }
    }
    EXPECT_FALSE(canceled) << c.Name;
  }
}

// Sorting writes the report again only from a listing that a run completed, and only when
// the sort itself was not stopped.
TEST(Report, ASortWritesTheReportOnlyWhenNothingWasStopped) {
  tTempTree t, out;
  // Sizes from (i * 7919) % 1000 make size order differ from path order, and 300 rows make the
  // sort last long enough for a stop at poll 50 to land inside it.
  for (int i = 0; i < 300; ++i) t.File("f" + std::to_string(i), (i * 7919) % 1000);
  const std::string report = out.Path("r.txt");
  tWindows w({"-FEL", t.Root});
  w.Run();
  w.Param->DateiName.Text = report;
  // Ticking W with a name writes the report at once from the completed listing.
  w.Param->CheckBoxW.Click();
  const std::string unsorted = ReadFile(report);
  ASSERT_NE(unsorted.find("Byte in 300 files"), std::string::npos);
  const auto stopAt = [&w](int poll) {
    // Each call of stopAt installs a fresh hook with its own counter, which clicks Start/Stop on
    // the given poll.
    w.App.OnProcessMessages = [&w, poll, calls = 0]() mutable {
      if (++calls == poll) w.Output->MnuStartStop.Click();
    };
  };
  WriteFile(report, "earlier");
  stopAt(50);
  w.Output->MnuSizeSorting.Click();
  EXPECT_EQ(ReadFile(report), "earlier");
  EXPECT_EQ(w.Rows().back(), "\treport not written: the sort was stopped");

  // With the hook removed, the path sort completes and rewrites the report in the new order.
  w.App.OnProcessMessages = nullptr;
  w.Output->MnuPathSorting.Click();
  const std::string sorted = ReadFile(report);
  EXPECT_NE(sorted, unsorted);
  EXPECT_NE(sorted.find("Byte in 300 files"), std::string::npos);

  // A run stopped at poll 5 leaves an incomplete listing, so neither the run nor the sort after it
  // may replace the sorted report.
  stopAt(5);
  w.Run();
  EXPECT_TRUE(w.Output->Canceled);
  EXPECT_EQ(ReadFile(report), sorted);
  w.App.OnProcessMessages = nullptr;
  w.Output->MnuSizeSorting.Click();
  EXPECT_EQ(ReadFile(report), sorted);
  EXPECT_EQ(w.Rows().back(), "\treport not written: the run was stopped");
  EXPECT_TRUE(w.Param->CheckBoxW.Checked());  // the next run writes it again
}

TEST(Report, MissingNameAndRewrites) {
  tTempTree t;
  t.File("a", 1);
  tWindows w({"-F", t.Root});
  // The harness cancels the file dialog, so no name is set and the box is unchecked again.
  w.Param->CheckBoxW.Click();  // the dialog is cancelled: no name
  EXPECT_EQ(w.Rows().back(), "\tFilename for output is missing!");
  EXPECT_FALSE(w.Param->CheckBoxW.Checked());
  w.Run();

  const std::string report = t.Path("r.txt");
  w.Param->DateiName.Text = report;
  w.Param->CheckBoxW.Click();
  const std::string first = ReadFile(report);
  // Writing again gives the same text, so the file is truncated before each write rather than
  // appended to.
  w.Output->WriteReport();
  EXPECT_EQ(ReadFile(report), first);  // rewritten, not appended
  // With N ticked, the report has no header: each row is a number, a tab, the path and CRLF.
  w.Param->CheckBoxN.Click();
  w.Output->WriteReport();
  EXPECT_EQ(ReadFile(report), "0\t" + t.Root + "/a\r\n0\t" + t.Root + "/*\r\n");
}

TEST(Report, EmptyBodyWithoutHeader) {
  tTempTree t;
  const std::string report = t.Path("r.txt");
  // An empty folder under -LN still creates the file, but leaves it empty.
  tWindows w({"-LN", "-W:" + report, t.Root});
  w.Output->FormPaint();
  EXPECT_TRUE(fs::exists(report));
  EXPECT_EQ(ReadFile(report), "");
}

}  // namespace
}  // namespace quarv::test

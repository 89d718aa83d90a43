// Open while a second thread keeps exchanging a folder above the entry with a link to a
// folder outside the listing. The desktop's opener resolves what it is handed later and in a
// process of its own; an opener of the test's own (on PATH, as xdg-open) records what the
// file it reaches holds. Every file it reaches is the listed one.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Harness.h"
#include "TestSupport.h"
#include "platform/posix/Opener.h"

namespace quarv::test {
namespace {

constexpr int kOpens = 50;

TEST(OpenRace, TheOpenerNeverReachesAFileOutsideTheListing) {
  tTempTree t;
  t.File("T/sub/f.txt", 6, 'l');
  t.File("OUT/sub/f.txt", 6, 'o');
  fs::create_directory_symlink(t.Path("OUT/sub"), t.Path("T/swap"));
  const std::string opener = t.Path("bin/xdg-open");
  for (const char* folder : {"bin", "reading", "seen"}) t.Dir(folder);
  // Each run records the bytes of the file it reaches in a file of its own, which comes to
  // seen/ once whole.
  WriteFile(opener, "#!/bin/sh\n/bin/cat \"${1#file://}\" > '" + t.Path("reading") +
                        "/'$$\n/bin/mv '" + t.Path("reading") + "/'$$ '" + t.Path("seen") +
                        "/'$$\n");
  chmod(opener.c_str(), 0755);
  tScopedEnvironment environment;
  environment.Set("PATH", t.Path("bin").c_str());

  tWindows w({"-FE", t.Path("T")});
  w.Run();
  TOutputForm& o = *w.Output;
  const int32_t row = RowOf(w, t.Path("T/sub/f.txt"));
  ASSERT_GT(row, 0);
  const int tree = open(t.Path("T").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(tree, 0);
  std::atomic<bool> stop = false;
  std::thread attacker([&] {
    while (!stop) renameat2(tree, "sub", tree, "swap", RENAME_EXCHANGE);
  });
  int started = 0;
  for (int i = 0; i < kOpens; ++i) {
    w.Fake.ShellOpened.clear();
    const tPoint p = PointOf(o, o.Listing.ColumnIndex("Path"), row);
    o.GridContextPopup(p.X, p.Y);
    o.PopupOpen.Click();
    // The desktop opens what it was handed, as xdg-open would.
    for (const std::string& target : w.Fake.ShellOpened) started += StartOpener(target) ? 1 : 0;
  }
  // Every opener has read its file by now.
  for (int wait = 0; wait < 1000 && std::distance(fs::directory_iterator(t.Path("seen")),
                                                  fs::directory_iterator()) < started;
       ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  stop = true;
  attacker.join();
  close(tree);
  EXPECT_GT(started, 0) << "no open passed its check";
  int seen = 0;
  for (const auto& record : fs::directory_iterator(t.Path("seen"))) {
    ++seen;
    EXPECT_EQ(ReadFile(record.path()), "llllll") << "the opener reached another file";
  }
  EXPECT_EQ(seen, started);
}

}  // namespace
}  // namespace quarv::test

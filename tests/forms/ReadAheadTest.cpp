// Reading ahead on helper threads changes nothing a run shows: the same rows, errors,
// totals, groups and report, and a Stop ends the helpers with the run.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "Harness.h"
#include "HeldCalls.h"
#include "output/same/SameReadAhead.h"

namespace quarv::test {
namespace {

// A tree with nested folders, awkward names, files of repeated sizes and contents (some
// identical, some differing only in their last byte), an empty folder and a link.
void MakeMixedTree(const tTempTree& t) {
  std::mt19937 random(11);
  std::vector<std::string> dirs = {""};
  for (int i = 0; i < 60; ++i) {
    const std::string parent = dirs[random() % dirs.size()];
    const char* names[] = {"d", "*", "a?b", "Sub", "sub", ".hid", "\xC3\xA9", "x y"};
    const std::string dir = parent + names[i % 8] + std::to_string(i) + "/";
    t.Dir(dir);
    dirs.push_back(dir);
  }
  for (int i = 0; i < 700; ++i) {
    const std::string dir = dirs[random() % dirs.size()];
    const std::string name =
        (i % 13 == 0 ? "." : "") + std::string(i % 5 ? "f" : "F") + std::to_string(i % 97);
    const size_t size = random() % 4 == 0 ? 6000 : random() % 300;
    std::string content(size, static_cast<char>('a' + i % 3));
    if (size > 0 && i % 7 == 0) content.back() = 'z';
    std::ofstream(t.Path(dir + name), std::ios::binary) << content;
  }
  t.Dir("empty/deeper");
  ASSERT_EQ(symlink(t.Path("d0").c_str(), t.Path("link").c_str()), 0);
}

// Failures the fake injects, the same for every run.
void InjectFailures(const tTempTree& t, tFakeFileSystem& fake) {
  fake.FailOpenFolder[t.Path("d0")] = EACCES;
  fake.FailListingEnd[t.Path("a?b2")] = EIO;
  for (const auto& entry : fs::recursive_directory_iterator(t.Root)) {
    const std::string path = entry.path().string();
    if (path.ends_with("f11")) fake.FailDetails[path] = EACCES;
    if (path.ends_with("f12")) fake.FailOpenRead[path] = EIO;
    if (path.ends_with("f13")) fake.FailReadAfter[path] = 4096;
  }
}

// The rows and the report of one run.
std::pair<std::vector<std::string>, std::string> RunWith(const tTempTree& t,
                                                         const std::string& switches, int helpers) {
  const std::string report = t.Root + ".report";
  tWindows w({switches, "-W:" + report, t.Root + "/*"});
  InjectFailures(t, w.Fake);
  w.Env.ReadAheadHelpers = helpers;
  w.Run();
  std::pair<std::vector<std::string>, std::string> result{w.Rows(), ReadFile(report)};
  fs::remove(report);
  return result;
}

TEST(ReadAhead, SameRowsAndReportsWithAndWithoutHelpers) {
  tTempTree t;
  MakeMixedTree(t);
  for (const char* switches :
       {"-FE", "-E", "-FETQGB", "-FES", "-FE2", "-FL", "-FEZ", "-FZ", "-FEBY", "-FEP"}) {
    const auto alone = RunWith(t, switches, 0);
    ASSERT_GT(alone.first.size(), 20u) << switches;
    for (int helpers : {1, 3}) {
      const auto helped = RunWith(t, switches, helpers);
      EXPECT_EQ(helped.first, alone.first) << switches << " with " << helpers;
      EXPECT_EQ(helped.second, alone.second) << switches << " with " << helpers;
    }
  }
}

// Helpers wait at a gate in every folder they open. Once the base folder's subfolders are
// offered (the walk is inside one, or a helper is at the gate), the walk waits until three
// helpers hold a folder at the gate, then stops. The run returns with every helper done, and no
// folder is opened after the Stop.
TEST(ReadAhead, StopEndsTheHelpersBeforeTheRunReturns) {
  tTempTree t;
  for (int i = 0; i < 40; ++i) t.File("d" + std::to_string(i) + "/e/f", 10);
  tWindows w({"-FE", t.Root + "/*"});
  w.Env.ReadAheadHelpers = 3;
  std::mutex mutex;
  std::condition_variable changed;
  bool walkInSubfolder = false, open = false, stopped = false;
  int waiting = 0, openedAfterStop = 0;
  std::atomic<int> inside = 0;
  const std::thread::id walk = std::this_thread::get_id();
  w.Fake.OnFolderOpened = [&](const std::string& path) {
    std::unique_lock lock(mutex);
    if (std::this_thread::get_id() == walk) {
      walkInSubfolder = walkInSubfolder || path != t.Root;
      return;
    }
    ++inside;
    if (stopped) ++openedAfterStop;
    ++waiting;
    changed.notify_all();
    changed.wait(lock, [&] { return open; });
    --inside;
  };
  w.App.OnProcessMessages = [&] {
    std::unique_lock lock(mutex);
    if (stopped || (!walkInSubfolder && waiting == 0)) return;  // nothing offered yet
    changed.wait(lock, [&] { return waiting >= 3; });
    stopped = true;
    lock.unlock();
    w.Output->ToggleRun();
    lock.lock();
    open = true;
    changed.notify_all();
  };
  w.Run();
  EXPECT_TRUE(stopped);
  EXPECT_EQ(inside, 0);
  EXPECT_EQ(openedAfterStop, 0);
  EXPECT_EQ(w.Rows().back(), "\tcanceled!");
}

// Helpers that never come back from the folders they open (a hung network volume): once the
// walk is in a subfolder and a helper is held, Stop ends the run all the same, leaving them.
TEST(ReadAhead, StopLeavesHelpersThatNeverReturn) {
  tHeldCalls held;
  tTempTree t;
  for (int i = 0; i < 40; ++i) t.File("d" + std::to_string(i) + "/e/f", 10);
  tWindows w({"-FE", t.Root + "/*"});
  w.Env.ReadAheadHelpers = 3;
  const std::thread::id walk = std::this_thread::get_id();
  bool walkInSubfolder = false, stopped = false;
  w.Fake.OnFolderOpened = [walk, &walkInSubfolder, root = t.Root,
                           hold = held.Hold()](const std::string& path) {
    if (std::this_thread::get_id() != walk)
      hold();
    else
      walkInSubfolder = walkInSubfolder || path != root;
  };
  w.App.OnProcessMessages = [&] {
    if (stopped || (!walkInSubfolder && held.Holding() == 0)) return;  // nothing offered yet
    EXPECT_TRUE(held.WaitUntilHolding());
    stopped = true;
    w.Output->ToggleRun();
  };
  w.Run();
  EXPECT_TRUE(stopped);
  EXPECT_GE(held.Holding(), 1);
  EXPECT_FALSE(held.LetGo());
  EXPECT_EQ(w.Rows().back(), "\tcanceled!");
}

// The grouping leaves a run behind without waiting for a helper that still reads a whole
// file of it; the helper leaves off at its next block, and no more of the run is read.
TEST(SameReadAhead, ForgettingARunWaitsForNoHelper) {
  tTempTree t;
  constexpr int64_t kSize = int64_t{8} << 20;
  std::vector<tSameJob> jobs;
  for (const char* name : {"a", "b"}) {
    t.File(name, 0);
    ASSERT_EQ(truncate(t.Path(name).c_str(), kSize), 0);  // the same first block: zeros
    tFindData data;
    ASSERT_EQ(SystemFileSystem().LookUp(t.Path(name), data), 0);
    jobs.push_back(
        {static_cast<int32_t>(jobs.size()) + 1, true, {t.Path(name), data.Id}, true, true, kSize});
  }
  std::mutex mutex;
  std::condition_variable changed;
  bool reading = false, released = false, heldTooLong = false;
  std::string held;
  std::map<std::string, int> opened;
  tFakeFileSystem fake;
  fake.OnFileOpened = [&](const std::string& path) {
    std::unique_lock lock(mutex);
    if (++opened[path] < 2 || reading) return;  // first blocks pass; the first whole read waits
    reading = true;
    held = path;
    changed.notify_all();
    heldTooLong = !changed.wait_for(lock, std::chrono::seconds(20), [&] { return released; });
  };
  tFindData base;
  ASSERT_EQ(SystemFileSystem().LookUp(t.Root, base), 0);
  {
    tSameReadAhead ahead(std::make_shared<tSharedReach>(fake, tListedBase{t.Root, base.Id}), 1,
                         std::chrono::seconds(30));
    ahead.AddRun(jobs);
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return reading; }));
    lock.unlock();
    ahead.Forget(2);
    lock.lock();
    released = true;
    changed.notify_all();
  }
  EXPECT_FALSE(heldTooLong) << "the grouping waited for the helper";
  EXPECT_LE(fake.BytesRead[held], kSameBlockSize + 16 * kSameBlockSize);
}

}  // namespace
}  // namespace quarv::test

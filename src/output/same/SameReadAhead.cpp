#include "output/same/SameReadAhead.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

namespace quarv {

namespace {

// How long the grouping waits for a helper before it handles messages again.
constexpr std::chrono::milliseconds kPollEvery{15};
// The grouping's own reads come one after the other, most of them short: the grouping and
// its own helper spin this long for each other before they sleep, for waking a sleeping
// thread costs more than most of these reads on a virtual machine, all the more under load
// (-Z with QUARV_READ_AHEAD=0 on a 10,000-file tree: 0.99 s instead of 2.5 s; a yield in
// the loop gave 1.3 s).
constexpr std::chrono::microseconds kStayAwake{200};

// True once ready() is, within kStayAwake.
template <typename tReady>
bool AwakeUntil(const tReady& ready) {
  const auto until = std::chrono::steady_clock::now() + kStayAwake;
  while (!ready())
    if (std::chrono::steady_clock::now() >= until) return false;
  return true;
}

enum class tState : uint8_t { None, Waiting, Helper, Done, Grouping };
// What is read of a row: its head, its whole digest, its comparison with a row above.
enum tStep : uint8_t { kHead, kWhole, kConfirm, kSteps };

}  // namespace

// One helper's side, shared with its thread.
struct tSameReadAhead::tHelper {
  tReadWatch Watch;
  std::atomic<bool> Left = false;  // the grouping gave up on it: it takes nothing more
};

struct tSameReadAhead::tRunning {
  std::shared_ptr<tHelper> Helper;
  bool Own = false;
  tHelperThread Thread;
};

// A row of the runs handed to the helpers.
struct tSameReadAhead::tRow {
  tSameJob Job;
  int32_t RunFirst = 0;
  tState States[kSteps] = {tState::Waiting, tState::None, tState::None};
  tFileHead Head;
  bool WholeCounted = false;  // its whole digest is one of those WholesLeft waits for
  int32_t ConfirmWith = 0;    // the row above that kConfirm compares with
  tCompareResult Confirmed;
  std::shared_ptr<tHelper> By;  // the helper at it, while one is
};

// What the grouping shares with its helpers; each holds it too, so that one left behind
// touches nothing that is gone when its call returns at last.
struct tSameReadAhead::tShared {
  struct tTask {
    int32_t Row;
    tStep Step;
  };
  // A read the grouping hands to its own helper.
  struct tOwnRead {
    std::function<void(tSameSource&, const tGoOn&)> Read;
    std::atomic<bool> Canceled = false;
    std::atomic<bool> Done = false;  // set under the lock
  };

  tShared(std::shared_ptr<tSharedReach> reach, std::chrono::milliseconds timeout)
      : Reach(std::move(reach)), Timeout(timeout) {}
  void ReadAhead(const std::shared_ptr<tHelper>& self);
  void ReadOwn(const std::shared_ptr<tHelper>& self);
  void HeadKnownLocked(tRow& row);
  void WholeKnownLocked(tRow& row);
  void ConfirmsLocked(int32_t runFirst);
  void TimedOutLocked(tRow& row, tStep step, const std::string& hung);
  tOutcome WaitLocked(std::unique_lock<std::mutex>& lock, std::condition_variable& wakes,
                      const tHelper& helper, const std::function<bool()>& done, const tGoOn& goOn,
                      std::string& hung);

  const std::shared_ptr<tSharedReach> Reach;
  const std::chrono::milliseconds Timeout;
  std::mutex Mutex;
  // Notified outside the lock where they can be, so that the one woken finds it free.
  std::condition_variable HelpersWake, GroupingWakes, OwnWakes, OwnDone;
  std::map<int32_t, tRow> Rows;
  // Heads, and then whole digests, still to be known in each run, by its first row.
  std::map<int32_t, int32_t> HeadsLeft, WholesLeft;
  std::deque<tTask> Tasks;              // wholes and comparisons go first: they are wanted sooner
  std::shared_ptr<tOwnRead> Own;        // handed over, not yet taken by the own helper
  std::atomic<bool> OwnHanded = false;  // Own is set; changed under the lock
  std::atomic<bool> Stopping = false;
  int32_t Forgotten = 0;  // the rows up to this one are done with
};

tSameReadAhead::tSameReadAhead(std::shared_ptr<tSharedReach> reach, int helpers,
                               std::chrono::milliseconds timeout)
    : Shared_(std::make_shared<tShared>(std::move(reach), timeout)) {
  for (int i = 0; i < helpers; ++i) Start(false);
}

tSameReadAhead::~tSameReadAhead() {
  {
    std::lock_guard lock(Shared_->Mutex);
    Shared_->Stopping = true;
    Shared_->HelpersWake.notify_all();
    Shared_->OwnWakes.notify_all();
  }
  const tHelperThread::tClock::time_point deadline = tHelperThread::GraceEnd();
  for (tRunning& running : Helpers_) running.Thread.Leave(deadline);
}

void tSameReadAhead::Start(bool own) {
  auto helper = std::make_shared<tHelper>();
  Helpers_.push_back({helper, own, tHelperThread([shared = Shared_, helper, own] {
                        if (own)
                          shared->ReadOwn(helper);
                        else
                          shared->ReadAhead(helper);
                      })});
  if (own) Own_ = helper;
}

// The helper has been inside one call for longer than the time-out: it takes nothing more
// (Left, set by the caller under the lock) and is left to end on its own.
void tSameReadAhead::LeaveStuck(const std::shared_ptr<tHelper>& helper) {
  const auto running = std::find_if(Helpers_.begin(), Helpers_.end(),
                                    [&](const tRunning& r) { return r.Helper == helper; });
  if (running == Helpers_.end()) return;
  running->Thread.Leave(tHelperThread::tClock::now());
  Helpers_.erase(running);
  if (Own_ == helper) Own_.reset();
}

void tSameReadAhead::AddRun(std::vector<tSameJob> jobs) {
  const bool readingAhead =
      std::any_of(Helpers_.begin(), Helpers_.end(), [](const tRunning& r) { return !r.Own; });
  if (jobs.empty() || !readingAhead) return;
  std::lock_guard lock(Shared_->Mutex);
  const int32_t first = jobs.front().Row;
  Shared_->HeadsLeft[first] = static_cast<int32_t>(jobs.size());
  for (tSameJob& job : jobs) {
    const int32_t row = job.Row;
    tRow& state = Shared_->Rows[row];
    state.Job = std::move(job);
    state.RunFirst = first;
    Shared_->Tasks.push_back({row, kHead});
  }
  Shared_->HelpersWake.notify_all();
}

void tSameReadAhead::tShared::ReadAhead(const std::shared_ptr<tHelper>& self) {
  tSameSource source(Reach, self->Watch);
  std::unique_lock lock(Mutex);
  for (;;) {
    HelpersWake.wait(lock, [this] { return Stopping || !Tasks.empty(); });
    if (Stopping) return;
    const tTask task = Tasks.front();
    Tasks.pop_front();
    const auto found = Rows.find(task.Row);
    if (found == Rows.end()) continue;
    tRow& row = found->second;
    if (row.States[task.Step] != tState::Waiting) continue;  // the grouping took it
    row.States[task.Step] = tState::Helper;
    row.By = self;
    // Copies: the grouping may forget the rows meanwhile.
    tRow read = row;
    const auto above = task.Step == kConfirm ? Rows.find(row.ConfirmWith) : Rows.end();
    const tSameFile with = above != Rows.end() ? above->second.Job.File : tSameFile{};
    lock.unlock();
    // A whole file is left at the next block once the grouping is done with its row.
    const tGoOn goOn = [this, &task, &self] {
      std::lock_guard stopLock(Mutex);
      return !Stopping && !self->Left && task.Row > Forgotten;
    };
    bool done = true;
    if (task.Step == kHead) {
      read.Head = ReadFileHead(source, read.Job);
    } else if (task.Step == kWhole) {
      done = ReadWhole(source, read.Job.File, read.Head, goOn);
    } else {
      read.Confirmed = ConfirmSameFiles(source, read.Job.File, with, read.Head.Size, goOn);
      done = goOn();  // a comparison cut short tells no difference
    }
    lock.lock();
    // The grouping may have given up on this helper, or gone past the row meanwhile: what
    // was read is not wanted.
    if (Stopping || self->Left) return;
    const auto same = Rows.find(task.Row);
    if (!done || same == Rows.end()) continue;
    tRow& known = same->second;
    known.By.reset();
    known.States[task.Step] = tState::Done;
    if (task.Step == kConfirm) {
      known.Confirmed = read.Confirmed;
    } else {
      known.Head = read.Head;
      if (task.Step == kHead)
        HeadKnownLocked(known);
      else
        WholeKnownLocked(known);
    }
    GroupingWakes.notify_all();
  }
}

void tSameReadAhead::tShared::ReadOwn(const std::shared_ptr<tHelper>& self) {
  tSameSource source(Reach, self->Watch);
  std::unique_lock lock(Mutex);
  for (;;) {
    if (!Own) {
      lock.unlock();
      AwakeUntil([this] { return OwnHanded || Stopping; });
      lock.lock();
    }
    OwnWakes.wait(lock, [&] { return Stopping || self->Left || Own; });
    if (Stopping || self->Left) return;
    const std::shared_ptr<tOwnRead> read = std::move(Own);
    OwnHanded = false;
    lock.unlock();
    read->Read(source, [this, &read] { return !Stopping && !read->Canceled; });
    lock.lock();
    read->Done = true;
    lock.unlock();
    OwnDone.notify_one();
    lock.lock();
  }
}

// Waits until done() while goOn handles messages; a stop, or the helper inside one call for
// longer than the time-out, ends the wait at once.
tSameReadAhead::tOutcome tSameReadAhead::tShared::WaitLocked(std::unique_lock<std::mutex>& lock,
                                                             std::condition_variable& wakes,
                                                             const tHelper& helper,
                                                             const std::function<bool()>& done,
                                                             const tGoOn& goOn, std::string& hung) {
  while (!wakes.wait_for(lock, kPollEvery, done)) {
    lock.unlock();
    const bool going = goOn();
    std::string path;
    const bool late = helper.Watch.Inside(path) >= Timeout;
    lock.lock();
    if (done()) break;
    if (!going) return tOutcome::Stopped;
    if (late) {
      hung = path;
      return tOutcome::TimedOut;
    }
  }
  return tOutcome::Done;
}

// Once every head of a run is known, the files that share their size and first block with
// another readable file of the run get their whole digests read.
void tSameReadAhead::tShared::HeadKnownLocked(tRow& row) {
  const auto left = HeadsLeft.find(row.RunFirst);
  if (left == HeadsLeft.end() || --left->second > 0) return;
  std::vector<tRow*> readable;
  for (auto it = Rows.find(row.RunFirst); it != Rows.end() && it->second.RunFirst == row.RunFirst;
       ++it) {
    if (it->second.Head.Kind == tFileKind::Readable) readable.push_back(&it->second);
  }
  const auto sameStart = [](const tRow* a, const tRow* b) {
    return std::tie(a->Head.Size, a->Head.Head.high64, a->Head.Head.low64) <
           std::tie(b->Head.Size, b->Head.Head.high64, b->Head.Head.low64);
  };
  std::stable_sort(readable.begin(), readable.end(), sameStart);
  int32_t& wholes = WholesLeft[row.RunFirst];
  for (size_t i = readable.size(); i-- > 0;) {
    const bool shared = (i > 0 && !sameStart(readable[i - 1], readable[i])) ||
                        (i + 1 < readable.size() && !sameStart(readable[i], readable[i + 1]));
    tRow& candidate = *readable[i];
    if (shared && NeedsWhole(candidate.Head) && candidate.States[kWhole] == tState::None) {
      candidate.States[kWhole] = tState::Waiting;
      candidate.WholeCounted = true;
      Tasks.push_front({candidate.Job.Row, kWhole});
      ++wholes;
    }
  }
  if (wholes == 0) ConfirmsLocked(row.RunFirst);
  HelpersWake.notify_all();
}

void tSameReadAhead::tShared::WholeKnownLocked(tRow& row) {
  if (!std::exchange(row.WholeCounted, false)) return;
  const auto left = WholesLeft.find(row.RunFirst);
  if (left != WholesLeft.end() && --left->second == 0) ConfirmsLocked(row.RunFirst);
}

// Once every whole digest of a run is known, each file that shares its size and digest with
// a file above it is compared with the nearest such one, as the grouping will compare them.
void tSameReadAhead::tShared::ConfirmsLocked(int32_t runFirst) {
  std::map<tDigestKey, int32_t> nearest;  // the last row so far of each size and digest
  std::vector<int32_t> confirm;
  for (auto it = Rows.find(runFirst); it != Rows.end() && it->second.RunFirst == runFirst; ++it) {
    const tFileHead& head = it->second.Head;
    if (head.Kind != tFileKind::Readable || head.Whole != tWholeKind::Readable || head.Size == 0)
      continue;
    int32_t& above = nearest[{head.Size, head.Digest}];
    if (above > 0 && it->second.States[kConfirm] == tState::None) {
      it->second.ConfirmWith = above;
      it->second.States[kConfirm] = tState::Waiting;
      confirm.push_back(it->first);
    }
    above = it->first;
  }
  for (auto row = confirm.rbegin(); row != confirm.rend(); ++row)
    Tasks.push_front({*row, kConfirm});
}

// The helper at the row's step did not return in time: what it reads failed, as a read that
// gave an error would have.
void tSameReadAhead::tShared::TimedOutLocked(tRow& row, tStep step, const std::string& hung) {
  row.By->Left = true;
  row.By.reset();
  row.States[step] = tState::Done;
  if (step == kConfirm) {
    row.Confirmed = {false, true, hung, true};
    return;
  }
  if (step == kHead) {
    row.Head = HeadBeforeOpening(row.Job);
  } else {
    row.Head.Whole = tWholeKind::Failed;
  }
  row.Head.TimedOut = true;
  if (step == kHead)
    HeadKnownLocked(row);
  else
    WholeKnownLocked(row);
}

bool tSameReadAhead::Take(int32_t row, int step, const tGoOn& goOn,
                          const std::function<void(const tRow&)>& take, int32_t with) {
  std::unique_lock lock(Shared_->Mutex);
  const auto found = Shared_->Rows.find(row);
  if (found == Shared_->Rows.end()) return false;
  tRow& state = found->second;
  // A comparison not yet made ahead is not made ahead later: the grouping makes it now.
  if (step == kConfirm && state.ConfirmWith != 0 && state.ConfirmWith != with) return false;
  tState& done = state.States[step];
  if (done == tState::Helper) {
    const std::shared_ptr<tHelper> by = state.By;
    std::string hung;
    const tOutcome outcome = Shared_->WaitLocked(
        lock, Shared_->GroupingWakes, *by, [&done] { return done != tState::Helper; }, goOn, hung);
    if (outcome == tOutcome::Stopped) return false;
    if (outcome == tOutcome::TimedOut) {
      Shared_->TimedOutLocked(state, static_cast<tStep>(step), hung);
      LeaveStuck(by);
    }
  }
  if (done != tState::Done) {
    done = tState::Grouping;
    return false;
  }
  take(state);
  return true;
}

bool tSameReadAhead::TakeHead(int32_t row, tFileHead& head, const tGoOn& goOn) {
  return Take(row, kHead, goOn, [&head](const tRow& known) { head = known.Head; });
}

bool tSameReadAhead::TakeWhole(int32_t row, tFileHead& head, const tGoOn& goOn) {
  return Take(row, kWhole, goOn, [&head](const tRow& known) {
    head.Whole = known.Head.Whole;
    head.Digest = known.Head.Digest;
    head.TimedOut = known.Head.TimedOut;
  });
}

bool tSameReadAhead::TakeConfirm(int32_t row, int32_t with, tCompareResult& result,
                                 const tGoOn& goOn) {
  return Take(
      row, kConfirm, goOn, [&result](const tRow& known) { result = known.Confirmed; }, with);
}

void tSameReadAhead::PutHead(int32_t row, const tFileHead& head) {
  std::lock_guard lock(Shared_->Mutex);
  const auto found = Shared_->Rows.find(row);
  if (found == Shared_->Rows.end()) return;
  found->second.Head = head;
  found->second.States[kHead] = tState::Done;
  Shared_->HeadKnownLocked(found->second);
}

void tSameReadAhead::PutWhole(int32_t row, const tFileHead& head) {
  std::lock_guard lock(Shared_->Mutex);
  const auto found = Shared_->Rows.find(row);
  if (found == Shared_->Rows.end()) return;
  found->second.Head.Whole = head.Whole;
  found->second.Head.Digest = head.Digest;
  found->second.Head.TimedOut = head.TimedOut;
  found->second.States[kWhole] = tState::Done;
  Shared_->WholeKnownLocked(found->second);
}

void tSameReadAhead::Forget(int32_t last) {
  std::lock_guard lock(Shared_->Mutex);
  // Never waits: a helper still at one of these rows leaves it at its next block, and what
  // it read then finds no row to go to. Their queued tasks find none either.
  Shared_->Forgotten = std::max(Shared_->Forgotten, last);
  std::erase_if(Shared_->Tasks, [last](const tShared::tTask& task) { return task.Row <= last; });
  auto& rows = Shared_->Rows;
  while (!rows.empty() && rows.begin()->first <= last) {
    Shared_->HeadsLeft.erase(rows.begin()->second.RunFirst);
    Shared_->WholesLeft.erase(rows.begin()->second.RunFirst);
    rows.erase(rows.begin());
  }
}

tSameReadAhead::tOutcome tSameReadAhead::ReadHere(
    std::function<void(tSameSource&, const tGoOn&)> read, const tGoOn& goOn, std::string& hung) {
  if (!Own_) Start(true);
  const std::shared_ptr<tHelper> own = Own_;
  auto handed = std::make_shared<tShared::tOwnRead>();
  handed->Read = std::move(read);
  {
    std::lock_guard handing(Shared_->Mutex);
    Shared_->Own = handed;
    Shared_->OwnHanded = true;
  }
  Shared_->OwnWakes.notify_one();
  AwakeUntil([&handed] { return handed->Done.load(); });
  std::unique_lock lock(Shared_->Mutex);
  const tOutcome outcome = Shared_->WaitLocked(
      lock, Shared_->OwnDone, *own, [&handed] { return handed->Done.load(); }, goOn, hung);
  if (outcome == tOutcome::Done) return outcome;
  handed->Canceled = true;
  if (Shared_->Own == handed) {
    Shared_->Own.reset();
    Shared_->OwnHanded = false;
  }
  if (outcome == tOutcome::TimedOut) {
    own->Left = true;
    LeaveStuck(own);
  }
  return outcome;
}

}  // namespace quarv

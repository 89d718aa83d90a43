#include "output/same/SameReadAhead.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <tuple>

namespace quarv {

namespace {

// How long the grouping waits for a helper before it handles messages again.
constexpr std::chrono::milliseconds kPollEvery{15};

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

// What the grouping shares with its helpers; each holds it too, so that one left behind
// touches nothing that is gone when its call returns at last.
struct tSameReadAhead::tShared {
  enum class tState : uint8_t { None, Waiting, Helper, Done, Grouping };
  struct tRow {
    tSameJob Job;
    int32_t RunFirst = 0;
    tState HeadState = tState::Waiting, WholeState = tState::None;
    tFileHead Head;
    std::shared_ptr<tHelper> By;  // the helper at it, while one is
  };
  struct tTask {
    int32_t Row;
    bool Whole;
  };
  // A read the grouping hands to its own helper.
  struct tOwnRead {
    std::function<void(tSameSource&, const tGoOn&)> Read;
    std::atomic<bool> Canceled = false;
    bool Done = false;
  };

  tShared(std::shared_ptr<tSharedReach> reach, std::chrono::milliseconds timeout)
      : Reach(std::move(reach)), Timeout(timeout) {}
  void ReadAhead(const std::shared_ptr<tHelper>& self);
  void ReadOwn(const std::shared_ptr<tHelper>& self);
  void HeadKnownLocked(tRow& row);
  tOutcome WaitLocked(std::unique_lock<std::mutex>& lock, const tHelper& helper,
                      const std::function<bool()>& done, const tGoOn& goOn, std::string& hung);

  const std::shared_ptr<tSharedReach> Reach;
  const std::chrono::milliseconds Timeout;
  std::mutex Mutex;
  std::condition_variable HelpersWake, OwnWakes, GroupingWakes;
  std::map<int32_t, tRow> Rows;
  std::map<int32_t, int32_t> HeadsLeft;  // by the first row of each run
  std::deque<tTask> Tasks;               // whole digests go first: they are wanted sooner
  std::shared_ptr<tOwnRead> Own;         // handed over, not yet taken by the own helper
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
    tShared::tRow& state = Shared_->Rows[row];
    state.Job = std::move(job);
    state.RunFirst = first;
    Shared_->Tasks.push_back({row, false});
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
    tState& state = task.Whole ? row.WholeState : row.HeadState;
    if (state != tState::Waiting) continue;  // the grouping took it
    state = tState::Helper;
    row.By = self;
    const tSameJob job = row.Job;
    tFileHead head = row.Head;
    lock.unlock();
    bool done = true;
    if (task.Whole) {
      // A whole file is left at the next block once the grouping is done with its row.
      done = ReadWhole(source, job.File, head, [this, &task, &self] {
        std::lock_guard stopLock(Mutex);
        return !Stopping && !self->Left && task.Row > Forgotten;
      });
    } else {
      head = ReadFileHead(source, job);
    }
    lock.lock();
    // The grouping may have given up on this helper, or gone past the row meanwhile: what
    // was read is not wanted.
    if (Stopping || self->Left) return;
    const auto same = Rows.find(task.Row);
    if (!done || same == Rows.end()) continue;
    same->second.By.reset();
    same->second.Head = head;
    (task.Whole ? same->second.WholeState : same->second.HeadState) = tState::Done;
    if (!task.Whole) HeadKnownLocked(same->second);
    GroupingWakes.notify_all();
  }
}

void tSameReadAhead::tShared::ReadOwn(const std::shared_ptr<tHelper>& self) {
  tSameSource source(Reach, self->Watch);
  std::unique_lock lock(Mutex);
  for (;;) {
    OwnWakes.wait(lock, [&] { return Stopping || self->Left || Own; });
    if (Stopping || self->Left) return;
    const std::shared_ptr<tOwnRead> read = std::move(Own);
    lock.unlock();
    read->Read(source, [this, &read] { return !Stopping && !read->Canceled; });
    lock.lock();
    read->Done = true;
    GroupingWakes.notify_all();
  }
}

// Waits until done() while goOn handles messages; a stop, or the helper inside one call for
// longer than the time-out, ends the wait at once.
tSameReadAhead::tOutcome tSameReadAhead::tShared::WaitLocked(std::unique_lock<std::mutex>& lock,
                                                             const tHelper& helper,
                                                             const std::function<bool()>& done,
                                                             const tGoOn& goOn, std::string& hung) {
  while (!GroupingWakes.wait_for(lock, kPollEvery, done)) {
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
  for (size_t i = readable.size(); i-- > 0;) {
    const bool shared = (i > 0 && !sameStart(readable[i - 1], readable[i])) ||
                        (i + 1 < readable.size() && !sameStart(readable[i], readable[i + 1]));
    tRow& candidate = *readable[i];
    if (shared && NeedsWhole(candidate.Head) && candidate.WholeState == tState::None) {
      candidate.WholeState = tState::Waiting;
      Tasks.push_front({candidate.Job.Row, true});
    }
  }
  HelpersWake.notify_all();
}

bool tSameReadAhead::Take(int32_t row, bool whole, tFileHead& head, const tGoOn& goOn) {
  using tState = tShared::tState;
  std::unique_lock lock(Shared_->Mutex);
  const auto found = Shared_->Rows.find(row);
  if (found == Shared_->Rows.end()) return false;
  tShared::tRow& state = found->second;
  tState& step = whole ? state.WholeState : state.HeadState;
  if (step == tState::Helper) {
    const std::shared_ptr<tHelper> by = state.By;
    std::string hung;
    const tOutcome outcome = Shared_->WaitLocked(
        lock, *by, [&step] { return step != tState::Helper; }, goOn, hung);
    if (outcome == tOutcome::Stopped) return false;
    if (outcome == tOutcome::TimedOut) {
      // The file it reads failed, as a read that returned an error would have.
      by->Left = true;
      state.By.reset();
      if (whole)
        state.Head.Whole = tWholeKind::Failed;
      else
        state.Head = HeadBeforeOpening(state.Job);
      state.Head.TimedOut = true;
      step = tState::Done;
      if (!whole) Shared_->HeadKnownLocked(state);
      LeaveStuck(by);
    }
  }
  if (step != tState::Done) {
    step = tState::Grouping;
    return false;
  }
  if (whole) {
    head.Whole = state.Head.Whole;
    head.Digest = state.Head.Digest;
    head.TimedOut = state.Head.TimedOut;
  } else {
    head = state.Head;
  }
  return true;
}

bool tSameReadAhead::TakeHead(int32_t row, tFileHead& head, const tGoOn& goOn) {
  return Take(row, false, head, goOn);
}

bool tSameReadAhead::TakeWhole(int32_t row, tFileHead& head, const tGoOn& goOn) {
  return Take(row, true, head, goOn);
}

void tSameReadAhead::PutHead(int32_t row, const tFileHead& head) {
  std::lock_guard lock(Shared_->Mutex);
  const auto found = Shared_->Rows.find(row);
  if (found == Shared_->Rows.end()) return;
  found->second.Head = head;
  found->second.HeadState = tShared::tState::Done;
  Shared_->HeadKnownLocked(found->second);
}

void tSameReadAhead::PutWhole(int32_t row, const tFileHead& head) {
  std::lock_guard lock(Shared_->Mutex);
  const auto found = Shared_->Rows.find(row);
  if (found == Shared_->Rows.end()) return;
  found->second.Head.Whole = head.Whole;
  found->second.Head.Digest = head.Digest;
  found->second.Head.TimedOut = head.TimedOut;
  found->second.WholeState = tShared::tState::Done;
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
    rows.erase(rows.begin());
  }
}

tSameReadAhead::tOutcome tSameReadAhead::ReadHere(
    std::function<void(tSameSource&, const tGoOn&)> read, const tGoOn& goOn, std::string& hung) {
  if (!Own_) Start(true);
  const std::shared_ptr<tHelper> own = Own_;
  auto handed = std::make_shared<tShared::tOwnRead>();
  handed->Read = std::move(read);
  std::unique_lock lock(Shared_->Mutex);
  Shared_->Own = handed;
  Shared_->OwnWakes.notify_all();
  const tOutcome outcome = Shared_->WaitLocked(
      lock, *own, [&handed] { return handed->Done; }, goOn, hung);
  if (outcome == tOutcome::Done) return outcome;
  handed->Canceled = true;
  if (Shared_->Own == handed) Shared_->Own.reset();
  if (outcome == tOutcome::TimedOut) {
    own->Left = true;
    LeaveStuck(own);
  }
  return outcome;
}

}  // namespace quarv

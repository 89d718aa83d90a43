#include "output/same/SameReadAhead.h"

#include <algorithm>
#include <chrono>
#include <tuple>

namespace quarv {

namespace {

// How long the grouping waits for a helper before it handles messages again.
constexpr std::chrono::milliseconds kPollEvery{15};

}  // namespace

tSameReadAhead::tSameReadAhead(tEntryReach& reach, int helpers,
                               const std::atomic<bool>* stopRequested)
    : Reach_(reach), StopRequested_(stopRequested) {
  for (int i = 0; i < helpers; ++i) Helpers_.emplace_back([this] { Help(); });
}

tSameReadAhead::~tSameReadAhead() {
  {
    std::lock_guard lock(Mutex_);
    Stopping_ = true;
    HelpersWake_.notify_all();
  }
  for (std::thread& helper : Helpers_) helper.join();
}

void tSameReadAhead::AddRun(std::vector<tSameJob> jobs) {
  if (jobs.empty() || Helpers_.empty()) return;
  std::lock_guard lock(Mutex_);
  const int32_t first = jobs.front().Row;
  HeadsLeft_[first] = static_cast<int32_t>(jobs.size());
  for (tSameJob& job : jobs) {
    const int32_t row = job.Row;
    tRow& state = Rows_[row];
    state.Job = std::move(job);
    state.RunFirst = first;
    Tasks_.push_back({row, false});
  }
  HelpersWake_.notify_all();
}

void tSameReadAhead::Help() {
  std::unique_lock lock(Mutex_);
  for (;;) {
    HelpersWake_.wait(lock, [this] { return Stopping_ || !Tasks_.empty(); });
    if (StoppedLocked()) return;
    const tTask task = Tasks_.front();
    Tasks_.pop_front();
    const auto found = Rows_.find(task.Row);
    if (found == Rows_.end()) continue;
    tRow& row = found->second;
    tState& state = task.Whole ? row.WholeState : row.HeadState;
    if (state != tState::Waiting) continue;  // the grouping took it
    state = tState::Helper;
    const tSameJob job = row.Job;
    tFileHead head = row.Head;
    lock.unlock();
    bool done = true;
    if (task.Whole) {
      // A whole file is left at the next block once the grouping is done with its row.
      done = ReadWhole(Reach_, job.File, head, [this, &task] {
        std::lock_guard stopLock(Mutex_);
        return !StoppedLocked() && task.Row > Forgotten_;
      });
    } else {
      head = ReadFileHead(Reach_, job);
    }
    lock.lock();
    if (StoppedLocked()) return;
    // The grouping may have gone past the row meanwhile: what was read is not wanted.
    const auto same = Rows_.find(task.Row);
    if (!done || same == Rows_.end()) continue;
    same->second.Head = head;
    (task.Whole ? same->second.WholeState : same->second.HeadState) = tState::Done;
    if (!task.Whole) HeadKnownLocked(same->second);
    GroupingWakes_.notify_all();
  }
}

// Once every head of a run is known, the files that share their size and first block with
// another readable file of the run get their whole digests read.
void tSameReadAhead::HeadKnownLocked(tRow& row) {
  const auto left = HeadsLeft_.find(row.RunFirst);
  if (left == HeadsLeft_.end() || --left->second > 0) return;
  std::vector<tRow*> readable;
  for (auto it = Rows_.find(row.RunFirst); it != Rows_.end() && it->second.RunFirst == row.RunFirst;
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
      Tasks_.push_front({candidate.Job.Row, true});
    }
  }
  HelpersWake_.notify_all();
}

bool tSameReadAhead::Take(int32_t row, bool whole, tFileHead& head, const tGoOn& goOn) {
  std::unique_lock lock(Mutex_);
  const auto found = Rows_.find(row);
  if (found == Rows_.end()) return false;
  tRow& state = found->second;
  tState& step = whole ? state.WholeState : state.HeadState;
  while (step == tState::Helper) {
    if (GroupingWakes_.wait_for(lock, kPollEvery, [&] { return step != tState::Helper; })) break;
    lock.unlock();
    const bool going = goOn();
    lock.lock();
    if (!going) return false;
  }
  if (step != tState::Done) {
    step = tState::Grouping;
    return false;
  }
  if (whole) {
    head.Whole = state.Head.Whole;
    head.Digest = state.Head.Digest;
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
  std::lock_guard lock(Mutex_);
  const auto found = Rows_.find(row);
  if (found == Rows_.end()) return;
  found->second.Head = head;
  found->second.HeadState = tState::Done;
  HeadKnownLocked(found->second);
}

void tSameReadAhead::PutWhole(int32_t row, const tFileHead& head) {
  std::lock_guard lock(Mutex_);
  const auto found = Rows_.find(row);
  if (found == Rows_.end()) return;
  found->second.Head.Whole = head.Whole;
  found->second.Head.Digest = head.Digest;
  found->second.WholeState = tState::Done;
}

void tSameReadAhead::Forget(int32_t last) {
  std::lock_guard lock(Mutex_);
  // Never waits: a helper still at one of these rows leaves it at its next block, and what
  // it read then finds no row to go to. Their queued tasks find none either.
  Forgotten_ = std::max(Forgotten_, last);
  std::erase_if(Tasks_, [last](const tTask& task) { return task.Row <= last; });
  while (!Rows_.empty() && Rows_.begin()->first <= last) {
    HeadsLeft_.erase(Rows_.begin()->second.RunFirst);
    Rows_.erase(Rows_.begin());
  }
}

}  // namespace quarv

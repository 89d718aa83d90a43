#pragma once
// Reads the files of the "Same" grouping ahead of it on helper threads: each file's look-up
// and first-block digest, and the whole digest of the files whose size and first block meet
// in their run. The grouping takes these facts row by row in its own order; what no helper
// has started it reads itself and tells back, so the outcome is that of a grouping alone.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "output/same/SameFileHead.h"

namespace quarv {

class tSameReadAhead {
 public:
  // stopRequested, when given, is raised by the Stop command: helpers leave off at once.
  tSameReadAhead(tEntryReach& reach, int helpers, const std::atomic<bool>* stopRequested = nullptr);
  ~tSameReadAhead();  // stops the helpers and waits for them
  tSameReadAhead(const tSameReadAhead&) = delete;
  tSameReadAhead& operator=(const tSameReadAhead&) = delete;

  // The rows of one run of equal size texts, in order: the grouping reads them soon.
  void AddRun(std::vector<tSameJob> jobs);
  // The head of the row's file from a helper (waiting for one that is at it); false: the
  // grouping reads the file itself and hands the head to PutHead.
  // While it waits it lets goOn handle messages; a stop ends the wait with false.
  bool TakeHead(int32_t row, tFileHead& head, const tGoOn& goOn);
  void PutHead(int32_t row, const tFileHead& head);
  // The same for the whole digest (head.Whole and head.Digest).
  bool TakeWhole(int32_t row, tFileHead& head, const tGoOn& goOn);
  void PutWhole(int32_t row, const tFileHead& head);
  // The grouping is done with the rows up to last: nothing more is read for them.
  void Forget(int32_t last);

 private:
  enum class tState : uint8_t { None, Waiting, Helper, Done, Grouping };
  struct tRow {
    tSameJob Job;
    int32_t RunFirst = 0;
    tState HeadState = tState::Waiting, WholeState = tState::None;
    tFileHead Head;
  };
  struct tTask {
    int32_t Row;
    bool Whole;
  };

  void Help();
  bool StoppedLocked() const { return Stopping_ || (StopRequested_ && *StopRequested_); }
  void HeadKnownLocked(tRow& row);
  bool Take(int32_t row, bool whole, tFileHead& head, const tGoOn& goOn);

  tEntryReach& Reach_;
  std::mutex Mutex_;
  std::condition_variable HelpersWake_, GroupingWakes_;
  std::map<int32_t, tRow> Rows_;
  std::map<int32_t, int32_t> HeadsLeft_;  // by the first row of each run
  std::deque<tTask> Tasks_;               // whole digests go first: they are wanted sooner
  bool Stopping_ = false;
  int32_t Forgotten_ = 0;  // the rows up to this one are done with
  const std::atomic<bool>* StopRequested_;
  std::vector<std::thread> Helpers_;
};

}  // namespace quarv

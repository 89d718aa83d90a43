#pragma once
// Every read of the "Same" grouping happens on a helper thread. Helpers read ahead of it:
// each file's look-up and first-block digest, the whole digest of the files whose size and
// first block meet in their run, and the comparison of the files whose digests meet. The grouping
// takes these facts row by row in its own order; what no helper has started, and every comparison,
// it hands to a helper of its own and waits for, so the outcome is that of a grouping alone. While
// it waits it handles messages, and a helper that stays inside one call longer than the time-out (a
// hung network volume) is left to end on its own: what it was reading counts as failed.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "output/same/SameFileHead.h"
#include "util/HelperThread.h"

namespace quarv {

class tSameReadAhead {
 public:
  tSameReadAhead(std::shared_ptr<tSharedReach> reach, int helpers,
                 std::chrono::milliseconds timeout);
  ~tSameReadAhead();  // stops the helpers and waits a short while for them
  tSameReadAhead(const tSameReadAhead&) = delete;
  tSameReadAhead& operator=(const tSameReadAhead&) = delete;

  // The rows of one run of equal size texts, in order: the grouping reads them soon.
  void AddRun(std::vector<tSameJob> jobs);
  // The head of the row's file from a helper (waiting for one that is at it); false: the
  // grouping reads the file itself and hands the head to PutHead. While it waits it lets
  // goOn handle messages; a stop ends the wait with false. A helper that does not return in
  // time gives a failed head, TimedOut.
  bool TakeHead(int32_t row, tFileHead& head, const tGoOn& goOn);
  void PutHead(int32_t row, const tFileHead& head);
  // The same for the whole digest (head.Whole and head.Digest).
  bool TakeWhole(int32_t row, tFileHead& head, const tGoOn& goOn);
  void PutWhole(int32_t row, const tFileHead& head);
  // The comparison of the row's file with that of the row with, when helpers made it: once
  // a run's whole digests are known, each file is compared with the nearest one above it of
  // the same size and digest, the grouping's first comparison but where "Err" marks intervene.
  bool TakeConfirm(int32_t row, int32_t with, tCompareResult& result, const tGoOn& goOn);
  // The grouping is done with the rows up to last: nothing more is read for them.
  void Forget(int32_t last);

  enum class tOutcome : uint8_t { Done, Stopped, TimedOut };
  // Runs read on the grouping's own helper and waits for it as TakeHead does. The read gets a
  // goOn of its own, which says stop once the wait has ended; it must share what it works on.
  // TimedOut: hung is the file it was at.
  tOutcome ReadHere(std::function<void(tSameSource&, const tGoOn&)> read, const tGoOn& goOn,
                    std::string& hung);

 private:
  struct tRow;
  struct tShared;
  struct tHelper;
  struct tRunning;

  bool Take(int32_t row, int step, const tGoOn& goOn, const std::function<void(const tRow&)>& take,
            int32_t with = 0);
  void Start(bool own);
  void LeaveStuck(const std::shared_ptr<tHelper>& helper);

  std::shared_ptr<tShared> Shared_;
  std::vector<tRunning> Helpers_;  // the grouping's own helper, if one runs, is the first
  std::shared_ptr<tHelper> Own_;
};

}  // namespace quarv

#pragma once
// A helper thread that its owner never waits for without bound. Leaving it waits a short
// while for the helper to end, then lets it end on its own: a read on a hung network volume
// may never return, and the windows must not freeze on it. A helper that may be left so must
// own (share) everything it touches, for its owner may be gone long before it ends.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace quarv {

class tHelperThread {
 public:
  using tClock = std::chrono::steady_clock;
  // How long leaving waits for a helper that was told to end: one that is not stuck ends
  // within a block of reading.
  static constexpr std::chrono::milliseconds kGrace{100};

  explicit tHelperThread(std::function<void()> work);
  ~tHelperThread() { Leave(GraceEnd()); }
  tHelperThread(tHelperThread&&) = default;
  tHelperThread& operator=(tHelperThread&& other) noexcept;
  tHelperThread(const tHelperThread&) = delete;
  tHelperThread& operator=(const tHelperThread&) = delete;

  // Joins the helper if it ends before the deadline, else leaves it to end with the process;
  // the owner told it to end before. True when it ended.
  bool Leave(tClock::time_point deadline);
  // The deadline for helpers told to end now; a group of them shares one, so that the group
  // waits no longer than one of them.
  static tClock::time_point GraceEnd() { return tClock::now() + kGrace; }

 private:
  struct tEnd {
    std::mutex Mutex;
    std::condition_variable Ended;
    bool Done = false;
  };
  std::shared_ptr<tEnd> End_;
  std::thread Thread_;
};

// Leaves a group of helpers told to end.
void LeaveHelpers(std::vector<tHelperThread>& helpers);

}  // namespace quarv

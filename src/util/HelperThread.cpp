/*
 * Runs work on its own thread, which then sets Done in tEnd under its mutex and wakes Ended; Leave
 * waits for that until the deadline, then joins or detaches. The thread holds its own share of
 * tEnd, so it can still signal after its owner is gone.
 */
#include "util/HelperThread.h"

namespace quarv {

tHelperThread::tHelperThread(std::function<void()> work) : End_(std::make_shared<tEnd>()) {
  Thread_ = std::thread([end = End_, work = std::move(work)] {
    work();
    std::lock_guard lock(end->Mutex);
    end->Done = true;
    end->Ended.notify_all();
  });
}

tHelperThread& tHelperThread::operator=(tHelperThread&& other) noexcept {
  if (this != &other) {
    Leave(GraceEnd());
    End_ = std::move(other.End_);
    Thread_ = std::move(other.Thread_);
  }
  return *this;
}

bool tHelperThread::Leave(tClock::time_point deadline) {
  // A moved-from helper has no thread, so it returns here before touching its empty End_.
  if (!Thread_.joinable()) return true;
  bool ended = false;
  {
    std::unique_lock lock(End_->Mutex);
    ended = End_->Ended.wait_until(lock, deadline, [this] { return End_->Done; });
  }
  if (ended)
    Thread_.join();
  else
    Thread_.detach();
  return ended;
}

void LeaveHelpers(std::vector<tHelperThread>& helpers) {
  const tHelperThread::tClock::time_point deadline = tHelperThread::GraceEnd();
  for (tHelperThread& helper : helpers) helper.Leave(deadline);
  helpers.clear();
}

}  // namespace quarv

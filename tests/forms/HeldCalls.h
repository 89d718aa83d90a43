#pragma once
// Calls that do not return, as on a hung network volume: a hook of the fake file system
// holds its thread here. A held call stays held until the test process ends, as the program
// leaves such a helper to end with the process; only a call held for 20 s while the test
// still runs is let go, so that code that waits for it fails the test instead of hanging it.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace quarv::test {

class tHeldCalls {
 public:
  tHeldCalls() = default;
  ~tHeldCalls() {
    std::lock_guard lock(State_->Mutex);
    State_->TestOver = true;
    State_->Changed.notify_all();
  }
  tHeldCalls(const tHeldCalls&) = delete;
  tHeldCalls& operator=(const tHeldCalls&) = delete;

  // What a hook calls to be held; it keeps what it needs, for the test ends first.
  std::function<void()> Hold() const {
    return [state = State_] { HoldHere(state); };
  }
  // Calls held now.
  int Holding() const {
    std::lock_guard lock(State_->Mutex);
    return State_->Holding;
  }
  // Waits until a call is held; false after 20 s.
  bool WaitUntilHolding() const {
    std::unique_lock lock(State_->Mutex);
    return State_->Changed.wait_for(lock, kTooLong, [this] { return State_->Holding > 0; });
  }
  // A call was let go after 20 s: something waited for it.
  bool LetGo() const {
    std::lock_guard lock(State_->Mutex);
    return State_->LetGo;
  }

 private:
  static constexpr std::chrono::seconds kTooLong{20};
  struct tState {
    std::mutex Mutex;
    std::condition_variable Changed;
    int Holding = 0;
    bool TestOver = false, LetGo = false;
  };

  static void HoldHere(std::shared_ptr<tState> state) {
    std::unique_lock lock(state->Mutex);
    ++state->Holding;
    state->Changed.notify_all();
    if (state->Changed.wait_for(lock, kTooLong, [&] { return state->TestOver; })) {
      state->Changed.wait(lock, [] { return false; });
    }
    --state->Holding;
    state->LetGo = true;
  }

  std::shared_ptr<tState> State_ = std::make_shared<tState>();
};

}  // namespace quarv::test

#pragma once
// Where the helpers of the "Same" grouping read the listed files: through one reach of the
// listing shared by all of them (the base folder is opened by the first helper that needs
// it, never by the windows' thread), each helper watched while it is inside a call, so that
// the grouping can tell a read that does not return (a hung network volume) and leave it.
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "output/same/SameFiles.h"

namespace quarv {

// The reach of a listing, opened on first use.
class tSharedReach {
 public:
  tSharedReach(tFileSystem& fs, tListedBase base) : Fs_(fs), Base_(std::move(base)) {}
  tEntryReach& Reach();

 private:
  tFileSystem& Fs_;
  const tListedBase Base_;
  std::once_flag Opened_;
  std::optional<tEntryReach> Reach_;
};

// What one helper is at: whether it is inside a call of the file system, since when, and on
// which file.
class tReadWatch {
 public:
  using tClock = std::chrono::steady_clock;

  void Enter(const std::string& path);
  void Leave() { Since_ = 0; }
  // How long the helper has been inside its current call (zero when it is in none), and
  // the file it is at.
  tClock::duration Inside(std::string& path) const;

 private:
  std::atomic<tClock::rep> Since_ = 0;  // 0: in no call
  mutable std::mutex Mutex_;
  std::string Path_;
};

// One helper's way to the files: every open and read is watched.
class tSameSource {
 public:
  tSameSource(std::shared_ptr<tSharedReach> reach, tReadWatch& watch)
      : Reach_(std::move(reach)), Watch_(watch) {}
  // The reader of the listed regular file, or nullptr with error set.
  std::unique_ptr<tFileReader> Open(const tSameFile& file, int& error);

 private:
  std::shared_ptr<tSharedReach> Reach_;
  tReadWatch& Watch_;
};

}  // namespace quarv

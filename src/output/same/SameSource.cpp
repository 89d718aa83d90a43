/*
 * Wraps every open and read a helper makes so that its watch holds the file and the moment the
 * call began, cleared when the call returns. The grouping reads the watch to notice a call that
 * has not come back. The listing's base is opened once, by whichever helper first reaches for it.
 */
#include "output/same/SameSource.h"

#include <algorithm>

namespace quarv {

namespace {

class tWatchedReader : public tFileReader {
 public:
  tWatchedReader(std::unique_ptr<tFileReader> reader, tReadWatch& watch, std::string path)
      : Reader_(std::move(reader)), Watch_(watch), Path_(std::move(path)) {}

  int64_t Read(void* buffer, int64_t count) override {
    Watch_.Enter(Path_);
    // A read that never returns leaves the watch entered, so Inside keeps growing until the
    // grouping gives up on it.
    const int64_t got = Reader_->Read(buffer, count);
    Watch_.Leave();
    return got;
  }
  int64_t Size() const override { return Reader_->Size(); }

 private:
  std::unique_ptr<tFileReader> Reader_;
  tReadWatch& Watch_;
  const std::string Path_;
};

}  // namespace

tEntryReach& tSharedReach::Reach() {
  std::call_once(Opened_, [this] { Reach_.emplace(Fs_, Base_); });
  return *Reach_;
}

void tReadWatch::Enter(const std::string& path) {
  {
    std::lock_guard lock(Mutex_);
    if (Path_ != path) Path_ = path;
  }
  // Never 0, which means "in no call".
  Since_ = std::max<tClock::rep>(tClock::now().time_since_epoch().count(), 1);
}

tReadWatch::tClock::duration tReadWatch::Inside(std::string& path) const {
  // Read once, so a Leave racing with this call gives either zero or a complete duration, never a
  // mix.
  const tClock::rep since = Since_;
  if (since == 0) return {};
  {
    std::lock_guard lock(Mutex_);
    path = Path_;
  }
  return tClock::now() - tClock::time_point(tClock::duration(since));
}

std::unique_ptr<tFileReader> tSameSource::Open(const tSameFile& file, int& error) {
  // The open is watched too, since a hung volume can block at opening as well as at reading.
  Watch_.Enter(file.Path);
  std::unique_ptr<tFileReader> reader = Reach_->Reach().OpenFile(file.Path, file.Id, error);
  Watch_.Leave();
  if (!reader) return nullptr;
  return std::make_unique<tWatchedReader>(std::move(reader), Watch_, file.Path);
}

}  // namespace quarv

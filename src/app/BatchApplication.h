#pragma once
// The headless front end of a batch run (-W without a display): message rows also go to
// standard error, progress is shown on a terminal, and Ctrl-C acts as Stop.
#include <cstdint>

#include "ui/HeadlessApplication.h"

namespace quarv {

struct tWalkProgress;

class tBatchApplication : public tHeadlessApplication {
 public:
  explicit tBatchApplication(tFileSystem& fs);
  ~tBatchApplication() override;

  // The Stop command to run on the first Ctrl-C.
  tNotifyEvent OnStop;
  const tWalkProgress* Progress = nullptr;
  int MessageRows = 0;
  bool Interrupted() const;

  void ProcessMessages() override;
  std::chrono::milliseconds MessageInterval() const override {
    return std::chrono::milliseconds(15);
  }
  void MessageRowAdded(const std::string& text) override;
  // Clears the progress line.
  void Finish();

 private:
  void ShowProgress();
  bool Terminal_;
  bool Stopped_ = false;
  int64_t LastProgress_ = 0;
  size_t ProgressWidth_ = 0;
};

}  // namespace quarv

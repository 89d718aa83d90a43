#pragma once
// The headless front end of a batch run (-W without a display): message rows also go to
// standard error, progress is shown on a terminal (never while the report goes to one),
// and Ctrl-C acts as Stop.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>

#include "platform/Console.h"
#include "ui/HeadlessApplication.h"

namespace quarv {

class tBatchApplication : public tHeadlessApplication {
 public:
  explicit tBatchApplication(tFileSystem& fs);

  // The Stop command to run on the first Ctrl-C.
  tNotifyEvent OnStop;
  // The progress line shown on a terminal ("12 entries, 3 folders").
  std::function<std::string()> ProgressText;
  int MessageRows = 0;
  bool Interrupted() const;

  void ProcessMessages() override;
  void MessageRowAdded(const std::string& path, const std::string& text) override;
  void Notice(const std::string& text) override;
  void ReportWriting(const std::string& name, bool writing) override;
  // Clears the progress line.
  void Finish();

 private:
  void ShowProgress();
  tInterruptCatcher Interrupts_;
  bool Terminal_;
  // The report went to the terminal: a progress line would land among its lines.
  bool ProgressHeld_ = false;
  bool Stopped_ = false;
  int64_t LastProgress_ = 0;
  size_t ProgressWidth_ = 0;
  std::unordered_set<std::string> Printed_;  // path and message of each line printed
};

}  // namespace quarv

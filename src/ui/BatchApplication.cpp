/*
 * A batch run's front end built on the headless one. Each ProcessMessages call turns the first
 * interrupt into one OnStop call. On a terminal it also redraws a progress line, at most every 250
 * ms. Message rows and notices clear that line before they print. Once the report starts going to
 * standard output on a terminal, the progress line is held off for the rest of the run.
 */
#include "ui/BatchApplication.h"

#include <algorithm>
#include <string>

#include "platform/Console.h"
#include "util/PrintableText.h"

namespace quarv {

namespace {

int64_t NowMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

tBatchApplication::tBatchApplication(tFileSystem& fs)
    : tHeadlessApplication(fs), Terminal_(StandardErrorIsTerminal()) {
  // Long loops process messages every 15 ms here, while the headless default of 0 processes them
  // at every poll.
  Interval = std::chrono::milliseconds(15);
}

bool tBatchApplication::Interrupted() const { return Interrupts_.Interrupted(); }

void tBatchApplication::ProcessMessages() {
  tHeadlessApplication::ProcessMessages();
  // Interrupted stays true after the first Ctrl-C, so Stopped_ makes OnStop run only once.
  if (Interrupted() && !Stopped_) {
    Stopped_ = true;
    if (OnStop) OnStop();
  }
  // ProgressText may be left empty, and then no line is drawn.
  if (Terminal_ && !ProgressHeld_ && ProgressText) ShowProgress();
}

void tBatchApplication::ShowProgress() {
  const int64_t now = NowMilliseconds();
  // Keeps the terminal from being rewritten on every poll.
  if (now - LastProgress_ < 250) return;
  LastProgress_ = now;
  const std::string line = ProgressText();
  // The widest line so far is padded to: after a 20-character line, a 15-character one gets 5
  // blanks.
  ProgressWidth_ = std::max(ProgressWidth_, line.size());
  // Blanks cover what a longer line before left.
  WriteToStandardError({"\r", line, std::string(ProgressWidth_ - line.size(), ' ')});
}

void tBatchApplication::Finish() {
  // Nothing was drawn, so nothing is written.
  if (ProgressWidth_ == 0) return;
  WriteToStandardError({"\r", std::string(ProgressWidth_, ' '), "\r"});
  ProgressWidth_ = 0;
}

void tBatchApplication::ReportWriting(const std::string& name, bool writing) {
  // Only the start of writing to "-" while standard output is a terminal holds progress back.
  if (!writing || name != "-" || !StandardOutputIsTerminal()) return;
  Finish();
  ProgressHeld_ = true;
}

void tBatchApplication::MessageRowAdded(const std::string& path, const std::string& text) {
  ++MessageRows;
  // A folder that cannot be listed gets a row before and after its files: one line says it.
  if (!Printed_.insert(path + '\0' + text).second) return;
  Finish();
  if (path.empty())
    WriteToStandardError({"quarv: ", text, "\n"});
  else
    WriteToStandardError({"quarv: ", PrintableText(path), ": ", text, "\n"});
}

void tBatchApplication::Notice(const std::string& text) {
  // The notice is also kept in Notices.
  tHeadlessApplication::Notice(text);
  Finish();
  WriteToStandardError({"quarv: ", PrintableText(text), "\n"});
}

}  // namespace quarv

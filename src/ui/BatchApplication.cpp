#include "ui/BatchApplication.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>

#include "platform/ReplacingFile.h"
#include "util/PrintableText.h"

namespace quarv {

namespace {

std::atomic<int> gInterrupts{0};

// The first Ctrl-C asks the run to stop; a second one ends the program at once, without
// the report's unfinished file.
extern "C" void OnInterrupt(int) {
  if (gInterrupts.fetch_add(1) < 1) return;
  RemoveUnfinishedReplacement();
  _exit(130);
}

int64_t NowMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

tBatchApplication::tBatchApplication(tFileSystem& fs)
    : tHeadlessApplication(fs), Terminal_(isatty(STDERR_FILENO) == 1) {
  gInterrupts = 0;
  Interval = std::chrono::milliseconds(15);
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

tBatchApplication::~tBatchApplication() { std::signal(SIGINT, SIG_DFL); }

bool tBatchApplication::Interrupted() const { return gInterrupts.load() > 0; }

void tBatchApplication::ProcessMessages() {
  tHeadlessApplication::ProcessMessages();
  if (Interrupted() && !Stopped_) {
    Stopped_ = true;
    if (OnStop) OnStop();
  }
  if (Terminal_ && !ProgressHeld_ && ProgressText) ShowProgress();
}

void tBatchApplication::ShowProgress() {
  const int64_t now = NowMilliseconds();
  if (now - LastProgress_ < 250) return;
  LastProgress_ = now;
  const std::string line = ProgressText();
  ProgressWidth_ = std::max(ProgressWidth_, line.size());
  std::fprintf(stderr, "\r%-*s", static_cast<int>(ProgressWidth_), line.c_str());
  std::fflush(stderr);
}

void tBatchApplication::Finish() {
  if (ProgressWidth_ == 0) return;
  std::fprintf(stderr, "\r%*s\r", static_cast<int>(ProgressWidth_), "");
  ProgressWidth_ = 0;
}

void tBatchApplication::ReportWriting(const std::string& name, bool writing) {
  if (!writing || name != "-" || isatty(STDOUT_FILENO) != 1) return;
  Finish();
  ProgressHeld_ = true;
}

void tBatchApplication::MessageRowAdded(const std::string& path, const std::string& text) {
  ++MessageRows;
  // A folder that cannot be listed gets a row before and after its files: one line says it.
  if (!Printed_.insert(path + '\0' + text).second) return;
  Finish();
  if (path.empty())
    std::fprintf(stderr, "quarv: %s\n", text.c_str());
  else
    std::fprintf(stderr, "quarv: %s: %s\n", PrintableText(path).c_str(), text.c_str());
}

void tBatchApplication::Notice(const std::string& text) {
  tHeadlessApplication::Notice(text);
  Finish();
  std::fprintf(stderr, "quarv: %s\n", PrintableText(text).c_str());
}

}  // namespace quarv

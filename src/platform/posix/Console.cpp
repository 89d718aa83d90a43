/*
 * Reports whether standard output and error are terminals, and catches SIGINT while a
 * tInterruptCatcher lives: the first interrupt only marks the run interrupted, and a second
 * removes any unfinished replacement file and ends the process.
 */
#include "platform/Console.h"

#include <unistd.h>

#include <atomic>
#include <csignal>

#include "platform/ReplacingFile.h"

namespace quarv {

namespace {

std::atomic<int> gInterrupts{0};

extern "C" void OnInterrupt(int) {
  // fetch_add returns the count before this signal, so only the second and later ones reach the
  // exit.
  if (gInterrupts.fetch_add(1) < 1) return;
  RemoveUnfinishedReplacement();
  _exit(130);
}

}  // namespace

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

tInterruptCatcher::tInterruptCatcher() {
  gInterrupts = 0;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

tInterruptCatcher::~tInterruptCatcher() { std::signal(SIGINT, SIG_DFL); }

bool tInterruptCatcher::Interrupted() const { return gInterrupts.load() > 0; }

}  // namespace quarv

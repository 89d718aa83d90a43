#include "platform/Console.h"

#include <windows.h>

#include <atomic>

#include "platform/ReplacingFile.h"

namespace quarv {

namespace {

std::atomic<int> gInterrupts{0};

// Runs on a thread of its own that the system starts for each Ctrl-C or Ctrl-Break.
BOOL WINAPI OnInterrupt(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  if (gInterrupts.fetch_add(1) < 1) return TRUE;
  RemoveUnfinishedReplacement();
  ExitProcess(130);
}

bool IsConsole(DWORD stream) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}

}  // namespace

bool StandardErrorIsTerminal() { return IsConsole(STD_ERROR_HANDLE); }

bool StandardOutputIsTerminal() { return IsConsole(STD_OUTPUT_HANDLE); }

tInterruptCatcher::tInterruptCatcher() {
  gInterrupts = 0;
  SetConsoleCtrlHandler(OnInterrupt, TRUE);
}

tInterruptCatcher::~tInterruptCatcher() { SetConsoleCtrlHandler(OnInterrupt, FALSE); }

bool tInterruptCatcher::Interrupted() const { return gInterrupts.load() > 0; }

}  // namespace quarv

#pragma once
// What a run without windows needs of the console it was started from: whether standard
// error and standard output are a terminal, writing to standard error, and Ctrl-C.
#include <initializer_list>
#include <string_view>

namespace quarv {

bool StandardErrorIsTerminal();
bool StandardOutputIsTerminal();
// Writes the parts of a text to standard error at once.
void WriteToStandardError(std::initializer_list<std::string_view> parts);

// While one lives, the first Ctrl-C only makes Interrupted() true; a second one ends the
// program at once with exit code 130, without the report's unfinished file.
class tInterruptCatcher {
 public:
  tInterruptCatcher();
  ~tInterruptCatcher();
  tInterruptCatcher(const tInterruptCatcher&) = delete;
  tInterruptCatcher& operator=(const tInterruptCatcher&) = delete;

  bool Interrupted() const;
};

}  // namespace quarv

#include "platform/ProgramArguments.h"

#include <windows.h>

#include "platform/windows/WideText.h"

namespace quarv {

// The C runtime's argv is split by other rules, in the ANSI code page.
std::vector<std::string> ProgramArguments(int, char**) {
  std::vector<std::string> arguments = SplitCommandLine(Utf8Text(GetCommandLineW()));
  if (!arguments.empty()) arguments.erase(arguments.begin());  // the program's own name
  return arguments;
}

}  // namespace quarv

/*
 * Splits a command line into arguments at blanks and tabs outside double quotes.
 */
#include "platform/ProgramArguments.h"

namespace quarv {

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> arguments;
  std::string argument;
  bool inArgument = false, quoted = false;
  for (const char c : line) {
    // Each quote flips quoting and is dropped but still marks an argument, so "" alone yields one
    // empty argument.
    if (c == '"') {
      quoted = !quoted;
      inArgument = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inArgument) arguments.push_back(std::move(argument));
      argument.clear();
      inArgument = false;
    } else {
      argument += c;
      inArgument = true;
    }
  }
  if (inArgument) arguments.push_back(std::move(argument));
  return arguments;
}

}  // namespace quarv

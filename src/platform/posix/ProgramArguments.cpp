/*
 * Copies the command-line arguments without argv[0], the program's own name.
 */
#include "platform/ProgramArguments.h"

namespace quarv {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace quarv

#pragma once
// The program's own name, as its windows, its placements and its messages use it.
#include <string>

namespace quarv {

// The running executable's file name without folder and extension.
std::string ProgramName();

}  // namespace quarv

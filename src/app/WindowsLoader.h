#pragma once
// Finds the windows module beside the program (in the build) or in ../lib/quarv from it
// (installed), and loads it.
#include <string>

#include "windows/WindowsEntry.h"

namespace quarv {

struct tWindows {
  tDisplayAvailableEntry* DisplayAvailable = nullptr;
  tRunWithWindowsEntry* Run = nullptr;
};

// False with the reason in error when the module is missing or cannot be loaded.
bool LoadWindows(tWindows& windows, std::string& error);

}  // namespace quarv

#pragma once
// Finds the GUI module beside the program (in the build) or in ../lib/quarv from it
// (installed), and loads it.
#include <string>

#include "gui_module/GuiModuleEntry.h"

namespace quarv {

struct tGuiModule {
  tDisplayAvailableEntry* DisplayAvailable = nullptr;
  tRunWithWindowsEntry* Run = nullptr;
};

// False with the reason in error when the module is missing or cannot be loaded.
bool LoadGuiModule(tGuiModule& gui, std::string& error);

}  // namespace quarv

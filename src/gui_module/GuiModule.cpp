// The entry points of the windows module, the only symbols it shows.
#include <type_traits>

#include "gui_module/GuiModuleEntry.h"
#include "qt/GuiProgram.h"

#define QUARV_ENTRY extern "C" __attribute__((visibility("default")))

QUARV_ENTRY bool QuarvDisplayAvailable() { return quarv::DisplayAvailable(); }

QUARV_ENTRY int QuarvRunWithWindows(const char* programPath, const std::vector<std::string>& args) {
  return quarv::RunWithWindows(programPath, args);
}

static_assert(std::is_same_v<decltype(QuarvDisplayAvailable), quarv::tDisplayAvailableEntry>);
static_assert(std::is_same_v<decltype(QuarvRunWithWindows), quarv::tRunWithWindowsEntry>);

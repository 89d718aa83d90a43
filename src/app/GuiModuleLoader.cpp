/*
 * Finds the GUI shared module from the running executable's own path, trying beside the program
 * and then ../lib/quarv/. It loads the module with dlopen and resolves its two entry points into
 * tGuiModule. Every failure leaves a reason in error.
 */
#include "app/GuiModuleLoader.h"

#include <dlfcn.h>
#include <unistd.h>

namespace quarv {

namespace {

// The folder of the running program, from the kernel rather than from argv[0].
std::string ProgramFolder() {
  std::string path(4096, '\0');
  // readlink adds no terminating NUL and returns a byte count. A result that fills the whole
  // buffer may be cut off, so it counts as a failure.
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<size_t>(length) >= path.size()) return {};
  path.resize(static_cast<size_t>(length));
  // The trailing '/' is kept, so a name can be appended directly.
  return path.substr(0, path.find_last_of('/') + 1);
}

}  // namespace

bool LoadGuiModule(tGuiModule& gui, std::string& error) {
  const std::string folder = ProgramFolder();
  if (folder.empty()) {
    error = "the program's own path is unknown";
    return false;
  }
  std::string path;
  for (const char* place : {"", "../lib/quarv/"}) {
    path = folder + place + kGuiModuleName;
    // Only existence is checked here, and the first place found wins. Errors in loading surface
    // from dlopen.
    if (access(path.c_str(), F_OK) == 0) break;
    path.clear();
  }
  if (path.empty()) {
    error = std::string(kGuiModuleName) + " is neither beside the program nor in ../lib/quarv";
    return false;
  }
  // RTLD_NOW resolves every symbol at load time, so unresolved references fail here. RTLD_LOCAL
  // keeps the module's symbols from serving later loads.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module != nullptr) {
    gui.DisplayAvailable =
        reinterpret_cast<tDisplayAvailableEntry*>(dlsym(module, kDisplayAvailableSymbol));
    gui.Run = reinterpret_cast<tRunWithWindowsEntry*>(dlsym(module, kRunWithWindowsSymbol));
    if (gui.DisplayAvailable != nullptr && gui.Run != nullptr) return true;
  }
  // dlerror covers a failed dlopen or dlsym. Without a message, the error names the path.
  const char* reason = dlerror();
  error = reason != nullptr ? reason : path + ": no entry points";
  return false;
}

}  // namespace quarv

#pragma once
// What the program asks of its windows module. The module holds the windows with Qt and
// libcurl, which a run without windows then never loads.
#include <string>
#include <vector>

namespace quarv {

// Whether windows can be shown: a platform named in QT_QPA_PLATFORM, a Wayland display, or
// an X display that accepts a connection.
using tDisplayAvailableEntry = bool();
// Runs the program with its windows until they are closed; returns the exit code.
using tRunWithWindowsEntry = int(const char* programPath, const std::vector<std::string>& args);

inline constexpr const char* kDisplayAvailableSymbol = "QuarvDisplayAvailable";
inline constexpr const char* kRunWithWindowsSymbol = "QuarvRunWithWindows";
inline constexpr const char* kGuiModuleName = "quarv-gui.so";

}  // namespace quarv

#pragma once
// Program start with windows.
#include <string>
#include <vector>

#include "program/Program.h"
#include "qt/DelModeDialog.h"
#include "qt/ExcludeDialog.h"
#include "qt/OutputWindow.h"
#include "qt/ParamWindow.h"
#include "qt/TreemapWindow.h"

namespace quarv {

// Whether windows can be shown: a platform named in QT_QPA_PLATFORM, a Wayland display,
// or an X display that accepts a connection.
bool DisplayAvailable();

// The three windows with their widgets. Closing the parameter window closes the output
// window and ends the message loop.
class tGuiProgram : public tProgram {
 public:
  tGuiProgram(tQtApplication& app, tFileSystem& fs, const tLocaleSettings& locale,
              const std::vector<std::string>& args, int readAheadHelpers = 0);
  // Starts as any start does, and posts the output window's first paint.
  void Start();

  tQtApplication& App;
  tParamWindow ParamWindow;
  tOutputWindow OutputWindow;
  tDelModeDialog DelModeDialog;
  tExcludeDialog ExcludeDialog;
  tTreemapWindow TreemapWindow;
};

// Runs the program with its windows until the parameter window is closed or a quit is
// posted; returns the exit code.
int RunWithWindows(const char* programPath, const std::vector<std::string>& args);

}  // namespace quarv

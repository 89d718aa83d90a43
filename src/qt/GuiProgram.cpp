#include "qt/GuiProgram.h"

#include <xcb/xcb.h>

#include <QApplication>

#include "platform/Locale.h"
#include "platform/NamedDisplay.h"
#include "platform/ReadAheadSetting.h"
#include "web/WebClient.h"

namespace quarv {

bool DisplayAvailable() {
  const tNamedDisplay named = NamedDisplay();
  if (named != tNamedDisplay::X) return named == tNamedDisplay::Platform;
  // A stale DISPLAY (a closed ssh -X session) must not stop a batch run.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool connected = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return connected;
}

tGuiProgram::tGuiProgram(tQtApplication& app, tFileSystem& fs, const tLocaleSettings& locale,
                         const std::vector<std::string>& args, int readAheadHelpers)
    : tProgram(app, fs, DefaultHttpClient(), locale, args, readAheadHelpers),
      App(app),
      ParamWindow(app, Param),
      OutputWindow(app, Output),
      DelModeDialog(app, Output.DelModeForm),
      ExcludeDialog(app, Output.ExcludeForm),
      TreemapWindow(app, Output.Treemap) {
  ParamWindow.Binding().OnClose = [this] {
    Param.FormClose();
    TreemapWindow.close();
    OutputWindow.close();
    App.Quit(0);
  };
}

void tGuiProgram::Start() {
  tProgram::Start();
  // Minimising the application leaves a window never shown alone: the output window is shown
  // minimised, and never exposed, so its first paint comes from here.
  if (Param.ImmediateStart) OutputWindow.Binding().ShowMinimized();
  OutputWindow.PostPaint();
}

int RunWithWindows(const char* programPath, const std::vector<std::string>& args) {
  // Qt reads no switches of its own: "-style" or "-display" are Quarv's switch letters.
  int argc = 1;
  char* argv[] = {const_cast<char*>(programPath), nullptr};
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  tQtApplication app;
  tGuiProgram program(app, SystemFileSystem(), LocaleFromEnvironment(), args, ReadAheadHelpers());
  program.Start();
  return QApplication::exec();
}

}  // namespace quarv

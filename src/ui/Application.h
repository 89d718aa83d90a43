#pragma once
// Everything the windows need of the window system goes through this seam. The Qt front
// end implements it with real windows; the headless front end serves tests and batch mode.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/Controls.h"
#include "ui/PlacementStore.h"

namespace quarv {

enum class tCursor { Default, HourGlass };
enum class tMsgButtons { Ok, YesNo };
enum class tMsgIcon { None, Information };
enum class tMsgResult { Ok, Yes, No, Cancel };

class tApplication {
 public:
  virtual ~tApplication() = default;

  // Handles all pending window messages; other handlers may run inside.
  virtual void ProcessMessages() = 0;
  // False where ProcessMessages can run no handler at all (a run without windows).
  virtual bool HandlesMessages() const { return true; }
  // Long loops process messages at most this often; in between they only read a flag.
  virtual std::chrono::milliseconds MessageInterval() const {
    return std::chrono::milliseconds(15);
  }

  virtual void Minimize() = 0;
  // Restoring a minimized application runs OnRestore.
  virtual void Restore() = 0;
  virtual bool Minimized() const = 0;
  tNotifyEvent OnRestore;

  virtual void SetCursor(tCursor cursor) = 0;
  virtual void PostQuit(int exitCode) = 0;
  virtual void ShowForm(tForm& form) = 0;

  virtual tMsgResult MessageBox(const std::string& text, const std::string& caption,
                                tMsgButtons buttons, tMsgIcon icon) = 0;
  // File dialogs: false when the user cancels; fileName holds the start and the choice.
  virtual bool OpenDialog(std::string& fileName) = 0;
  virtual bool SaveDialog(std::string& fileName) = 0;
  // The same for a PNG picture, and for a report to open.
  virtual bool SavePngDialog(std::string& fileName) { return SaveDialog(fileName); }
  virtual bool OpenReportDialog(std::string& fileName) { return OpenDialog(fileName); }
  // Shows a modal dialog until a handler sets its ModalResult; true when that is Ok.
  virtual bool ShowModal(tForm& form) = 0;

  virtual void SetClipboardText(const std::string& text) = 0;
  virtual bool ShellOpen(const std::string& target) = 0;

  // Text width in the grid's font and the grid's client width, in pixels.
  virtual int32_t TextWidth(std::string_view text) = 0;
  virtual int32_t GridClientWidth() = 0;
  // How far apart the grid's rows are drawn, grid line included, in pixels: the grid-client
  // points of the grid's events turn into rows by it.
  virtual int32_t GridRowPitch() = 0;

  // The per-user store of window placements; none in batch runs without a display.
  virtual tPlacementStore* PlacementStore() { return nullptr; }
  virtual tScreenSize ScreenSize() = 0;
  // The whole screen where the front end knows of no panels.
  virtual tWorkArea WorkArea() {
    const tScreenSize screen = ScreenSize();
    return {0, 0, screen.Width, screen.Height};
  }

  // A message row about path (empty when none) was added to the listing; batch mode
  // echoes it.
  virtual void MessageRowAdded(const std::string& /*path*/, const std::string& /*text*/) {}
  // A remark about the run that is no row of the listing ("no entry matches ..."); batch
  // mode says it on standard error.
  virtual void Notice(const std::string& /*text*/) {}
  // The report is being written to name ("-": standard output), or has been.
  virtual void ReportWriting(const std::string& /*name*/, bool /*writing*/) {}
};

}  // namespace quarv

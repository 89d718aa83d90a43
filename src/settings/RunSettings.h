#pragma once
// What the output window asks of the parameter window, which owns the run settings as the
// states of its controls and the flags beside them: the settings a run reads, the switches
// that the output window's menus set (the parameter window's handlers then mirror them back
// through tOutputMirror), the flags both windows share, and the commands the output window
// starts there. The parameter window implements it.
#include <cstdint>
#include <string>

#include "settings/CountingOptions.h"
#include "settings/OutputMirror.h"
#include "ui/Controls.h"

namespace quarv {

class tRunSettings {
 public:
  // The output window, for its lifetime (nullptr once it goes), and whether it is ready for
  // the mirror calls: it says so last in its creation and first when it goes.
  virtual void AttachOutput(tOutputMirror* output) = 0;
  virtual void SetOutputReady(bool ready) = 0;

  // Running: set while a run or another long action of either window lasts; Stop clears it,
  // and the action ends at its next poll.
  virtual bool IsRunning() const = 0;
  virtual void SetRunning(bool running) = 0;
  // ImmediateStart: a batch run, until the user works with the windows.
  virtual bool IsImmediateStart() const = 0;
  virtual void ClearImmediateStart() = 0;

  // The settings a run reads.
  virtual std::string PathPattern() const = 0;
  virtual int DetailsMode() const = 0;
  virtual int DetailsLevels() const = 0;
  virtual std::string SortKey() const = 0;
  virtual std::string OutputFile() const = 0;
  virtual const tCountingOptions& CountingOptions() const = 0;
  // The check box of a switch letter: E, F, T, Q, G, B, L, C, N or W.
  virtual bool Switch(char letter) const = 0;

  // The settings as the output window's menus change them; the parameter window's handlers
  // follow as for a click on its own control, and a control already so does nothing.
  virtual void SetSwitch(char letter, bool on) = 0;
  virtual void SelectDetailsMode(int mode) = 0;
  // The sort item of the text; a text that is not offered leaves none selected.
  virtual void SelectSortKey(const std::string& text) = 0;
  virtual void CountingChanged(const tCountingOptions& options) = 0;
  virtual void BtnPathClick() = 0;
  // Off while a run or a long action lasts.
  virtual void SetSettingsEnabled(bool enabled) = 0;
  // The window itself, to show and to place.
  virtual tForm& Window() = 0;
  // How far down from the window's top its settings reach: another window placed over it
  // leaves that part uncovered.
  virtual int32_t SettingsHeight() const = 0;

 protected:
  ~tRunSettings() = default;
};

}  // namespace quarv

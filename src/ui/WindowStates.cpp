/*
 * Minimising the main form minimises the application, and leaving minimised restores it; otherwise
 * the form takes the state.
 */
#include "ui/WindowStates.h"

namespace quarv {

bool WindowStateChanged(tApplication& app, tForm& form, tWindowState state) {
  if (app.Minimized() && state != tWindowState::Minimized) {
    app.Restore();
    return false;
  }
  if (form.Main && state == tWindowState::Minimized) {
    app.Minimize();
    return false;
  }
  form.WindowState = state;
  return true;
}

}  // namespace quarv

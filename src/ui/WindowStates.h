#pragma once
// The windows' states as those of one application: minimising the main form minimises every
// window, and bringing up any window of a minimised application restores them all.
#include "ui/Application.h"

namespace quarv {

// The user changed the form's window to state. False when that was a step of the
// application (minimised or restored as a whole); true when the state is the form's own.
bool WindowStateChanged(tApplication& app, tForm& form, tWindowState state);

}  // namespace quarv

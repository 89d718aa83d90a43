/*
 * Saves and restores a window's placement as integers under the program's key in the placement
 * store, and clamps a restored placement onto the screen. The app-level overloads fetch the store
 * and screen first. Saving writes the state only for resizable forms, and position and size only
 * in Normal state, so a maximised window keeps its last normal bounds. Restoring starts from
 * defaults, centred at the current size and state, overrides each value that reads, and applies
 * the result through PlaceForm.
 */
#include "ui/Placement.h"

#include <algorithm>

#include "platform/ProgramName.h"
#include "ui/Application.h"

namespace quarv {

namespace {

constexpr int32_t kOnScreen = 100;  // pixels of a window that stay on the screen

// The numbers follow the order of tWindowState's enumerators, so PlaceForm casts them back
// directly.
int32_t StateNumber(tWindowState state) {
  switch (state) {
    case tWindowState::Minimized:
      return 1;
    case tWindowState::Maximized:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

bool OpenProgramKey(tPlacementStore& store, const std::string& subKey) {
  return store.OpenKey("Tovana", ProgramName(), subKey);
}

bool SaveFormPlacement(tPlacementStore& store, const tForm& form) {
  // Any exception from the store makes the result false.
  try {
    if (!OpenProgramKey(store, form.Name)) return false;
    // &= keeps writing the other values after one fails.
    bool written = true;
    if (form.Resizable) written &= store.WriteInteger("WindowState", StateNumber(form.WindowState));
    if (form.WindowState == tWindowState::Normal) {
      written &= store.WriteInteger("Left", form.Left);
      written &= store.WriteInteger("Top", form.Top);
      if (form.Resizable) {
        written &= store.WriteInteger("Width", form.Width);
        written &= store.WriteInteger("Height", form.Height);
      }
    }
    // CloseKey comes first, so the key is closed even after a failed write.
    return store.CloseKey() && written;
  } catch (...) {
    return false;
  }
}

bool RestoreFormPlacement(tPlacementStore& store, tForm& form, tScreenSize screen) {
  try {
    if (!OpenProgramKey(store, form.Name)) return false;
    // Centred by default: a screen 1920 wide and a form 800 wide give left 560.
    int32_t left = (screen.Width - form.Width) / 2;
    int32_t top = (screen.Height - form.Height) / 2;
    int32_t width = form.Width, height = form.Height;
    int32_t state = StateNumber(form.WindowState);
    // Each value on its own: one that cannot be read keeps its default.
    bool read = store.ReadInteger("Left", left);
    read &= store.ReadInteger("Top", top);
    // Only Left and Top decide StoredPosition; size and state do not.
    form.StoredPosition = read;
    if (form.Resizable) {
      read &= store.ReadInteger("Width", width);
      read &= store.ReadInteger("Height", height);
      // A state that cannot be read keeps the form's current one and makes the result false.
      if (store.ReadInteger("WindowState", state))
        state &= 0xFF;
      else
        read = false;
    }
    const bool closed = store.CloseKey();
    // The placement is applied even when some values failed to read.
    PlaceForm(form, left, top, width, height, state, screen);
    return closed && read;
  } catch (...) {
    return false;
  }
}

void PlaceForm(tForm& form, int32_t left, int32_t top, int32_t width, int32_t height, int32_t state,
               tScreenSize screen) {
  height = std::min(height, screen.Height);
  width = std::min(width, screen.Width);
  // With width 800 on a 1920 screen, left is held within -700 to 1820: -1000 becomes -700, leaving
  // 100 pixels visible.
  left = std::min(std::max(left, kOnScreen - width), screen.Width - kOnScreen);
  top = std::min(std::max(top, 0), screen.Height - kOnScreen);
  form.Left = left;
  form.Top = top;
  if (!form.Resizable) return;
  form.Height = height;
  form.Width = width;
  // Any other state number leaves the form's state unchanged.
  if (state >= 0 && state <= 2) form.WindowState = static_cast<tWindowState>(state);
}

bool SaveFormPlacement(tApplication& app, const tForm& form) {
  tPlacementStore* store = app.PlacementStore();
  // Without a store nothing is opened and the result is false.
  return store != nullptr && SaveFormPlacement(*store, form);
}

bool RestoreFormPlacement(tApplication& app, tForm& form) {
  tPlacementStore* store = app.PlacementStore();
  return store != nullptr && RestoreFormPlacement(*store, form, app.ScreenSize());
}

}  // namespace quarv

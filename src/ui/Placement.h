#pragma once
// Where each window reopens: its position, size and state are saved in the per-user
// placement store when it closes and applied, kept on the screen, when it is created.
// Every failure is caught; the results say whether everything worked.
#include <cstdint>
#include <string>

#include "ui/PlacementStore.h"

namespace quarv {

class tApplication;
class tForm;

// Opens Tovana/<program name>/<subKey>, creating what is missing.
bool OpenProgramKey(tPlacementStore& store, const std::string& subKey);

bool SaveFormPlacement(tPlacementStore& store, const tForm& form);
bool RestoreFormPlacement(tPlacementStore& store, tForm& form, tScreenSize screen);
// Applies a placement so that at least 100 pixels of the window stay on the screen
// horizontally and below its top edge, which is never above the screen. A window that is
// not resizable keeps its size and state.
void PlaceForm(tForm& form, int32_t left, int32_t top, int32_t width, int32_t height, int32_t state,
               tScreenSize screen);

// The same with the application's store and screen; false when it has no store.
bool SaveFormPlacement(tApplication& app, const tForm& form);
bool RestoreFormPlacement(tApplication& app, tForm& form);

}  // namespace quarv

#pragma once
// Where a window opens when the placement store keeps none for it: beside another window (the
// output window beside the parameter window), so that neither covers the other.
#include <cstdint>

#include "ui/PlacementStore.h"

namespace quarv {

class tForm;

// Places form to the right of other, else below it, else to its left, the first way in which
// both fit the work area. Where other may move (it has no stored placement either) the two are
// centred there as a pair. Where no way fits, form goes below the top keptHeight pixels of
// other (moved to the top of the work area where it may move), a step right of its left edge,
// and is made lower where the work area ends. Sizes are the windows' own: their frames are not
// known before they are shown, and some room is left for them.
void PlaceBeside(tForm& form, tForm& other, bool otherMayMove, int32_t keptHeight,
                 const tWorkArea& work);

}  // namespace quarv

#pragma once
// The placement store as the windows see it, with the screen it places them on.
#include <cstdint>

#include "platform/PlacementStore.h"

namespace quarv {

struct tScreenSize {
  int32_t Width = 0, Height = 0;
};

// The part of the screen that windows are placed in: the screen without its panels and docks.
struct tWorkArea {
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
};

}  // namespace quarv

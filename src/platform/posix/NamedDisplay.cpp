/*
 * Chooses the display kind from the environment: a Qt platform or Wayland display wins over X's
 * DISPLAY, and an empty variable counts as unset.
 */
#include "platform/NamedDisplay.h"

#include <cstdlib>

namespace quarv {

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

tNamedDisplay NamedDisplay() {
  if (Set("QT_QPA_PLATFORM") || Set("WAYLAND_DISPLAY")) return tNamedDisplay::Platform;
  return Set("DISPLAY") ? tNamedDisplay::X : tNamedDisplay::None;
}

}  // namespace quarv

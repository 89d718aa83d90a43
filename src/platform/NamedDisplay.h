#pragma once
// Which display the environment names for the windows, before anything connects to it.

namespace quarv {

enum class tNamedDisplay {
  None,      // no windows can be shown
  Platform,  // a Qt platform in QT_QPA_PLATFORM, or a Wayland display
  X,         // only DISPLAY: an X display, which may be stale
};

tNamedDisplay NamedDisplay();

}  // namespace quarv

#pragma once
#include <string>

namespace quarv {

// Starts xdg-open with the address target as its one argument, without a shell, and reaps it
// in the background so that no zombie stays behind; true when the opener could be started.
// Anything but an address (IsOpenableAddress) is refused.
bool StartOpener(const std::string& target);

}  // namespace quarv

#pragma once
#include <string>

namespace quarv {

// Starts xdg-open with target as its one argument, without a shell, and reaps it in the
// background so that no zombie stays behind; true when the opener could be started.
bool StartOpener(const std::string& target);

}  // namespace quarv

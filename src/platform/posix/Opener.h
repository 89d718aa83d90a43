#pragma once
#include <memory>
#include <string>

#include "platform/FileSystem.h"
#include "platform/posix/OwnedFd.h"

namespace quarv {

// Starts xdg-open with the address target as its one argument, without a shell, and reaps it
// in the background so that no zombie stays behind; true when the opener could be started.
// Anything but an address (IsOpenableAddress) is refused.
bool StartOpener(const std::string& target);

// Holds the entry open as entry (a descriptor that holds it as a place) for the opener: its
// path is a link named name in a folder of this process's own (mode 0700) that leads to
// /proc/<this process>/fd/<entry>. The opener and the program it starts, in processes of
// their own and at a time of their own, reach this very entry through it.
std::unique_ptr<tHeldEntry> HoldForOpener(tOwnedFd entry, const std::string& name, int& error);

}  // namespace quarv

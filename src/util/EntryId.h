#pragma once
// Which entry of which file system: the device and inode the walk saw, kept with a row and
// checked again before an action touches the entry.
#include <cstdint>

namespace quarv {

struct tEntryId {
  uint64_t Dev = 0;
  uint64_t Ino = 0;
  bool operator==(const tEntryId&) const = default;
};

}  // namespace quarv

#pragma once
// Which entry of which file system: the device and inode the walk saw, kept with a row and
// checked again before an action touches the entry.
#include <cstddef>
#include <cstdint>

namespace quarv {

struct tEntryId {
  uint64_t Dev = 0;
  uint64_t Ino = 0;
  bool operator==(const tEntryId&) const = default;
};

struct tEntryIdHash {
  size_t operator()(const tEntryId& id) const { return id.Ino * 0x9E3779B97F4A7C15ULL ^ id.Dev; }
};

}  // namespace quarv

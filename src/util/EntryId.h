#pragma once
// Which entry of which file system: the device and inode the walk saw, and a stamp of when
// the entry was made, kept with a row and checked again before an action touches the entry.
// An inode number freed by a deletion may be given to a new entry; its stamp differs.
#include <cstddef>
#include <cstdint>

namespace quarv {

struct tEntryId {
  uint64_t Dev = 0;
  uint64_t Ino = 0;
  // The birth time folded to 32 bits; where the file system keeps none, the change time of
  // anything but a folder (a folder's changes with every entry added to it or removed);
  // 0: none.
  uint32_t Stamp = 0;
  bool operator==(const tEntryId&) const = default;
};

struct tEntryIdHash {
  size_t operator()(const tEntryId& id) const { return id.Ino * 0x9E3779B97F4A7C15ULL ^ id.Dev; }
};

}  // namespace quarv

#pragma once
// Which entry of which file system: the device and file index (inode) the walk saw, and a
// stamp of when the entry was made, kept with a row and checked again before an action
// touches the entry. An index freed by a deletion may be given to a new entry; its stamp
// differs.
#include <cstddef>
#include <cstdint>

namespace quarv {

struct tEntryId {
  uint64_t Dev = 0;
  uint64_t Ino = 0;  // the file index; its low 64 bits where the platform's has 128
  // The birth time folded to 32 bits; where the file system keeps none, the change time of
  // anything but a folder (a folder's changes with every entry added to it or removed);
  // 0: none.
  uint32_t Stamp = 0;
  // The high 64 bits of a file index of 128 (ReFS); 0 where the platform's have 64.
  uint64_t InoHigh = 0;
  bool operator==(const tEntryId&) const = default;
  // The same entry of the same device, whenever it was made.
  bool SameIndex(const tEntryId& other) const {
    return Dev == other.Dev && Ino == other.Ino && InoHigh == other.InoHigh;
  }
};

// A time of the entry's making (in any unit) mixed into the 32 bits of a stamp, never 0.
inline uint32_t StampOfTime(uint64_t time) {
  uint64_t x = time;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  x ^= x >> 31;
  const auto stamp = static_cast<uint32_t>(x ^ (x >> 32));
  return stamp != 0 ? stamp : 1;
}

struct tEntryIdHash {
  size_t operator()(const tEntryId& id) const {
    return (id.Ino ^ id.InoHigh * 0xC2B2AE3D27D4EB4FULL) * 0x9E3779B97F4A7C15ULL ^ id.Dev;
  }
};

}  // namespace quarv

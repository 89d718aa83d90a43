/*
 * Converts a Linux statx record into the platform's find data for one entry: attribute bits, times
 * as 100-ns ticks since 1601, the size split into two 32-bit halves, and an identity of device,
 * inode and stamp. FindDataFromStatx runs the other converters over the same record. A birth time
 * counts only when statx reports one and it is not exactly the epoch.
 */
#include "platform/posix/StatxFindData.h"

#include <sys/sysmacros.h>

#include <algorithm>
#include <cstdint>

#include "platform/FileAttributes.h"

namespace quarv {

namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochIn1601Seconds = 11644473600;
constexpr int64_t kTicksPerSecond = 10000000;

bool IsHiddenName(std::string_view name) {
  // "." and ".." start with a dot but are not hidden; ".profile" is.
  return !name.empty() && name[0] == '.' && name != "." && name != "..";
}

// Fewer 512-byte blocks allocated than the size needs.
bool IsSparse(const struct statx& st) {
  // Example: stx_size 10000 with 8 blocks gives 4096 < 10000, so the file is sparse.
  return static_cast<uint64_t>(st.stx_blocks) * 512 < st.stx_size;
}

// A birth time of exactly the epoch is one the file system never recorded (seen on ext4
// files unpacked from images): unknown, like a missing one.
bool BirthTimeKnown(const struct statx& st) {
  return (st.stx_mask & STATX_BTIME) && (st.stx_btime.tv_sec != 0 || st.stx_btime.tv_nsec != 0);
}

uint32_t StampOf(const struct statx_timestamp& time) {
  return StampOfTime(static_cast<uint64_t>(time.tv_sec) * 1000000000u + time.tv_nsec);
}

}  // namespace

uint32_t AttributesFromStatx(std::string_view name, const struct statx& st) {
  const mode_t mode = st.stx_mode;
  uint32_t attr = 0;
  if (S_ISDIR(mode)) attr |= faDirectory;
  if (IsHiddenName(name)) attr |= faHidden;
  // A link gets the reparse bit and is never marked read-only, whatever its mode.
  if (S_ISLNK(mode)) {
    attr |= faReparsePoint;
  } else if ((mode & S_IWUSR) == 0) {
    attr |= faReadOnly;
  }
  if (S_ISCHR(mode) || S_ISBLK(mode) || S_ISFIFO(mode) || S_ISSOCK(mode)) attr |= faDevice;
  if (S_ISREG(mode) && IsSparse(st)) attr |= faSparseFile;
  if (st.stx_attributes_mask & st.stx_attributes & STATX_ATTR_COMPRESSED) attr |= faCompressed;
  if (st.stx_attributes_mask & st.stx_attributes & STATX_ATTR_ENCRYPTED) attr |= faEncrypted;
  constexpr uint32_t kNotNormal = faReadOnly | faHidden | faSparseFile | faCompressed | faEncrypted;
  // Only a regular file with none of the other flags is normal; folders, links and devices never
  // are.
  if (S_ISREG(mode) && (attr & kNotNormal) == 0) attr |= faNormal;
  return attr;
}

int64_t FileTimeFromStatx(const struct statx_timestamp& time) {
  // Seconds past what 64 bits of 100-ns units hold (touch -d @999999999999) are clamped.
  constexpr int64_t kLatest = INT64_MAX / kTicksPerSecond - kUnixEpochIn1601Seconds - 1;
  constexpr int64_t kEarliest = INT64_MIN / kTicksPerSecond - kUnixEpochIn1601Seconds + 1;
  const int64_t seconds = std::clamp<int64_t>(time.tv_sec, kEarliest, kLatest);
  // Example: tv_sec 0, tv_nsec 500 gives 11644473600 * 10000000 + 5 = 116444736000000005.
  return (seconds + kUnixEpochIn1601Seconds) * kTicksPerSecond + time.tv_nsec / 100;
}

tEntryId EntryIdFromStatx(const struct statx& st) {
  uint32_t stamp = 0;
  if (BirthTimeKnown(st)) {
    stamp = StampOf(st.stx_btime);
  } else if (!S_ISDIR(st.stx_mode) && (st.stx_mask & STATX_CTIME)) {
    stamp = StampOf(st.stx_ctime);
  }
  return {makedev(st.stx_dev_major, st.stx_dev_minor), st.stx_ino, stamp};
}

void FindDataFromStatx(std::string_view name, const struct statx& st, tFindData& data) {
  data.Name.assign(name);
  data.Attr = AttributesFromStatx(name, st);
  // Example: 5 GiB (0x140000000) gives high 1 and low 0x40000000.
  data.FindSizeHigh = static_cast<uint32_t>(st.stx_size >> 32);
  data.FindSizeLow = static_cast<uint32_t>(st.stx_size);
  data.LastWriteTime = FileTimeFromStatx(st.stx_mtime);
  data.LastAccessTime = FileTimeFromStatx(st.stx_atime);
  data.CreationTime = BirthTimeKnown(st) ? FileTimeFromStatx(st.stx_btime) : 0;
  data.Id = EntryIdFromStatx(st);
  data.MountRoot = (st.stx_attributes_mask & st.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
  data.Links = st.stx_nlink;
  // stx_blocks counts 512-byte units, whatever the file system's block size.
  data.Allocated = static_cast<int64_t>(st.stx_blocks) * 512;
}

}  // namespace quarv

#pragma once
// What the "Same" grouping learns of one row's file before it compares it: whether the file
// takes part, its size and the digest of its first block; later, if need be, the digest of
// the whole compared length. The grouping and the helpers that read ahead of it both learn
// it here, so the outcome does not depend on who read it.
#include <xxhash.h>

#include <cstdint>
#include <string>

#include "output/same/SameDigest.h"

namespace quarv {

enum class tFileKind : uint8_t {
  Skipped,   // not a regular file: never opened, never grouped, passed over by the search
  Failed,    // could not be looked up, opened or read in its first block
  Readable,  // its first block is known
};

// What a read beyond the first block showed; only needed when another row shares that block.
enum class tWholeKind : uint8_t { Unknown, Readable, Failed };

struct tFileHead {
  tFileKind Kind = tFileKind::Skipped;
  tWholeKind Whole = tWholeKind::Unknown;
  bool SizeKnown = false;
  int64_t Size = 0;
  XXH128_hash_t Head{}, Digest{};  // Digest once Whole is Readable
  bool TimedOut = false;           // a read that failed it did not return in time
};

// One row as the grouping reads it.
struct tSameJob {
  int32_t Row = 0;
  bool IsFile = false;  // the row stands for a regular file
  tSameFile File;
  bool SizesInBytes = true;  // the size comes from the cell; else from the file itself
  bool CellSizeKnown = false;
  int64_t CellSize = 0;
};

// What is known of the row's file before it is opened: Skipped (a row that is never opened),
// Readable (an empty file, never opened either), or else Failed, with the size the cell gives:
// what the file keeps when it cannot be opened.
tFileHead HeadBeforeOpening(const tSameJob& job);
tFileHead ReadFileHead(tSameSource& source, const tSameJob& job);

// Reads the digest of the whole compared length into head (Whole becomes Readable or
// Failed); false when goOn said stop.
bool ReadWhole(tSameSource& source, const tSameFile& file, tFileHead& head, const tGoOn& goOn);

// Whether the whole digest of this file is needed when another readable file of its run
// has the same size and first block.
inline bool NeedsWhole(const tFileHead& head) {
  return head.Kind == tFileKind::Readable && head.Whole == tWholeKind::Unknown;
}

}  // namespace quarv

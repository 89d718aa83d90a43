#pragma once
// Content digests for the "Same" grouping: one of the first block, which tells most files of
// equal size apart with one small read, and one of the whole compared length.
#include <xxhash.h>

#include <cstdint>
#include <string>

#include "output/same/SameSource.h"

namespace quarv {

// A digest together with the byte count it covers, so files of different sizes never meet.
struct tDigestKey {
  int64_t Size = 0;
  XXH128_hash_t Digest{};
  bool operator<(const tDigestKey& other) const {
    if (Size != other.Size) return Size < other.Size;
    if (Digest.high64 != other.Digest.high64) return Digest.high64 < other.Digest.high64;
    return Digest.low64 < other.Digest.low64;
  }
};

enum class tDigestOutcome : uint8_t { Done, OpenFailed, ReadFailed, Stopped };

// Digest of the first min(kSameBlockSize, size) bytes of a file just opened; a short read
// fails.
tDigestOutcome ReadHeadDigest(tFileReader& reader, int64_t size, XXH128_hash_t& digest);
// Digest of the first size bytes, polling after every block; a short read fails.
tDigestOutcome ReadWholeDigest(tSameSource& source, const tSameFile& file, int64_t size,
                               const tGoOn& goOn, XXH128_hash_t& digest);

}  // namespace quarv

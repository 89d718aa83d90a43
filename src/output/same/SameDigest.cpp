/*
 * Computes XXH3 128-bit digests for the Same grouping. ReadHeadDigest hashes at most the first
 * block from a reader already opened. ReadWholeDigest opens the file itself and hashes size bytes
 * in 16-block pieces, polling once per block. Both write the digest only on success.
 */
#include "output/same/SameDigest.h"

#include <algorithm>
#include <memory>

namespace quarv {

namespace {

// Whole files are read in large pieces (fewer system calls) but polled block by block.
constexpr int64_t kReadPiece = 16 * kSameBlockSize;

}  // namespace

tDigestOutcome ReadHeadDigest(tFileReader& reader, int64_t size, XXH128_hash_t& digest) {
  char block[kSameBlockSize];
  // At most one block: size 100 reads 100 bytes, size 10000 reads 4096.
  const int64_t n = std::min(kSameBlockSize, size);
  if (reader.Read(block, n) != n) return tDigestOutcome::ReadFailed;
  digest = XXH3_128bits(block, static_cast<size_t>(n));
  return tDigestOutcome::Done;
}

tDigestOutcome ReadWholeDigest(tSameSource& source, const tSameFile& file, int64_t size,
                               const tGoOn& goOn, XXH128_hash_t& digest) {
  int error = 0;
  std::unique_ptr<tFileReader> reader = source.Open(file, error);
  if (!reader) return tDigestOutcome::OpenFailed;
  // The deleter frees the hash state on every return, including failure and stop.
  std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(),
                                                                 &XXH3_freeState);
  XXH3_128bits_reset(state.get());
  char buffer[kReadPiece];
  for (int64_t position = 0; position < size;) {
    const int64_t n = std::min(kReadPiece, size - position);
    if (reader->Read(buffer, n) != n) return tDigestOutcome::ReadFailed;
    XXH3_128bits_update(state.get(), buffer, static_cast<size_t>(n));
    position += n;
    // Polls after hashing each piece, once per block in it: a full 65536-byte piece polls 16
    // times.
    for (int64_t block = 0; block < n; block += kSameBlockSize)
      if (!goOn()) return tDigestOutcome::Stopped;
  }
  // On any failure or stop, digest is left untouched.
  digest = XXH3_128bits_digest(state.get());
  return tDigestOutcome::Done;
}

}  // namespace quarv

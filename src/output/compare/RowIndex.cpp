/*
 * Builds a sorted, bucketed table of hashed row keys. Seal sorts by key and records where each
 * range of leading key bits begins; Find then binary-searches only inside the key's bucket.
 */
#include "output/compare/RowIndex.h"

#include <xxhash.h>

#include <algorithm>
#include <bit>

namespace quarv {

uint64_t tRowIndex::Key(bool folder, std::string_view relativePath) {
  // The seed differs by kind, so a folder and a file with the same path get different keys.
  return XXH3_64bits_withSeed(relativePath.data(), relativePath.size(), folder ? 2 : 1);
}

void tRowIndex::Seal() {
  std::sort(Entries_.begin(), Entries_.end(),
            [](const tEntry& a, const tEntry& b) { return a.Key < b.Key; });
  // About eight entries a bucket, at least two buckets.
  const size_t buckets = std::bit_ceil(std::max<size_t>(2, Entries_.size() / 8));
  // For example, 100 entries give 100 / 8 = 12, rounded up to 16 buckets and a shift of 60, so a
  // key's top four bits pick its bucket. With no entries there are two buckets and a shift of 63.
  BucketShift_ = 64 - std::countr_zero(buckets);
  Buckets_.assign(buckets + 1, 0);
  size_t entry = 0;
  for (size_t bucket = 0; bucket < buckets; ++bucket) {
    Buckets_[bucket] = static_cast<uint32_t>(entry);
    while (entry < Entries_.size() && (Entries_[entry].Key >> BucketShift_) == bucket) ++entry;
  }
  Buckets_[buckets] = static_cast<uint32_t>(Entries_.size());
  Met_.assign((Entries_.size() + 63) / 64, 0);
}

size_t tRowIndex::Find(uint64_t key) const {
  if (Entries_.empty()) return kNone;
  const size_t bucket = key >> BucketShift_;
  const auto first = Entries_.begin() + Buckets_[bucket];
  const auto last = Entries_.begin() + Buckets_[bucket + 1];
  const auto at =
      std::lower_bound(first, last, key, [](const tEntry& e, uint64_t k) { return e.Key < k; });
  if (at == last || at->Key != key) return kNone;
  return static_cast<size_t>(at - Entries_.begin());
}

}  // namespace quarv

#pragma once
// The entries of an earlier report, held compactly for a comparison with a run: a 64-bit
// hash of each entry's kind and path relative to the listed folder, and its size; about 17
// bytes an entry. The paths themselves are read from the report again where a row needs them.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/LargeBlock.h"

namespace quarv {

class tOldEntries {
 public:
  static constexpr size_t kNone = SIZE_MAX;

  // The key of an entry: folders and files of one name are different entries.
  static uint64_t Key(bool folder, std::string_view relativePath);

  // Entries are added in any order, then Seal makes them searchable. Both raise
  // std::bad_alloc when memory is out.
  void Add(uint64_t key, int64_t size);
  void Seal();
  size_t Count() const { return Entries_.size(); }

  // The entry of the key, or kNone; one of them where a key was added twice.
  size_t Find(uint64_t key) const;
  int64_t Size(size_t entry) const { return Entries_[entry].Size; }
  // Whether the run has the entry: each one the run met is marked.
  bool Met(size_t entry) const { return (Met_[entry / 64] >> (entry % 64)) & 1; }
  void MarkMet(size_t entry) { Met_[entry / 64] |= uint64_t{1} << (entry % 64); }

 private:
  struct tEntry {
    uint64_t Key;
    int64_t Size;
  };
  static constexpr size_t kChunkEntries = kLargeBlockBytes / sizeof(tEntry);
  // While adding: blocks of a fixed size, each given back as it is copied, so that the
  // entries are never held twice.
  std::vector<tLargeBlock> Chunks_;
  tEntry* Chunk(size_t index) { return reinterpret_cast<tEntry*>(Chunks_[index].get()); }
  size_t Added_ = 0;
  std::vector<tEntry, tLargeArrayAllocator<tEntry>> Entries_;  // by key
  // Where the entries of each leading bits of a key begin: a search looks at a few only.
  std::vector<uint32_t> Buckets_;
  int BucketShift_ = 63;
  std::vector<uint64_t> Met_;
};

}  // namespace quarv

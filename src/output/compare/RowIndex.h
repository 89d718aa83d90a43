#pragma once
// The listing's rows by a 64-bit hash of their kind and path below the listed folder, built
// once its rows are there: a comparison looks each row of the earlier report up in it, so
// that the report itself is never held. 12 bytes a row and half a byte of buckets.
#include <cstdint>
#include <string_view>
#include <vector>

namespace quarv {

class tRowIndex {
 public:
  static constexpr size_t kNone = SIZE_MAX;

  // The key of a row: folders and files of one name are different entries.
  static uint64_t Key(bool folder, std::string_view relativePath);

  // Rows are added in any order, then Seal makes them searchable.
  void Reserve(size_t rows) { Entries_.reserve(rows); }
  void Add(uint64_t key, int32_t row) { Entries_.push_back({key, row}); }
  void Seal();
  size_t Count() const { return Entries_.size(); }

  // The entry of the key, or kNone; one of them where a key was added twice.
  size_t Find(uint64_t key) const;
  int32_t Row(size_t entry) const { return Entries_[entry].Row; }
  // Whether a row of the report matched the entry.
  bool Met(size_t entry) const { return (Met_[entry / 64] >> (entry % 64)) & 1; }
  void MarkMet(size_t entry) { Met_[entry / 64] |= uint64_t{1} << (entry % 64); }

 private:
#pragma pack(push, 4)
  struct tEntry {
    uint64_t Key;
    int32_t Row;
  };
#pragma pack(pop)
  static_assert(sizeof(tEntry) == 12);
  std::vector<tEntry> Entries_;  // by key, once sealed
  // Where the entries of each leading bits of a key begin: a search looks at a few only.
  std::vector<uint32_t> Buckets_;
  int BucketShift_ = 63;
  std::vector<uint64_t> Met_;
};

}  // namespace quarv

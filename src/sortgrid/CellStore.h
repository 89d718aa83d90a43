#pragma once
// The grid's texts, stored compactly: every text lives in an append-only arena of large
// chunks, and a cell is an 8-byte reference into it, the references kept row after row.
// A million rows cost no small heap blocks, appending a row is cheap, and exchanging two
// rows swaps references, not characters. A path is mostly its folder's path, which the rows
// of that folder repeat: a text with a long part up to its last "/" keeps that part once,
// as a numbered prefix, and only the number and the rest itself; reading it joins the two. Each row
// also carries the data of the entry it stands for (a kind byte and a real path), which moves with
// it. Overwritten texts stay in the arena as garbage until it outweighs the live texts; then the
// arena is rebuilt.
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/LargeBlock.h"
#include "util/EntryId.h"

namespace quarv {

// Texts of up to six bytes (most sizes) live in the reference itself, in the bytes of Offset
// and Length; Chunk then tells their length. A made cell keeps its number in the reference
// too: in Offset, Length and the low bits of Chunk.
struct tTextRef {
  uint64_t Chunk : 15;
  uint64_t Coded : 1;  // the bytes are a prefix number and the text's rest, inline or made
  uint64_t Offset : 24;
  uint64_t Length : 24;

  static constexpr uint32_t kInlineBytes = 6;
  static constexpr uint32_t kMadeChunk = 1u << 14;          // and above: a made cell
  static constexpr uint32_t kInlineChunk = kMadeChunk - 8;  // + the length of an inline text
  // A made cell's number is a signed number of this many bits.
  static constexpr int kMadeBits = 62;
  static constexpr int64_t kMostMade = (int64_t{1} << (kMadeBits - 1)) - 1;

  bool Inline() const { return Coded && Chunk > kInlineChunk && Chunk < kMadeChunk; }
  bool Made() const { return Coded && Chunk >= kMadeChunk; }
  bool Empty() const { return !Coded && Length == 0; }
  bool InArena() const { return !Empty() && !Inline() && !Made(); }
  uint32_t ArenaBytes() const { return InArena() ? static_cast<uint32_t>(Length) : 0; }

  static tTextRef MadeOf(int64_t number) {
    const uint64_t biased = static_cast<uint64_t>(number) + static_cast<uint64_t>(kMostMade) + 1;
    tTextRef ref{};
    ref.Coded = 1;
    ref.Chunk = kMadeChunk | static_cast<uint32_t>(biased >> 48);
    ref.Length = (biased >> 24) & 0xFFFFFF;
    ref.Offset = biased & 0xFFFFFF;
    return ref;
  }
  int64_t MadeNumber() const {
    const uint64_t biased = uint64_t{Chunk - kMadeChunk} << 48 | uint64_t{Length} << 24 | Offset;
    return static_cast<int64_t>(biased - static_cast<uint64_t>(kMostMade) - 1);
  }
};
static_assert(sizeof(tTextRef) == 8);
// Chunk and Coded fill the first two bytes, the inline text the six after them.
static_assert(std::endian::native == std::endian::little);

// The entry a row stands for. Its real path is mostly the start of one of the row's cells;
// then only that column and the length are kept, else the path is text of its own. Its
// identity keeps the inode, the stamp and a number for the device: a listing meets few
// devices. An identity with a file index of 128 bits (ReFS) is kept beside the rows, and
// the inode's words hold its place there. Words of 32 bits keep it at 20 bytes.
struct tRowData {
  uint32_t Kind : 8 = 0;
  uint32_t SharedCol : 8 = 0;  // 1 + the column whose cell starts with the path; 0: none
  uint32_t Device : 16 = 0;    // 1 + index in Devices_, kWideIdentity, or 0: no identity
  uint32_t Value = 0;          // shared: the path's length; else 1 + index in OwnPaths_, or 0
  uint32_t InoLow = 0, InoHigh = 0;
  uint32_t Stamp = 0;
};
// The device number of a row whose identity lies in the wide identities.
constexpr uint32_t kWideIdentity = UINT16_MAX;
static_assert(sizeof(tRowData) == 20);

// Makes the text of cells kept as a number, so that a time takes the 8 bytes of its reference
// instead of its text and a value. Threads that read cells call it at once.
class tCellTextMaker {
 public:
  virtual ~tCellTextMaker() = default;
  virtual void Text(int64_t number, std::string& text) const = 0;
  virtual double Value(int64_t number) const = 0;  // what a sort reads
};

class tCellStore {
 public:
  tCellStore(int32_t colCount, int32_t rowCount);
  tCellStore(const tCellStore&) = delete;
  tCellStore& operator=(const tCellStore&) = delete;

  int32_t ColCount() const { return ColCount_; }
  int32_t RowCount() const { return RowCount_; }
  void SetRowCount(int32_t n);  // added rows are empty, removed rows lose their data
  // New column k takes old column sourceOf[k], or is empty for -1. Each old column may be
  // named once; old columns not named are dropped.
  void RearrangeCols(const std::vector<int32_t>& sourceOf);

  // A text read from the store stays valid until the store changes (a write may rebuild the
  // arena) and, for a joined or made text (a path, a time), until 15 more of them have been
  // read from any store on the same thread. AddressSanitizer builds free such a text once
  // its buffer is reused, so that a view kept longer fails where it is read.
  std::string_view Cell(int32_t col, int32_t row) const {
    CheckCell(col, row);
    return Text(Cells_[Index(col, row)]);
  }
  // Writing a text drops the value the cell had.
  void SetCell(int32_t col, int32_t row, std::string_view text);
  // What a cell's text stands for where the text alone cannot tell (a local time in the hour
  // that repeats when daylight saving time ends); sorting reads it instead of the text.
  void SetCellValue(int32_t col, int32_t row, double value);
  // False when the cell has no value.
  bool CellValue(int32_t col, int32_t row, double& value) const;
  // The cell's text is what the maker makes of number, read like a joined text; its value is
  // the maker's too. The maker serves every made cell and stays when the cells are cleared.
  void SetTextMaker(std::shared_ptr<const tCellTextMaker> maker);
  void SetCellMade(int32_t col, int32_t row, int64_t number);
  void ClearCells();  // every text empty, row data cleared, arena released

  // The path may share the bytes of a cell of the same row (a prefix of it); the shared
  // bytes outlive an overwrite of that cell.
  void SetRowData(int32_t row, uint8_t kind, std::string_view path, const tEntryId& id = {});
  void SetRowDataFromCell(int32_t row, uint8_t kind, int32_t col, size_t prefixLength,
                          const tEntryId& id = {});
  uint8_t RowKind(int32_t row) const;
  std::string_view RowPath(int32_t row) const;  // valid as long as a cell's text
  tEntryId RowId(int32_t row) const;
  // Whether this build frees joined and made texts when their buffers are reused.
  static bool ChecksTextLifetimes();

  void ExchangeRows(int32_t a, int32_t b);
  // Row first + i takes the row first + sourceOf[i], with its data; sourceOf must be a
  // permutation of 0..n-1.
  void PermuteRows(int32_t first, const std::vector<int32_t>& sourceOf);
  void MoveRow(int32_t from, int32_t to);
  // Removes one row; later rows move up with their data.
  void DeleteRow(int32_t row);

  // Bytes of the texts stored, garbage included; a shared text counts for each cell.
  uint64_t ArenaBytes() const { return StoredBytes_; }

 private:
  static constexpr uint32_t kChunkSize = kLargeBlockBytes;
  static constexpr uint32_t kFirstChunkSize = 1u << 16;
  // Texts above this size get a chunk of their own, so a full chunk wastes little.
  static constexpr uint32_t kOwnChunkAbove = 1u << 16;
  static constexpr uint32_t kMaxTextLength = (1u << 24) - 1 - sizeof(uint32_t);
  // Shorter parts up to the last "/" are kept with the text: the number takes 4 bytes.
  static constexpr size_t kShortestPrefix = 16;
  static constexpr size_t kMostChunks = tTextRef::kInlineChunk;
  static constexpr size_t kMostShared = 32;
  static constexpr size_t kRecentSlots = 4096;
  static constexpr uint64_t kCompactAbove = uint64_t{64} << 20;
  // A path in a column beyond what the row data can name keeps a copy of its own.
  static constexpr int32_t kMostSharedCol = 254;

  size_t Index(int32_t col, int32_t row) const {
    return static_cast<size_t>(row) * static_cast<size_t>(ColCount_) + static_cast<size_t>(col);
  }
  void CheckCell(int32_t col, int32_t row) const {
    if (col < 0 || col >= ColCount_ || row < 0 || row >= RowCount_) ThrowCellRange(col, row);
  }
  [[noreturn]] static void ThrowCellRange(int32_t col, int32_t row);
  void CheckRow(int32_t row, const char* operation) const;
  // ref must outlive the text: an inline text lies in it.
  std::string_view Text(const tTextRef& ref) const {
    if (ref.Inline()) return InlineText(ref);
    if (ref.Made()) return MadeText(ref);
    if (ref.Coded) return Joined(ref, Chunks_, Prefixes_);
    if (ref.Length == 0) return {};
    return {Chunks_[ref.Chunk].get() + ref.Offset, static_cast<size_t>(ref.Length)};
  }
  static std::string_view InlineText(const tTextRef& ref) {
    return {reinterpret_cast<const char*>(&ref) + 2, ref.Chunk - tTextRef::kInlineChunk};
  }
  static std::string_view Bytes(tTextRef ref, const std::vector<tLargeBlock>& chunks) {
    return {chunks[ref.Chunk].get() + ref.Offset, static_cast<size_t>(ref.Length)};
  }
  // A coded text's prefix and rest, joined in a buffer of the reading thread.
  static std::string_view Joined(tTextRef ref, const std::vector<tLargeBlock>& chunks,
                                 const std::vector<tTextRef>& prefixes);
  std::string_view MadeText(tTextRef ref) const;
  // The next of the reading thread's buffers for joined and made texts, in a ring of 16.
  static std::string& ReadBuffer();
  tTextRef Store(std::string_view text);
  tTextRef StoreBytes(std::string_view head, std::string_view text);
  // A short text that a recent cell holds too (a time, an attribute text) shares its bytes.
  tTextRef StoreShared(std::string_view text);
  uint32_t PrefixNumber(std::string_view prefix);
  void DropCell(int32_t row, int32_t col, tTextRef ref);
  void DropPath(tRowData& data);
  void SetOwnPath(tRowData& data, tTextRef path);
  void SetId(tRowData& data, const tEntryId& id);
  void DropRow(int32_t row);
  void CompactIfWasteful();
  void Compact();

  std::shared_ptr<const tCellTextMaker> Maker_;
  std::vector<tLargeBlock> Chunks_;
  int32_t CurrentChunk_ = -1;  // the chunk that small texts are appended to
  uint32_t ChunkUsed_ = 0;
  uint32_t ChunkSize_ = 0;  // of the current chunk
  uint64_t StoredBytes_ = 0, GarbageBytes_ = 0;
  std::vector<tTextRef, tLargeArrayAllocator<tTextRef>> Cells_;  // row-major
  std::vector<tRowData, tLargeArrayAllocator<tRowData>> Rows_;
  std::vector<tTextRef> OwnPaths_;  // the paths that are no cell's start; slots never reused
  std::vector<tTextRef> Recent_;    // short texts by their hash, to share
  std::vector<tTextRef> Prefixes_;  // by number
  std::unordered_map<std::string_view, uint32_t> PrefixNumbers_;  // keys are in the arena
  std::vector<uint64_t> Devices_;
  // Per column the values of its cells (NaN: none); empty for a column without any.
  std::vector<std::vector<double>> Values_;
  std::unordered_map<uint64_t, uint16_t> DeviceNumbers_;  // 1 + index in Devices_
  std::vector<tEntryId> WideIds_;  // of rows that were given one, also of rows gone since
  int32_t ColCount_ = 0, RowCount_ = 0;
};

}  // namespace quarv

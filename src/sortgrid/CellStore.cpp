/*
 * Keeps a grid's cell texts, each row's path, kind and file identity, and optional numeric cell
 * values in flat arrays, with text bytes in chunks addressed by compact tTextRef values. Short
 * texts sit inside the reference, texts below a long enough folder prefix are stored as that
 * prefix's number plus the rest, and other texts may share an identical recent one. Replacing or
 * dropping a text only counts its bytes as garbage; most changing calls end in CompactIfWasteful,
 * which stores all live texts afresh once garbage outweighs them. A row's path is either a prefix
 * of one of its cells or a text of its own.
 */
#include "sortgrid/CellStore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/PlatformPaths.h"
#include "util/Error.h"

namespace quarv {

// The store starts without columns, so the all -1 list makes colCount new empty columns before the
// rows are added.
tCellStore::tCellStore(int32_t colCount, int32_t rowCount) {
  RearrangeCols(std::vector<int32_t>(colCount, -1));
  SetRowCount(rowCount);
}

void tCellStore::ThrowCellRange(int32_t col, int32_t row) {
  throw tError("tSortGrid.Cells(" + std::to_string(col) + ", " + std::to_string(row) +
               " out of range)");
}

void tCellStore::CheckRow(int32_t row, const char* operation) const {
  if (row < 0 || row >= RowCount_) {
    throw tError(std::string("tSortGrid.") + operation + "(" + std::to_string(row) +
                 " out of range)");
  }
}

// Up to kInlineBytes bytes go into the reference itself: the length is added to kInlineChunk, and
// the bytes start at the reference's third byte. A text whose last separator ends a prefix of at
// least kShortestPrefix bytes is stored as the prefix's 4-byte number and the rest, marked Coded.
// Any other text is shared with an identical recent one unless it is longer than kMostShared.
tTextRef tCellStore::Store(std::string_view text) {
  if (text.empty()) return {};
  if (text.size() > kMaxTextLength) {
    throw tError("text of " + std::to_string(text.size()) + " bytes too long for tSortGrid");
  }
  if (text.size() <= tTextRef::kInlineBytes) {
    tTextRef ref{};
    ref.Coded = 1;
    ref.Chunk = tTextRef::kInlineChunk + text.size();
    std::memcpy(reinterpret_cast<char*>(&ref) + 2, text.data(), text.size());
    return ref;
  }
  const size_t separator = text.rfind(PlatformPaths().Separator());
  if (separator == std::string_view::npos || separator + 1 < kShortestPrefix) {
    if (text.size() > kMostShared) return StoreBytes({}, text);
    return StoreShared(text);
  }
  const uint32_t number = PrefixNumber(text.substr(0, separator + 1));
  char head[sizeof number];
  std::memcpy(head, &number, sizeof number);
  tTextRef ref = StoreBytes({head, sizeof head}, text.substr(separator + 1));
  ref.Coded = 1;
  return ref;
}

// Each hash slot remembers the last text stored there; an older text of the slot stays in its
// cells but is no longer found. A hit adds the size to StoredBytes_ so that live bytes stay right
// when each sharing cell later counts them as garbage.
tTextRef tCellStore::StoreShared(std::string_view text) {
  if (Recent_.empty()) Recent_.resize(kRecentSlots);
  tTextRef& recent = Recent_[std::hash<std::string_view>()(text) % kRecentSlots];
  if (!recent.Empty() && Bytes(recent, Chunks_) == text) {
    StoredBytes_ += text.size();  // each cell's drop counts it as garbage
    return recent;
  }
  recent = StoreBytes({}, text);
  return recent;
}

// Each distinct prefix is stored once and numbered by its place in Prefixes_. The map's key views
// those stored bytes, which stay put because chunks never move. Prefixes count as stored bytes but
// never as garbage until Compact rebuilds them from the texts in use.
uint32_t tCellStore::PrefixNumber(std::string_view prefix) {
  if (const auto found = PrefixNumbers_.find(prefix); found != PrefixNumbers_.end())
    return found->second;
  const tTextRef stored = StoreBytes({}, prefix);
  const auto number = static_cast<uint32_t>(Prefixes_.size());
  Prefixes_.push_back(stored);
  PrefixNumbers_.emplace(Bytes(stored, Chunks_), number);
  return number;
}

namespace {

#ifdef QUARV_CHECK_TEXT_LIFETIMES
constexpr bool kCheckTextLifetimes = true;
#else
constexpr bool kCheckTextLifetimes = false;
#endif

}  // namespace

bool tCellStore::ChecksTextLifetimes() { return kCheckTextLifetimes; }

// Joined and made texts are assembled here, so a view of one holds only until 16 further such
// reads on the same thread reuse its buffer.
std::string& tCellStore::ReadBuffer() {
  constexpr size_t kBuffers = 16;
  thread_local std::array<std::string, kBuffers> buffers;
  thread_local size_t next = 0;
  std::string& buffer = buffers[next++ % kBuffers];
  if constexpr (kCheckTextLifetimes) {
    // The text this buffer held is freed, and the next one lies on the heap however short:
    // a view that outlived its reads reads freed memory.
    std::string().swap(buffer);
    buffer.reserve(32);
  }
  return buffer;
}

// The chunks and the prefix table are passed in so that Compact can read texts through the ones it
// has just replaced.
std::string_view tCellStore::Joined(tTextRef ref, const std::vector<tLargeBlock>& chunks,
                                    const std::vector<tTextRef>& prefixes) {
  const std::string_view bytes = Bytes(ref, chunks);
  uint32_t number = 0;
  std::memcpy(&number, bytes.data(), sizeof number);
  std::string& text = ReadBuffer();
  text.assign(Bytes(prefixes[number], chunks));
  text.append(bytes.substr(sizeof number));
  return text;
}

std::string_view tCellStore::MadeText(tTextRef ref) const {
  std::string& text = ReadBuffer();
  Maker_->Text(ref.MadeNumber(), text);
  return text;
}

// head and text are written back to back as one stored text. A text longer than kOwnChunkAbove
// gets a chunk of exactly its size that never becomes current, so smaller texts keep filling the
// current chunk. Otherwise a new chunk starts when none is current or the text does not fit:
// kFirstChunkSize at first, then twice the last size, up to kChunkSize.
tTextRef tCellStore::StoreBytes(std::string_view head, std::string_view text) {
  const auto length = static_cast<uint32_t>(head.size() + text.size());
  const bool ownChunk = length > kOwnChunkAbove;
  if (ownChunk || CurrentChunk_ < 0 || ChunkUsed_ + length > ChunkSize_) {
    if (Chunks_.size() >= kMostChunks) throw tError("out of memory in tSortGrid.Cells");
    // text may lie in an older chunk; a new chunk never moves the old ones.
    // Small listings take small chunks, larger ones chunks of kChunkSize.
    const uint32_t size =
        CurrentChunk_ < 0 ? kFirstChunkSize : std::min(ChunkSize_ * 2, kChunkSize);
    tLargeBlock block = AllocateLargeBlock(ownChunk ? length : size);
    if (!block) throw tError("out of memory in tSortGrid.Cells");
    Chunks_.push_back(std::move(block));
    if (!ownChunk) {
      CurrentChunk_ = static_cast<int32_t>(Chunks_.size() - 1);
      ChunkUsed_ = 0;
      ChunkSize_ = size;
    }
  }
  tTextRef ref{};
  if (ownChunk) {
    ref.Chunk = Chunks_.size() - 1;
    ref.Offset = 0;
  } else {
    ref.Chunk = static_cast<uint32_t>(CurrentChunk_);
    ref.Offset = ChunkUsed_;
    ChunkUsed_ += length;
  }
  ref.Length = length;
  char* const bytes = Chunks_[ref.Chunk].get() + ref.Offset;
  if (!head.empty()) std::memcpy(bytes, head.data(), head.size());
  if (!text.empty()) std::memcpy(bytes + head.size(), text.data(), text.size());
  StoredBytes_ += length;
  return ref;
}

// SharedCol is col + 1 when the row's path is the first Value bytes of this cell. A plainly stored
// cell can keep just those bytes: with a 20-byte cell and a 12-byte path, 8 bytes become garbage
// and the shortened reference becomes the path's own. A Coded cell cannot be cut like that, so its
// path is copied out and stored anew, which works because garbage stays readable until compaction.
void tCellStore::DropCell(int32_t row, int32_t col, tTextRef ref) {
  tRowData& data = Rows_[row];
  if (data.SharedCol == static_cast<uint64_t>(col) + 1 && ref.Coded) {
    GarbageBytes_ += ref.ArenaBytes();
    const std::string path(Text(ref).substr(0, data.Value));
    SetOwnPath(data, Store(path));
  } else if (data.SharedCol == static_cast<uint64_t>(col) + 1) {
    // The path keeps its prefix of the cell alive on its own from now on.
    GarbageBytes_ += ref.Length - data.Value;
    ref.Length = data.Value;
    SetOwnPath(data, ref);
  } else {
    GarbageBytes_ += ref.ArenaBytes();
  }
}

// Value becomes the 1-based index into OwnPaths_, or 0 for no path. OwnPaths_ only grows until
// Compact or ClearCells, and a replaced entry stays behind as counted garbage.
void tCellStore::SetOwnPath(tRowData& data, tTextRef path) {
  data.SharedCol = 0;
  data.Value = 0;
  if (path.Empty()) return;
  OwnPaths_.push_back(path);
  data.Value = OwnPaths_.size();
}

void tCellStore::DropPath(tRowData& data) {
  if (data.SharedCol == 0 && data.Value > 0)
    GarbageBytes_ += OwnPaths_[data.Value - 1].ArenaBytes();
  data.SharedCol = 0;
  data.Value = 0;
}

// The cells go first: dropping the path's cell turns the path into an own path, which DropPath
// then counts, so the whole row becomes garbage.
void tCellStore::DropRow(int32_t row) {
  const tTextRef* cells = Cells_.data() + Index(0, row);
  for (int32_t col = 0; col < ColCount_; ++col) DropCell(row, col, cells[col]);
  DropPath(Rows_[row]);
}

namespace {

// NaN marks a row without an explicit value; CellValue then falls back to a made cell's value.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// Rows beyond n are dropped first so that their bytes count as garbage. Added rows get empty cells
// and no path or identity, and only the value columns that already exist grow, padded with NaN.
void tCellStore::SetRowCount(int32_t n) {
  if (n < 0) throw tError("invalid tSortGrid.RowCount(" + std::to_string(n) + ")");
  for (int32_t row = n; row < RowCount_; ++row) DropRow(row);
  Cells_.resize(static_cast<size_t>(n) * static_cast<size_t>(ColCount_));
  Rows_.resize(n);
  for (std::vector<double>& values : Values_)
    if (!values.empty()) values.resize(n, kNoValue);
  RowCount_ = n;
  CompactIfWasteful();
}

// sourceOf[k] is the old column shown as new column k, or -1 for a new empty one. Any other value,
// or an old column used twice, raises tError before anything changes. With three columns, {2, 0}
// keeps old columns 2 and 0 in that order and drops column 1.
void tCellStore::RearrangeCols(const std::vector<int32_t>& sourceOf) {
  const auto newCount = static_cast<int32_t>(sourceOf.size());
  std::vector<int32_t> newColOf(ColCount_, -1);
  for (int32_t k = 0; k < newCount; ++k) {
    const int32_t source = sourceOf[k];
    if (source < -1 || source >= ColCount_ || (source >= 0 && newColOf[source] >= 0)) {
      throw tError("invalid column " + std::to_string(source) + " in tSortGrid.Cells");
    }
    if (source >= 0) newColOf[source] = k;
  }
  std::vector<tTextRef, tLargeArrayAllocator<tTextRef>> rearranged;
  if (newCount != ColCount_) rearranged.resize(static_cast<size_t>(newCount) * RowCount_);
  // Each row is copied out first because, when the count is unchanged, the new row is written over
  // the old one in place.
  std::vector<tTextRef> oldRow(ColCount_);
  for (int32_t row = 0; row < RowCount_; ++row) {
    tTextRef* cells = Cells_.data() + Index(0, row);
    std::copy(cells, cells + ColCount_, oldRow.begin());
    for (int32_t col = 0; col < ColCount_; ++col) {
      if (newColOf[col] < 0) DropCell(row, col, oldRow[col]);
    }
    tTextRef* target =
        newCount != ColCount_ ? rearranged.data() + static_cast<size_t>(row) * newCount : cells;
    for (int32_t k = 0; k < newCount; ++k) {
      target[k] = sourceOf[k] >= 0 ? oldRow[sourceOf[k]] : tTextRef{};
    }
    tRowData& data = Rows_[row];  // a dropped column gave the path its own text above
    // The path follows its cell to the cell's new column; if that column lies beyond
    // kMostSharedCol, the path is copied into a text of its own instead.
    if (data.SharedCol > 0) {
      const int32_t to = newColOf[data.SharedCol - 1];
      if (to > kMostSharedCol) {
        const std::string path(Text(oldRow[data.SharedCol - 1]).substr(0, data.Value));
        SetOwnPath(data, Store(path));
      } else {
        data.SharedCol = to + 1;
      }
    }
  }
  if (newCount != ColCount_) Cells_.swap(rearranged);
  std::vector<std::vector<double>> values(newCount);
  for (int32_t k = 0; k < newCount; ++k)
    if (sourceOf[k] >= 0 && sourceOf[k] < static_cast<int32_t>(Values_.size()))
      values[k] = std::move(Values_[sourceOf[k]]);
  Values_ = std::move(values);
  ColCount_ = newCount;
  CompactIfWasteful();
}

void tCellStore::SetCell(int32_t col, int32_t row, std::string_view text) {
  CheckCell(col, row);
  const tTextRef stored = Store(text);  // before the old text is dropped: text may be it
  tTextRef& cell = Cells_[Index(col, row)];
  const tTextRef old = cell;
  cell = stored;
  DropCell(row, col, old);
  if (col < static_cast<int32_t>(Values_.size()) && !Values_[col].empty())
    Values_[col][row] = kNoValue;
  CompactIfWasteful();
}

// Values_ is sized to the columns only here, and a column's vector only on its first value, with
// NaN for every other row.
void tCellStore::SetCellValue(int32_t col, int32_t row, double value) {
  CheckCell(col, row);
  if (static_cast<int32_t>(Values_.size()) < ColCount_) Values_.resize(ColCount_);
  std::vector<double>& values = Values_[col];
  if (values.empty()) values.assign(RowCount_, kNoValue);
  values[row] = value;
}

// An explicit value comes first, then a made cell's value from the maker. A plain text has no
// value and returns false, leaving value untouched.
bool tCellStore::CellValue(int32_t col, int32_t row, double& value) const {
  CheckCell(col, row);
  if (col < static_cast<int32_t>(Values_.size()) && !Values_[col].empty() &&
      !std::isnan(Values_[col][row])) {
    value = Values_[col][row];
    return true;
  }
  const tTextRef ref = Cells_[Index(col, row)];
  if (!ref.Made()) return false;
  value = Maker_->Value(ref.MadeNumber());
  return true;
}

void tCellStore::SetTextMaker(std::shared_ptr<const tCellTextMaker> maker) {
  Maker_ = std::move(maker);
}

// A made cell keeps only the maker's number; the maker produces its text on each read and its
// value on each CellValue.
void tCellStore::SetCellMade(int32_t col, int32_t row, int64_t number) {
  CheckCell(col, row);
  if (!Maker_) throw tError("tSortGrid.SetCellMade without a text maker");
  if (number < -tTextRef::kMostMade - 1 || number > tTextRef::kMostMade) {
    // Beyond the reference's bits: kept as text and value.
    std::string text;
    Maker_->Text(number, text);
    SetCell(col, row, text);
    SetCellValue(col, row, Maker_->Value(number));
    return;
  }
  tTextRef& cell = Cells_[Index(col, row)];
  const tTextRef old = cell;
  cell = tTextRef::MadeOf(number);
  DropCell(row, col, old);
  if (col < static_cast<int32_t>(Values_.size()) && !Values_[col].empty())
    Values_[col][row] = kNoValue;
  CompactIfWasteful();
}

// Frees all texts, paths, identities and values, but keeps the row and column counts and the text
// maker.
void tCellStore::ClearCells() {
  Chunks_.clear();
  Chunks_.shrink_to_fit();
  CurrentChunk_ = -1;
  ChunkUsed_ = 0;
  StoredBytes_ = GarbageBytes_ = 0;
  std::fill(Cells_.begin(), Cells_.end(), tTextRef{});
  std::fill(Rows_.begin(), Rows_.end(), tRowData{});
  OwnPaths_.clear();
  OwnPaths_.shrink_to_fit();
  Recent_.clear();
  Recent_.shrink_to_fit();
  Prefixes_.clear();
  Prefixes_.shrink_to_fit();
  PrefixNumbers_.clear();
  Values_.clear();
  Devices_.clear();
  DeviceNumbers_.clear();
  WideIds_.clear();
  WideIds_.shrink_to_fit();
}

// An inode with nonzero high bits keeps its whole identity in WideIds_; the row then holds the
// index and kWideIdentity as its device. Otherwise the inode is split over InoLow and InoHigh, and
// the device becomes its 1-based number in Devices_, the first device seen getting 1. Device 0
// means no identity, which RowId returns as tEntryId{}.
void tCellStore::SetId(tRowData& data, const tEntryId& id) {
  const bool wide = id.InoHigh != 0;
  const uint64_t ino = wide ? WideIds_.size() : id.Ino;
  data.InoLow = static_cast<uint32_t>(ino);
  data.InoHigh = static_cast<uint32_t>(ino >> 32);
  data.Stamp = id.Stamp;
  data.Device = 0;
  if (id == tEntryId{}) return;
  if (wide) {
    WideIds_.push_back(id);
    data.Device = kWideIdentity;
    return;
  }
  auto [number, added] = DeviceNumbers_.try_emplace(id.Dev, 0);
  if (added) {
    if (Devices_.size() + 1 >= kWideIdentity)
      throw tError("too many devices in tSortGrid.SetRowData");
    Devices_.push_back(id.Dev);
    number->second = static_cast<uint16_t>(Devices_.size());
  }
  data.Device = number->second;
}

// The new path is stored before the old one is dropped, since path may view the row's current
// path.
void tCellStore::SetRowData(int32_t row, uint8_t kind, std::string_view path, const tEntryId& id) {
  CheckRow(row, "SetRowData");
  const tTextRef stored = Store(path);
  tRowData& data = Rows_[row];
  DropPath(data);
  SetOwnPath(data, stored);
  data.Kind = kind;
  SetId(data, id);
  CompactIfWasteful();
}

// The path is the cell's first prefixLength bytes and shares the cell's storage, so it follows the
// cell when columns move. A zero length sets no path, and a column beyond kMostSharedCol copies
// the path through SetRowData.
void tCellStore::SetRowDataFromCell(int32_t row, uint8_t kind, int32_t col, size_t prefixLength,
                                    const tEntryId& id) {
  CheckCell(col, row);
  if (prefixLength > Cell(col, row).size()) {
    throw tError("tSortGrid.SetRowDataFromCell(" + std::to_string(prefixLength) +
                 " beyond the cell)");
  }
  if (col > kMostSharedCol) {
    const std::string path(Cell(col, row).substr(0, prefixLength));
    SetRowData(row, kind, path, id);
    return;
  }
  tRowData& data = Rows_[row];
  DropPath(data);
  data.SharedCol = prefixLength > 0 ? static_cast<uint64_t>(col) + 1 : 0;
  data.Value = prefixLength;
  data.Kind = kind;
  SetId(data, id);
  CompactIfWasteful();
}

uint8_t tCellStore::RowKind(int32_t row) const {
  CheckRow(row, "RowKind");
  return Rows_[row].Kind;
}

std::string_view tCellStore::RowPath(int32_t row) const {
  CheckRow(row, "RowPath");
  const tRowData& data = Rows_[row];
  if (data.SharedCol > 0)
    return Text(Cells_[Index(static_cast<int32_t>(data.SharedCol) - 1, row)]).substr(0, data.Value);
  return data.Value > 0 ? Text(OwnPaths_[data.Value - 1]) : std::string_view{};
}

tEntryId tCellStore::RowId(int32_t row) const {
  CheckRow(row, "RowId");
  const tRowData& data = Rows_[row];
  if (data.Device == 0) return {};
  const uint64_t ino = uint64_t{data.InoHigh} << 32 | data.InoLow;
  if (data.Device == kWideIdentity) return WideIds_[ino];
  return {Devices_[data.Device - 1], ino, data.Stamp};
}

void tCellStore::ExchangeRows(int32_t a, int32_t b) {
  CheckRow(a, "ExchangeRows");
  CheckRow(b, "ExchangeRows");
  if (a == b) return;
  tTextRef* rowA = Cells_.data() + Index(0, a);
  std::swap_ranges(rowA, rowA + ColCount_, Cells_.data() + Index(0, b));
  std::swap(Rows_[a], Rows_[b]);
  for (std::vector<double>& values : Values_)
    if (!values.empty()) std::swap(values[a], values[b]);
}

// sourceOf[i] is the position, counted from first, of the row that ends up at first + i; it must
// be a permutation of 0..n-1. Following each cycle moves every row once while holding only one.
// For {2, 0, 1}: hold row 0, pull row 2 into 0 and row 1 into 2, then put the held row at 1.
void tCellStore::PermuteRows(int32_t first, const std::vector<int32_t>& sourceOf) {
  const auto n = static_cast<int32_t>(sourceOf.size());
  if (n == 0) return;
  CheckRow(first, "PermuteRows");
  CheckRow(first + n - 1, "PermuteRows");
  std::vector<bool> placed(n);
  for (const int32_t source : sourceOf) {
    if (source < 0 || source >= n || placed[source]) {
      throw tError("invalid row " + std::to_string(source) + " in tSortGrid.PermuteRows");
    }
    placed[source] = true;
  }
  // Each cycle of the permutation: hold its first row, pull the others along, put it back.
  std::fill(placed.begin(), placed.end(), false);
  std::vector<tTextRef> held(ColCount_);
  const auto cellsOf = [this, first](int32_t at) { return Cells_.data() + Index(0, first + at); };
  for (int32_t start = 0; start < n; ++start) {
    if (placed[start]) continue;
    std::copy(cellsOf(start), cellsOf(start) + ColCount_, held.begin());
    const tRowData heldData = Rows_[first + start];
    int32_t at = start;
    for (int32_t from = sourceOf[at]; from != start; at = from, from = sourceOf[at]) {
      placed[at] = true;
      std::copy(cellsOf(from), cellsOf(from) + ColCount_, cellsOf(at));
      Rows_[first + at] = Rows_[first + from];
    }
    placed[at] = true;
    std::copy(held.begin(), held.end(), cellsOf(at));
    Rows_[first + at] = heldData;
  }
  for (std::vector<double>& values : Values_) {
    if (values.empty()) continue;
    std::vector<double> moved(n);
    for (int32_t i = 0; i < n; ++i) moved[i] = values[first + sourceOf[i]];
    std::copy(moved.begin(), moved.end(), values.begin() + first);
  }
}

// The rows in between shift by one toward from's old place: moving 1 to 3 turns rows 1, 2, 3 into
// 2, 3, 1.
void tCellStore::MoveRow(int32_t from, int32_t to) {
  CheckRow(from, "MoveRow");
  CheckRow(to, "MoveRow");
  const auto cells = Cells_.begin();
  const auto rows = Rows_.begin();
  if (from < to) {
    std::rotate(cells + Index(0, from), cells + Index(0, from + 1), cells + Index(0, to + 1));
    std::rotate(rows + from, rows + from + 1, rows + to + 1);
  } else if (from > to) {
    std::rotate(cells + Index(0, to), cells + Index(0, from), cells + Index(0, from + 1));
    std::rotate(rows + to, rows + from, rows + from + 1);
  }
  for (std::vector<double>& values : Values_) {
    if (values.empty()) continue;
    const auto at = values.begin();
    if (from < to) std::rotate(at + from, at + from + 1, at + to + 1);
    if (from > to) std::rotate(at + to, at + from, at + from + 1);
  }
}

void tCellStore::DeleteRow(int32_t row) {
  CheckRow(row, "DeleteRow");
  DropRow(row);
  Cells_.erase(Cells_.begin() + Index(0, row), Cells_.begin() + Index(0, row + 1));
  Rows_.erase(Rows_.begin() + row);
  for (std::vector<double>& values : Values_)
    if (!values.empty()) values.erase(values.begin() + row);
  --RowCount_;
  CompactIfWasteful();
}

// Compaction runs only once garbage passes kCompactAbove and outweighs the live bytes, that is,
// when more than half of what is stored is garbage. The live bytes a compaction copies are then
// fewer than the garbage it frees.
void tCellStore::CompactIfWasteful() {
  const uint64_t live = StoredBytes_ - GarbageBytes_;
  if (GarbageBytes_ > kCompactAbove && GarbageBytes_ > live) Compact();
}

// Every arena text is read through the old chunks and prefix table and stored again, which
// rebuilds the prefix and recent tables from live texts only. Inline and made references stay as
// they are, the own paths still in use are renumbered in row order, and the old chunks are
// destroyed when Compact returns.
void tCellStore::Compact() {
  const std::vector<tLargeBlock> old = std::move(Chunks_);
  Chunks_.clear();
  CurrentChunk_ = -1;
  ChunkUsed_ = 0;
  StoredBytes_ = GarbageBytes_ = 0;
  const std::vector<tTextRef> oldOwnPaths = std::move(OwnPaths_);
  const std::vector<tTextRef> oldPrefixes = std::move(Prefixes_);
  Prefixes_.clear();
  Recent_.clear();
  PrefixNumbers_.clear();
  std::vector<tTextRef> ownPaths;
  const auto oldText = [&old, &oldPrefixes](const tTextRef& ref) {
    if (ref.Inline()) return InlineText(ref);
    return ref.Coded ? Joined(ref, old, oldPrefixes) : Bytes(ref, old);
  };
  for (int32_t row = 0; row < RowCount_; ++row) {
    tTextRef* cells = Cells_.data() + Index(0, row);
    for (int32_t col = 0; col < ColCount_; ++col) {
      if (cells[col].InArena()) cells[col] = Store(oldText(cells[col]));
    }
    tRowData& data = Rows_[row];
    if (data.SharedCol == 0 && data.Value > 0) {
      ownPaths.push_back(Store(oldText(oldOwnPaths[data.Value - 1])));
      data.Value = ownPaths.size();
    }
  }
  OwnPaths_ = std::move(ownPaths);
}

}  // namespace quarv

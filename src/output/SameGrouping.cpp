// The grouping walks the rows top to bottom and, for each row, finds the partner the pairwise
// upward search would find: the nearest row above, within the rows of equal size text and
// skipping rows marked "Err", whose file is identical. Instead of comparing the row with every
// row above, it looks the partner up by content digest and confirms it byte for byte. Where
// the pairwise search would have met an unreadable file before finding a partner, the row is
// marked "Err" just the same.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "output/Listing.h"
#include "output/SameDigest.h"
#include "platform/FileAttributes.h"
#include "util/NumberText.h"
#include "zusatz/FileTime.h"

namespace quarv {

namespace {

// Links would be read through to their target, devices and FIFOs may never end.
constexpr uint32_t kNotARegularFile = faDirectory | faReparsePoint | faDevice;

enum class tKind : uint8_t {
  Skipped,   // not a regular file: never opened, never grouped, passed over by the search
  Failed,    // could not be looked up, opened or read in its first block
  Readable,  // its first block is known
};

// What a read beyond the first block showed; only needed when another row shares that block.
enum class tWhole : uint8_t { Unknown, Readable, Failed };

struct tEntry {
  tKind Kind = tKind::Skipped;
  tWhole Whole = tWhole::Unknown;
  bool SizeKnown = false;
  int64_t Size = 0;
  XXH128_hash_t Head{}, Digest{};
  int32_t Class = -1;  // rows confirmed identical share a class
  std::string Path;
};

// The rows above the current one that the pairwise search would compare with (not marked
// "Err"), indexed by what decides the outcome of such a comparison.
struct tCandidates {
  int32_t Count = 0;
  int32_t SizeUnknown = 0;
  std::map<int64_t, int32_t> BySize;
  int32_t FailedSizeUnknown = 0;
  std::map<int64_t, int32_t> FailedBySize;
  struct tHeadGroup {
    std::vector<int32_t> Rows;         // every row with this first block
    std::vector<int32_t> Pending;      // rows whose whole digest is not read yet
    std::vector<int32_t> WholeFailed;  // rows that failed beyond their first block
  };
  std::map<tDigestKey, tHeadGroup> ByHead;
  std::map<tDigestKey, std::vector<int32_t>> ByDigest;
};

class tGrouper {
 public:
  explicit tGrouper(const tSameGrouping& g) : G_(g) {}

  bool Run() {
    for (int32_t first = 1; first <= G_.LastBodyRow;) {
      int32_t last = first;
      const std::string_view text = G_.Grid.Cell(G_.SizeCol, first);
      while (last < G_.LastBodyRow && G_.Grid.Cell(G_.SizeCol, last + 1) == text) ++last;
      if (!GroupRun(first, last)) return false;
      first = last + 1;
    }
    return true;
  }

 private:
  bool Poll() {
    if (!Stopped_ && !G_.GoOn()) Stopped_ = true;
    return !Stopped_;
  }

  void Unreadable(const std::string& path) {
    if (G_.OnUnreadable && Unreadable_.insert(path).second) G_.OnUnreadable(path);
  }

  void SetSameCell(int32_t row, std::string_view text) {
    if (G_.Grid.Cell(G_.SameCol, row) != text) G_.Grid.SetCellText(G_.SameCol, row, text);
  }

  bool GroupRun(int32_t first, int32_t last) {
    Entries_.assign(static_cast<size_t>(last - first) + 1, tEntry{});
    First_ = first;
    Above_ = tCandidates{};
    for (int32_t row = first; row <= last; ++row) {
      if (!Poll()) return false;
      G_.Grid.SetRow(row);
      SetSameCell(row, {});
      if (first == last) break;  // alone with its size: nothing to compare
      tEntry& entry = At(row);
      if (!Inspect(row, entry)) return false;
      if (entry.Kind == tKind::Skipped) continue;
      bool err = false;
      int32_t partner = -1;
      if (!Search(entry, err, partner)) return false;
      if (partner >= 0) {
        if (G_.Grid.Cell(G_.SameCol, partner).empty())
          SetSameCell(partner, Int64ToSepStr(++Counter_, 1, true, G_.Locale));
        SetSameCell(row, G_.Grid.GetCellText(G_.SameCol, partner));
      } else if (err) {
        SetSameCell(row, "Err");
        continue;  // passed over by the rows below
      }
      AddCandidate(row, entry);
    }
    return true;
  }

  tEntry& At(int32_t row) { return Entries_[static_cast<size_t>(row - First_)]; }

  // Looks the row's entry up and reads its first block.
  bool Inspect(int32_t row, tEntry& entry) {
    if (G_.Grid.RowKind(row) != rkFile) return true;
    entry.Path = G_.Grid.RowPath(row);
    tFindData data;
    const bool found = G_.Fs.LookUp(entry.Path, data) == 0;
    if (found && (data.Attr & kNotARegularFile)) return true;
    if (G_.SizesInBytes) {
      entry.SizeKnown = TrySepStrToInt64(G_.Grid.Cell(G_.SizeCol, row), G_.Locale, entry.Size);
      if (!entry.SizeKnown) return true;
    } else {
      entry.SizeKnown = found;
      if (found) entry.Size = SearchRecSize(data);
    }
    entry.Kind = tKind::Failed;
    // Empty files are equal without being opened.
    if (entry.SizeKnown && entry.Size == 0) {
      entry.Kind = tKind::Readable;
      entry.Whole = tWhole::Readable;
      entry.Head = entry.Digest = XXH3_128bits(nullptr, 0);
      return true;
    }
    if (!found ||
        ReadHeadDigest(G_.Fs, entry.Path, entry.Size, entry.Head) != tDigestOutcome::Done) {
      Unreadable(entry.Path);
      return true;
    }
    entry.Kind = tKind::Readable;
    if (entry.Size <= kSameBlockSize) {
      entry.Whole = tWhole::Readable;
      entry.Digest = entry.Head;
    }
    return Poll();
  }

  bool ReadWhole(tEntry& entry) {
    if (entry.Whole != tWhole::Unknown) return true;
    const tDigestOutcome outcome = ReadWholeDigest(
        G_.Fs, entry.Path, entry.Size, [this] { return Poll(); }, entry.Digest);
    if (outcome == tDigestOutcome::Stopped) return false;
    entry.Whole = outcome == tDigestOutcome::Done ? tWhole::Readable : tWhole::Failed;
    if (entry.Whole == tWhole::Failed) Unreadable(entry.Path);
    return true;
  }

  // The search of one row: the partner row, or -1 and whether a comparison failed on the way.
  bool Search(tEntry& entry, bool& err, int32_t& partner) {
    if (entry.Kind == tKind::Failed) {
      // Every comparison fails, except in KBytes with a file of another real size.
      err = !entry.SizeKnown ? Above_.Count > 0
                             : Above_.SizeUnknown > 0 || Count(Above_.BySize, entry.Size) > 0;
      return true;
    }
    err = Above_.FailedSizeUnknown > 0 || Count(Above_.FailedBySize, entry.Size) > 0;
    auto group = Above_.ByHead.find({entry.Size, entry.Head});
    if (group == Above_.ByHead.end()) return true;  // every row above differs in its first block
    if (!ReadPending(group->second) || !ReadWhole(entry)) return false;
    if (entry.Whole == tWhole::Failed) return FailsAgainstAny(entry, group->second.Rows, err);
    const auto same = Above_.ByDigest.find({entry.Size, entry.Digest});
    if (same == Above_.ByDigest.end())
      return FailsAgainstAny(entry, group->second.WholeFailed, err);
    std::vector<int32_t> rejected;
    for (auto it = same->second.rbegin(); it != same->second.rend(); ++it) {
      const int32_t row = *it;
      tEntry& other = At(row);
      if (std::find(rejected.begin(), rejected.end(), other.Class) != rejected.end()) continue;
      tCompareResult result;
      result.Same = entry.Size == 0;
      if (!result.Same)
        result =
            ConfirmSameFiles(G_.Fs, entry.Path, other.Path, entry.Size, [this] { return Poll(); });
      if (Stopped_) return false;
      if (other.Class < 0) other.Class = row;
      if (result.Same) {
        entry.Class = other.Class;
        partner = row;
        return true;
      }
      if (result.Err) {
        err = true;
        Unreadable(result.Unreadable);
      } else {
        rejected.push_back(other.Class);
      }
    }
    return FailsAgainstAny(entry, group->second.WholeFailed, err);
  }

  // A file that fails beyond its first block: whether the pairwise comparison fails depends
  // on whether a difference comes before the failure, so these rare pairs are compared as
  // the pairwise search compares them.
  bool FailsAgainstAny(const tEntry& entry, const std::vector<int32_t>& rows, bool& err) {
    for (auto it = rows.rbegin(); it != rows.rend() && !err; ++it) {
      const tCompareResult result =
          CompareFiles(G_.Fs, entry.Path, At(*it).Path, entry.Size, [this] { return Poll(); });
      if (Stopped_) return false;
      err = result.Err;
      if (err) Unreadable(result.Unreadable);
    }
    return true;
  }

  bool ReadPending(tCandidates::tHeadGroup& group) {
    for (int32_t row : group.Pending) {
      tEntry& entry = At(row);
      if (!ReadWhole(entry)) return false;
      AddWhole(row, entry, group);
    }
    group.Pending.clear();
    return true;
  }

  void AddWhole(int32_t row, const tEntry& entry, tCandidates::tHeadGroup& group) {
    if (entry.Whole == tWhole::Failed)
      group.WholeFailed.push_back(row);
    else
      Above_.ByDigest[{entry.Size, entry.Digest}].push_back(row);
  }

  void AddCandidate(int32_t row, const tEntry& entry) {
    ++Above_.Count;
    if (!entry.SizeKnown) {
      ++Above_.SizeUnknown;
      ++Above_.FailedSizeUnknown;
      return;
    }
    ++Above_.BySize[entry.Size];
    if (entry.Kind == tKind::Failed) {
      ++Above_.FailedBySize[entry.Size];
      return;
    }
    tCandidates::tHeadGroup& group = Above_.ByHead[{entry.Size, entry.Head}];
    group.Rows.push_back(row);
    if (entry.Whole == tWhole::Unknown)
      group.Pending.push_back(row);
    else
      AddWhole(row, entry, group);
  }

  static int32_t Count(const std::map<int64_t, int32_t>& counts, int64_t size) {
    const auto it = counts.find(size);
    return it == counts.end() ? 0 : it->second;
  }

  const tSameGrouping& G_;
  std::vector<tEntry> Entries_;
  int32_t First_ = 1;
  tCandidates Above_;
  uint32_t Counter_ = 0;
  bool Stopped_ = false;
  std::set<std::string> Unreadable_;
};

}  // namespace

bool GroupSameFiles(const tSameGrouping& grouping) { return tGrouper(grouping).Run(); }

}  // namespace quarv

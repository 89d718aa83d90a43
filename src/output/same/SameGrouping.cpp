// The grouping walks the rows top to bottom and, for each row, finds the partner the pairwise
// upward search would find: the nearest row above, within the rows of equal size text and
// skipping rows marked "Err", whose file is identical. Instead of comparing the row with every
// row above, it looks the partner up by content digest and confirms it byte for byte. Where
// the pairwise search would have met an unreadable file before finding a partner, the row is
// marked "Err" just the same.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "output/report/Listing.h"
#include "output/same/SameFileHead.h"
#include "output/same/SameReadAhead.h"
#include "platform/ErrorCodes.h"
#include "util/NumberText.h"

namespace quarv {

namespace {

// Rows of the runs ahead that helpers may read before the grouping comes to them: enough to
// keep them busy; each waiting row holds its path.
constexpr int32_t kRowsAhead = 1024;

struct tEntry : tFileHead {
  int32_t Class = -1;  // rows confirmed identical share a class
  tSameFile File;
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
  explicit tGrouper(const tSameGrouping& g)
      : G_(g),
        Ahead_(std::make_shared<tSharedReach>(g.Fs, g.Base), g.ReadAheadHelpers, g.ReadTimeout) {}

  bool Run() {
    for (int32_t first = 1; first <= G_.LastBodyRow;) {
      const int32_t last = RunEnd(first);
      Offer(first + kRowsAhead);
      if (!GroupRun(first, last)) return false;
      Ahead_.Forget(last);
      first = last + 1;
    }
    return true;
  }

 private:
  // The last row of the run that begins at first: the file rows of one size text, with the
  // rows among them that stand for no file (an error row sorts with the empty files), which
  // never break a run.
  int32_t RunEnd(int32_t first) const {
    int32_t sized = -1;  // the run's first file row, whose size text the others match
    int32_t last = first;
    for (int32_t row = first; row <= G_.LastBodyRow; ++row) {
      if (IsFileRow(G_.Grid.RowKind(row))) {
        if (sized < 0)
          sized = row;
        else if (G_.Grid.Cell(G_.SizeCol, row) != G_.Grid.Cell(G_.SizeCol, sized))
          break;
      }
      last = row;
    }
    return last;
  }

  // Fewer than two files in the rows: nothing to compare.
  bool Alone(int32_t first, int32_t last) const {
    int32_t files = 0;
    for (int32_t row = first; row <= last && files < 2; ++row)
      files += IsFileRow(G_.Grid.RowKind(row)) ? 1 : 0;
    return files < 2;
  }

  // Hands the runs that begin before row limit to the helpers (not those of one row: they
  // are compared with nothing).
  void Offer(int32_t limit) {
    while (Offered_ <= G_.LastBodyRow && Offered_ < limit) {
      const int32_t last = RunEnd(Offered_);
      if (!Alone(Offered_, last)) {
        std::vector<tSameJob> jobs;
        for (int32_t row = Offered_; row <= last; ++row) jobs.push_back(Job(row));
        Ahead_.AddRun(std::move(jobs));
      }
      Offered_ = last + 1;
    }
  }

  tSameJob Job(int32_t row) const {
    tSameJob job;
    job.Row = row;
    job.IsFile = G_.Grid.RowKind(row) == rkFile;
    if (job.IsFile) job.File = {G_.Grid.RowPathCopy(row), G_.Grid.RowId(row)};
    job.SizesInBytes = G_.SizesInBytes;
    if (job.SizesInBytes)
      job.CellSizeKnown = TrySepStrToInt64(G_.Grid.Cell(G_.SizeCol, row), G_.Locale, job.CellSize);
    return job;
  }

  bool Poll() {
    if (!Stopped_ && !G_.GoOn()) Stopped_ = true;
    return !Stopped_;
  }

  // A file that timed out is not read again: it would hang once more.
  void Unreadable(const std::string& path, bool timedOut) {
    if (timedOut) Hung_.insert(path);
    if (G_.OnUnreadable && Unreadable_.insert(path).second)
      G_.OnUnreadable(path, timedOut ? kTimedOut : 0);
  }

  // Runs read on the grouping's own helper into result; false when the grouping stopped. A
  // read that did not return in time leaves result to timedOut, with the file it was at.
  template <typename tResult>
  bool Here(std::function<tResult(tSameSource&, const tGoOn&)> read, tResult& result,
            const std::function<void(const std::string& hung)>& timedOut) {
    auto out = std::make_shared<tResult>();
    std::string hung;
    const tSameReadAhead::tOutcome outcome =
        Ahead_.ReadHere([read = std::move(read), out](
                            tSameSource& source, const tGoOn& goOn) { *out = read(source, goOn); },
                        [this] { return Poll(); }, hung);
    if (outcome == tSameReadAhead::tOutcome::Stopped) return false;
    if (outcome == tSameReadAhead::tOutcome::TimedOut)
      timedOut(hung);
    else
      result = std::move(*out);
    return true;
  }

  static tCompareResult TimedOutOn(const std::string& path) { return {false, true, path, true}; }

  // Compares two files on the own helper (confirm: in large pieces); one known to hang fails
  // the comparison at once. False when the grouping stopped.
  bool Compared(const tSameFile& a, const tSameFile& b, int64_t size, bool confirm,
                tCompareResult& result) {
    for (const tSameFile* file : {&a, &b}) {
      if (Hung_.contains(file->Path)) {
        result = TimedOutOn(file->Path);
        return true;
      }
    }
    const auto compare = confirm ? &ConfirmSameFiles : &CompareFiles;
    return Here<tCompareResult>(
        [a, b, size, compare](tSameSource& source, const tGoOn& goOn) {
          return compare(source, a, b, size, goOn);
        },
        result, [&result](const std::string& hung) { result = TimedOutOn(hung); });
  }

  // Confirms byte for byte that the files of two rows of equal digests are identical: what
  // helpers compared ahead, or else on the own helper. False when the grouping stopped.
  bool Confirmed(int32_t row, int32_t with, const tEntry& entry, const tEntry& other,
                 tCompareResult& result) {
    if (Ahead_.TakeConfirm(row, with, result, [this] { return Poll(); })) return true;
    return !Stopped_ && Compared(entry.File, other.File, entry.Size, true, result);
  }

  void SetSameCell(int32_t row, std::string_view text) {
    if (G_.Grid.Cell(G_.SameCol, row) != text) G_.Grid.SetCellText(G_.SameCol, row, text);
  }

  bool GroupRun(int32_t first, int32_t last) {
    Entries_.assign(static_cast<size_t>(last - first) + 1, tEntry{});
    First_ = first;
    Above_ = tCandidates{};
    const bool alone = Alone(first, last);
    for (int32_t row = first; row <= last; ++row) {
      if (!Poll()) return false;
      G_.Grid.SetRow(row);
      SetSameCell(row, {});
      if (alone) continue;
      tEntry& entry = At(row);
      if (!ReadHead(row, entry)) return false;
      if (entry.Kind == tFileKind::Skipped) continue;
      bool err = false;
      int32_t partner = -1;
      if (!Search(row, entry, err, partner)) return false;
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

  // Looks the row's entry up and reads its first block, or takes what a helper read.
  bool ReadHead(int32_t row, tEntry& entry) {
    const tGoOn poll = [this] { return Poll(); };
    const tSameJob job = Job(row);
    entry.File = job.File;
    tFileHead& head = entry;
    if (!Ahead_.TakeHead(row, head, poll)) {
      if (Stopped_) return false;
      head = HeadBeforeOpening(job);
      // A read that does not return leaves the head as it was before the open.
      if (head.Kind == tFileKind::Failed &&
          !Here<tFileHead>(
              [job](tSameSource& source, const tGoOn&) { return ReadFileHead(source, job); }, head,
              [&head](const std::string&) { head.TimedOut = true; }))
        return false;
      Ahead_.PutHead(row, head);
    }
    if (head.Kind == tFileKind::Failed) Unreadable(entry.File.Path, head.TimedOut);
    const bool opened = head.Kind == tFileKind::Readable && !(head.SizeKnown && head.Size == 0);
    return !opened || Poll();
  }

  bool ReadWhole(int32_t row, tEntry& entry) {
    if (entry.Whole != tWholeKind::Unknown) return true;
    const tGoOn poll = [this] { return Poll(); };
    if (!Ahead_.TakeWhole(row, entry, poll)) {
      if (Stopped_) return false;
      tFileHead& head = entry;
      const bool going = Here<tFileHead>(
          [file = entry.File, known = head](tSameSource& source, const tGoOn& goOn) {
            tFileHead read = known;
            quarv::ReadWhole(source, file, read, goOn);
            return read;
          },
          head,
          [&head](const std::string&) {
            head.Whole = tWholeKind::Failed;
            head.TimedOut = true;
          });
      // The read leaves Whole unknown only when it was stopped.
      if (!going || head.Whole == tWholeKind::Unknown) return false;
      Ahead_.PutWhole(row, entry);
    }
    if (entry.Whole == tWholeKind::Failed) Unreadable(entry.File.Path, entry.TimedOut);
    return true;
  }

  // The search of one row: the partner row, or -1 and whether a comparison failed on the way.
  bool Search(int32_t row, tEntry& entry, bool& err, int32_t& partner) {
    if (entry.Kind == tFileKind::Failed) {
      // Every comparison fails, except in KBytes with a file of another real size.
      err = !entry.SizeKnown ? Above_.Count > 0
                             : Above_.SizeUnknown > 0 || Count(Above_.BySize, entry.Size) > 0;
      return true;
    }
    err = Above_.FailedSizeUnknown > 0 || Count(Above_.FailedBySize, entry.Size) > 0;
    auto group = Above_.ByHead.find({entry.Size, entry.Head});
    if (group == Above_.ByHead.end()) return true;  // every row above differs in its first block
    if (!ReadPending(group->second) || !ReadWhole(row, entry)) return false;
    if (entry.Whole == tWholeKind::Failed) return FailsAgainstAny(entry, group->second.Rows, err);
    const auto same = Above_.ByDigest.find({entry.Size, entry.Digest});
    if (same == Above_.ByDigest.end())
      return FailsAgainstAny(entry, group->second.WholeFailed, err);
    std::vector<int32_t> rejected;
    for (auto it = same->second.rbegin(); it != same->second.rend(); ++it) {
      tEntry& other = At(*it);
      if (std::find(rejected.begin(), rejected.end(), other.Class) != rejected.end()) continue;
      tCompareResult result;
      result.Same = entry.Size == 0;
      if (!result.Same && !Confirmed(row, *it, entry, other, result)) return false;
      if (Stopped_) return false;
      if (other.Class < 0) other.Class = *it;
      if (result.Same) {
        entry.Class = other.Class;
        partner = *it;
        return true;
      }
      if (result.Err) {
        err = true;
        Unreadable(result.Unreadable, result.TimedOut);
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
      tCompareResult result;
      if (!Compared(entry.File, At(*it).File, entry.Size, false, result) || Stopped_) return false;
      err = result.Err;
      if (err) Unreadable(result.Unreadable, result.TimedOut);
    }
    return true;
  }

  bool ReadPending(tCandidates::tHeadGroup& group) {
    for (int32_t row : group.Pending) {
      tEntry& entry = At(row);
      if (!ReadWhole(row, entry)) return false;
      AddWhole(row, entry, group);
    }
    group.Pending.clear();
    return true;
  }

  void AddWhole(int32_t row, const tEntry& entry, tCandidates::tHeadGroup& group) {
    if (entry.Whole == tWholeKind::Failed)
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
    if (entry.Kind == tFileKind::Failed) {
      ++Above_.FailedBySize[entry.Size];
      return;
    }
    tCandidates::tHeadGroup& group = Above_.ByHead[{entry.Size, entry.Head}];
    group.Rows.push_back(row);
    if (entry.Whole == tWholeKind::Unknown)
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
  tSameReadAhead Ahead_;
  int32_t Offered_ = 1;  // the first row not handed to the helpers
  std::set<std::string> Unreadable_;
  std::set<std::string> Hung_;  // files whose reads did not return in time
};

}  // namespace

bool GroupSameFiles(const tSameGrouping& grouping) { return tGrouper(grouping).Run(); }

}  // namespace quarv

#include "output/walk/Walk.h"

#include <algorithm>
#include <vector>

#include "output/report/Listing.h"
#include "output/walk/FolderLister.h"
#include "output/walk/NameKeys.h"
#include "output/walk/NameOrder.h"
#include "output/walk/NamePattern.h"
#include "output/walk/ReadAhead.h"
#include "platform/ErrorCodes.h"
#include "platform/FileAttributes.h"
#include "platform/FileTime.h"

namespace quarv {

void ClearTotals(tDirTotals& totals) { totals = tDirTotals{}; }

void CountFile(const tFindData& entry, tDirTotals& totals) {
  if (entry.Attr & faDirectory) return;
  if (entry.Attr & faHidden) {
    totals.HiddenFiles += 1;
    totals.HiddenBytes += SearchRecSize(entry);
  } else {
    totals.Files += 1;
    totals.Bytes += SearchRecSize(entry);
  }
}

namespace {

void AddCounts(tDirTotals& into, const tDirTotals& from) {
  into.Bytes += from.Bytes;
  into.HiddenBytes += from.HiddenBytes;
  into.Files += from.Files;
  into.Dirs += from.Dirs;
  into.HiddenFiles += from.HiddenFiles;
}

}  // namespace

void AddSubtotals(tDirTotals& parent, const tDirTotals& child) {
  AddCounts(parent, child);
  parent.Dirs += 1;  // the child itself
}

bool ReadBaseEntry(tFileSystem& fs, const std::string& directory, tFindData& entry) {
  entry = tFindData{};
  if (fs.LookUp(directory.empty() ? "." : directory, entry) == 0) return true;
  entry = tFindData{};
  return false;
}

// A folder on the walk's path: what its directory row and its parent need, and its
// subfolders still to be walked.
struct tWalker::tFrame {
  std::shared_ptr<tFolderNode> Node;
  size_t ParentLength = 0;  // of Directory_ before this folder's name was added to it
  bool TimesBlank = false;
  tDirTotals Totals;
  bool Listed = false;
  size_t Next = 0;  // of Node->Children
};

void tWalker::AddErrorRow(int code, const std::string& path) {
  if (code != 0) Listing_.AddErrorRow(code, Fs_.ErrorText(code), path);
}

// A folder is listed once for both of its passes, so a failure of the listing gives each
// pass its own row: the pattern pass's before the folder's file rows, the directory pass's
// after them. The pattern pass is silent when the folder has no entry of that name; the
// directory pass has none once the walk has stopped.
void tWalker::AddPassErrorRow(tPass pass, int code, bool atOpen, const std::string& folder) {
  if (code == kNoMoreFiles) return;
  if (pass == tPass::Pattern && atOpen && code == kFileNotFound) return;
  if (pass == tPass::Directories && !Running_) return;
  AddErrorRow(code, folder);
}

void tWalker::WalkDirectory(const std::string& directory, const std::string& pattern, int32_t depth,
                            bool timesBlank, const tFindData& own, tDirTotals& totals) {
  Pattern_ = pattern;
  Directory_ = directory;
  int openError = 0;
  std::unique_ptr<tFolder> base =
      Running_ ? Fs_.OpenFolderAt(directory.empty() ? "." : directory, openError) : nullptr;
  // The folder as opened, not a link the user named it by: its row and every action on the
  // listing's entries start from it.
  tFindData baseOwn = own;
  baseOwn.Id = {};
  if (base) base->Identity(baseOwn.Id);
  Rules_->SetListing(directory, baseOwn.Id, pattern);
  tListerOptions lister{Rules_, false};
  tReadAhead ahead(Options_.ReadAheadHelpers, std::move(lister),
                   {Options_.ListDirs, Options_.NeedDirDetails && Options_.ListDirs},
                   Options_.StopRequested);
  std::vector<tFrame> stack;
  Listing_.Base = {directory, baseOwn.Id};
  Enter(stack, ahead.Base(std::move(base), openError, depth, baseOwn), {}, timesBlank);
  while (!stack.empty()) {
    if (!Running_) ahead.Stop();
    tFrame& frame = stack.back();
    if (!frame.Listed) {
      frame.Listed = true;
      if (Running_) ListFolder(ahead, frame);
      continue;
    }
    std::vector<std::shared_ptr<tFolderNode>>& children = frame.Node->Children;
    if (Running_ && frame.Next < children.size() && (Running_ = PollContinue_())) {
      // Taken from its parent: a folder's node goes once the walk has left it, not at the end.
      std::shared_ptr<tFolderNode> child = std::move(children[frame.Next++]);
      const std::string_view name = child->Own.Name;  // the node lives on in its frame
      Enter(stack, std::move(child), name, false);
      continue;
    }
    Leave(stack, totals);
  }
}

void tWalker::Enter(std::vector<tFrame>& stack, std::shared_ptr<tFolderNode> node,
                    std::string_view name, bool timesBlank) {
  ++Progress_.Folders;
  tFrame& frame = stack.emplace_back();
  frame.Node = std::move(node);
  frame.ParentLength = Directory_.size();
  if (!name.empty()) Paths_.AppendToPath(Directory_, name);
  frame.TimesBlank = timesBlank;
}

// One pass over the folder serves both enumerations: the matching files, counted and listed
// in the order they come and then put in name order, and the subfolders. A listing that
// cannot be had or ends in an error gives a row before and a row after the folder's files.
void tWalker::ListFolder(tReadAhead& ahead, tFrame& frame) {
  const std::string folder = Directory_.empty() ? "." : Directory_;
  tReadAhead::tReader reader =
      ahead.Read(frame.Node, [this] { return Running_ = PollContinue_(); });
  if (const int error = reader.OpenError(); error != 0) {
    AddPassErrorRow(tPass::Pattern, error, true, folder);
    AddPassErrorRow(tPass::Directories, error, true, folder);
    return;
  }
  const bool listFiles = frame.Node->Depth > 0 && Options_.ListFiles;
  const bool linksOnce = Rules_->Counting().LinksOnce;
  const std::string_view below = Rules_->Below(Directory_);
  const int32_t firstRow = Listing_.Grid.RowCount() - 1;
  tListedEntry entry;
  while ((Running_ = PollContinue_()) && reader.Next(entry, Progress_.Entries)) {
    if (entry.Kind == tListedEntry::kFailed) {
      AddErrorRow(entry.Error, Paths_.JoinPath(Directory_, entry.Data.Name));
      continue;
    }
    // A file of several names: at its first name only, in the order the walk meets them.
    if (linksOnce && entry.Data.Links > 1 && !Rules_->CountsHere(entry.Data, below)) continue;
    CountFile(entry.Data, frame.Totals);
    if (listFiles) {
      const tFindData& d = entry.Data;
      Listing_.AddFileRow(SearchRecSize(d), d.Attr, d.LastWriteTime, d.CreationTime,
                          d.LastAccessTime, Paths_.JoinPath(Directory_, d.Name), d.Id);
      Listing_.LastBodyRow = Listing_.Grid.RowCount() - 2;
    }
  }
  if (Running_ && reader.NothingBelow()) Rules_->NotEntered(folder);
  const int endError = Running_ ? reader.EndError() : kNoMoreFiles;
  AddPassErrorRow(tPass::Pattern, endError, false, folder);
  OrderFileRows(firstRow);
  Listing_.LastBodyRow = Listing_.Grid.RowCount() - 2;
  AddPassErrorRow(tPass::Directories, endError, false, folder);
}

// The rows added while the folder was listed come in listing order: its error rows keep
// theirs and go first, its file rows follow in name order.
void tWalker::OrderFileRows(int32_t firstRow) {
  tSortGrid& grid = Listing_.Grid;
  const int32_t endRow = grid.RowCount() - 1;
  if (endRow - firstRow < 2) return;
  std::vector<int32_t> sourceOf;
  sourceOf.reserve(endRow - firstRow);
  for (int32_t row = firstRow; row < endRow; ++row)
    if (!IsFileRow(grid.RowKind(row))) sourceOf.push_back(row - firstRow);
  const auto files = sourceOf.end() - sourceOf.begin();
  for (int32_t row = firstRow; row < endRow; ++row)
    if (IsFileRow(grid.RowKind(row))) sourceOf.push_back(row - firstRow);
  const size_t prefix = Paths_.JoinPath(Directory_, "x").size() - 1;
  const auto name = [&](int32_t offset) { return grid.RowPath(firstRow + offset).substr(prefix); };
  const tNameKeys keys(sourceOf.begin() + files, sourceOf.end(), name);
  std::sort(sourceOf.begin() + files, sourceOf.end(), [&](int32_t a, int32_t b) {
    if (const int byKeys = keys.Order(a, b)) return byKeys < 0;
    return ListedBefore(name(a), a, name(b), b);
  });
  grid.PermuteRows(firstRow, sourceOf);
}

void tWalker::Leave(std::vector<tFrame>& stack, tDirTotals& totals) {
  tFrame& frame = stack.back();
  if (Options_.ListDirs) {
    const bool patternPath = Pattern_.empty() || HasWildcard(Pattern_);
    const tFindData& own = frame.Node->Own;
    Listing_.AddTotalsRows(
        Paths_.JoinPath(Directory_, patternPath ? Pattern_ : Paths_.SeparatorText()), frame.Totals,
        own.Attr, own.LastWriteTime, own.CreationTime, own.LastAccessTime, frame.TimesBlank,
        frame.Node->Depth, Directory_.empty() ? "." : Directory_, own.Id);
  }
  Listing_.LastBodyRow = Listing_.Grid.RowCount() - 2;
  const tDirTotals done = frame.Totals;
  Directory_.resize(frame.ParentLength);
  stack.pop_back();
  if (stack.empty()) {  // the base folder: its totals are the walk's, it is no subfolder
    AddCounts(totals, done);
  } else {
    AddSubtotals(stack.back().Totals, done);
  }
}

}  // namespace quarv

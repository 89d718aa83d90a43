#include "output/Walk.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "output/FolderLister.h"
#include "output/Listing.h"
#include "output/NameKeys.h"
#include "output/NameOrder.h"
#include "platform/FileAttributes.h"
#include "zusatz/FileTime.h"
#include "zusatz/Paths.h"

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

void AddSubtotals(tDirTotals& parent, const tDirTotals& child) {
  parent.Bytes += child.Bytes;
  parent.HiddenBytes += child.HiddenBytes;
  parent.Files += child.Files;
  parent.Dirs += child.Dirs + 1;
  parent.HiddenFiles += child.HiddenFiles;
}

bool ReadBaseEntry(tFileSystem& fs, const std::string& directory, tFindData& entry) {
  entry = tFindData{};
  if (fs.LookUp(directory.empty() ? "." : directory, entry) == 0) return true;
  entry = tFindData{};
  return false;
}

namespace {

bool HasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string::npos; }

// The order of entries within a folder: ascending key, among equal keys the later found first.
bool ListedBefore(std::string_view a, size_t foundA, std::string_view b, size_t foundB) {
  const int c = CompareNameKeys(a, b);
  return c != 0 ? c < 0 : foundA > foundB;
}

}  // namespace

// A folder on the walk's path: what its directory row and its parent need, and its
// subfolders still to be walked. Its descriptor stays open only while a subfolder remains
// to be opened from it.
struct tWalker::tFrame {
  size_t ParentLength = 0;  // of Directory_ before this folder's name was added to it
  int32_t Depth = 0;
  bool TimesBlank = false;
  tFindData Own;
  tDirTotals Totals;
  std::unique_ptr<tFolder> Folder;
  int OpenError = 0;
  bool Listed = false;
  std::vector<tFindData> Subfolders;  // in name order once listed
  size_t Next = 0;
};

void tWalker::AddErrorRow(int code, const std::string& path) {
  if (code != 0) Listing_.AddErrorRow(code, Fs_.ErrorText(code), path);
}

void tWalker::WalkDirectory(const std::string& directory, const std::string& pattern, int32_t depth,
                            bool timesBlank, const tFindData& own, tDirTotals& totals) {
  Pattern_ = pattern;
  Directory_ = directory;
  std::vector<tFrame> stack;
  int openError = 0;
  std::unique_ptr<tFolder> base =
      Running_ ? Fs_.OpenFolderAt(directory.empty() ? "." : directory, openError) : nullptr;
  Enter(stack, own, {}, depth, timesBlank, std::move(base), openError);
  while (!stack.empty()) {
    tFrame& frame = stack.back();
    if (!frame.Listed) {
      frame.Listed = true;
      if (Running_) ListFolder(frame);
      continue;
    }
    if (Running_ && frame.Next < frame.Subfolders.size() && (Running_ = PollContinue_())) {
      const tFindData& sub = frame.Subfolders[frame.Next++];
      int error = 0;
      std::unique_ptr<tFolder> folder = frame.Folder->OpenFolder(sub.Name, error);
      if (frame.Next == frame.Subfolders.size()) frame.Folder.reset();
      const int32_t childDepth = frame.Depth > 0 ? frame.Depth - 1 : frame.Depth;
      Enter(stack, sub, sub.Name, childDepth, false, std::move(folder), error);
      continue;
    }
    Leave(stack, totals);
  }
}

void tWalker::Enter(std::vector<tFrame>& stack, const tFindData& own, std::string_view name,
                    int32_t depth, bool timesBlank, std::unique_ptr<tFolder> folder,
                    int openError) {
  ++Progress_.Folders;
  tFrame& frame = stack.emplace_back();
  frame.ParentLength = Directory_.size();
  if (!name.empty()) AppendToPath(Directory_, name);
  frame.Depth = depth;
  frame.TimesBlank = timesBlank;
  frame.Own = own;
  frame.Folder = std::move(folder);
  frame.OpenError = openError;
}

// One pass over the folder serves both enumerations: the matching files, counted and listed
// in the order they come and then put in name order, and the subfolders. A listing that
// cannot be had or ends in an error gives a row before and a row after the folder's files.
void tWalker::ListFolder(tFrame& frame) {
  const std::string folder = Directory_.empty() ? "." : Directory_;
  int error = frame.OpenError;
  std::unique_ptr<tFolderSearch> search = frame.Folder ? frame.Folder->Search(error) : nullptr;
  if (!search) {
    if (error != kFileNotFound) AddErrorRow(error, folder);
    if (Running_) AddErrorRow(error, folder);
    frame.Folder.reset();
    return;
  }
  const bool listFiles = frame.Depth > 0 && Options_.ListFiles;
  const int32_t childDepth = frame.Depth > 0 ? frame.Depth - 1 : frame.Depth;
  const tListerOptions options{Pattern_, Options_.Utf8Names,
                               Options_.NeedDirDetails && Options_.ListDirs && childDepth > 0};
  tFolderLister lister(*search, options);
  const int32_t firstRow = Listing_.Grid.RowCount() - 1;
  tListedEntry entry;
  int64_t seen = 0;
  while ((Running_ = PollContinue_()) && lister.Next(entry)) {
    Progress_.Entries += lister.Seen() - seen;
    seen = lister.Seen();
    switch (entry.Kind) {
      case tListedEntry::kFailed:
        AddErrorRow(entry.Error, JoinPath(Directory_, entry.Data.Name));
        break;
      case tListedEntry::kFolder:
        frame.Subfolders.push_back(std::move(entry.Data));
        break;
      case tListedEntry::kFile:
        CountFile(entry.Data, frame.Totals);
        if (listFiles) {
          const tFindData& d = entry.Data;
          Listing_.AddFileRow(SearchRecSize(d), d.Attr, d.LastWriteTime, d.CreationTime,
                              d.LastAccessTime, JoinPath(Directory_, d.Name));
          Listing_.LastBodyRow = Listing_.Grid.RowCount() - 2;
        }
        break;
    }
  }
  Progress_.Entries += lister.Seen() - seen;
  const int endError = Running_ ? lister.EndError() : kNoMoreFiles;
  if (endError != kNoMoreFiles) AddErrorRow(endError, folder);
  OrderFileRows(firstRow);
  Listing_.LastBodyRow = Listing_.Grid.RowCount() - 2;
  if (!Running_) return;
  if (endError != kNoMoreFiles) AddErrorRow(endError, folder);
  std::vector<size_t> order(frame.Subfolders.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return ListedBefore(frame.Subfolders[a].Name, a, frame.Subfolders[b].Name, b);
  });
  std::vector<tFindData> sorted;
  sorted.reserve(order.size());
  for (size_t i : order) sorted.push_back(std::move(frame.Subfolders[i]));
  frame.Subfolders.swap(sorted);
  if (frame.Subfolders.empty()) frame.Folder.reset();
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
    if (grid.RowKind(row) != rkFile) sourceOf.push_back(row - firstRow);
  const auto files = sourceOf.end() - sourceOf.begin();
  for (int32_t row = firstRow; row < endRow; ++row)
    if (grid.RowKind(row) == rkFile) sourceOf.push_back(row - firstRow);
  const size_t prefix = JoinPath(Directory_, "x").size() - 1;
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
    const tFindData& own = frame.Own;
    Listing_.AddTotalsRows(JoinPath(Directory_, patternPath ? Pattern_ : "/"), frame.Totals,
                           own.Attr, own.LastWriteTime, own.CreationTime, own.LastAccessTime,
                           frame.TimesBlank, frame.Depth, Directory_.empty() ? "." : Directory_);
  }
  Listing_.LastBodyRow = Listing_.Grid.RowCount() - 2;
  const tDirTotals done = frame.Totals;
  Directory_.resize(frame.ParentLength);
  stack.pop_back();
  if (stack.empty()) {  // the base folder: its totals are the walk's, it is no subfolder
    totals.Bytes += done.Bytes;
    totals.HiddenBytes += done.HiddenBytes;
    totals.Files += done.Files;
    totals.Dirs += done.Dirs;
    totals.HiddenFiles += done.HiddenFiles;
  } else {
    AddSubtotals(stack.back().Totals, done);
  }
}

}  // namespace quarv

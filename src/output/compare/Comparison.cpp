/*
 * Compares a run with an earlier report by reading the report twice. Before the walk, CheckReport
 * opens the report's folder and looks the report up, rejecting folders, links and devices. It
 * keeps the name, id and write time, and makes one pass over the rows to settle how the report's
 * paths begin and whether it lists files and folders. After the walk, AddChanges indexes the
 * listing's body rows by kind and relative path and reads the report again. CompareRow writes a
 * Change into each matched row or adds a gone row, and AddNewRows then handles the rows no report
 * row met. AddSummary reads the counters those steps fill, so it belongs after AddChanges.
 */
#include "output/compare/Comparison.h"

#include <algorithm>
#include <optional>

#include "output/compare/GroupedNumber.h"
#include "output/report/ColumnTitles.h"
#include "output/report/Listing.h"
#include "platform/FileAttributes.h"
#include "platform/FileTime.h"
#include "platform/PlatformPaths.h"
#include "util/DateTime.h"
#include "util/NumberText.h"
#include "util/PrintableText.h"

namespace quarv {

namespace {

// How the walk's paths begin below directory, as the Path cells show them: "/a/" for "/a",
// "/" for the root, "" for the working folder.
std::string PathPrefix(std::string_view directory) {
  // Joining a one-character name and dropping it leaves whatever separator the join inserts, so
  // "/a" gives "/a/" while a prefix that already ends in one gets no second.
  std::string path = PlatformPaths().JoinPath(directory, "x");
  path.pop_back();
  return PrintableText(path);
}

// The part of a row's path below prefix; false when the row lies elsewhere.
bool Below(std::string_view prefix, std::string_view path, std::string_view& below) {
  // An empty prefix would match every path, so absolute paths are kept out of it: "/etc/a" is not
  // below the working folder.
  if (!path.starts_with(prefix) || (prefix.empty() && PlatformPaths().RootLength(path) > 0))
    return false;
  below = path.substr(prefix.size());
  return true;
}

// The folder whose row a path is, below the listed folder ("" for the listed folder itself);
// nothing for a file row. A folder row's path is its folder's with suffix after it.
std::optional<std::string_view> RowFolder(std::string_view path, std::string_view suffix) {
  const tPathRules& paths = PlatformPaths();
  const char separator = paths.Separator();
  // With "/" as suffix a folder row ends in the separator: "a/b/" gives "a/b", and "" is the
  // listed folder's own row.
  if (suffix == paths.SeparatorText()) {
    if (path.empty()) return path;
    if (path.ends_with(separator)) return path.substr(0, path.size() - 1);
    return std::nullopt;
  }
  if (path == suffix) return path.substr(0, 0);
  if (path.size() > suffix.size() && path.ends_with(suffix) &&
      path[path.size() - suffix.size() - 1] == separator)
    return path.substr(0, path.size() - suffix.size() - 1);
  return std::nullopt;
}

// How many folders down a folder below the listed one lies.
int32_t Depth(std::string_view folder) {
  // "" is 0, "a" is 1 and "a/b" is 2: one more than the separators.
  if (folder.empty()) return 0;
  int32_t depth = 1;
  for (char c : folder) depth += c == PlatformPaths().Separator() ? 1 : 0;
  return depth;
}

const char* FilesWord(int64_t count) { return count == 1 ? "file" : "files"; }

// How the paths of a report made elsewhere begin: up to the folder of its shortest folder
// row (its listed folder's), or without folder rows the folder that all its paths lie in.
class tListedFolderGuess {
 public:
  explicit tListedFolderGuess(std::string_view suffix) : Suffix_(suffix) {}
  void Add(std::string_view path) {
    ++Rows_;
    // Only the shortest path that reads as a folder row is kept, since the listed folder's row has
    // the fewest parts.
    if (RowFolder(path, Suffix_) &&
        (!ShortestFolderRow_ || path.size() < ShortestFolderRow_->size()))
      ShortestFolderRow_ = std::string(path);
    if (!Common_) Common_ = std::string(path);
    size_t same = 0;
    while (same < Common_->size() && same < path.size() && (*Common_)[same] == path[same]) ++same;
    Common_->resize(same);
  }
  int64_t Rows() const { return Rows_; }
  std::string Prefix() const {
    const tPathRules& paths = PlatformPaths();
    if (ShortestFolderRow_) {
      const bool slash = Suffix_ == paths.SeparatorText();
      return ShortestFolderRow_->substr(0,
                                        ShortestFolderRow_->size() - (slash ? 0 : Suffix_.size()));
    }
    // The common start is cut back to its last separator: "/m/x/b" becomes "/m/x/". Without any
    // separator rfind gives npos, and npos plus one is 0, so the prefix is "".
    return Common_ ? Common_->substr(0, Common_->rfind(paths.Separator()) + 1) : "";
  }

 private:
  const std::string_view Suffix_;
  int64_t Rows_ = 0;
  std::optional<std::string> ShortestFolderRow_, Common_;
};

}  // namespace

std::unique_ptr<tComparison> tComparison::Read(tFileSystem& fs, const std::string& report,
                                               const tComparedRun& run,
                                               const std::function<bool()>& pollContinue,
                                               std::string& message) {
  // The constructor is private, so std::make_unique could not reach it.
  std::unique_ptr<tComparison> comparison(new tComparison(fs, report, run));
  bool stopped = false;
  const std::string problem = comparison->CheckReport(pollContinue, stopped);
  // A stop outranks any problem, and message is left untouched.
  if (stopped) return nullptr;
  if (problem.empty()) return comparison;
  message = report + ": " + problem;
  return nullptr;
}

std::string tComparison::ReadPass(const tReportRow& row, tReportRead& read) {
  int error = 0;
  // ReadPass serves both passes, reopening the entry by the name and id CheckReport recorded from
  // the folder kept in Folder_.
  std::unique_ptr<tFileReader> reader = Folder_->OpenFile(Name_, Id_, error);
  if (!reader) return "Error " + std::to_string(error) + ": " + Fs_.ErrorText(error);
  read = ReadReport(*reader, row);
  return read.Problem;
}

std::string tComparison::CheckReport(const std::function<bool()>& pollContinue, bool& stopped) {
  std::string folder, name;
  PlatformPaths().SplitLastPart(Report_, folder, name);
  int error = 0;
  Folder_ = Fs_.OpenFolderAt(folder, error);
  tFindData data;
  // When the folder could not be opened, error still holds OpenFolderAt's code.
  if (Folder_) error = Folder_->LookUp(name, data);
  if (error != 0) return "Error " + std::to_string(error) + ": " + Fs_.ErrorText(error);
  if (data.Attr & faDirectory) return "is a folder, not a report";
  if (data.Attr & faReparsePoint) return "is a symbolic link: name the report it leads to";
  if (data.Attr & faDevice) return "is no regular file, not a report";
  Name_ = name;
  Id_ = data.Id;
  Written_ = data.LastWriteTime;

  // The report is of the same folder where any of its rows lies below the run's: then it
  // may have listed less or more of the tree. Else it was made elsewhere (another mount
  // point, another machine), and its rows are read below where its own paths begin.
  Prefix_ = PathPrefix(Run_.Directory);
  tListedFolderGuess guess(Run_.FolderSuffix);
  bool anyBelow = false;
  bool foldersBelow = false, filesBelow = false;
  // What the report lists below the run's folder, and below its own.
  bool foldersElsewhere = false, filesElsewhere = false;
  const std::string problem = ReadPass(
      [&](std::string_view path, int64_t) {
        if (!pollContinue()) {
          stopped = true;
          return false;
        }
        std::string_view below;
        const bool here = Below(Prefix_, path, below);
        anyBelow = anyBelow || here;
        // Once any row lies below the run's prefix, that prefix wins, so the guess only sees rows
        // read before the first such row.
        if (!anyBelow) guess.Add(path);
        // Rows below the run's folder are tested by their relative path, the others by their whole
        // path.
        const bool folder = RowFolder(here ? below : path, Run_.FolderSuffix).has_value();
        ((here ? (folder ? foldersBelow : filesBelow)
               : (folder ? foldersElsewhere : filesElsewhere))) = true;
        return true;
      },
      Old_);
  if (!problem.empty()) return problem;
  // A report without rows, or whose first row lies below, keeps the run's own prefix.
  OldPrefix_ = anyBelow || guess.Rows() == 0 ? Prefix_ : guess.Prefix();
  // The kinds the report lists are taken from the same side that decided the prefix.
  OldListsFolders_ = anyBelow ? foldersBelow : foldersElsewhere;
  OldListsFiles_ = anyBelow ? filesBelow : filesElsewhere;
  return {};
}

int64_t tComparison::InUnit(int64_t size, bool kbytes) const {
  const bool changeInKBytes = Old_.Columns.KBytes || !Run_.Bytes;
  // Bytes are rounded to the nearest KByte: 1536 gives (1536+512)/1024 = 2, and 511 gives 0. KByte
  // values pass unchanged.
  return changeInKBytes && !kbytes ? (size + 512) / 1024 : size;
}

std::string tComparison::ChangeText(int64_t change) const {
  std::string text = Int64ToSepStr(change, 1, true, Run_.Locale);
  // Growth carries a '+' so it reads apart from shrinking, and zero stays unsigned.
  if (change > 0) text.insert(text.begin(), '+');
  return text;
}

int64_t tComparison::RowBytes(const tListing& listing, int32_t row) const {
  // A Byte cell tells them itself, read faster than by the grid's number reading.
  int64_t bytes = 0;
  // Other cells fall back to the grid's number reading, and the double is truncated.
  if (Run_.Bytes && ReadGroupedNumber(listing.Grid.Cell(SizeCol_, row), bytes)) return bytes;
  double number = 0;
  listing.Grid.CellNumber(SizeCol_, row, number);
  return static_cast<int64_t>(number);
}

tRowIndex tComparison::IndexOfRows(const tListing& listing) const {
  const tSortGrid& grid = listing.Grid;
  const int32_t pathCol = listing.ColumnIndex(kTitlePath);
  tRowIndex index;
  // std::max keeps a negative LastBodyRow from becoming a huge reserve.
  index.Reserve(static_cast<size_t>(std::max(listing.LastBodyRow, 0)));
  for (int32_t row = 1; row <= listing.LastBodyRow; ++row) {
    const uint8_t kind = grid.RowKind(row);
    const bool folder = kind == rkDirectory;
    std::string_view below;
    // The folder flag is part of the key, so a folder row and a file row with the same relative
    // path never match.
    if ((folder ? Folders_ : Files_ && IsFileRow(kind)) &&
        Below(Prefix_, grid.Cell(pathCol, row), below))
      index.Add(tRowIndex::Key(folder, below), row);
  }
  index.Seal();
  return index;
}

void tComparison::CompareRow(tListing& listing, tRowIndex& index, std::string_view path,
                             int64_t size) {
  const tPathRules& paths = PlatformPaths();
  std::string_view below;
  // Rows outside the report's own prefix say nothing of this tree.
  if (!Below(OldPrefix_, path, below)) return;
  const std::optional<std::string_view> rowFolder = RowFolder(below, Run_.FolderSuffix);
  const bool folder = rowFolder.has_value();
  if (!(folder ? Folders_ : Files_)) return;
  // A row below the levels the run lists says nothing of the run.
  if (Run_.FolderLevels < INT32_MAX &&
      Depth(folder ? *rowFolder : paths.ParentPath(below)) >= Run_.FolderLevels)
    return;
  const int64_t old = InUnit(size, Old_.Columns.KBytes);
  if (const size_t entry = index.Find(tRowIndex::Key(folder, below)); entry != tRowIndex::kNone) {
    // A second report row with the same key is ignored, so each listing row gets one Change.
    if (index.Met(entry)) return;
    index.MarkMet(entry);
    listing.Grid.SetCellText(ChangeCol_, index.Row(entry),
                             ChangeText(InUnit(RowBytes(listing, index.Row(entry)), false) - old));
    return;
  }
  // The folders below a gone folder are in its row.
  if (folder && !rowFolder->empty() &&
      index.Find(tRowIndex::Key(true, paths.JoinPath(paths.ParentPath(*rowFolder),
                                                     Run_.FolderSuffix))) == tRowIndex::kNone)
    return;
  // The gone row is given the run's prefix so its path reads like the run's rows.
  listing.AddChangeRow(rkGone, ChangeText(-old), Prefix_ + std::string(below));
  if (!folder) {
    ++GoneFiles_;
    GoneFileBytes_ += old;
  }
}

void tComparison::AddNewRows(tListing& listing, const tRowIndex& index) {
  for (size_t entry = 0; entry < index.Count(); ++entry) {
    // Rows met by the report got their Change in CompareRow. Only the rest count as new, with
    // their whole size as the change.
    if (index.Met(entry)) continue;
    const int32_t row = index.Row(entry);
    const int64_t now = InUnit(RowBytes(listing, row), false);
    listing.Grid.SetCellText(ChangeCol_, row, ChangeText(now));
    listing.NewRows.push_back(tListing::RowKey(listing.Grid.RowPath(row)));
    if (IsFileRow(listing.Grid.RowKind(row))) {
      ++NewFiles_;
      NewFileBytes_ += now;
    }
  }
  // NewRows is sorted once, after all of this run's keys are pushed.
  std::sort(listing.NewRows.begin(), listing.NewRows.end());
}

bool tComparison::AddChanges(tListing& listing, const std::function<bool()>& pollContinue,
                             std::string& message) {
  SizeCol_ = listing.ColumnIndex(listing.SizeText(false, 0));
  ChangeCol_ = listing.ColumnIndex(kTitleChange);
  // Without these columns there is nothing to compare, which is no error.
  if (SizeCol_ < 0 || ChangeCol_ < 0 || listing.ColumnIndex(kTitlePath) < 0) return true;
  Files_ = Run_.Files && OldListsFiles_;
  Folders_ = Run_.Folders && OldListsFolders_;
  listing.ChangeUnit = Unit(listing);
  tRowIndex index = IndexOfRows(listing);
  // Old_ holds the first pass's reading. The second pass reads into now, so the two can be
  // compared for a report rewritten in between.
  const tReportRead before = Old_;
  tReportRead now;
  std::string problem = ReadPass(
      [&](std::string_view path, int64_t size) {
        if (!pollContinue()) return false;
        CompareRow(listing, index, path, size);
        // LastBodyRow is moved after each row, since CompareRow may have added a gone row.
        listing.LastBodyRow = listing.Grid.RowCount() - 2;
        return true;
      },
      now);
  // After a stop no new rows are marked, and no message is given.
  if (!pollContinue()) return true;
  if (problem.empty() && (now.Columns.KBytes != before.Columns.KBytes ||
                          now.Files != before.Files || now.Hidden != before.Hidden))
    problem = "was changed since the run began";
  if (problem.empty()) {
    AddNewRows(listing, index);
    return true;
  }
  message = Report_ + ": " + problem + "; the changes are not all listed";
  return false;
}

std::string tComparison::Unit(const tListing& listing) const {
  const bool kbytes = Old_.Columns.KBytes || !Run_.Bytes;
  return std::string(kbytes ? kTitleKBytes : kTitleBytes) +
         (listing.Options.DiskUsage ? kTitleOnDisk : "");
}

void tComparison::AddSummary(tListing& listing, const tDirTotals& totals) const {
  const std::string unit = Unit(listing);
  const int64_t now = InUnit(totals.Bytes, false) + InUnit(totals.HiddenBytes, false);
  // The report's own totals are taken from its summary, each converted from its own unit.
  const int64_t before =
      InUnit(Old_.Files, Old_.Columns.KBytes) + InUnit(Old_.Hidden, Old_.Columns.KBytes);
  const std::string written =
      FormatDateTime(Run_.Locale.ShortDateFormat + " " + Run_.Locale.ShortTimeFormat,
                     FileTimeToLocalDateTime(Written_), Run_.Locale);
  listing.AddChangeRow(rkNone, ChangeText(now - before), unit + " since " + written);
  // New and gone file rows are only given when both the run and the report list files.
  if (!Run_.Files || !OldListsFiles_) return;
  const auto count = [this](int64_t n) { return Int64ToSepStr(n, 1, true, Run_.Locale); };
  listing.AddChangeRow(rkNone, ChangeText(NewFileBytes_),
                       unit + " in " + count(NewFiles_) + " new " + FilesWord(NewFiles_));
  listing.AddChangeRow(rkNone, ChangeText(-GoneFileBytes_),
                       unit + " in " + count(GoneFiles_) + " gone " + FilesWord(GoneFiles_));
}

}  // namespace quarv

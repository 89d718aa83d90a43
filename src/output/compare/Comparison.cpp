#include "output/compare/Comparison.h"

#include <algorithm>
#include <new>
#include <optional>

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
  std::string path = PlatformPaths().JoinPath(directory, "x");
  path.pop_back();
  return PrintableText(path);
}

// The part of a row's path below prefix; false when the row lies elsewhere.
bool Below(std::string_view prefix, std::string_view path, std::string_view& below) {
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
    return Common_ ? Common_->substr(0, Common_->rfind(paths.Separator()) + 1) : "";
  }

 private:
  const std::string_view Suffix_;
  int64_t Rows_ = 0;
  std::optional<std::string> ShortestFolderRow_, Common_;
};

}  // namespace

std::unique_ptr<tComparison> tComparison::Read(tFileSystem& fs, const std::string& report,
                                               const tComparedRun& run, std::string& message) {
  std::unique_ptr<tComparison> comparison(new tComparison(fs, report, run));
  std::string problem;
  try {
    problem = comparison->ReadEntries();
  } catch (const std::bad_alloc&) {
    problem = "has more rows than the memory holds";
  }
  if (problem.empty()) return comparison;
  message = report + ": " + problem;
  return nullptr;
}

std::string tComparison::ReadPass(const tReportRow& row) {
  int error = 0;
  std::unique_ptr<tFileReader> reader = Folder_->OpenFile(Name_, Id_, error);
  if (!reader) return "Error " + std::to_string(error) + ": " + Fs_.ErrorText(error);
  const tReportRead read = ReadReport(*reader, row);
  OldKBytes_ = read.Columns.KBytes;
  OldFiles_ = read.Files;
  OldHidden_ = read.Hidden;
  return read.Problem;
}

std::string tComparison::ReadEntries() {
  std::string folder, name;
  PlatformPaths().SplitLastPart(Report_, folder, name);
  int error = 0;
  Folder_ = Fs_.OpenFolderAt(folder, error);
  tFindData data;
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
  // point, another machine), and is read again from where its own paths begin.
  const std::string prefix = PathPrefix(Run_.Directory);
  int64_t rowsBelow = 0;
  const auto add = [&](std::string_view path, int64_t size) {
    std::string_view below;
    if (!Below(OldPrefix_, path, below)) return true;
    ++rowsBelow;
    const bool folder = RowFolder(below, Run_.FolderSuffix).has_value();
    (folder ? OldListsFolders_ : OldListsFiles_) = true;
    Entries_.Add(tOldEntries::Key(folder, below), size);
    return true;
  };
  tListedFolderGuess guess(Run_.FolderSuffix);
  OldPrefix_ = prefix;
  std::string problem = ReadPass([&](std::string_view path, int64_t size) {
    guess.Add(path);
    return add(path, size);
  });
  if (problem.empty() && guess.Rows() > 0 && rowsBelow == 0) {
    OldPrefix_ = guess.Prefix();
    if (OldPrefix_ != prefix) problem = ReadPass(add);
  }
  if (!problem.empty()) return problem;
  Entries_.Seal();
  return {};
}

int64_t tComparison::InUnit(int64_t size, bool kbytes) const {
  const bool changeInKBytes = OldKBytes_ || !Run_.Bytes;
  return changeInKBytes && !kbytes ? (size + 512) / 1024 : size;
}

std::string tComparison::ChangeText(int64_t change) const {
  std::string text = Int64ToSepStr(change, 1, true, Run_.Locale);
  if (change > 0) text.insert(text.begin(), '+');
  return text;
}

bool tComparison::AddChanges(tListing& listing, const std::function<bool()>& pollContinue,
                             std::string& message) {
  tSortGrid& grid = listing.Grid;
  const int32_t sizeCol = listing.ColumnIndex(listing.SizeText(false, 0));
  const int32_t changeCol = listing.ColumnIndex(kTitleChange);
  const int32_t pathCol = listing.ColumnIndex(kTitlePath);
  if (sizeCol < 0 || changeCol < 0 || pathCol < 0) return true;
  const bool files = Run_.Files && OldListsFiles_, folders = Run_.Folders && OldListsFolders_;
  const std::string prefix = PathPrefix(Run_.Directory);
  listing.ChangeUnit = Unit(listing);
  for (int32_t row = 1; row <= listing.LastBodyRow && pollContinue(); ++row) {
    const uint8_t kind = grid.RowKind(row);
    const bool folder = kind == rkDirectory;
    double bytes = 0;
    std::string_view below;
    if (!(folder ? folders : files && IsFileRow(kind)) || !grid.CellNumber(sizeCol, row, bytes) ||
        !Below(prefix, grid.Cell(pathCol, row), below))
      continue;
    const int64_t now = InUnit(static_cast<int64_t>(bytes), false);
    const size_t entry = Entries_.Find(tOldEntries::Key(folder, below));
    int64_t change = now;
    if (entry != tOldEntries::kNone) {
      change -= InUnit(Entries_.Size(entry), OldKBytes_);
      Entries_.MarkMet(entry);
    } else {
      listing.NewRows.push_back(tListing::RowKey(grid.RowPath(row)));
      if (!folder) {
        ++NewFiles_;
        NewFileBytes_ += now;
      }
    }
    grid.SetCellText(changeCol, row, ChangeText(change));
  }
  std::sort(listing.NewRows.begin(), listing.NewRows.end());

  const tPathRules& paths = PlatformPaths();
  const std::string problem = ReadPass([&](std::string_view path, int64_t size) {
    std::string_view below;
    if (!pollContinue()) return false;
    if (!Below(OldPrefix_, path, below)) return true;
    const std::optional<std::string_view> rowFolder = RowFolder(below, Run_.FolderSuffix);
    const bool folder = rowFolder.has_value();
    const std::string_view home = folder ? *rowFolder : paths.ParentPath(below);
    if (!(folder ? folders : files) || Depth(home) >= Run_.FolderLevels) return true;
    const size_t entry = Entries_.Find(tOldEntries::Key(folder, below));
    if (entry == tOldEntries::kNone || Entries_.Met(entry)) return true;
    // The folders below a gone folder are in its row.
    if (folder && !home.empty()) {
      const std::string up = paths.JoinPath(paths.ParentPath(home), Run_.FolderSuffix);
      const size_t parent = Entries_.Find(tOldEntries::Key(true, up));
      if (parent != tOldEntries::kNone && !Entries_.Met(parent)) return true;
    }
    const int64_t old = InUnit(size, OldKBytes_);
    listing.AddChangeRow(rkGone, ChangeText(-old), prefix + std::string(below));
    listing.LastBodyRow = grid.RowCount() - 2;
    if (!folder) {
      ++GoneFiles_;
      GoneFileBytes_ += old;
    }
    return true;
  });
  if (problem.empty()) return true;
  message = Report_ + ": " + problem + "; the entries gone since are not listed";
  return false;
}

std::string tComparison::Unit(const tListing& listing) const {
  const bool kbytes = OldKBytes_ || !Run_.Bytes;
  return std::string(kbytes ? kTitleKBytes : kTitleBytes) +
         (listing.Options.DiskUsage ? kTitleOnDisk : "");
}

void tComparison::AddSummary(tListing& listing, const tDirTotals& totals) const {
  const std::string unit = Unit(listing);
  const int64_t now = InUnit(totals.Bytes, false) + InUnit(totals.HiddenBytes, false);
  const int64_t before = InUnit(OldFiles_, OldKBytes_) + InUnit(OldHidden_, OldKBytes_);
  const std::string written =
      FormatDateTime(Run_.Locale.ShortDateFormat + " " + Run_.Locale.ShortTimeFormat,
                     FileTimeToLocalDateTime(Written_), Run_.Locale);
  listing.AddChangeRow(rkNone, ChangeText(now - before), unit + " since " + written);
  if (!Run_.Files || !OldListsFiles_) return;
  const auto count = [this](int64_t n) { return Int64ToSepStr(n, 1, true, Run_.Locale); };
  listing.AddChangeRow(rkNone, ChangeText(NewFileBytes_),
                       unit + " in " + count(NewFiles_) + " new " + FilesWord(NewFiles_));
  listing.AddChangeRow(rkNone, ChangeText(-GoneFileBytes_),
                       unit + " in " + count(GoneFiles_) + " gone " + FilesWord(GoneFiles_));
}

}  // namespace quarv

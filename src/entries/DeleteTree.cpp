#include "entries/DeleteTree.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/FileAttributes.h"
#include "platform/PlatformPaths.h"

namespace quarv {

namespace {

constexpr std::array<const char*, 11> kFlagNames = {
    "Param",     "File",   "Folder",    "NotFound", "ReadOnly",  "Different",
    "Recursive", "Exists", "ForceDirs", "Canceled", "VolumeFull"};
// The word's twelfth bit has no name: its text is the bit's number.
constexpr int kFlagBits = kFlagNames.size() + 1;
constexpr uint32_t kProtectingAttributes = faReadOnly | faHidden | faSysFile;

// A deletion in progress: one level per folder being emptied, each with the result of its
// item so far and its open search. Every item is looked up, entered and removed relative to
// its open parent folder; the levels live on a stack of their own and share one path, so
// trees of any depth cost neither the program's stack nor a path per level.
class tDeletion {
 public:
  tDeletion(tFileSystem& fs, const tDeleteRules& rules, const DeleteProgress& progress)
      : Fs_(fs), Rules_(rules), Options_(rules.Options), Progress_(progress) {}

  DeleteFlags Run(const tDeleteItem& item);

 private:
  struct tLevel {
    tFolder* Parent = nullptr;
    std::string Item;
    size_t PathLength = 0;  // of Path_ while this level's item is the one being deleted
    DeleteFlags Result = 0;
    uint32_t Attr = 0;
    tEntryId Id;  // as the item's look-up found it
    std::unique_ptr<tFolder> Folder;
    std::unique_ptr<tFolderSearch> Search;
    int SearchError = 0;
  };

  // Canceled goes to the result of the level that asked.
  bool Tell(DeleteFlags& result, const std::string& path, const std::string& message) {
    if (!Progress_ || Progress_(path, message)) return true;
    result |= dfCanceled;
    Stopped_ = true;
    return false;
  }
  void Note(const std::string& line) const {
    if (Rules_.Failed && !Stopped_) Rules_.Failed(line);
  }
  // Tells the failure of the item at Path_ with its message, and notes it as line.
  void Failed(DeleteFlags& result, const std::string& message, const std::string& line) {
    Note(line);
    Tell(result, Path_, message);
  }
  // "<path>: Error 13: Permission denied", or "<path> is a mount point" for a refusal of
  // our own.
  std::string FailureLine(int code) const {
    if (code < 0) return Path_ + " " + ErrorText(code);
    return Path_ + ": Error " + std::to_string(code) + ": " + ErrorText(code);
  }
  void FailedAt(DeleteFlags& result, int code, const char* doing) {
    const std::string line = FailureLine(code);
    Failed(result, code < 0 ? line : ErrorText(code) + doing + Path_, line);
  }
  // The options leave out the item's members refused.
  void Refused(DeleteFlags& result, DeleteFlags refused, const std::string& message) {
    Failed(result, message, Path_ + ": not allowed without " + DeleteFlagsText(refused));
  }
  void NotListed(tLevel& level) {
    level.Result |= dfDifferent;
    const std::string line = Path_ + " is no longer the listed entry";
    Failed(level.Result, line, line);
  }
  // A removal that met another entry under the item's name left that one alone.
  void RemovalFailed(tLevel& level, int code) {
    if (code == kNotTheListedEntry) {
      NotListed(level);
    } else {
      FailedAt(level.Result, code, " in deleting ");
    }
  }
  // An entry below the item on another file system (or the root of a mount): never entered.
  void OnOtherFileSystem(tLevel& level) {
    level.Result |= dfDifferent;
    FailedAt(level.Result, kMountPoint, "");
  }
  // A level for item in parent, whose path Path_ now is.
  void Push(tFolder* parent, std::string item) {
    tLevel& level = Levels_.emplace_back();
    level.Parent = parent;
    level.Item = std::move(item);
    level.PathLength = Path_.size();
  }
  bool Matching() const { return Rules_.Counted != nullptr; }
  // Starts on the item: false when it is done with (a file, or a failure).
  bool Start(tLevel& level);
  // Whether the item is still the listed entry (the top level only); else Different.
  bool IsListedEntry(tLevel& level, const tEntryId& found);
  // Whether an entry below the item lies on the item's file system; else Different.
  bool OnItsFileSystem(tLevel& level, const tFindData& found);
  // Clears the protecting attributes ahead of the deletion; false when the entry is no
  // longer the one looked up.
  bool Unprotect(tLevel& level);
  // Under a pattern: false, with the level's result, for a file that is not the folder's.
  bool FileBelongs(tLevel& level, const tFindData& found);
  bool OpenFolder(tLevel& level);
  // Deletes a file, or moves the item away.
  void DeleteFile(tLevel& level);
  // Goes on with the folder's next entry; false when there is none left.
  bool NextEntry(tLevel& level);
  void RemoveFolder(tLevel& level);
  DeleteFlags Finish();
  std::string ErrorText(int code) const { return Fs_.ErrorText(code); }

  tFileSystem& Fs_;
  const tDeleteRules& Rules_;
  const DeleteFlags Options_;
  const DeleteProgress& Progress_;
  tEntryId ListedId_;
  uint64_t Device_ = 0;  // of the top level's item
  bool Stopped_ = false;
  std::vector<tLevel> Levels_;
  std::string Path_;  // of the item of the top level
};

DeleteFlags tDeletion::Run(const tDeleteItem& item) {
  Path_ = item.Path;
  ListedId_ = item.Id;
  Push(&item.Parent, item.Name);
  for (;;) {
    tLevel& level = Levels_.back();
    const bool more = level.Folder || level.SearchError != 0 ? NextEntry(level) : Start(level);
    if (more) continue;
    if (level.Folder || level.SearchError != 0) RemoveFolder(level);
    const DeleteFlags result = Finish();
    if (Levels_.empty()) return result;
  }
}

bool tDeletion::Start(tLevel& level) {
  tFindData found;
  if (const int error = level.Parent->LookUp(level.Item, found); error != 0) {
    level.Result |= dfNotFound;
    Failed(level.Result, Path_ + " not found", FailureLine(error));
    return false;
  }
  if (!IsListedEntry(level, found.Id)) return false;
  level.Attr = found.Attr;
  level.Id = found.Id;
  const bool isFolder = found.Attr & faDirectory;
  // Under a pattern a folder is no item of its own: only its counted files are. One listed
  // with nothing below is not entered and goes only if it is empty; one left out stays.
  if (isFolder && Matching()) {
    if (!OnItsFileSystem(level, found)) return false;
    switch (Rules_.Counted->FolderCounted(Path_)) {
      case tCountedEntries::tFolderCount::Entered:
        return OpenFolder(level);
      case tCountedEntries::tFolderCount::Listed:
        RemoveFolder(level);
        return false;
      case tCountedEntries::tFolderCount::LeftOut:
        return false;
    }
  }
  if (!isFolder && !FileBelongs(level, found)) return false;
  if (!OnItsFileSystem(level, found)) return false;
  level.Result |= isFolder ? dfFolder : dfFile;
  if (found.Attr & kProtectingAttributes) level.Result |= dfReadOnly;
  if (const DeleteFlags refused = level.Result & ~Options_) {
    Refused(level.Result, refused, "errors: " + DeleteFlagsText(level.Result));
    return false;
  }
  if (!Unprotect(level)) return false;
  if ((level.Result & dfFile) || Rules_.MoveEntry) {
    DeleteFile(level);
    return false;
  }
  return OpenFolder(level);
}

bool tDeletion::Unprotect(tLevel& level) {
  if (!(level.Result & dfReadOnly)) return true;
  if (Rules_.MoveEntry) {  // an entry that moves to the trash keeps its attributes
    level.Result &= ~dfReadOnly;
    return true;
  }
  const int error =
      level.Parent->SetAttributes(level.Item, level.Id, level.Attr & ~kProtectingAttributes);
  if (error == kNotTheListedEntry) {
    NotListed(level);
    return false;
  }
  if (error == 0) {
    level.Result &= ~dfReadOnly;
  } else {
    Note(FailureLine(error));
  }
  return true;
}

bool tDeletion::IsListedEntry(tLevel& level, const tEntryId& found) {
  if (Levels_.size() > 1) return true;
  Device_ = found.Dev;
  if (ListedId_ == tEntryId{} || found == ListedId_) return true;
  NotListed(level);
  return false;
}

bool tDeletion::OnItsFileSystem(tLevel& level, const tFindData& found) {
  if (Levels_.size() == 1 || (!found.MountRoot && found.Id.Dev == Device_)) return true;
  OnOtherFileSystem(level);
  return false;
}

bool tDeletion::FileBelongs(tLevel& level, const tFindData& found) {
  if (!Matching()) return true;
  if (!Rules_.Counted->FileCounted(Path_, found)) return false;
  // Files in subfolders are the folder's contents: they need Recursive.
  if (Levels_.size() > 2 && !(Options_ & dfRecursive)) {
    level.Result |= dfRecursive;
    Refused(level.Result, dfRecursive, "recursive not allowed");
    return false;
  }
  return true;
}

bool tDeletion::OpenFolder(tLevel& level) {
  // Opened without following a link: a folder swapped for one since the look-up fails here.
  // Whatever else stands there now (a file system mounted since) is never entered.
  level.Folder = level.Parent->OpenFolder(level.Item, level.SearchError);
  tEntryId opened;
  if (level.Folder && (level.Folder->Identity(opened) != 0 || opened != level.Id)) {
    level.Folder.reset();
    level.Result &= ~dfFolder;
    if (Levels_.size() > 1 && opened.Dev != Device_) {
      OnOtherFileSystem(level);
    } else {
      NotListed(level);
    }
    return false;
  }
  if (level.Folder) level.Search = level.Folder->Search(level.SearchError);
  if (!level.Search)
    level.SearchError = level.SearchError != 0 ? level.SearchError : kInvalidHandle;
  return true;
}

void tDeletion::DeleteFile(tLevel& level) {
  const int error = Rules_.MoveEntry ? Rules_.MoveEntry(*level.Parent, level.Item, level.Id)
                                     : level.Parent->DeleteFile(level.Item, level.Id);
  if (error != 0) {
    RemovalFailed(level, error);
    return;
  }
  level.Result &= ~(dfFile | dfFolder);
  Tell(level.Result, Path_, "");
}

bool tDeletion::NextEntry(tLevel& level) {
  tFolderEntry entry;
  if (level.Search && level.Search->Next(entry)) {
    const size_t length = Path_.size();
    PlatformPaths().AppendToPath(Path_, entry.Name);
    if (!Tell(level.Result, Path_, "")) {
      level.Search.reset();  // as if no entries were left
      level.SearchError = 0;
    } else if (entry.Name != "." && entry.Name != "..") {
      // Under a pattern every subfolder is searched for matching files.
      if ((Options_ & dfRecursive) || Matching()) {
        tFolder* folder = level.Folder.get();
        Push(folder, entry.Name);  // level is stale from here
        return true;
      }
      level.Result |= dfRecursive;
      Refused(level.Result, dfRecursive, "recursive not allowed");
    }
    Path_.resize(length);
    return true;
  }
  const int error = level.Search ? level.Search->EndError() : level.SearchError;
  if (error != kNoMoreFiles && error != 0) {
    level.Result |= dfRecursive;
    FailedAt(level.Result, error, " in searching ");
  }
  return false;
}

void tDeletion::RemoveFolder(tLevel& level) {
  level.Search.reset();
  level.Folder.reset();
  if (Matching()) {
    // A folder goes only when the box allows it and nothing is left in it; a subfolder only
    // as part of a recursive deletion, and a protected one only with ReadOnly. A move takes
    // files alone: their folders stay for them to go back to.
    const bool mayGo = !Rules_.MoveEntry && (Options_ & dfFolder) &&
                       (Levels_.size() == 1 || (Options_ & dfRecursive)) &&
                       (!(level.Attr & kProtectingAttributes) || (Options_ & dfReadOnly));
    if (!mayGo) return;
    const int error = level.Parent->RemoveFolder(level.Item, level.Id);
    if (error != 0 && error != kNotEmpty && error != kExists) {
      level.Result |= dfFolder;
      RemovalFailed(level, error);
    }
    return;
  }
  level.Result &= ~dfFolder;
  if (const int error = level.Parent->RemoveFolder(level.Item, level.Id); error != 0) {
    level.Result |= dfFolder;
    RemovalFailed(level, error);
  }
}

// Ends the top level; an entry that was not deleted makes its folder's result carry it and
// Recursive.
DeleteFlags tDeletion::Finish() {
  const DeleteFlags result = Levels_.back().Result;
  Levels_.pop_back();
  if (!Levels_.empty()) {
    tLevel& parent = Levels_.back();
    Path_.resize(parent.PathLength);
    if (result != 0) parent.Result |= result | dfRecursive;
  }
  return result;
}

}  // namespace

std::string DeleteFlagsText(DeleteFlags flags) {
  std::string text;
  for (int bit = 0; bit < kFlagBits; ++bit) {
    if ((flags & (1u << bit)) == 0) continue;
    text += ", ";
    text += bit < static_cast<int>(kFlagNames.size()) ? kFlagNames[bit] : std::to_string(bit);
  }
  return text.empty() ? text : text.substr(2);
}

DeleteFlags DeleteTree(tFileSystem& fs, const std::string& name, DeleteFlags options,
                       const DeleteProgress& progress) {
  DeleteFlags result = 0;
  if (name.empty()) {
    result = dfParam;
    if (progress && !progress(name, "no file or folder name given")) result |= dfCanceled;
    return result;
  }
  const tPathRules& paths = PlatformPaths();
  // "T/lnk//" and "T/lnk/." both name the link T/lnk itself, never the folder behind it.
  const std::string path(paths.WithoutTrailingParts(name));
  std::string folderPath, item;
  paths.SplitLastPart(path, folderPath, item);
  int error = 0;
  const std::unique_ptr<tFolder> folder = fs.OpenFolderAt(folderPath, error);
  if (!folder) {
    result = dfNotFound;
    if (progress && !progress(path, path + " not found")) result |= dfCanceled;
    return result;
  }
  tDeleteRules rules;
  rules.Options = options;
  return DeleteTreeAt(fs, {*folder, item, path, {}}, rules, progress);
}

DeleteFlags DeleteTreeAt(tFileSystem& fs, const tDeleteItem& item, const tDeleteRules& rules,
                         const DeleteProgress& progress) {
  return tDeletion(fs, rules, progress).Run(item);
}

}  // namespace quarv

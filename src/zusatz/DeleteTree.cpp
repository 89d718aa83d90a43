#include "zusatz/DeleteTree.h"

#include <array>
#include <cerrno>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/FileAttributes.h"
#include "zusatz/Paths.h"

namespace quarv {

namespace {

constexpr std::array<const char*, 11> kFlagNames = {
    "Param",     "File",   "Folder",    "NotFound", "ReadOnly",  "Different",
    "Recursive", "Exists", "ForceDirs", "Canceled", "VolumeFull"};
constexpr int kFlagBits = 12;
constexpr uint32_t kProtectingAttributes = faReadOnly | faHidden | faSysFile;

// The name without trailing separators and "." parts: "T/lnk//" and "T/lnk/." both name the
// link T/lnk itself, never the folder behind it.
std::string WithoutTrailingParts(std::string_view name) {
  for (;;) {
    while (name.size() > 1 && name.ends_with('/')) name.remove_suffix(1);
    if (name.size() <= 2 || !name.ends_with("/.")) break;
    name.remove_suffix(2);
  }
  return name == "/." ? std::string("/") : std::string(name);
}

// The folder that holds the item and the item's name in it ("." for the root itself).
void SplitItem(std::string_view name, std::string& folder, std::string& item) {
  const size_t slash = name.rfind('/');
  const std::string_view folderPart =
      slash == std::string_view::npos ? "." : (slash == 0 ? "/" : name.substr(0, slash));
  const std::string_view itemPart = slash == std::string_view::npos ? name : name.substr(slash + 1);
  folder.assign(folderPart);
  item.assign(itemPart.empty() ? "." : itemPart);
}

// A deletion in progress: one level per folder being emptied, each with the result of its
// item so far and its open search. Every item is looked up, entered and removed relative to
// its open parent folder; the levels live on a stack of their own and share one path, so
// trees of any depth cost neither the program's stack nor a path per level.
class tDeletion {
 public:
  tDeletion(tFileSystem& fs, DeleteFlags options, const DeleteProgress& progress)
      : Fs_(fs), Options_(options), Progress_(progress) {}

  DeleteFlags Run(const std::string& name);

 private:
  struct tLevel {
    tFolder* Parent = nullptr;
    std::string Item;
    size_t PathLength = 0;  // of Path_ while this level's item is the one being deleted
    DeleteFlags Result = 0;
    std::unique_ptr<tFolder> Folder;
    std::unique_ptr<tFolderSearch> Search;
    int SearchError = 0;
  };

  // Canceled goes to the result of the level that asked.
  bool Tell(DeleteFlags& result, const std::string& path, const std::string& message) {
    if (!Progress_ || Progress_(path, message)) return true;
    result |= dfCanceled;
    return false;
  }
  // A level for item in parent, whose path Path_ now is.
  void Push(tFolder* parent, std::string item) {
    tLevel& level = Levels_.emplace_back();
    level.Parent = parent;
    level.Item = std::move(item);
    level.PathLength = Path_.size();
  }
  // Starts on the item: false when it is done with (a file, or a failure).
  bool Start(tLevel& level);
  void DeleteFile(tLevel& level);
  // Goes on with the folder's next entry; false when there is none left.
  bool NextEntry(tLevel& level);
  void RemoveFolder(tLevel& level);
  DeleteFlags Finish();
  std::string ErrorText(int code) const { return Fs_.ErrorText(code); }

  tFileSystem& Fs_;
  const DeleteFlags Options_;
  const DeleteProgress& Progress_;
  std::vector<tLevel> Levels_;
  std::string Path_;  // of the item of the top level
};

DeleteFlags tDeletion::Run(const std::string& name) {
  DeleteFlags result = 0;
  if (name.empty()) {
    result = dfParam;
    Tell(result, name, "no file or folder name given");
    return result;
  }
  Path_ = WithoutTrailingParts(name);
  std::string folderPath, item;
  SplitItem(Path_, folderPath, item);
  int error = 0;
  const std::unique_ptr<tFolder> folder = Fs_.OpenFolderAt(folderPath, error);
  if (!folder) {
    result = dfNotFound;
    Tell(result, Path_, Path_ + " not found");
    return result;
  }
  Push(folder.get(), item);
  for (;;) {
    tLevel& level = Levels_.back();
    const bool more = level.Folder || level.SearchError != 0 ? NextEntry(level) : Start(level);
    if (more) continue;
    if (level.Folder || level.SearchError != 0) RemoveFolder(level);
    result = Finish();
    if (Levels_.empty()) return result;
  }
}

bool tDeletion::Start(tLevel& level) {
  tFindData found;
  if (level.Parent->LookUp(level.Item, found) != 0) {
    level.Result |= dfNotFound;
    Tell(level.Result, Path_, Path_ + " not found");
    return false;
  }
  level.Result |= (found.Attr & faDirectory) ? dfFolder : dfFile;
  if (found.Attr & kProtectingAttributes) level.Result |= dfReadOnly;
  if (level.Result & ~Options_) {
    Tell(level.Result, Path_, "errors: " + DeleteFlagsText(level.Result));
    return false;
  }
  if (level.Parent->SetAttributes(level.Item, found.Attr & ~kProtectingAttributes) == 0)
    level.Result &= ~dfReadOnly;
  if (level.Result & dfFile) {
    DeleteFile(level);
    return false;
  }
  // Opened without following a link: a folder swapped for one since the look-up fails here.
  level.Folder = level.Parent->OpenFolder(level.Item, level.SearchError);
  if (level.Folder) level.Search = level.Folder->Search(level.SearchError);
  if (!level.Search) level.SearchError = level.SearchError != 0 ? level.SearchError : EBADF;
  return true;
}

void tDeletion::DeleteFile(tLevel& level) {
  if (const int error = level.Parent->DeleteFile(level.Item); error != 0) {
    Tell(level.Result, Path_, ErrorText(error) + " in deleting " + Path_);
    return;
  }
  level.Result &= ~dfFile;
  Tell(level.Result, Path_, "");
}

bool tDeletion::NextEntry(tLevel& level) {
  tFolderEntry entry;
  if (level.Search && level.Search->Next(entry)) {
    const size_t length = Path_.size();
    AppendToPath(Path_, entry.Name);
    if (!Tell(level.Result, Path_, "")) {
      level.Search.reset();  // as if no entries were left
      level.SearchError = 0;
    } else if (entry.Name != "." && entry.Name != "..") {
      if (Options_ & dfRecursive) {
        tFolder* folder = level.Folder.get();
        Push(folder, entry.Name);  // level is stale from here
        return true;
      }
      level.Result |= dfRecursive;
      Tell(level.Result, Path_, "recursive not allowed");
    }
    Path_.resize(length);
    return true;
  }
  const int error = level.Search ? level.Search->EndError() : level.SearchError;
  if (error != kNoMoreFiles && error != 0) {
    level.Result |= dfRecursive;
    Tell(level.Result, Path_, ErrorText(error) + " in searching " + Path_);
  }
  return false;
}

void tDeletion::RemoveFolder(tLevel& level) {
  level.Search.reset();
  level.Folder.reset();
  level.Result &= ~dfFolder;
  if (const int error = level.Parent->RemoveFolder(level.Item); error != 0) {
    level.Result |= dfFolder;
    Tell(level.Result, Path_, ErrorText(error) + " in deleting " + Path_);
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
  return tDeletion(fs, options, progress).Run(name);
}

}  // namespace quarv

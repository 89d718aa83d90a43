#include "zusatz/DeleteTree.h"

#include <array>
#include <memory>
#include <string_view>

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

// One item's deletion: the result so far and the callback, whose every "stop" sets
// Canceled. The item is looked up, entered and removed relative to its open parent folder.
class tDeletion {
 public:
  tDeletion(tFileSystem& fs, DeleteFlags options, const DeleteProgress& progress)
      : Fs_(fs), Options_(options), Progress_(progress) {}

  // The item that name names, relative to the folder that holds it.
  DeleteFlags Run(const std::string& name);
  DeleteFlags Run(tFolder& parent, const std::string& item, const std::string& path);

 private:
  bool Tell(const std::string& path, const std::string& message) {
    if (!Progress_ || Progress_(path, message)) return true;
    Result_ |= dfCanceled;
    return false;
  }
  void DeleteFile(tFolder& parent, const std::string& item, const std::string& path);
  void DeleteFolder(tFolder& parent, const std::string& item, const std::string& path);
  void DeleteEntries(tFolder& parent, const std::string& item, const std::string& path);
  std::string ErrorText(int code) const { return Fs_.ErrorText(code); }

  tFileSystem& Fs_;
  const DeleteFlags Options_;
  const DeleteProgress& Progress_;
  DeleteFlags Result_ = 0;
};

DeleteFlags tDeletion::Run(const std::string& name) {
  if (name.empty()) {
    Result_ = dfParam;
    Tell(name, "no file or folder name given");
    return Result_;
  }
  const std::string path = WithoutTrailingParts(name);
  std::string folderPath, item;
  SplitItem(path, folderPath, item);
  int error = 0;
  const std::unique_ptr<tFolder> folder = Fs_.OpenFolderAt(folderPath, error);
  if (!folder) {
    Result_ |= dfNotFound;
    Tell(path, path + " not found");
    return Result_;
  }
  return Run(*folder, item, path);
}

DeleteFlags tDeletion::Run(tFolder& parent, const std::string& item, const std::string& path) {
  tFindData found;
  if (parent.LookUp(item, found) != 0) {
    Result_ |= dfNotFound;
    Tell(path, path + " not found");
    return Result_;
  }
  Result_ |= (found.Attr & faDirectory) ? dfFolder : dfFile;
  if (found.Attr & kProtectingAttributes) Result_ |= dfReadOnly;
  if (Result_ & ~Options_) {
    Tell(path, "errors: " + DeleteFlagsText(Result_));
    return Result_;
  }
  if (parent.SetAttributes(item, found.Attr & ~kProtectingAttributes) == 0) Result_ &= ~dfReadOnly;
  if (Result_ & dfFile) DeleteFile(parent, item, path);
  if (Result_ & dfFolder) DeleteFolder(parent, item, path);
  return Result_;
}

void tDeletion::DeleteFile(tFolder& parent, const std::string& item, const std::string& path) {
  if (const int error = parent.DeleteFile(item); error != 0) {
    Tell(path, ErrorText(error) + " in deleting " + path);
    return;
  }
  Result_ &= ~dfFile;
  Tell(path, "");
}

void tDeletion::DeleteFolder(tFolder& parent, const std::string& item, const std::string& path) {
  DeleteEntries(parent, item, path);
  Result_ &= ~dfFolder;
  if (const int error = parent.RemoveFolder(item); error != 0) {
    Result_ |= dfFolder;
    Tell(path, ErrorText(error) + " in deleting " + path);
  }
}

void tDeletion::DeleteEntries(tFolder& parent, const std::string& item, const std::string& path) {
  int error = 0;
  // Opened without following a link: a folder swapped for one since the look-up fails here.
  const std::unique_ptr<tFolder> folder = parent.OpenFolder(item, error);
  const std::unique_ptr<tFolderSearch> search = folder ? folder->Search(error) : nullptr;
  if (search) {
    tFolderEntry entry;
    while (search->Next(entry)) {
      const std::string entryPath = JoinPath(path, entry.Name);
      if (!Tell(entryPath, "")) return;
      if (entry.Name == "." || entry.Name == "..") continue;
      if (Options_ & dfRecursive) {
        const DeleteFlags inner =
            tDeletion(Fs_, Options_, Progress_).Run(*folder, entry.Name, entryPath);
        if (inner != 0) Result_ |= inner | dfRecursive;
      } else {
        Result_ |= dfRecursive;
        Tell(entryPath, "recursive not allowed");
      }
    }
    error = search->EndError();
  }
  if (error != kNoMoreFiles) {
    Result_ |= dfRecursive;
    Tell(path, ErrorText(error) + " in searching " + path);
  }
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

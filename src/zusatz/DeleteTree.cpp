#include "zusatz/DeleteTree.h"

#include <array>

#include "platform/FileAttributes.h"
#include "zusatz/Paths.h"

namespace quarv {

namespace {

constexpr std::array<const char*, 11> kFlagNames = {
    "Param",     "File",   "Folder",    "NotFound", "ReadOnly",  "Different",
    "Recursive", "Exists", "ForceDirs", "Canceled", "VolumeFull"};
constexpr int kFlagBits = 12;
constexpr uint32_t kProtectingAttributes = faReadOnly | faHidden | faSysFile;

// One deletion: the result so far and the callback, whose every "stop" sets Canceled.
class tDeletion {
 public:
  tDeletion(tFileSystem& fs, DeleteFlags options, const DeleteProgress& progress)
      : Fs_(fs), Options_(options), Progress_(progress) {}

  DeleteFlags Run(std::string name);

 private:
  bool Tell(const std::string& path, const std::string& message) {
    if (!Progress_ || Progress_(path, message)) return true;
    Result_ |= dfCanceled;
    return false;
  }
  void DeleteFile(const std::string& name);
  void DeleteFolder(const std::string& name);
  void DeleteEntries(const std::string& name);

  tFileSystem& Fs_;
  const DeleteFlags Options_;
  const DeleteProgress& Progress_;
  DeleteFlags Result_ = 0;
};

DeleteFlags tDeletion::Run(std::string name) {
  if (name.empty()) {
    Result_ = dfParam;
    Tell(name, "no file or folder name given");
    return Result_;
  }
  if (name.size() > 1 && name.ends_with('/')) name.pop_back();
  tFindData found;
  if (Fs_.LookUp(name, found) != 0) {
    Result_ |= dfNotFound;
    Tell(name, name + " not found");
    return Result_;
  }
  Result_ |= (found.Attr & faDirectory) ? dfFolder : dfFile;
  if (found.Attr & kProtectingAttributes) Result_ |= dfReadOnly;
  if (Result_ & ~Options_) {
    Tell(name, "errors: " + DeleteFlagsText(Result_));
    return Result_;
  }
  if (Fs_.SetAttributes(name, found.Attr & ~kProtectingAttributes) == 0) Result_ &= ~dfReadOnly;
  if (Result_ & dfFile) DeleteFile(name);
  if (Result_ & dfFolder) DeleteFolder(name);
  return Result_;
}

void tDeletion::DeleteFile(const std::string& name) {
  if (const int error = Fs_.DeleteFile(name); error != 0) {
    Tell(name, Fs_.ErrorText(error) + " in deleting " + name);
    return;
  }
  Result_ &= ~dfFile;
  Tell(name, "");
}

void tDeletion::DeleteFolder(const std::string& name) {
  DeleteEntries(name);
  Result_ &= ~dfFolder;
  if (const int error = Fs_.RemoveFolder(name); error != 0) {
    Result_ |= dfFolder;
    Tell(name, Fs_.ErrorText(error) + " in deleting " + name);
  }
}

void tDeletion::DeleteEntries(const std::string& name) {
  int error = 0;
  const std::unique_ptr<tFolderSearch> search = Fs_.OpenFolder(name, error);
  if (search) {
    tFolderEntry entry;
    while (search->Next(entry)) {
      const std::string path = JoinPath(name, entry.Name);
      if (!Tell(path, "")) return;
      if (entry.Name == "." || entry.Name == "..") continue;
      if (Options_ & dfRecursive) {
        if (const DeleteFlags inner = DeleteTree(Fs_, path, Options_, Progress_); inner != 0) {
          Result_ |= inner | dfRecursive;
        }
      } else {
        Result_ |= dfRecursive;
        Tell(path, "recursive not allowed");
      }
    }
    error = search->EndError();
  }
  if (error != kNoMoreFiles) {
    Result_ |= dfRecursive;
    Tell(name, Fs_.ErrorText(error) + " in searching " + name);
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

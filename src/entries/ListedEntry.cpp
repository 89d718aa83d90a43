/*
 * Opens the listed base folder once and keeps it only while its identity still matches the
 * listing, so every later reach starts from that held folder and goes down name by name below it.
 * A path of the listing is first cut to its part below the base. The base itself is reached from
 * its parent by its own path instead. When the base cannot be opened, or is no longer the listed
 * one, the error is kept in BaseError_ and given back by each later call that needs the folder.
 */
#include "entries/ListedEntry.h"

#include "platform/PlatformPaths.h"

namespace quarv {

tEntryReach::tEntryReach(tFileSystem& fs, const tListedBase& base) : Fs_(fs), Base_(base) {
  std::unique_ptr<tFolder> folder =
      Fs_.OpenFolderAt(Base_.Path.empty() ? "." : Base_.Path, BaseError_);
  tEntryId id;
  // A failed identity read counts as a mismatch: the folder is dropped, and reaches below the base
  // report kNotTheListedEntry.
  if (folder && (folder->Identity(id) != 0 || id != Base_.Id)) {
    folder.reset();
    BaseError_ = kNotTheListedEntry;
  }
  Folder_ = std::move(folder);
}

std::optional<std::string_view> tEntryReach::Below(std::string_view path) const {
  // An empty path names no entry (a message row's).
  if (path.empty()) return std::nullopt;
  return PlatformPaths().PathBelow(Base_.Path, path);
}

std::shared_ptr<tFolder> tEntryReach::OpenParent(std::string_view path, std::string& name,
                                                 int& error) {
  const std::optional<std::string_view> below = Below(path);
  if (!below) {
    error = kFileNotFound;
    return nullptr;
  }
  // The base itself: its own path is split into parent and name, with an empty base path taken as
  // ".".
  if (below->empty()) {
    std::string folder;
    PlatformPaths().SplitLastPart(Base_.Path.empty() ? "." : Base_.Path, folder, name);
    return Fs_.OpenFolderAt(folder, error);
  }
  if (!Folder_) {
    error = BaseError_;
    return nullptr;
  }
  const tPathRules& paths = PlatformPaths();
  name = paths.LastPart(*below);
  error = 0;
  // A single name such as "x" lies directly in the base, so the held folder is shared; "d/x" opens
  // "d" below it.
  if (name.size() == below->size()) return Folder_;
  return Folder_->OpenFolderBelow(paths.ParentPath(*below), error);
}

std::unique_ptr<tHeldEntry> tEntryReach::Hold(std::string_view path, const tEntryId& id,
                                              int& error) {
  std::string name;
  const std::shared_ptr<tFolder> parent = OpenParent(path, name, error);
  return parent ? parent->HoldEntry(name, id, error) : nullptr;
}

bool tEntryReach::IsRootFolder(std::string_view path) {
  tFindData root;
  // Only the base itself can be a root; a path outside the base gives nothing, which is not equal
  // to "".
  if (Below(path) != std::string_view()) return false;
  const std::string absolute = Fs_.AbsolutePath(Base_.Path);
  // Comparing by id lets the root count under any name.
  return Fs_.LookUp(std::string(PlatformPaths().RootOf(absolute)), root) == 0 &&
         root.Id == Base_.Id;
}

std::unique_ptr<tFileReader> tEntryReach::OpenFile(std::string_view path, const tEntryId& id,
                                                   int& error) {
  const std::optional<std::string_view> below = Below(path);
  // The base itself is no file and gives kFileNotFound; an unusable base gives its stored error.
  if (!Folder_ || !below || below->empty()) {
    error = Folder_ ? kFileNotFound : BaseError_;
    return nullptr;
  }
  return Folder_->OpenFileBelow(*below, id, error);
}

}  // namespace quarv

#include "entries/ListedEntry.h"

#include "util/PathParts.h"

namespace quarv {

tEntryReach::tEntryReach(tFileSystem& fs, const tListedBase& base) : Fs_(fs), Base_(base) {
  std::unique_ptr<tFolder> folder =
      Fs_.OpenFolderAt(Base_.Path.empty() ? "." : Base_.Path, BaseError_);
  tEntryId id;
  if (folder && (folder->Identity(id) != 0 || id != Base_.Id)) {
    folder.reset();
    BaseError_ = kNotTheListedEntry;
  }
  Folder_ = std::move(folder);
}

std::optional<std::string_view> tEntryReach::Below(std::string_view path) const {
  const std::string_view base = Base_.Path;
  if (base.empty()) {
    if (path == ".") return std::string_view();
    if (path.empty() || path.starts_with('/')) return std::nullopt;
    return path;
  }
  if (path == base) return std::string_view();
  const size_t prefix = base.ends_with('/') ? base.size() : base.size() + 1;
  if (path.size() <= prefix || !path.starts_with(base) || path[prefix - 1] != '/')
    return std::nullopt;
  return path.substr(prefix);
}

std::shared_ptr<tFolder> tEntryReach::OpenParent(std::string_view path, std::string& name,
                                                 int& error) {
  const std::optional<std::string_view> below = Below(path);
  if (!below) {
    error = kFileNotFound;
    return nullptr;
  }
  if (below->empty()) {
    std::string folder;
    SplitLastPart(Base_.Path.empty() ? "." : Base_.Path, folder, name);
    return Fs_.OpenFolderAt(folder, error);
  }
  if (!Folder_) {
    error = BaseError_;
    return nullptr;
  }
  const size_t slash = below->rfind('/');
  name = below->substr(slash == std::string_view::npos ? 0 : slash + 1);
  error = 0;
  if (slash == std::string_view::npos) return Folder_;
  return Folder_->OpenFolderBelow(below->substr(0, slash), error);
}

std::unique_ptr<tHeldEntry> tEntryReach::Hold(std::string_view path, const tEntryId& id,
                                              int& error) {
  std::string name;
  const std::shared_ptr<tFolder> parent = OpenParent(path, name, error);
  return parent ? parent->HoldEntry(name, id, error) : nullptr;
}

bool tEntryReach::IsRootFolder(std::string_view path) {
  tFindData root;
  return Below(path) == std::string_view() && Fs_.LookUp("/", root) == 0 && root.Id == Base_.Id;
}

std::unique_ptr<tFileReader> tEntryReach::OpenFile(std::string_view path, const tEntryId& id,
                                                   int& error) {
  const std::optional<std::string_view> below = Below(path);
  if (!Folder_ || !below || below->empty()) {
    error = Folder_ ? kFileNotFound : BaseError_;
    return nullptr;
  }
  return Folder_->OpenFileBelow(*below, id, error);
}

}  // namespace quarv

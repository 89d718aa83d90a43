// Reaching a folder or file below an open folder one name at a time: every name is opened
// relative to the folder before it, so no link is followed and no path grows too long.
#include "platform/FileSystem.h"
#include "platform/PlatformPaths.h"

namespace quarv {

std::unique_ptr<tFolder> tFolder::OpenFolderBelow(std::string_view below, int& error) {
  const char separator = PlatformPaths().Separator();
  std::unique_ptr<tFolder> folder;
  for (size_t start = 0; start <= below.size();) {
    size_t end = below.find(separator, start);
    if (end == std::string_view::npos) end = below.size();
    const std::string_view name = below.substr(start, end - start);
    start = end + 1;
    if (name.empty() || name == ".") continue;
    // The path stays below this folder.
    if (name == "..") {
      error = kLeavesTheFolder;
      return nullptr;
    }
    tFolder& from = folder ? *folder : *this;
    std::unique_ptr<tFolder> next = from.OpenFolder(std::string(name), error);
    if (!next) return nullptr;
    folder = std::move(next);
  }
  if (!folder) return OpenFolder(".", error);
  error = 0;
  return folder;
}

std::unique_ptr<tFileReader> tFolder::OpenFileBelow(std::string_view below, const tEntryId& id,
                                                    int& error) {
  const tPathRules& paths = PlatformPaths();
  const std::string name(paths.LastPart(below));
  if (name.size() == below.size()) return OpenFile(name, id, error);
  const std::unique_ptr<tFolder> folder = OpenFolderBelow(paths.ParentPath(below), error);
  if (!folder) return nullptr;
  return folder->OpenFile(name, id, error);
}

}  // namespace quarv

// Reaching a folder or file below an open folder one name at a time: every name is opened
// relative to the folder before it, so no link is followed and no path grows too long.
#include "platform/FileSystem.h"

namespace quarv {

std::unique_ptr<tFolder> tFolder::OpenFolderBelow(std::string_view below, int& error) {
  std::unique_ptr<tFolder> folder;
  for (size_t start = 0; start <= below.size();) {
    size_t end = below.find('/', start);
    if (end == std::string_view::npos) end = below.size();
    const std::string_view name = below.substr(start, end - start);
    start = end + 1;
    if (name.empty() || name == ".") continue;
    // The path stays below this folder.
    if (name == "..") {
      error = EXDEV;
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
  const size_t slash = below.rfind('/');
  if (slash == std::string_view::npos) return OpenFile(std::string(below), id, error);
  const std::unique_ptr<tFolder> folder = OpenFolderBelow(below.substr(0, slash), error);
  if (!folder) return nullptr;
  return folder->OpenFile(std::string(below.substr(slash + 1)), id, error);
}

}  // namespace quarv

#include "util/PathParts.h"

namespace quarv {

void SplitLastPart(std::string_view path, std::string& folder, std::string& name) {
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  const size_t slash = path.rfind('/');
  const std::string_view folderPart =
      slash == std::string_view::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string_view namePart = slash == std::string_view::npos ? path : path.substr(slash + 1);
  folder.assign(folderPart);
  name.assign(namePart.empty() ? "." : namePart);
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  AppendToPath(path, name);
  return path;
}

void AppendToPath(std::string& path, std::string_view name) {
  if (name.starts_with('/')) name.remove_prefix(1);
  if (!path.empty() && !path.ends_with('/')) path += '/';
  path += name;
}

}  // namespace quarv

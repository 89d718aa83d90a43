#pragma once
// Paths written into addresses: a file:// address for the desktop's opener and the Path line
// of a trash entry. File names are bytes, not text in any encoding, so every byte outside
// the unreserved characters and "/" is written as %XX on its own.
#include <string>
#include <string_view>

namespace quarv {

std::string PercentEncodedPath(std::string_view path);

// The file:// address of an absolute path.
inline std::string FileUrl(std::string_view absolutePath) {
  return "file://" + PercentEncodedPath(absolutePath);
}

}  // namespace quarv

#pragma once
// What the desktop's opener is handed: always an address, never a bare name that it might
// read as an option or as an address of its own. A file goes as a file:// address built
// from the bytes of its path, whatever their encoding, and a trash entry's Path line is
// written the same way.
#include <string>
#include <string_view>

namespace quarv {

// Every byte outside the unreserved characters and "/" as %XX on its own.
std::string PercentEncodedPath(std::string_view path);

// The file:// address of an absolute path.
inline std::string FileUrl(std::string_view absolutePath) {
  return "file://" + PercentEncodedPath(absolutePath);
}

// An http:// or https:// address (any case): the only links taken from the web.
bool IsWebAddress(std::string_view text);
// An address the opener may be handed: a web address, a mailto: or a file:// address.
bool IsOpenableAddress(std::string_view text);

}  // namespace quarv

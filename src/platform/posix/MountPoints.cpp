/*
 * Reports whether any mount point lies inside a folder by reading /proc/self/mountinfo line by
 * line, undoing the table's octal escapes in each line's fifth field and testing that field
 * against the folder's path as a prefix.
 */
#include "platform/posix/MountPoints.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/PlatformPaths.h"

namespace quarv {

namespace {

// The mount table writes a blank, tab, line feed and backslash as \040, \011, \012, \134.
std::string Unescaped(const std::string& field) {
  std::string text;
  for (size_t at = 0; at < field.size(); ++at) {
    const bool octal = field[at] == '\\' && at + 3 < field.size() &&
                       std::all_of(field.begin() + at + 1, field.begin() + at + 4,
                                   [](char digit) { return digit >= '0' && digit <= '7'; });
    if (octal) {
      // Base 8: "040" gives 32, a blank, so "a\040b" becomes "a b".
      text += static_cast<char>(std::stoi(field.substr(at + 1, 3), nullptr, 8));
      at += 3;
    } else {
      text += field[at];
    }
  }
  return text;
}

}  // namespace

int MountPointBelow(const std::string& folder, bool& below) {
  below = false;
  std::ifstream table("/proc/self/mountinfo");
  if (!table) return errno != 0 ? errno : ENOENT;
  const std::string prefix = PlatformPaths().JoinPath(folder, "");
  // Each line: mount id, parent id, major:minor, root, mount point, ...
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    std::string id, parent, device, root, point;
    if (!(fields >> id >> parent >> device >> root >> point)) continue;
    if (Unescaped(point).starts_with(prefix)) {
      below = true;
      return 0;
    }
  }
  // Running out of lines sets no bad bit; only a failed read gives EIO.
  return table.bad() ? EIO : 0;
}

}  // namespace quarv

#pragma once
// Where this process sees file systems mounted, from /proc/self/mountinfo: a bind mount of
// a folder of the same file system is listed there too, though it shows no other device.
#include <string>

namespace quarv {

// Whether anything is mounted below the folder at the absolute physical path folder (not on
// the folder itself); 0 or the errno of reading the mount table.
int MountPointBelow(const std::string& folder, bool& below);

}  // namespace quarv

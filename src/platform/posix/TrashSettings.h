#pragma once
// The trash on POSIX: the freedesktop.org layout (files/ and info/ with a .trashinfo each),
// in the user's home trash or at the top of the file system an entry lies on. For the
// platform's own folders and its tests.
#include <cstdint>
#include <ctime>
#include <string>

#include "platform/Trash.h"

namespace quarv {

struct tTrash::tSettings {
  std::string HomeTrash;  // absolute; empty when the environment names no home
  uint32_t Uid = 0;       // whose trash it is
  std::time_t Now = 0;    // the deletion date of what moves in
};

// $XDG_DATA_HOME/Trash, or $HOME/.local/share/Trash when XDG_DATA_HOME is unset, empty or
// not absolute; and getuid().
tTrash::tSettings TrashSettingsFromEnvironment(std::time_t now);

// Moves the entry name of the folder open as parentFd into the home trash when the entry
// lies on the home trash's device, else into $topdir/.Trash-$uid of the mount it lies on.
// A symbolic link is trashed as the link. The entry is renamed, never copied: across file
// systems the move fails with EXDEV. A folder that holds a mount point is refused
// (kHoldsMountPoint), and so is the trash itself or an entry in it (kPartOfTheTrash).
// Returns 0, one of these or an errno value; on failure the entry is where it was and no
// info file of it is left.
int MoveToTrash(int parentFd, const std::string& name, const tTrash::tSettings& settings);

}  // namespace quarv

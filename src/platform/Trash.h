#pragma once
// Moving entries into the desktop's trash in the freedesktop.org layout (files/ and info/
// with a .trashinfo each), so that any file manager lists them there and can put them back.
#include <cstdint>
#include <ctime>
#include <string>

#include "platform/FileSystem.h"

namespace quarv {

// Where the user's home trash lies and whose trash it is.
struct tTrashSettings {
  std::string HomeTrash;  // absolute; empty when the environment names no home
  uint32_t Uid = 0;
};

// $XDG_DATA_HOME/Trash, or $HOME/.local/share/Trash when XDG_DATA_HOME is unset, empty or
// not absolute; and getuid().
tTrashSettings TrashSettingsFromEnvironment();

// Moves the entry name of the folder open as parentFd into the home trash when the entry
// lies on the home trash's device, else into $topdir/.Trash-$uid of the mount it lies on.
// A symbolic link is trashed as the link. The entry is renamed, never copied: across file
// systems the move fails with EXDEV. A folder that holds a mount point is refused
// (kHoldsMountPoint), and so is the trash itself or an entry in it (kPartOfTheTrash).
// Returns 0, one of these or an errno value; on failure the entry is where it was and no
// info file of it is left. now gives the deletion date (local time).
int MoveToTrash(int parentFd, const std::string& name, const tTrashSettings& settings,
                std::time_t now);

}  // namespace quarv

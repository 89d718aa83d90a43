#pragma once
// Moving an entry of an open folder into the Recycle Bin, for the folder's MoveToTrash.
#include <windows.h>

#include <string>

#include "platform/FileSystem.h"

namespace quarv {

// Moves the entry name of folder into the Recycle Bin of its volume while it is still the
// entry id, as tFolder::MoveToTrash promises; 0 or an error code.
int MoveToRecycleBin(HANDLE folder, const std::string& name, const tEntryId& id);

}  // namespace quarv

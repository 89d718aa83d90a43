#pragma once
// A folder's listing through FindFirstFileExW and FindNextFileW.
#include <memory>
#include <string>

#include "platform/FileSystem.h"

namespace quarv {

// The search of the folder at folderPath (a full path); nullptr with error set when the
// folder cannot be listed. A folder without entries (a drive root may have none) is an
// empty search.
std::unique_ptr<tFolderSearch> SearchFolder(const std::string& folderPath, int& error);

}  // namespace quarv

#pragma once
// A folder held open on Windows: its handle keeps it from being removed or renamed while it
// is listed, and its full path (UTF-8) leads the searches and look-ups of its entries.
#include <windows.h>

#include <memory>
#include <string>

#include "platform/FileSystem.h"

namespace quarv {

// How a folder is opened: by the user's path, following reparse points on the way, or as an
// entry of a listed folder, where a reparse point (a junction, a symbolic link) is opened as
// the point itself and never followed.
enum class tReparse { Follow, Stop };

// The folder at the full path folderPath; nullptr with error set when it cannot be opened or
// is no folder. A reparse point opened with tReparse::Stop is a folder with no entries.
std::unique_ptr<tFolder> OpenWindowsFolder(const std::string& folderPath, tReparse reparse,
                                           int& error);

}  // namespace quarv

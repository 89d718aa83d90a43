#pragma once
// A folder held open on Windows: its handle reaches its entries one name at a time, and its
// full path (UTF-8) leads the walk's searches of it.
#include <memory>
#include <string>

#include "platform/FileSystem.h"

namespace quarv {

// The folder at the full path folderPath, reparse points on the way followed (the path is the
// user's own way to it); nullptr with error set when it cannot be opened or is no folder.
std::unique_ptr<tFolder> OpenWindowsFolder(const std::string& folderPath, int& error);

}  // namespace quarv

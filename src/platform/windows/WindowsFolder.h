#pragma once
// Folders held open as handles on Windows (tFolder), for the file system's OpenFolderAt.
#include <memory>
#include <string>

#include "platform/FileSystem.h"

namespace quarv {

// Opens the folder at path, following junctions and links on the way there (the path is the
// user's own way to it); nullptr with a Windows error code when it cannot be opened.
std::unique_ptr<tFolder> OpenFolderAtPath(const std::string& path, int& error);

}  // namespace quarv

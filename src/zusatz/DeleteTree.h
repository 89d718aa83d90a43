#pragma once
// Deletion of a file or a folder tree with a result flag set. Looks items up by their exact
// name (a "*" or "?" in a name is a name) and never follows a symbolic link.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/FileSystem.h"

namespace quarv {

enum tDeleteFlag : uint16_t {
  dfParam = 1 << 0,
  dfFile = 1 << 1,
  dfFolder = 1 << 2,
  dfNotFound = 1 << 3,
  dfReadOnly = 1 << 4,
  dfDifferent = 1 << 5,
  dfRecursive = 1 << 6,
  dfExists = 1 << 7,
  dfForceDirs = 1 << 8,
  dfCanceled = 1 << 9,
  dfVolumeFull = 1 << 10,
};
using DeleteFlags = uint16_t;

// Receives a path and a message (empty for a progress step); answers whether to go on.
using DeleteProgress = std::function<bool(const std::string& path, const std::string& message)>;

// "File, ReadOnly": the names of the members in bit order, ", 11" for bit 11.
std::string DeleteFlagsText(DeleteFlags flags);

// Deletes name as the options allow; an empty result means the item is gone. Raises
// nothing: every failure becomes a flag and a message for progress.
DeleteFlags DeleteTree(tFileSystem& fs, const std::string& name, DeleteFlags options,
                       const DeleteProgress& progress);

}  // namespace quarv

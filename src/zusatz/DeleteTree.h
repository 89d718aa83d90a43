#pragma once
// Deletion of a file or a folder tree with a result flag set. Looks items up by their exact
// name (a "*" or "?" in a name is a name) and never follows a symbolic link.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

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

// An item of an open folder, and the identity it must still have to be touched.
struct tDeleteItem {
  tFolder& Parent;
  std::string Name;
  std::string Path;  // named in the messages
  tEntryId Id;       // all zero: any entry of that name
};

using tNameMatch = std::function<bool(std::string_view name)>;
using tMoveEntry = std::function<int(tFolder& parent, const std::string& name)>;
// Told of each failure before a Stop, as a line that names the entry and why:
// "<path>: Error 13: Permission denied", "<path> is a mount point".
using tFailureNote = std::function<void(const std::string& line)>;

struct tDeleteRules {
  DeleteFlags Options = 0;
  // Set: the item is a folder that stands for the files below it whose names match. Only
  // they are deleted as the options allow for files (Recursive: also in its subfolders),
  // then, with Folder, each folder of its subtree that is left empty; nothing else.
  tNameMatch Matches;
  // Set: entries go to it instead of being deleted (into the trash), their attributes as
  // they are: the item whole, or under a pattern each matching file.
  tMoveEntry MoveEntry;
  tFailureNote Failed;
};

// Deletes the item as DeleteTree does, with these rules. An item that is no longer the
// entry Id is left alone and gives Different; so does any entry below it that lies on
// another device than the item or is the root of a mount (a file system mounted there since
// the listing is never entered), and the folders above it stay.
DeleteFlags DeleteTreeAt(tFileSystem& fs, const tDeleteItem& item, const tDeleteRules& rules,
                         const DeleteProgress& progress);

}  // namespace quarv

#pragma once
// Deletion of a file or a folder tree with a result flag set. Looks items up by their exact
// name (a "*" or "?" in a name is a name) and never follows a symbolic link.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace quarv {

// The options and results of a deletion share one word. Exists, ForceDirs and VolumeFull
// are never set here: they only keep their bits and names, which DeleteFlagsText shows.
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

// What a folder stands for when it stands for less than its whole tree: the entries that a
// listing counted below it. Paths are the item's path, then name by name.
class tCountedEntries {
 public:
  enum class tFolderCount : uint8_t {
    Entered,  // what it holds was counted, as far as the rules go
    Listed,   // it was listed with nothing below it
    LeftOut,  // it was neither listed nor counted
  };
  // Whether the file (any entry but a folder) at path, as a look-up finds it now, was counted.
  virtual bool FileCounted(std::string_view path, const tFindData& found) const = 0;
  // What became of the folder at path.
  virtual tFolderCount FolderCounted(std::string_view path) const = 0;

 protected:
  ~tCountedEntries() = default;
};

// Moves the entry name of parent while it is still the entry id (tFolder::MoveToTrash).
using tMoveEntry = std::function<int(tFolder& parent, const std::string& name, const tEntryId& id)>;
// Told of each failure before a Stop, as a line that names the entry and why:
// "<path>: Error 13: Permission denied", "<path> is a mount point".
using tFailureNote = std::function<void(const std::string& line)>;

struct tDeleteRules {
  DeleteFlags Options = 0;
  // Set: the item is a folder that stands for the entries below it that were counted. Only
  // the counted files are deleted, as the options allow for files (Recursive: also in the
  // subfolders that were entered), then, with Folder, each listed folder of its subtree that
  // is left empty; nothing else.
  const tCountedEntries* Counted = nullptr;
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

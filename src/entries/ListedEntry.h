#pragma once
// Reaching the entries of a listing for an action (delete, trash, open, comparing files):
// from the listed base folder, one folder name at a time without following a link, and
// only while the entry is still the one the walk saw. A folder swapped for a link, or an
// entry swapped for another, after the walk is never touched.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace quarv {

// The folder a listing was made of.
struct tListedBase {
  std::string Path;  // as the walk was given it: the user's own way there ("": working folder)
  tEntryId Id;       // of the folder the walk opened
};

class tEntryReach {
 public:
  // Opens the base folder; nothing is reached when it is no longer the listed one.
  tEntryReach(tFileSystem& fs, const tListedBase& base);

  // The folder that holds the entry at path (a path of the listing) and the entry's name
  // there; nullptr with error set when it cannot be reached. The base folder itself is
  // reached from its parent, by its own path.
  std::shared_ptr<tFolder> OpenParent(std::string_view path, std::string& name, int& error);
  // Holds the entry at path for another program while it is still the entry id (a symbolic
  // link is refused); nullptr with error set otherwise.
  std::unique_ptr<tHeldEntry> Hold(std::string_view path, const tEntryId& id, int& error);
  // Whether path is the base of a listing of a root of the file system (its own volume's,
  // "/" on POSIX, by any name).
  bool IsRootFolder(std::string_view path);
  // Opens the listed regular file at path for reading; helper threads may call it at once.
  std::unique_ptr<tFileReader> OpenFile(std::string_view path, const tEntryId& id, int& error);

  // The part of a listing's path below the base folder ("" for the base itself); nothing
  // when the path does not lie below it.
  std::optional<std::string_view> Below(std::string_view path) const;

 private:
  tFileSystem& Fs_;
  const tListedBase Base_;
  std::shared_ptr<tFolder> Folder_;
  int BaseError_ = 0;
};

}  // namespace quarv

#pragma once
// Which entries a walk counts and which folders it enters, beyond what a folder's listing
// says: the pattern, the excludes, cache tags, the kernel's own file systems, one file
// system, a folder that repeats one above it, and a file of several names counted at one of
// them. The walk asks it and tells it what it left out; a folder row's delete and trash ask
// it again afterwards, so that a row stands for exactly the entries the walk counted below it.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "entries/DeleteTree.h"
#include "output/walk/Excludes.h"
#include "platform/FileSystem.h"

namespace quarv {

// How a walk counts, beyond the pattern: what the standard disk-usage tools offer.
struct tCounting {
  bool LinksOnce = false;          // a file of several names counts at its first name only
  bool DiskUsage = false;          // sizes are the space allocated on disk
  bool OneFileSystem = false;      // folders on another device than the base are not entered
  bool ExcludeCaches = false;      // folders tagged as caches are not entered
  bool KernelFileSystems = false;  // folders on the kernel's own file systems are entered too
};

// The folders above one of the walk, nearest first: shared by siblings, and let go as the
// walk leaves them.
struct tFoldersAbove {
  tFoldersAbove(const tEntryId& id, std::shared_ptr<tFoldersAbove> up)
      : Id(id), Up(std::move(up)) {}
  ~tFoldersAbove();  // a long chain goes link by link, not by recursion
  tFoldersAbove(const tFoldersAbove&) = delete;
  tFoldersAbove& operator=(const tFoldersAbove&) = delete;

  tEntryId Id;
  std::shared_ptr<tFoldersAbove> Up;
};

class tCountingRules final : public tCountedEntries {
 public:
  tCountingRules() = default;
  tCountingRules(bool utf8Names, tCounting counting, tExcludes excludes);

  const tCounting& Counting() const { return Counting_; }
  bool HasPathExcludes() const { return Excludes_.HasPathPatterns(); }

  // The folder the walk lists (as the walk was given it, with the identity of the folder it
  // opened) and the pattern its files match; set before the walk starts.
  void SetListing(std::string base, const tEntryId& baseId, std::string pattern);
  // A path of the listing below the base ("" for the base itself).
  std::string_view Below(std::string_view path) const;

  // Asked by the walk's listers, on any thread.
  // Whether an entry of the folder at folderBelow (below the base) is left out by name.
  bool Excluded(std::string_view name, std::string_view folderBelow) const {
    return Excludes_.Excludes(name, folderBelow);
  }
  bool Matches(std::string_view name) const;
  // Whether a subfolder whose look-up gave id is left unopened for lying on another device
  // than the base, under one file system.
  bool OnOtherDevice(const tEntryId& id) const;
  // Whether the walk enters the folder, open at place, below the folders above (none: the
  // base, which is entered whatever file system it lies on).
  bool Enters(tFolder& folder, const tFolderPlace& place, const tFoldersAbove* above) const;

  // Told by the walk's own thread, in its order.
  // The folder at path (a path of the listing) was listed with nothing below it.
  void NotEntered(std::string_view path);
  // Whether the file, listed in the folder at folderBelow, counts there: a file of several
  // names counts at the first of them that the walk meets, when links count once.
  bool CountsHere(const tFindData& file, std::string_view folderBelow);

  // Asked by row actions, after the walk.
  // Whether a folder row at path stands for less than the whole tree below its folder.
  bool LeavesOutBelow(std::string_view path) const;
  bool FileCounted(std::string_view path, const tFindData& found) const override;
  tFolderCount FolderCounted(std::string_view path) const override;

 private:
  static bool IsTaggedCache(tFolder& folder);

  std::string Pattern_ = "*";
  bool Utf8Names_ = false;
  tCounting Counting_;
  tExcludes Excludes_;
  std::string BasePath_;
  uint64_t BaseDevice_ = 0;
  std::set<std::string, std::less<>> NotEntered_;  // paths below the base
  // Each file of several names that the walk met: a key of the path it counted at.
  std::unordered_map<tEntryId, uint64_t, tEntryIdHash> CountedAt_;
};

}  // namespace quarv

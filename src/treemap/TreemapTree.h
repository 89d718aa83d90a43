#pragma once
// The tree a treemap shows: folders and files with their sizes in bytes, their parent and
// the listing row they stand for; no names (a row's path is the listing's). Entries are in
// breadth-first order and each folder's children follow one another, largest first, so an
// entry needs no child count: its children end where the next entry's begin.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "treemap/KindGroups.h"

namespace quarv {

// The folder a listing's path lies in, by the platform's rules: up to its last separator
// ("/" for "/a", "" for "a").
std::string_view ParentPath(std::string_view path);

enum tEntryFlags : uint8_t {
  efFolder = 1,
  // The bytes of a folder that no row of its own lists: its files where the listing has
  // none, or what lies below the depth it went to. Its row is the folder's.
  efFolderFiles = 2,
  // A folder of the last level the listing went to, and its bytes that no row lists: they
  // hold what lies below that level.
  efBelowDepth = 4,
};

struct tTreemapEntry {
  uint64_t Size = 0;
  uint32_t Parent = 0;  // the root is its own parent
  uint32_t FirstChild = 0;
  int32_t Row = -1;  // -1: a folder made from the paths below it
  tKindGroup Kind = kgOther;
  uint8_t Flags = 0;
};
static_assert(sizeof(tTreemapEntry) == 24);

class tTreemapTree {
 public:
  static constexpr uint32_t kRoot = 0;
  static constexpr uint32_t kNone = UINT32_MAX;

  uint32_t Count() const { return static_cast<uint32_t>(Entries_.size()); }
  const tTreemapEntry& operator[](uint32_t entry) const { return Entries_[entry]; }
  uint32_t ChildBegin(uint32_t entry) const { return Entries_[entry].FirstChild; }
  uint32_t ChildEnd(uint32_t entry) const {
    return entry + 1 < Count() ? Entries_[entry + 1].FirstChild : Count();
  }
  bool IsFolder(uint32_t entry) const { return Entries_[entry].Flags & efFolder; }
  // The entry of a listing row (not a folder's own files), or kNone.
  uint32_t EntryOfRow(int32_t row) const;
  // Whether ancestor is entry or lies above it.
  bool Contains(uint32_t ancestor, uint32_t entry) const;
  // Bytes held: the entries and the row index.
  size_t MemoryBytes() const;

 private:
  friend class tTreemapTreeBuilder;
  std::vector<tTreemapEntry> Entries_;
  std::vector<uint32_t> RowEntries_;  // by row
};

// Makes the tree from the entries of a listing, in any order. A path's parent is the path
// up to its last "/"; folders that have no entry of their own are made from those prefixes.
// The base folder is the root; a path equal to it, or ".", is the root itself. The listing
// has folders down to folderLevels below the root, the root's own level included.
class tTreemapTreeBuilder {
 public:
  explicit tTreemapTreeBuilder(std::string_view basePath, int32_t folderLevels = INT32_MAX)
      : Base_(basePath), FolderLevels_(folderLevels) {}

  // Room for that many entries, so that a large listing is not copied as it grows.
  void Reserve(size_t entries) { Nodes_.reserve(entries + 1); }

  // A path is read during the call only (folders' paths are copied). A folder's size is its
  // listed total: what it holds beyond its children becomes a tile of its own files.
  void AddFolder(std::string_view path, uint64_t size, int32_t row);
  void AddFile(std::string_view path, uint64_t size, int32_t row);
  // An entry gone since its folders' totals were listed: they hold size bytes less. The
  // path is kept, not copied, until Finish.
  void AddRemoved(std::string_view path, uint64_t size);
  tTreemapTree Finish();

 private:
  struct tNode {
    uint64_t Key = 0;       // the path's hash: orders children of equal size
    uint64_t Size = 0;      // files: the size; folders: the listed total, if any
    uint64_t Children = 0;  // the children's sizes added up
    uint32_t Parent = 0;
    int32_t Row = -1;
    tKindGroup Kind = kgOther;
    uint8_t Flags = 0;
  };
  static tNode Node(uint64_t key, uint64_t size, uint32_t parent, int32_t row, tKindGroup kind,
                    uint8_t flags) {
    tNode node;
    node.Key = key;
    node.Size = size;
    node.Parent = parent;
    node.Row = row;
    node.Kind = kind;
    node.Flags = flags;
    return node;
  }
  uint32_t FolderOf(std::string_view path);
  bool IsBase(std::string_view path) const;
  // Whether the listing went no deeper than the folder: its level is the last one.
  bool AtLastLevel(std::string_view path) const;
  void SubtractRemoved();
  void AddFolderFiles();
  // Children by size, largest first (equal ones by their paths' hashes), so that the tree is
  // the same whatever order the rows are in.
  std::vector<uint32_t> OrderedChildren(std::vector<uint32_t>& firstOf) const;

  std::string_view Base_;
  int32_t FolderLevels_;
  std::vector<tNode> Nodes_{Node(0, 0, 0, -1, kgOther, efFolder)};
  std::deque<std::string> FolderPaths_;  // the keys of Folders_
  std::unordered_map<std::string_view, uint32_t> Folders_;
  // The folder found last: a listing's files come folder by folder.
  std::string LastPath_;
  uint32_t LastFolder_ = kNoFolder;
  static constexpr uint32_t kNoFolder = UINT32_MAX;
  std::vector<std::pair<std::string_view, uint64_t>> Removed_;
};

}  // namespace quarv

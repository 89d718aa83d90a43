/*
 * The builder collects nodes in the order they are added, and FolderOf makes a folder node for
 * each path prefix not seen before. Finish subtracts removed entries from the listed totals, adds
 * the sizes up, makes the folder-files nodes and sorts each folder's children. It then renumbers
 * everything breadth first into a tTreemapTree with FirstChild indices and a row index. Node 0 is
 * the root throughout. The keys of Folders_ are views into FolderPaths_, a deque whose strings
 * stay in place as it grows.
 */
#include "treemap/TreemapTree.h"

#include <algorithm>
#include <functional>

#include "platform/PlatformPaths.h"

namespace quarv {

std::string_view ParentPath(std::string_view path) { return PlatformPaths().ParentPath(path); }

namespace {

// Used only to order children of equal size; when two keys collide, the order falls to Flags.
uint64_t KeyOf(std::string_view path) { return std::hash<std::string_view>()(path); }

}  // namespace

uint32_t tTreemapTree::EntryOfRow(int32_t row) const {
  if (row < 0 || static_cast<size_t>(row) >= RowEntries_.size()) return kNone;
  return RowEntries_[row];
}

bool tTreemapTree::Contains(uint32_t ancestor, uint32_t entry) const {
  while (entry != ancestor && entry != kRoot) entry = Entries_[entry].Parent;
  return entry == ancestor;
}

size_t tTreemapTree::MemoryBytes() const {
  return Entries_.capacity() * sizeof(tTreemapEntry) + RowEntries_.capacity() * sizeof(uint32_t);
}

bool tTreemapTreeBuilder::IsBase(std::string_view path) const {
  // Any path no longer than Base_ counts as the base, including prefixes above it such as "/a" for
  // the base "/a/b".
  return path.size() <= Base_.size() || path == ".";
}

bool tTreemapTreeBuilder::AtLastLevel(std::string_view path) const {
  if (FolderLevels_ == INT32_MAX) return false;
  int32_t level = 0;
  // Counts the ParentPath steps down to the base, up to FolderLevels_. With base "/r" and 2
  // levels, "/r/x" takes 1 step, which is the last level; "/r" takes 0 and "/r/x/y" takes 2, so
  // neither is.
  for (; !IsBase(path) && level < FolderLevels_; path = ParentPath(path)) ++level;
  return level == FolderLevels_ - 1;
}

uint32_t tTreemapTreeBuilder::FolderOf(std::string_view path) {
  // A listing's files come folder by folder, so the map lookup is skipped for the same folder;
  // LastPath_ is assigned before path is shortened.
  if (LastFolder_ != kNoFolder && path == LastPath_) return LastFolder_;
  LastPath_.assign(path);
  // The prefixes still missing, deepest first; made from the top down.
  std::vector<std::string_view> missing;
  // If no listed prefix is found before the base, the new folders hang from the root.
  uint32_t parent = 0;
  for (; !IsBase(path); path = ParentPath(path)) {
    const auto found = Folders_.find(path);
    if (found != Folders_.end()) {
      parent = found->second;
      break;
    }
    // These are views into the caller's path; they are copied into FolderPaths_ before they become
    // map keys.
    missing.push_back(path);
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    const auto index = static_cast<uint32_t>(Nodes_.size());
    // A folder made here has size 0 and row -1 until AddFolder gives it a listed total.
    Nodes_.push_back(Node(KeyOf(*it), 0, parent, -1, kgOther, efFolder));
    Folders_.emplace(FolderPaths_.emplace_back(*it), index);
    parent = index;
  }
  LastFolder_ = parent;
  return parent;
}

void tTreemapTreeBuilder::AddFolder(std::string_view path, uint64_t size, int32_t row) {
  // The base path itself resolves to node 0, so AddFolder on it sets the root's total and row.
  tNode& node = Nodes_[FolderOf(path)];
  node.Size = size;
  node.Row = row;
  if (AtLastLevel(path)) node.Flags |= efBelowDepth;
}

void tTreemapTreeBuilder::AddFile(std::string_view path, uint64_t size, int32_t row) {
  const uint32_t parent = FolderOf(ParentPath(path));
  Nodes_.push_back(
      Node(KeyOf(path), size, parent, row, KindGroupOf(PlatformPaths().LastPart(path)), 0));
}

void tTreemapTreeBuilder::AddRemoved(std::string_view path, uint64_t size) {
  // Only the view is stored, so the caller must keep the path alive until Finish.
  Removed_.emplace_back(path, size);
}

// Only listed totals count the entry; a folder made from paths adds its children up.
void tTreemapTreeBuilder::SubtractRemoved() {
  for (const auto& [path, bytes] : Removed_) {
    const auto reduce = [size = bytes](tNode& folder) {
      // The subtraction is clamped at zero: a total of 100 less 150 removed gives 0. Folders made
      // from paths are skipped because AddFolderFiles sets their size from their children.
      if (folder.Row >= 0) folder.Size -= std::min(folder.Size, size);
    };
    // Each ancestor found in Folders_ is reduced once, and the root last; prefixes with no node
    // are skipped.
    for (std::string_view up = ParentPath(path);; up = ParentPath(up)) {
      if (IsBase(up)) {
        reduce(Nodes_[0]);
        break;
      }
      if (const auto found = Folders_.find(up); found != Folders_.end())
        reduce(Nodes_[found->second]);
    }
  }
}

// A parent always comes before its children, so one backward pass adds the sizes up.
void tTreemapTreeBuilder::AddFolderFiles() {
  std::vector<uint32_t> withFiles;
  // Parents are always pushed before their children, so by the time node i is reached every child
  // with a higher index has added into Children.
  for (uint32_t i = static_cast<uint32_t>(Nodes_.size()); i-- > 0;) {
    tNode& node = Nodes_[i];
    if (node.Flags & efFolder) {
      // A listed total of 1000 over children of 700 keeps 1000 and gets a folder-files node of
      // 300. Otherwise, a listed total that is missing or too small becomes the children's sum.
      if (node.Row >= 0 && node.Size > node.Children)
        withFiles.push_back(i);
      else
        node.Size = node.Children;
    }
    // The root is skipped because it is its own parent.
    if (i > 0) Nodes_[node.Parent].Children += node.Size;
  }
  for (const uint32_t folder : withFiles) {
    const tNode& node = Nodes_[folder];
    // These nodes are added after the pass, so they add nothing to Children. They share the
    // folder's key and row.
    Nodes_.push_back(Node(node.Key, node.Size - node.Children, folder, node.Row, kgFolderFiles,
                          efFolderFiles | (node.Flags & efBelowDepth)));
  }
}

std::vector<uint32_t> tTreemapTreeBuilder::OrderedChildren(std::vector<uint32_t>& firstOf) const {
  const size_t count = Nodes_.size();
  firstOf.assign(count + 1, 0);
  // Counting sort by parent: after the prefix sums, the children of p occupy children[firstOf[p],
  // firstOf[p+1]). The root is never a child, which is why there are count - 1 slots.
  for (size_t i = 1; i < count; ++i) ++firstOf[Nodes_[i].Parent + 1];
  for (size_t i = 0; i < count; ++i) firstOf[i + 1] += firstOf[i];
  std::vector<uint32_t> children(count > 0 ? count - 1 : 0);
  std::vector<uint32_t> fill(firstOf.begin(), firstOf.end() - 1);
  for (uint32_t i = 1; i < count; ++i) children[fill[Nodes_[i].Parent]++] = i;
  const auto before = [this](uint32_t a, uint32_t b) {
    const tNode &x = Nodes_[a], &y = Nodes_[b];
    if (x.Size != y.Size) return x.Size > y.Size;
    if (x.Key != y.Key) return x.Key < y.Key;
    // std::sort is not stable, so the full ordering by size, key and flags is what keeps sibling
    // order independent of the order the entries were added in.
    return x.Flags < y.Flags;
  };
  for (size_t i = 0; i < count; ++i)
    std::sort(children.begin() + firstOf[i], children.begin() + firstOf[i + 1], before);
  return children;
}

tTreemapTree tTreemapTreeBuilder::Finish() {
  SubtractRemoved();
  AddFolderFiles();
  std::vector<uint32_t> firstOf;
  const std::vector<uint32_t> children = OrderedChildren(firstOf);
  const size_t count = Nodes_.size();
  // Breadth first: the children of the entries in order follow one another.
  std::vector<uint32_t> order{0};
  order.reserve(count);
  // Each entry's sorted children are appended in turn, so siblings sit together and come in the
  // order of their parents.
  for (size_t at = 0; at < order.size(); ++at)
    order.insert(order.end(), children.begin() + firstOf[order[at]],
                 children.begin() + firstOf[order[at] + 1]);
  std::vector<uint32_t> indexOf(count);
  // Maps an old node index to its breadth-first position.
  for (uint32_t i = 0; i < count; ++i) indexOf[order[i]] = i;

  tTreemapTree tree;
  tree.Entries_.resize(count);
  int32_t lastRow = -1;
  // The root's children start at 1. Each entry's children begin where the previous entry's end,
  // because the breadth-first order appended them in that sequence.
  uint32_t nextChild = 1;
  for (uint32_t i = 0; i < count; ++i) {
    const tNode& node = Nodes_[order[i]];
    tree.Entries_[i] = {node.Size, indexOf[node.Parent], nextChild, node.Row, node.Kind,
                        node.Flags};
    nextChild += firstOf[order[i] + 1] - firstOf[order[i]];
    lastRow = std::max(lastRow, node.Row);
  }
  // Holds one slot per row up to the largest; rows with no entry stay kNone.
  tree.RowEntries_.assign(static_cast<size_t>(lastRow + 1), tTreemapTree::kNone);
  for (uint32_t i = 0; i < count; ++i) {
    const tTreemapEntry& entry = tree.Entries_[i];
    // A folder-files node shares its folder's row, so it is skipped and the row keeps pointing at
    // the folder.
    if (entry.Row >= 0 && !(entry.Flags & efFolderFiles)) tree.RowEntries_[entry.Row] = i;
  }
  Nodes_.clear();
  Folders_.clear();
  FolderPaths_.clear();
  Removed_.clear();
  // Resetting LastFolder_ keeps the cache from naming a node that is gone.
  LastFolder_ = kNoFolder;
  return tree;
}

}  // namespace quarv

/*
 * Builds the treemap's tree from the listing's body rows and works out how much each tree entry
 * changed. TreeOfListing takes every file or directory row that has a readable size cell and skips
 * rows lying below a removed entry; each removed entry is then added once, with its own bytes.
 * ChangesOfTree reads the Change column for each entry's row. It then sums folders that have no
 * row, from their children upward, and finally gives each folder-files entry what remains of its
 * folder's change. Both functions only read the grid, and ChangesOfTree depends on the tree
 * placing children after their folder.
 */
#include "output/window/ListingTree.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "output/report/ColumnTitles.h"

namespace quarv {

// The size column is looked up by the size title the listing shows now, so a listing without that
// column gives false for every row.
bool ListedBytes(const tListing& listing, int32_t row, uint64_t& bytes) {
  const tSortGrid& grid = listing.Grid;
  const int32_t sizeCol = listing.ColumnIndex(listing.SizeText(false, 0));
  const uint8_t kind = grid.RowKind(row);
  double number = 0;
  if (sizeCol < 0 || (!IsFileRow(kind) && kind != rkDirectory) ||
      !grid.CellNumber(sizeCol, row, number))
    return false;
  // A negative size is clamped before the unsigned conversion: a cell holding -5 gives 0 bytes.
  bytes = static_cast<uint64_t>(std::max(number, 0.0));
  return true;
}

namespace {

// Whether path lies below one of the removed entries: a deleted folder's rows stay listed.
bool BelowRemoved(std::string_view path, const std::unordered_set<std::string_view>& removed) {
  if (removed.empty()) return false;
  // The loop climbs one parent at a time and stops when the parent is empty or equals the path
  // itself, so a path that is its own parent cannot loop forever.
  for (std::string_view up = ParentPath(path); !up.empty() && up != path; up = ParentPath(up)) {
    if (removed.contains(up)) return true;
    path = up;
  }
  return false;
}

}  // namespace

tTreemapTree TreeOfListing(const tListing& listing, const std::vector<tRemovedEntry>& removed) {
  const tSortGrid& grid = listing.Grid;
  std::unordered_set<std::string_view> removedPaths;
  for (const tRemovedEntry& entry : removed) removedPaths.insert(entry.Path);
  tTreemapTreeBuilder builder(listing.Base.Path, listing.FolderLevels);
  // This is one slot per body row, an upper bound since rows without a size are skipped; a
  // negative LastBodyRow reserves nothing.
  builder.Reserve(static_cast<size_t>(std::max(listing.LastBodyRow, 0)));
  for (int32_t row = 1; row <= listing.LastBodyRow; ++row) {
    uint64_t bytes = 0;
    // Rows below a removed folder are left out because that folder is added once, with all its
    // bytes, after the loop.
    if (!ListedBytes(listing, row, bytes) || BelowRemoved(grid.RowPath(row), removedPaths))
      continue;
    if (grid.RowKind(row) == rkDirectory)
      builder.AddFolder(grid.RowPath(row), bytes, row);
    else
      builder.AddFile(grid.RowPath(row), bytes, row);
  }
  // Removed entries come after every row, with the bytes their rows had.
  for (const tRemovedEntry& entry : removed) builder.AddRemoved(entry.Path, entry.Bytes);
  return builder.Finish();
}

std::vector<tEntryChange> ChangesOfTree(const tListing& listing, const tTreemapTree& tree) {
  const tSortGrid& grid = listing.Grid;
  const int32_t changeCol = listing.ColumnIndex(kTitleChange);
  // Entries without a row or without a readable Change cell keep the default value.
  std::vector<tEntryChange> changes(tree.Count());
  for (uint32_t entry = 0; entry < tree.Count(); ++entry) {
    const int32_t row = tree[entry].Row;
    double change = 0;
    // A row below 1 means the entry did not come from a listing row.
    if (row < 1 || changeCol < 0 || !grid.CellNumber(changeCol, row, change)) continue;
    changes[entry] = {static_cast<int64_t>(change), true, listing.IsNew(row)};
  }
  // Children come after their folder: from the last entry up, each folder without a row of
  // its own adds up its entries.
  for (uint32_t entry = tree.Count(); entry-- > 0;) {
    // Only folders without a row of their own are summed; a folder with a row keeps its own
    // Change.
    if (!tree.IsFolder(entry) || tree[entry].Row >= 0) continue;
    tEntryChange sum{0, true, false};
    for (uint32_t child = tree.ChildBegin(entry); child < tree.ChildEnd(entry); ++child) {
      sum.Change += changes[child].Change;
      // A single child whose change is unknown makes the sum unknown.
      sum.Known = sum.Known && changes[child].Known;
    }
    changes[entry] = sum;
  }
  for (uint32_t folder = 0; folder < tree.Count(); ++folder) {
    for (uint32_t child = tree.ChildBegin(folder); child < tree.ChildEnd(folder); ++child) {
      // The folder-files entry takes a copy of the folder's entry, flags included, and then
      // subtracts its siblings. For example, a folder with +100, a subfolder with +30 and a file
      // with +20 give the files entry +50.
      if (!(tree[child].Flags & efFolderFiles)) continue;
      tEntryChange& files = changes[child];
      files = changes[folder];
      for (uint32_t other = tree.ChildBegin(folder); other < tree.ChildEnd(folder); ++other)
        if (other != child) files.Change -= changes[other].Change;
    }
  }
  return changes;
}

}  // namespace quarv

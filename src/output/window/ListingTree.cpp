#include "output/window/ListingTree.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace quarv {

bool ListedBytes(const tListing& listing, int32_t row, uint64_t& bytes) {
  const tSortGrid& grid = listing.Grid;
  const int32_t sizeCol = listing.ColumnIndex(listing.SizeText(false, 0));
  const uint8_t kind = grid.RowKind(row);
  double number = 0;
  if (sizeCol < 0 || (!IsFileRow(kind) && kind != rkDirectory) ||
      !grid.CellNumber(sizeCol, row, number))
    return false;
  bytes = static_cast<uint64_t>(std::max(number, 0.0));
  return true;
}

namespace {

// Whether path lies below one of the removed entries: a deleted folder's rows stay listed.
bool BelowRemoved(std::string_view path, const std::unordered_set<std::string_view>& removed) {
  if (removed.empty()) return false;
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
  builder.Reserve(static_cast<size_t>(std::max(listing.LastBodyRow, 0)));
  for (int32_t row = 1; row <= listing.LastBodyRow; ++row) {
    uint64_t bytes = 0;
    if (!ListedBytes(listing, row, bytes) || BelowRemoved(grid.RowPath(row), removedPaths))
      continue;
    if (grid.RowKind(row) == rkDirectory)
      builder.AddFolder(grid.RowPath(row), bytes, row);
    else
      builder.AddFile(grid.RowPath(row), bytes, row);
  }
  for (const tRemovedEntry& entry : removed) builder.AddRemoved(entry.Path, entry.Bytes);
  return builder.Finish();
}

}  // namespace quarv

#include "output/window/ListingTree.h"

#include <algorithm>

namespace quarv {

tTreemapTree TreeOfListing(const tListing& listing) {
  const tSortGrid& grid = listing.Grid;
  const int32_t sizeCol = listing.ColumnIndex(listing.SizeText(false, 0));
  tTreemapTreeBuilder builder(listing.Base.Path);
  for (int32_t row = 1; row <= listing.LastBodyRow && sizeCol >= 0; ++row) {
    const uint8_t kind = grid.RowKind(row);
    double bytes = 0;
    if ((!IsFileRow(kind) && kind != rkDirectory) || !grid.CellNumber(sizeCol, row, bytes))
      continue;
    const auto size = static_cast<uint64_t>(std::max(bytes, 0.0));
    if (kind == rkDirectory)
      builder.AddFolder(grid.RowPath(row), size, row);
    else
      builder.AddFile(grid.RowPath(row), size, row);
  }
  return builder.Finish();
}

}  // namespace quarv

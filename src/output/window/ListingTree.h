#pragma once
// The treemap's tree of what the last run listed, read from the listing through its public
// face: the body's file and directory rows, their real paths and their exact sizes.
#include <cstdint>
#include <string>
#include <vector>

#include "output/report/Listing.h"
#include "treemap/ChangeColours.h"
#include "treemap/TreemapTree.h"

namespace quarv {

// An entry deleted since the run, with the bytes its row stood for: the folders' totals
// listed above it still count them.
struct tRemovedEntry {
  std::string Path;
  uint64_t Bytes = 0;
};

// The bytes a body row lists for its file or folder; false for other rows.
bool ListedBytes(const tListing& listing, int32_t row, uint64_t& bytes);

// Without file rows a folder's own files are one tile: its bytes less its subfolders'.
tTreemapTree TreeOfListing(const tListing& listing, const std::vector<tRemovedEntry>& removed);

// What each entry of the tree changed by since the report the listing compares with: its
// row's Change; a folder's own files what the folder's change leaves beyond its other
// entries' (the entries gone since among it); a folder without a row its entries' together.
std::vector<tEntryChange> ChangesOfTree(const tListing& listing, const tTreemapTree& tree);

}  // namespace quarv

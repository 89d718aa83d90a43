#pragma once
// The treemap's tree of what the last run listed, read from the listing through its public
// face: the body's file and directory rows, their real paths and their exact sizes.
#include "output/report/Listing.h"
#include "treemap/TreemapTree.h"

namespace quarv {

// Without file rows a folder's own files are one tile: its bytes less its subfolders'.
tTreemapTree TreeOfListing(const tListing& listing);

}  // namespace quarv

#pragma once
// The treemap of a tree in a rectangle, one folder at a time: its children squarified into
// its tile. Children whose share is less than a pixel go together into the folder's share of
// smaller entries. Drawing, hit-testing and outlining all lay out through ChildTiles, so a
// point finds exactly the tile that was drawn there.
#include <cstdint>
#include <vector>

#include "treemap/Tile.h"
#include "treemap/TreemapTree.h"

namespace quarv {

struct tChildTiles {
  // Tiles[i] is the tile of child ChildBegin(folder) + i; the other children are smaller.
  std::vector<tTile> Tiles;
  tTile Smaller;                // their share; empty when it is less than a pixel
  uint64_t SmallerBytes = 0;    // what it stands for
  uint32_t SmallerCount = 0;    // the children with no tile of their own
  std::vector<uint64_t> Sizes;  // room for the layout
};

// Lays the children of folder out in its tile.
void ChildTiles(const tTreemapTree& tree, uint32_t folder, const tTile& tile, tChildTiles& out);

// What lies at a point of the treemap of root drawn in rect.
struct tTreemapHit {
  uint32_t Entry = tTreemapTree::kNone;  // a file, a folder's files, or the folder of Smaller
  tTile Tile;
  bool Smaller = false;       // the point lies in Entry's share of smaller entries
  uint64_t SmallerBytes = 0;  // then its bytes
  uint32_t SmallerCount = 0;  // of the folder that holds the point's tile
};
tTreemapHit HitTest(const tTreemapTree& tree, uint32_t root, const tTile& rect, int32_t x,
                    int32_t y);

// The tiles of entries (of root drawn in rect) that have one, in no particular order.
std::vector<tTile> TilesOf(const tTreemapTree& tree, uint32_t root, const tTile& rect,
                           const std::vector<uint32_t>& entries);

}  // namespace quarv

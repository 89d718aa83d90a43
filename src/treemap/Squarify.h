#pragma once
// The squarified treemap layout of Bruls, Huizing and van Wijk (2000), in whole pixels.
#include <cstdint>
#include <span>

#include "treemap/Tile.h"

namespace quarv {

// Lays sizes (largest first) out in rect: tiles[i] is the tile of sizes[i]. Rows run along
// the shorter side of the rectangle that remains; a row is closed when the next size would
// make its worst aspect ratio worse. Tiles share their edges and cover rect exactly; a size
// whose share is less than a pixel wide gets an empty tile, its pixels going to its
// neighbours. All sizes 0: every tile empty.
void SquarifyTiles(std::span<const uint64_t> sizes, const tTile& rect, std::span<tTile> tiles);

}  // namespace quarv

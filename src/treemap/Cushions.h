#pragma once
// Draws a treemap with cushions after van Wijk and van de Wetering (1999): every level adds
// a parabolic ridge across its tile in both directions, lower with each level down, and one
// fixed light shades the surface, so that nesting shows without frames.
#include <atomic>
#include <cstdint>
#include <vector>

#include "treemap/ChangeColours.h"
#include "treemap/TreemapTree.h"

namespace quarv {

struct tTreemapPicture {
  int32_t Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;  // row by row, 0xFFRRGGBB
};

// The treemap of root at width × height pixels, its tiles in the colours of their kinds or,
// when given, in colours by entry. False, the picture unfinished, when cancel was raised
// meanwhile.
bool DrawTreemap(const tTreemapTree& tree, uint32_t root, int32_t width, int32_t height,
                 const std::atomic<bool>& cancel, tTreemapPicture& picture,
                 const tTileColours* colours = nullptr);

}  // namespace quarv

#pragma once
// A treemap coloured by change since an earlier report: unchanged tiles grey, grown ones
// towards red by their growth's share of the tree's whole growth, shrunk ones towards blue by
// their share of its whole shrinking, new ones striped. Shares are read on a scale of tens,
// so that a tile of a thousandth of the growth still shows a tint beside one of all of it.
#include <cstdint>
#include <span>
#include <vector>

#include "treemap/KindGroups.h"
#include "treemap/TreemapTree.h"

namespace quarv {

// What an entry of the tree changed by, in any unit.
struct tEntryChange {
  int64_t Change = 0;
  bool Known = false;  // false: the report said nothing of it
  bool New = false;    // the report did not have it
};

// The colours of a tree's tiles, by entry; folders, which are painted by their children,
// take any.
struct tTileColour {
  uint32_t Rgb = 0;     // 0xRRGGBB
  uint32_t Stripe = 0;  // the second colour of a striped tile; Rgb for a plain one
};
using tTileColours = std::vector<tTileColour>;

tTileColours ChangeColours(const tTreemapTree& tree, const std::vector<tEntryChange>& changes);

// The scale as the legend shows it: unchanged, shares of the growth and of the shrinking,
// new, and what a tile of no known change looks like.
std::span<const tKindGroupLook> ChangeLegend();

}  // namespace quarv

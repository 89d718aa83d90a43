#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "RandomTrees.h"
#include "treemap/TreeLayout.h"

namespace quarv::test {
namespace {

// Who owns each pixel of a picture: the entry of the innermost tile drawn there, and
// whether it is a folder's share of smaller entries.
struct tOwners {
  tOwners(int32_t width, int32_t height)
      : Width(width),
        Entries(static_cast<size_t>(width) * height, tTreemapTree::kNone),
        Smaller(Entries.size()) {}
  int32_t Width;
  std::vector<uint32_t> Entries;
  std::vector<bool> Smaller;
};

// Lays the tree out level by level, checking at every folder that its children's tiles and
// its share of smaller entries lie inside its tile, cover each of its pixels exactly once
// and are as large as their bytes' share within a pixel row per tile. Records the innermost
// owner of each pixel and the tile of each entry.
class tLayoutWalk {
 public:
  tLayoutWalk(const tTreemapTree& tree, const tTile& rect)
      : Owners(rect.Right, rect.Bottom), Tiles(tree.Count()), Tree_(tree) {}

  void Walk(uint32_t entry, const tTile& tile) {
    Tiles[entry] = tile;
    if (!Tree_.IsFolder(entry)) {
      Own(tile, entry, false);
      return;
    }
    tChildTiles level;
    ChildTiles(Tree_, entry, tile, level);
    std::vector<uint8_t> cover(static_cast<size_t>(tile.Area()));
    const auto check = [&](const tTile& child, uint64_t bytes) {
      if (child.Empty()) return;
      ASSERT_TRUE(child.Left >= tile.Left && child.Top >= tile.Top && child.Right <= tile.Right &&
                  child.Bottom <= tile.Bottom);
      for (int32_t y = child.Top; y < child.Bottom; ++y)
        for (int32_t x = child.Left; x < child.Right; ++x)
          ++cover[static_cast<size_t>(y - tile.Top) * tile.Width() + (x - tile.Left)];
      const double share = double(bytes) / double(Tree_[entry].Size) * double(tile.Area());
      EXPECT_LE(std::abs(double(child.Area()) - share), child.Width() + child.Height() + 1.0);
    };
    const uint32_t first = Tree_.ChildBegin(entry);
    for (uint32_t i = 0; i < level.Tiles.size(); ++i) check(level.Tiles[i], Tree_[first + i].Size);
    check(level.Smaller, level.SmallerBytes);
    const bool any =
        !level.Smaller.Empty() || std::any_of(level.Tiles.begin(), level.Tiles.end(),
                                              [](const tTile& t) { return !t.Empty(); });
    if (!any) {
      // Nothing in it is a pixel large: the folder's tile is its own.
      Own(tile, entry, false);
      return;
    }
    EXPECT_EQ(std::count(cover.begin(), cover.end(), 1), tile.Area()) << "folder " << entry;
    Own(level.Smaller, entry, true);
    for (uint32_t i = 0; i < level.Tiles.size(); ++i)
      if (!level.Tiles[i].Empty()) Walk(first + i, level.Tiles[i]);
  }

  tOwners Owners;
  std::vector<tTile> Tiles;  // empty for the entries with no pixel

 private:
  const tTreemapTree& Tree_;

  void Own(const tTile& tile, uint32_t entry, bool smaller) {
    for (int32_t y = tile.Top; y < tile.Bottom; ++y)
      for (int32_t x = tile.Left; x < tile.Right; ++x) {
        const size_t at = static_cast<size_t>(y) * Owners.Width + x;
        Owners.Entries[at] = entry;
        Owners.Smaller[at] = smaller;
      }
  }
};

struct tTreeCase {
  uint64_t Seed;
  size_t Files;
  int MaxDepth;
  tTile Rect;
};

// Random trees, flat and deep, in ordinary and degenerate rectangles: the nested layout
// holds at every level, and the point -> entry function and the outlines find exactly the
// tiles it laid out.
TEST(TreeLayout, NestedTilesCoverExactlyAndHitTestingAgrees) {
  const tTreeCase cases[] = {
      {1, 3000, 6, {0, 0, 160, 100}}, {2, 3000, 1, {0, 0, 1, 400}},  {3, 800, 12, {0, 0, 300, 2}},
      {4, 5, 2, {0, 0, 37, 23}},      {5, 6000, 3, {0, 0, 120, 90}},
  };
  for (const tTreeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.Seed);
    const tTreemapTree tree = tRandomListing(c.Seed, c.Files, c.MaxDepth).Tree();
    tLayoutWalk walk(tree, c.Rect);
    walk.Walk(tTreemapTree::kRoot, c.Rect);
    if (HasFailure()) return;
    int32_t mismatches = 0;
    for (int32_t y = 0; y < c.Rect.Bottom; ++y)
      for (int32_t x = 0; x < c.Rect.Right; ++x) {
        const tTreemapHit hit = HitTest(tree, tTreemapTree::kRoot, c.Rect, x, y);
        const size_t at = static_cast<size_t>(y) * c.Rect.Right + x;
        mismatches += hit.Entry != walk.Owners.Entries[at] ||
                      hit.Smaller != walk.Owners.Smaller[at] ||
                      (!hit.Smaller && !(hit.Tile == walk.Tiles[hit.Entry]));
      }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(HitTest(tree, tTreemapTree::kRoot, c.Rect, c.Rect.Right, 0).Entry,
              tTreemapTree::kNone);
    // Every fifth entry's outline is the tile it was given, when it was given one.
    std::vector<uint32_t> wanted;
    std::vector<tTile> expected;
    for (uint32_t entry = 0; entry < tree.Count(); entry += 5) {
      wanted.push_back(entry);
      if (!walk.Tiles[entry].Empty()) expected.push_back(walk.Tiles[entry]);
    }
    std::vector<tTile> outlines = TilesOf(tree, tTreemapTree::kRoot, c.Rect, wanted);
    const auto order = [](const tTile& a, const tTile& b) {
      return std::tie(a.Left, a.Top, a.Right, a.Bottom) <
             std::tie(b.Left, b.Top, b.Right, b.Bottom);
    };
    std::sort(outlines.begin(), outlines.end(), order);
    std::sort(expected.begin(), expected.end(), order);
    EXPECT_EQ(outlines, expected);
  }
}

// Zoomed into a folder, the folder fills the picture and points find its entries only.
TEST(TreeLayout, ZoomedHitTestingStaysInsideTheFolder) {
  const tTreemapTree tree = tRandomListing(7, 2000, 4).Tree();
  uint32_t folder = tree.ChildBegin(tTreemapTree::kRoot);
  while (!tree.IsFolder(folder)) ++folder;
  const tTile rect{0, 0, 90, 60};
  tLayoutWalk walk(tree, rect);
  walk.Walk(folder, rect);
  for (int32_t y = 0; y < rect.Bottom; y += 3)
    for (int32_t x = 0; x < rect.Right; x += 3) {
      const tTreemapHit hit = HitTest(tree, folder, rect, x, y);
      ASSERT_TRUE(tree.Contains(folder, hit.Entry));
      EXPECT_EQ(hit.Entry, walk.Owners.Entries[static_cast<size_t>(y) * rect.Right + x]);
    }
}

}  // namespace
}  // namespace quarv::test

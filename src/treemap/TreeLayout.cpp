/*
 * Lays a tree out one folder at a time. ChildTiles gives the children worth a pixel their own
 * tiles and one extra size for the rest, then squarifies them into the folder's tile. HitTest goes
 * down from root, calling ChildTiles again at each level for the tile that holds the point.
 * TilesOf marks the wanted entries and their ancestors and goes down only through marked children.
 * Both therefore find the very tiles the layout made. Children must come largest first, as the
 * tree stores them.
 */
#include "treemap/TreeLayout.h"

#include "treemap/Squarify.h"

namespace quarv {

// out is reused from call to call: its vectors are cleared, not freed, so a walk through many
// levels keeps their capacity.
void ChildTiles(const tTreemapTree& tree, uint32_t folder, const tTile& tile, tChildTiles& out) {
  const uint32_t first = tree.ChildBegin(folder), end = tree.ChildEnd(folder);
  const uint64_t total = tree[folder].Size;
  out.Sizes.clear();
  out.Tiles.clear();
  out.Smaller = {};
  out.SmallerBytes = 0;
  // With no bytes or no pixels, every child counts as smaller and Smaller stays empty.
  if (total == 0 || tile.Empty()) {
    out.SmallerCount = end - first;
    return;
  }
  // Largest first: the children with a pixel's share are a prefix.
  const double pixelsPerByte = static_cast<double>(tile.Area()) / static_cast<double>(total);
  uint64_t laid = 0;
  for (uint32_t child = first; child < end; ++child) {
    const uint64_t size = tree[child].Size;
    // For example, a 100×100 tile for 1,000,000 bytes gives 0.01 pixels per byte, so the first
    // child under 100 bytes ends the loop.
    if (static_cast<double>(size) * pixelsPerByte < 1.0) break;
    out.Sizes.push_back(size);
    laid += size;
  }
  const size_t shown = out.Sizes.size();
  out.SmallerBytes = total - laid;
  // The smaller children are laid out as one extra size at the end. Squarify can still round it to
  // an empty tile.
  if (laid < total) out.Sizes.push_back(total - laid);
  out.Tiles.resize(out.Sizes.size());
  SquarifyTiles(out.Sizes, tile, out.Tiles);
  // The last tile is the smaller share only when that extra size was pushed.
  if (out.Tiles.size() > shown) {
    out.Smaller = out.Tiles.back();
    out.Tiles.pop_back();
  }
  out.SmallerCount = static_cast<uint32_t>(end - first - shown);
  // A shown child whose tile rounded to nothing also counts as smaller.
  for (const tTile& child : out.Tiles) out.SmallerCount += child.Empty();
}

tTreemapHit HitTest(const tTreemapTree& tree, uint32_t root, const tTile& rect, int32_t x,
                    int32_t y) {
  tTreemapHit hit;
  if (!rect.Contains(x, y) || tree.Count() == 0) return hit;
  hit.Entry = root;
  hit.Tile = rect;
  tChildTiles level;
  // Files and folder-files entries end the descent.
  while (tree.IsFolder(hit.Entry)) {
    ChildTiles(tree, hit.Entry, hit.Tile, level);
    hit.SmallerCount = level.SmallerCount;
    // An empty Smaller contains no point, so this only matches a real share.
    if (level.Smaller.Contains(x, y)) {
      hit.Smaller = true;
      hit.SmallerBytes = level.SmallerBytes;
      hit.Tile = level.Smaller;
      return hit;
    }
    uint32_t i = 0;
    while (i < level.Tiles.size() && !level.Tiles[i].Contains(x, y)) ++i;
    // An empty folder's tile is all its own.
    if (i == level.Tiles.size()) return hit;
    // Tiles[i] belongs to child ChildBegin + i.
    hit.Entry = tree.ChildBegin(hit.Entry) + i;
    hit.Tile = level.Tiles[i];
  }
  return hit;
}

namespace {

// kOnPath marks an ancestor to go down through; kWanted marks an entry whose tile is wanted, which
// is also gone through when it is a folder.
enum tMark : uint8_t { kUnmarked, kOnPath, kWanted };

// Lays out only the folders on the way to a wanted entry.
void CollectTiles(const tTreemapTree& tree, uint32_t folder, const tTile& tile,
                  const std::vector<uint8_t>& marks, std::vector<tTile>& tiles) {
  tChildTiles level;
  ChildTiles(tree, folder, tile, level);
  const uint32_t first = tree.ChildBegin(folder);
  for (uint32_t i = 0; i < level.Tiles.size(); ++i) {
    const uint32_t child = first + i;
    // An unmarked child has nothing wanted below it, and an empty tile has no tiled children.
    if (marks[child] == kUnmarked || level.Tiles[i].Empty()) continue;
    if (marks[child] == kWanted) tiles.push_back(level.Tiles[i]);
    if (tree.IsFolder(child)) CollectTiles(tree, child, level.Tiles[i], marks, tiles);
  }
}

}  // namespace

std::vector<tTile> TilesOf(const tTreemapTree& tree, uint32_t root, const tTile& rect,
                           const std::vector<uint32_t>& entries) {
  std::vector<tTile> tiles;
  std::vector<uint8_t> marks(tree.Count(), kUnmarked);
  bool any = false;
  for (const uint32_t entry : entries) {
    // Entries outside the tree or not below root are skipped.
    if (entry >= tree.Count() || !tree.Contains(root, entry)) continue;
    any = true;
    marks[entry] = kWanted;
    // The walk up stops at root or at the first ancestor that is already marked, because that
    // ancestor's own ancestors were marked when it was.
    for (uint32_t up = tree[entry].Parent; up != root && marks[up] == kUnmarked;
         up = tree[up].Parent)
      marks[up] = kOnPath;
  }
  if (!any || rect.Empty()) return tiles;
  // A wanted root gets the whole rect.
  if (marks[root] == kWanted) tiles.push_back(rect);
  if (tree.IsFolder(root)) CollectTiles(tree, root, rect, marks, tiles);
  return tiles;
}

}  // namespace quarv

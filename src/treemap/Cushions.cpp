/*
 * Paints a treemap's tiles as shaded cushions into a pixel buffer. DrawTreemap fills the picture
 * with kEmpty and starts tCushionPainter at the root. Paint recurses through folders, letting
 * ChildTiles lay out each folder's children, and adds each tile's ridges to the surface it
 * inherits. Leaves and the smaller-entries tile are shaded per pixel by the surface's normal
 * against a fixed light, and the cancel flag is polled once per tile.
 */
#include "treemap/Cushions.h"

#include <algorithm>
#include <cmath>

#include "treemap/TreeLayout.h"

namespace quarv {

namespace {

constexpr double kRidgeHeight = 0.5;
constexpr double kRidgeFalloff = 0.75;  // each level's ridge against its parent's
constexpr double kAmbient = 0.2, kDiffuse = 0.8;
// Towards the light, from the upper left; y grows downwards.
constexpr double kLightX = -0.09759, kLightY = -0.19518, kLightZ = 0.9759;
constexpr uint32_t kEmpty = 0xFF303030;

// z = X2 x² + X1 x + Y2 y² + Y1 y over the picture.
struct tSurface {
  double X2 = 0, X1 = 0, Y2 = 0, Y1 = 0;
};

// Adds −4h/w·x² + 4h(from+to)/w·x with w = to − from: a parabola peaking at the tile's middle
// whose rise from edge to middle is h·w, so wider tiles stand taller. The constant term is left
// out, as only slopes reach the shading.
void AddRidge(double& square, double& linear, double from, double to, double height) {
  linear += 4 * height * (to + from) / (to - from);
  square -= 4 * height / (to - from);
}

tSurface WithRidges(tSurface surface, const tTile& tile, double height) {
  AddRidge(surface.X2, surface.X1, tile.Left, tile.Right, height);
  AddRidge(surface.Y2, surface.Y1, tile.Top, tile.Bottom, height);
  return surface;
}

uint32_t Scaled(uint32_t rgb, double intensity) {
  const auto channel = [intensity](uint32_t value) {
    return static_cast<uint32_t>(std::min(255.0, value * intensity + 0.5));
  };
  return 0xFF000000 | channel(rgb >> 16 & 0xFF) << 16 | channel(rgb >> 8 & 0xFF) << 8 |
         channel(rgb & 0xFF);
}

class tCushionPainter {
 public:
  tCushionPainter(const tTreemapTree& tree, const std::atomic<bool>& cancel,
                  tTreemapPicture& picture, const tTileColours* colours)
      : Tree_(tree), Cancel_(cancel), Picture_(picture), Colours_(colours) {}

  // False when cancelled.
  bool Paint(uint32_t entry, const tTile& tile, tSurface surface, double height, size_t depth) {
    if (Cancel_.load(std::memory_order_relaxed)) return false;
    if (tile.Empty()) return true;
    // surface is a copy, so a tile's ridges reach its children but not its siblings.
    surface = WithRidges(surface, tile, height);
    if (!Tree_.IsFolder(entry)) {
      if (Colours_) {
        const tTileColour& colour = (*Colours_)[entry];
        Shade(tile, surface, {kgOther, nullptr, colour.Rgb, colour.Stripe});
      } else {
        Shade(tile, surface, KindGroupLook(Tree_[entry].Kind));
      }
      return true;
    }
    // One layout buffer per depth, reused by every folder at that depth.
    if (Levels_.size() <= depth) Levels_.resize(depth + 1);
    ChildTiles(Tree_, entry, tile, Levels_[depth]);
    const tChildTiles& level = Levels_[depth];
    // Children are painted from the copies: deeper levels reuse the buffers.
    const std::vector<tTile> tiles = level.Tiles;
    const tTile smaller = level.Smaller;
    // A folder with nothing to lay out is shaded as smaller entries.
    if (tiles.empty() && smaller.Empty()) {
      Shade(tile, surface, KindGroupLook(kgSmaller));
      return true;
    }
    const uint32_t first = Tree_.ChildBegin(entry);
    for (uint32_t i = 0; i < tiles.size(); ++i)
      if (!tiles[i].Empty() &&
          !Paint(first + i, tiles[i], surface, height * kRidgeFalloff, depth + 1))
        return false;
    if (!smaller.Empty())
      Shade(smaller, WithRidges(surface, smaller, height * kRidgeFalloff),
            KindGroupLook(kgSmaller));
    return true;
  }

 private:
  // Plain looks keep the loop free of the stripes' test: most tiles are plain.
  void Shade(const tTile& tile, const tSurface& s, const tKindGroupLook& look) {
    if (look.Stripe == look.Rgb)
      ShadeWith(tile, s, [rgb = look.Rgb](int32_t, int32_t) { return rgb; });
    else
      ShadeWith(tile, s, [&look](int32_t x, int32_t y) { return look.RgbAt(x, y); });
  }

  template <typename tRgbAt>
  void ShadeWith(const tTile& tile, const tSurface& s, const tRgbAt& rgbAt) {
    for (int32_t y = tile.Top; y < tile.Bottom; ++y) {
      // The normal is (−∂z/∂x, −∂z/∂y, 1) at the pixel's centre; the light vector has length 1, so
      // dividing by the normal's length gives the cosine. The y parts are worked out once per row.
      const double ny = -(2 * s.Y2 * (y + 0.5) + s.Y1);
      const double lightY = ny * kLightY + kLightZ, ny2 = ny * ny + 1;
      uint32_t* pixel = &Picture_.Pixels[static_cast<size_t>(y) * Picture_.Width + tile.Left];
      for (int32_t x = tile.Left; x < tile.Right; ++x) {
        const double nx = -(2 * s.X2 * (x + 0.5) + s.X1);
        // Intensity runs from kAmbient for slopes facing away from the light up to 1 facing it;
        // Scaled still caps each channel at 255.
        const double cosine = (nx * kLightX + lightY) / std::sqrt(nx * nx + ny2);
        *pixel++ = Scaled(rgbAt(x, y), kAmbient + kDiffuse * std::max(0.0, cosine));
      }
    }
  }

  const tTreemapTree& Tree_;
  const std::atomic<bool>& Cancel_;
  tTreemapPicture& Picture_;
  const tTileColours* Colours_;
  std::vector<tChildTiles> Levels_;
};

}  // namespace

bool DrawTreemap(const tTreemapTree& tree, uint32_t root, int32_t width, int32_t height,
                 const std::atomic<bool>& cancel, tTreemapPicture& picture,
                 const tTileColours* colours) {
  // Negative sizes give an empty picture.
  picture.Width = std::max(width, 0);
  picture.Height = std::max(height, 0);
  picture.Pixels.assign(static_cast<size_t>(picture.Width) * picture.Height, kEmpty);
  // Nothing is painted for a missing or empty root; the result still reports a cancel raised
  // meanwhile.
  if (root >= tree.Count() || tree[root].Size == 0) return !cancel;
  tCushionPainter painter(tree, cancel, picture, colours);
  return painter.Paint(root, {0, 0, picture.Width, picture.Height}, {}, kRidgeHeight, 0);
}

}  // namespace quarv

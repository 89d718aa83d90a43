#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "RandomTrees.h"
#include "TestSupport.h"
#include "treemap/Squarify.h"

namespace quarv::test {
namespace {

std::vector<tTile> Squarified(const std::vector<uint64_t>& sizes, const tTile& rect) {
  std::vector<tTile> tiles(sizes.size());
  SquarifyTiles(sizes, rect, tiles);
  return tiles;
}

// The least aspect ratio the exact tile behind a pixel tile can have: rounding moved each
// edge by at most half a pixel, so each side by at most one.
double LeastAspectRatio(const tTile& tile) {
  const double longer = std::max(tile.Width(), tile.Height());
  const double shorter = std::min(tile.Width(), tile.Height());
  return std::max(1.0, (longer - 1) / (shorter + 1));
}

double WorstAspectRatio(const std::vector<tTile>& tiles) {
  double worst = 1;
  for (const tTile& tile : tiles)
    if (!tile.Empty()) worst = std::max(worst, LeastAspectRatio(tile));
  return worst;
}

// Slice-and-dice at one level, strips across the longer side, in exact geometry: rounded
// to pixels it would drop the thinnest strips and hide how bad they are.
double SliceAndDiceWorstRatio(const std::vector<uint64_t>& sizes, const tTile& rect) {
  uint64_t total = 0;
  for (const uint64_t size : sizes) total += size;
  const double longer = std::max(rect.Width(), rect.Height());
  const double shorter = std::min(rect.Width(), rect.Height());
  double worst = 1;
  for (const uint64_t size : sizes) {
    const double strip = double(size) / double(total) * longer;
    worst = std::max({worst, strip / shorter, shorter / strip});
  }
  return worst;
}

// The example of Bruls, Huizing and van Wijk: areas 6, 6, 4, 3, 2, 2, 1 in a 6 x 4
// rectangle, here 60 pixels a unit.
TEST(Squarify, LaysThePapersExampleOutRowByRow) {
  const std::vector<tTile> tiles = Squarified({6, 6, 4, 3, 2, 2, 1}, {0, 0, 360, 240});
  const std::vector<tTile> expected = {
      // A column along the shorter side, 4: 6 and 6; a third would make it worse.
      {0, 0, 180, 120},
      {0, 120, 180, 240},
      // The rest is 3 x 4: a row along its top, 4 and 3.
      {180, 0, 283, 140},
      {283, 0, 360, 140},
      // The rest is 3 x 1.67: columns of one each, 2, 2 and 1.
      {180, 140, 252, 240},
      {252, 140, 324, 240},
      {324, 140, 360, 240},
  };
  EXPECT_EQ(tiles, expected);
}

struct tLayoutCase {
  tTile Rect;
  size_t Children;
  tSpread Spread;
};

// Every pixel of the rectangle belongs to exactly one tile, no tile reaches outside it, and
// each tile's area is its share within one pixel all round.
void ExpectExactProportionalCover(const std::vector<uint64_t>& sizes, const tTile& rect,
                                  const std::vector<tTile>& tiles) {
  std::vector<uint8_t> cover(static_cast<size_t>(rect.Area()));
  uint64_t total = 0;
  for (const uint64_t size : sizes) total += size;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const tTile& tile = tiles[i];
    if (!tile.Empty()) {
      ASSERT_TRUE(tile.Left >= rect.Left && tile.Top >= rect.Top && tile.Right <= rect.Right &&
                  tile.Bottom <= rect.Bottom)
          << "tile " << i;
      for (int32_t y = tile.Top; y < tile.Bottom; ++y)
        for (int32_t x = tile.Left; x < tile.Right; ++x)
          ++cover[static_cast<size_t>(y - rect.Top) * rect.Width() + (x - rect.Left)];
    }
    const double share = total ? double(sizes[i]) / double(total) * double(rect.Area()) : 0;
    const double slack = std::max(tile.Width(), 0) + std::max(tile.Height(), 0) + 1;
    EXPECT_LE(std::abs(double(tile.Area()) - share), slack * (1 + 1e-9)) << "tile " << i;
  }
  const auto wrong = std::count_if(cover.begin(), cover.end(),
                                   [&](uint8_t n) { return n != (total > 0 ? 1 : 0); });
  EXPECT_EQ(wrong, 0);
}

TEST(Squarify, TilesCoverTheirRectangleExactlyInProportion) {
  const tTile rects[] = {{0, 0, 1, 1},        {0, 0, 1, 5000}, {3, 7, 4003, 8},
                         {10, 20, 1010, 720}, {0, 0, 3, 2000}, {-5, -5, 635, 475}};
  const size_t counts[] = {1, 2, 7, 100, 5000, 100000};
  const tSpread spreads[] = {tSpread::Uniform, tSpread::Orders, tSpread::HalfEmpty, tSpread::Equal};
  std::mt19937_64 random(20000);
  for (const tTile& rect : rects)
    for (const size_t count : counts)
      for (const tSpread spread : spreads) {
        SCOPED_TRACE(testing::Message() << rect.Width() << " x " << rect.Height() << ", " << count
                                        << " children, spread " << int(spread));
        const std::vector<uint64_t> sizes = RandomSizes(random, count, spread);
        ExpectExactProportionalCover(sizes, rect, Squarified(sizes, rect));
      }
}

TEST(Squarify, AllEmptySizesLeaveEveryTileEmpty) {
  const std::vector<tTile> tiles = Squarified({0, 0, 0}, {0, 0, 50, 40});
  EXPECT_TRUE(std::all_of(tiles.begin(), tiles.end(), [](const tTile& t) { return t.Empty(); }));
}

TEST(Squarify, WorstAspectRatioBeatsSliceAndDice) {
  std::mt19937_64 random(1999);
  for (int round = 0; round < 300; ++round) {
    const tTile rect{0, 0, 100 + int32_t(random() % 1500), 100 + int32_t(random() % 1000)};
    const size_t count = 2 + random() % 60;
    std::vector<uint64_t> sizes(count);
    for (uint64_t& size : sizes) size = 1 + random() % 1000;
    std::sort(sizes.rbegin(), sizes.rend());
    SCOPED_TRACE(testing::Message() << "round " << round);
    EXPECT_LE(WorstAspectRatio(Squarified(sizes, rect)), SliceAndDiceWorstRatio(sizes, rect));
  }
}

TEST(Squarify, RaisesWhenTilesAndSizesDiffer) {
  std::vector<tTile> tiles(2);
  const std::vector<uint64_t> sizes{1, 2, 3};
  EXPECT_EQ(MessageOf([&] {
              SquarifyTiles(sizes, {0, 0, 10, 10}, tiles);
            }),
            "SquarifyTiles: as many tiles as sizes");
}

}  // namespace
}  // namespace quarv::test

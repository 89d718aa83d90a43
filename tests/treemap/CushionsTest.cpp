#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AllocationLimit.h"
#include "RandomTrees.h"
#include "treemap/Cushions.h"
#include "treemap/TreemapRenderer.h"

namespace quarv::test {
namespace {

// Videos of these sizes in one folder (the builder keeps the paths until it finishes).
tTreemapTree Files(const std::vector<uint64_t>& sizes) {
  std::vector<std::string> paths;
  for (size_t i = 0; i < sizes.size(); ++i) paths.push_back("b/" + std::to_string(i) + ".mkv");
  tTreemapTreeBuilder builder("b");
  for (size_t i = 0; i < sizes.size(); ++i)
    builder.AddFile(paths[i], sizes[i], static_cast<int32_t>(i + 1));
  return builder.Finish();
}

uint32_t Brightness(uint32_t pixel) {
  return (pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF);
}

// Lit from the upper left, a cushion is brightest up and left of its middle; where two tiles
// meet, the edge that faces away from the light is darker than the one facing it, so that
// the boundary shows without a frame.
TEST(Cushions, ShadingShowsTheLightAndEachTile) {
  const std::atomic<bool> cancel = false;
  tTreemapPicture one, two;
  ASSERT_TRUE(DrawTreemap(Files({1000}), tTreemapTree::kRoot, 100, 100, cancel, one));
  ASSERT_EQ(one.Pixels.size(), 100u * 100);
  const auto brightest =
      std::max_element(one.Pixels.begin(), one.Pixels.end(),
                       [](uint32_t a, uint32_t b) { return Brightness(a) < Brightness(b); }) -
      one.Pixels.begin();
  EXPECT_LT(brightest % 100, 50);
  EXPECT_LT(brightest / 100, 50);
  // The hue is the kind's: video is more blue and red than green.
  const uint32_t middle = one.Pixels[50 * 100 + 50];
  EXPECT_GT(middle >> 16 & 0xFF, middle >> 8 & 0xFF);
  EXPECT_GT(middle & 0xFF, middle >> 8 & 0xFF);

  // Side by side, 100 pixels each.
  ASSERT_TRUE(DrawTreemap(Files({500, 500}), tTreemapTree::kRoot, 200, 100, cancel, two));
  const auto at = [&](int32_t x, int32_t y) { return Brightness(two.Pixels[y * 200 + x]); };
  EXPECT_LT(at(99, 50) + 30, at(100, 50));
  EXPECT_LT(at(98, 50), at(99, 50) + 10) << "no frame: the shading runs on to the edge";
}

// The share of entries too small for a pixel of their own (here the last two columns) is
// hatched in greys, so that it reads as no kind of file.
TEST(Cushions, TheSmallerEntriesAreHatchedInGrey) {
  std::vector<uint64_t> sizes{1000000};
  sizes.resize(2001, 10);
  const std::atomic<bool> cancel = false;
  tTreemapPicture picture;
  ASSERT_TRUE(DrawTreemap(Files(sizes), tTreemapTree::kRoot, 100, 100, cancel, picture));
  int stripes = 0;
  for (int32_t y = 0; y < 100; ++y) {
    const uint32_t pixel = picture.Pixels[y * 100 + 99];
    EXPECT_TRUE((pixel >> 16 & 0xFF) == (pixel & 0xFF) && (pixel >> 8 & 0xFF) == (pixel & 0xFF))
        << y;
    if (y > 0) {
      const uint32_t above = Brightness(picture.Pixels[(y - 1) * 100 + 99]);
      stripes += std::max(above, Brightness(pixel)) - std::min(above, Brightness(pixel)) > 60;
    }
  }
  EXPECT_GE(stripes, 10);
}

// A drawing started anew replaces the one in progress, and one cancelled hands nothing
// over; what the thread draws is what drawing here gives.
TEST(TreemapRenderer, ANewDrawingReplacesTheOneInProgress) {
  const auto tree = std::make_shared<const tTreemapTree>(tRandomListing(3, 3000, 5).Tree());
  tTreemapRenderer renderer;
  renderer.Start(tree, tTreemapTree::kRoot, 800, 600);
  renderer.Start(tree, tTreemapTree::kRoot, 300, 200);
  tTreemapPicture picture;
  ASSERT_EQ(renderer.Take(picture), tDrawOutcome::Drawn);
  const std::atomic<bool> cancel = false;
  tTreemapPicture here;
  ASSERT_TRUE(DrawTreemap(*tree, tTreemapTree::kRoot, 300, 200, cancel, here));
  EXPECT_EQ(picture.Width, 300);
  EXPECT_EQ(picture.Height, 200);
  EXPECT_EQ(picture.Pixels, here.Pixels);
  renderer.Start(tree, tTreemapTree::kRoot, 800, 600);
  renderer.Cancel();
  EXPECT_EQ(renderer.Take(picture), tDrawOutcome::Cancelled);
  EXPECT_EQ(picture.Width, 300);
  const std::atomic<bool> cancelled = true;
  EXPECT_FALSE(DrawTreemap(*tree, tTreemapTree::kRoot, 300, 200, cancelled, here));
}

// A picture whose memory cannot be had, or that is past the sane size, ends the drawing as
// too large on the helper thread; the next one of a smaller size is drawn.
TEST(TreemapRenderer, APictureTooLargeEndsTheDrawingAndTheNextOneIsDrawn) {
  const auto tree = std::make_shared<const tTreemapTree>(Files({300, 200, 100}));
  const struct {
    const char* Name;
    int32_t Width, Height;
    size_t FailingFrom;  // bytes
  } cases[] = {
      {"allocation fails", 3000, 3000, size_t{16} << 20},
      {"past the cap", 12000, 12000, SIZE_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tTreemapRenderer renderer;
    tTreemapPicture picture;
    {
      const tAllocationLimit limit(c.FailingFrom);
      renderer.Start(tree, tTreemapTree::kRoot, c.Width, c.Height);
      EXPECT_EQ(renderer.Take(picture), tDrawOutcome::TooLarge);
    }
    EXPECT_TRUE(picture.Pixels.empty());
    renderer.Start(tree, tTreemapTree::kRoot, 300, 200);
    ASSERT_EQ(renderer.Take(picture), tDrawOutcome::Drawn);
    EXPECT_EQ(picture.Pixels.size(), 300u * 200);
  }
}

}  // namespace
}  // namespace quarv::test

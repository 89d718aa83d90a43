// Times the treemap of a real run over TREE (-FE, through the program's windows on the
// headless front end): building its tree from the listing, laying every folder out,
// laying out and drawing at 1600 x 1000, the window's first picture and its picture again
// after a resize; and the memory all that takes beyond the listing's. bench/treemap.sh
// runs it.
//
//   bench_treemap TREE [RUNS]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "output/window/ListingTree.h"
#include "output/window/OutputForm.h"
#include "platform/FileSystem.h"
#include "platform/Locale.h"
#include "settings/ParamForm.h"
#include "treemap/Cushions.h"
#include "treemap/TreeLayout.h"
#include "ui/HeadlessApplication.h"

namespace quarv {
namespace {

constexpr int32_t kWidth = 1600, kHeight = 1000;

double Milliseconds(const std::function<void()>& action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The median of RUNS timings of action, after one that warms the caches.
double Median(int runs, const std::function<void()>& action) {
  action();
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(Milliseconds(action));
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// A field of /proc/self/status in KiB (VmRSS, VmHWM).
long StatusKib(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":")) return std::atol(line.c_str() + field.size() + 1);
  return 0;
}

// Lets the peak (VmHWM) start again from the memory in use now.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Lays out every folder below folder as drawing does; the tiles laid out.
size_t LayOut(const tTreemapTree& tree, uint32_t folder, const tTile& tile) {
  tChildTiles level;
  ChildTiles(tree, folder, tile, level);
  size_t tiles = level.Tiles.size();
  const uint32_t first = tree.ChildBegin(folder);
  for (uint32_t i = 0; i < level.Tiles.size(); ++i)
    if (tree.IsFolder(first + i) && !level.Tiles[i].Empty())
      tiles += LayOut(tree, first + i, level.Tiles[i]);
  return tiles;
}

int Run(const std::string& path, int runs) {
  tHeadlessApplication app(SystemFileSystem());
  tEnvironment env{app, SystemFileSystem(), LocaleFromEnvironment()};
  TParamForm param(env, {"-FE", path});
  TOutputForm output(env, param);
  const double walk = Milliseconds([&] { param.BtnStartStop.Click(); });
  std::printf("run -FE: %d rows in %.0f ms\n", output.Listing.LastBodyRow, walk);

  // The window's picture and the one after a resize: what the treemap adds to the peak.
  const long listingKib = StatusKib("VmRSS");
  ResetPeak();
  TTreemapForm& map = output.Treemap;
  map.Open();
  map.MapResized(kWidth, kHeight);
  map.WaitForPicture();
  map.MapResized(kWidth - 200, kHeight - 100);
  map.WaitForPicture();
  const long peakKib = StatusKib("VmHWM") - listingKib;

  const tTreemapTree tree = TreeOfListing(output.Listing, {});
  size_t tiles = 0;
  const double build = Median(runs, [&] { TreeOfListing(output.Listing, {}); });
  const double layout = Median(runs, [&] {
    tiles = LayOut(tree, tTreemapTree::kRoot, {0, 0, kWidth, kHeight});
  });
  const std::atomic<bool> cancel = false;
  tTreemapPicture picture;
  const double draw = Median(
      runs, [&] { DrawTreemap(tree, tTreemapTree::kRoot, kWidth, kHeight, cancel, picture); });
  const double first = Median(runs, [&] {
    map.DropTree();
    map.ListingChanged();
    map.WaitForPicture();
  });
  bool wide = false;
  const double resize = Median(runs, [&] {
    wide = !wide;
    map.MapResized(wide ? kWidth : kWidth - 200, wide ? kHeight : kHeight - 100);
    map.WaitForPicture();
  });

  std::printf("tree: %u entries, %zu bytes, %.1f bytes an entry (goal <= 32)\n", tree.Count(),
              tree.MemoryBytes(), double(tree.MemoryBytes()) / tree.Count());
  std::printf("median of %d runs, %d x %d pixels, %zu tiles laid out:\n", runs, kWidth, kHeight,
              tiles);
  std::printf("  tree from the listing                     %8.1f ms\n", build);
  std::printf("  layout                                    %8.1f ms   goal <= 100 ms\n", layout);
  std::printf("  layout and drawing                        %8.1f ms   goal <= 250 ms\n", draw);
  std::printf("  window: tree, layout, drawing (thread)    %8.1f ms\n", first);
  std::printf("  window: layout and drawing after a resize %8.1f ms   goal <= 250 ms\n", resize);
  std::printf("memory: the listing %ld KiB; the peak beyond it with the window open %ld KiB\n",
              listingKib, peakKib);
  return 0;
}

}  // namespace
}  // namespace quarv

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: bench_treemap TREE [RUNS]\n");
    return 2;
  }
  return quarv::Run(argv[1], argc == 3 ? std::atoi(argv[2]) : 5);
}

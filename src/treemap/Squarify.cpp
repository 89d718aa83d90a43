#include "treemap/Squarify.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "util/Error.h"

namespace quarv {

namespace {

// The worst aspect ratio of a row of tiles with these areas (in pixels) along a side.
double WorstRatio(double largest, double smallest, double sum, double side) {
  const double side2 = side * side, sum2 = sum * sum;
  return std::max(side2 * largest / sum2, sum2 / (side2 * smallest));
}

// Every edge is computed once in floating point and rounded alike wherever it is used, so
// that neighbours meet without gap or overlap.
int32_t Snap(double coordinate) { return static_cast<int32_t>(std::floor(coordinate + 0.5)); }

// The rectangle not yet laid out, with exact edges.
struct tRemaining {
  double Left, Top, Right, Bottom;
  uint64_t Bytes;
};

// Lays sizes[first, end) out as one strip along the shorter side of the remaining rectangle;
// the last strip takes all of it.
void LayRow(std::span<const uint64_t> sizes, size_t first, size_t end, uint64_t rowBytes,
            tRemaining& rest, std::span<tTile> tiles) {
  const bool vertical = rest.Right - rest.Left >= rest.Bottom - rest.Top;  // a column on the left
  const bool last = rowBytes == rest.Bytes;
  const double share = static_cast<double>(rowBytes) / static_cast<double>(rest.Bytes);
  double stripEnd;
  if (vertical)
    stripEnd = last ? rest.Right : rest.Left + share * (rest.Right - rest.Left);
  else
    stripEnd = last ? rest.Bottom : rest.Top + share * (rest.Bottom - rest.Top);
  const double from = vertical ? rest.Top : rest.Left, to = vertical ? rest.Bottom : rest.Right;
  uint64_t done = 0;
  double edge = from;
  for (size_t i = first; i < end; ++i) {
    done += sizes[i];
    const double next = done == rowBytes ? to
                                         : from + static_cast<double>(done) /
                                                      static_cast<double>(rowBytes) * (to - from);
    if (vertical)
      tiles[i] = {Snap(rest.Left), Snap(edge), Snap(stripEnd), Snap(next)};
    else
      tiles[i] = {Snap(edge), Snap(rest.Top), Snap(next), Snap(stripEnd)};
    edge = next;
  }
  (vertical ? rest.Left : rest.Top) = stripEnd;
  rest.Bytes -= rowBytes;
}

}  // namespace

void SquarifyTiles(std::span<const uint64_t> sizes, const tTile& rect, std::span<tTile> tiles) {
  if (tiles.size() != sizes.size()) throw tError("SquarifyTiles: as many tiles as sizes");
  const tTile none{rect.Left, rect.Top, rect.Left, rect.Top};
  std::fill(tiles.begin(), tiles.end(), none);
  uint64_t total = 0;
  for (const uint64_t size : sizes) total += size;
  if (total == 0 || rect.Empty()) return;
  const double scale = static_cast<double>(rect.Area()) / static_cast<double>(total);
  tRemaining rest{double(rect.Left), double(rect.Top), double(rect.Right), double(rect.Bottom),
                  total};
  const size_t count = sizes.size();
  size_t first = 0;
  while (first < count && rest.Bytes > 0) {
    const double side = std::min(rest.Right - rest.Left, rest.Bottom - rest.Top);
    double largest = 0, smallest = std::numeric_limits<double>::infinity(), sum = 0;
    double worst = std::numeric_limits<double>::infinity();
    uint64_t rowBytes = 0;
    size_t end = first;
    for (; end < count; ++end) {
      const double area = static_cast<double>(sizes[end]) * scale;
      const double grown =
          WorstRatio(std::max(largest, area), std::min(smallest, area), sum + area, side);
      if (end > first && !(grown <= worst)) break;
      largest = std::max(largest, area);
      smallest = std::min(smallest, area);
      sum += area;
      worst = grown;
      rowBytes += sizes[end];
    }
    if (rowBytes > 0) LayRow(sizes, first, end, rowBytes, rest, tiles);
    first = end;
  }
}

}  // namespace quarv

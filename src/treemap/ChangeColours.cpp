/*
 * Colours each tree entry by its known change. The growths and the shrinkings of non-folder
 * entries are summed first; then each entry's share of its sum picks a level on a logarithmic
 * scale, which Mixed blends from grey towards red or blue. New entries get a stripe, and unknown
 * ones take the smaller entries' look. ChangeLegend builds the same colours for fixed shares.
 */
#include "treemap/ChangeColours.h"

#include <algorithm>
#include <cmath>

namespace quarv {

namespace {

constexpr uint32_t kGrey = 0x8C8C8C, kRed = 0xD62728, kBlue = 0x1F6FD0, kNewStripe = 0xF4D0D0;
// A share of the growth (or shrinking) of this much or less shows the faintest tint; the
// tint grows by a step for each ten times more.
constexpr double kLeastShare = 0.001, kFaintest = 0.25;

// Blends each 8-bit channel linearly and rounds: level 0 gives from, 1 gives to.
uint32_t Mixed(uint32_t from, uint32_t to, double level) {
  const auto channel = [&](int shift) {
    const double a = from >> shift & 0xFF, b = to >> shift & 0xFF;
    return static_cast<uint32_t>(std::lround(a + (b - a) * level)) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

// How far towards the full colour a share of the whole lies.
double Level(double share) {
  // Three tens span the scale: a share of 0.001 or less gives 0.25, 0.1 gives 0.25 + 0.75 × 2/3 =
  // 0.75, and 1 gives 1.
  const double tens = std::log10(std::max(share, kLeastShare) / kLeastShare) / 3;
  return kFaintest + (1 - kFaintest) * std::min(1.0, tens);
}

}  // namespace

tTileColours ChangeColours(const tTreemapTree& tree, const std::vector<tEntryChange>& changes) {
  double grown = 0, shrunk = 0;
  for (uint32_t entry = 0; entry < tree.Count(); ++entry) {
    if (tree.IsFolder(entry) || !changes[entry].Known) continue;
    const double change = static_cast<double>(changes[entry].Change);
    (change > 0 ? grown : shrunk) += std::abs(change);
  }
  const tKindGroupLook& unknown = KindGroupLook(kgSmaller);
  tTileColours colours(tree.Count(), {kGrey, kGrey});
  for (uint32_t entry = 0; entry < tree.Count(); ++entry) {
    const tEntryChange& c = changes[entry];
    tTileColour& colour = colours[entry];
    if (!c.Known) {
      colour = {unknown.Rgb, unknown.Stripe};
    } else if (c.Change > 0) {
      colour.Rgb = colour.Stripe = Mixed(kGrey, kRed, Level(c.Change / grown));
    } else if (c.Change < 0) {
      colour.Rgb = colour.Stripe = Mixed(kGrey, kBlue, Level(-c.Change / shrunk));
    }
    // Applied after the tint, so a new entry keeps its growth colour and only its stripe changes.
    if (c.Known && c.New) colour.Stripe = kNewStripe;
  }
  return colours;
}

std::span<const tKindGroupLook> ChangeLegend() {
  // Built on the first call and kept static, so the returned span stays valid.
  static const std::vector<tKindGroupLook> legend = [] {
    const auto plain = [](const char* name, uint32_t rgb) {
      return tKindGroupLook{kgOther, name, rgb, rgb};
    };
    const tKindGroupLook& unknown = KindGroupLook(kgSmaller);
    return std::vector<tKindGroupLook>{
        plain("unchanged", kGrey),
        plain("grown: 0.1%", Mixed(kGrey, kRed, Level(0.001))),
        plain("10%", Mixed(kGrey, kRed, Level(0.1))),
        plain("all of the growth", kRed),
        plain("shrunk: 0.1%", Mixed(kGrey, kBlue, Level(0.001))),
        plain("10%", Mixed(kGrey, kBlue, Level(0.1))),
        plain("all of the shrinking", kBlue),
        {kgOther, "new", kRed, kNewStripe},
        {kgSmaller, "change not known", unknown.Rgb, unknown.Stripe}};
  }();
  return legend;
}

}  // namespace quarv

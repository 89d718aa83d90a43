#pragma once
// The kinds of file a treemap tells apart by colour, found by the name's extension: the one
// table of the extensions, the groups' names and their colours.
#include <cstdint>
#include <span>
#include <string_view>

namespace quarv {

enum tKindGroup : uint8_t {
  kgOther,
  kgImage,
  kgVideo,
  kgAudio,
  kgArchive,
  kgDocument,
  kgSource,
  kgProgram,
  kgFolderFiles,  // a folder's files as one tile, where the listing has no file rows
  kgSmaller,      // the entries of a folder too small for a pixel of their own
};

struct tKindGroupLook {
  tKindGroup Group;
  const char* Name;  // for the legend
  uint32_t Rgb;      // 0xRRGGBB
  // A hatched look's second colour, in diagonal stripes with Rgb; Rgb again for a plain one.
  uint32_t Stripe;

  // The look's colour at a pixel of the picture (or of a legend swatch).
  constexpr uint32_t RgbAt(int32_t x, int32_t y) const {
    return (x + y) / kStripeWidth % 2 ? Stripe : Rgb;
  }
  static constexpr int32_t kStripeWidth = 3;  // pixels across, along a row
  bool operator==(const tKindGroupLook&) const = default;
};

// The group of a file name (the extension's case does not matter).
tKindGroup KindGroupOf(std::string_view name);
// Every group, in legend order.
std::span<const tKindGroupLook> KindGroupLooks();
const tKindGroupLook& KindGroupLook(tKindGroup group);

}  // namespace quarv

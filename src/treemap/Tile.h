#pragma once
// A rectangle of whole pixels: Left and Top inside, Right and Bottom just outside.
#include <cstdint>

namespace quarv {

struct tTile {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;

  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  int64_t Area() const { return Empty() ? 0 : int64_t{Width()} * Height(); }
  bool Empty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(int32_t x, int32_t y) const {
    return x >= Left && x < Right && y >= Top && y < Bottom;
  }
  bool operator==(const tTile&) const = default;
};

}  // namespace quarv

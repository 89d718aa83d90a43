#include "ui/PlacementBeside.h"

#include <algorithm>

#include "ui/Controls.h"

namespace quarv {

namespace {

// Room for what a window manager adds: borders and a title bar.
constexpr int32_t kFrameWidth = 8, kFrameHeight = 32;
// Between the two windows; and how far right of the other's left edge a cascade starts.
constexpr int32_t kGap = 8, kCascadeStep = 32;
// A cascaded window is never made lower than its menu and a few rows.
constexpr int32_t kLeastHeight = 120;

// A window on the screen, its frame included.
struct tBox {
  int32_t Left, Top, Width, Height;
  int32_t Right() const { return Left + Width; }
  int32_t Bottom() const { return Top + Height; }
};

tBox Framed(const tForm& form) {
  return {form.Left, form.Top, std::max(form.Width, form.MinWidth) + kFrameWidth,
          std::max(form.Height, form.MinHeight) + kFrameHeight};
}

int32_t Right(const tWorkArea& work) { return work.Left + work.Width; }
int32_t Bottom(const tWorkArea& work) { return work.Top + work.Height; }

bool Inside(const tBox& box, const tWorkArea& work) {
  return box.Left >= work.Left && box.Top >= work.Top && box.Right() <= Right(work) &&
         box.Bottom() <= Bottom(work);
}

// A start moved back so that length ends by end, but never before begin.
int32_t MovedIn(int32_t start, int32_t length, int32_t begin, int32_t end) {
  return std::max(begin, std::min(start, end - length));
}

enum class tSide { Right, Below, Left };

// Puts box on that side of other, both as a pair in the middle of the work area where other
// may move; true when both fit the work area.
bool Beside(tSide side, bool otherMayMove, const tWorkArea& work, tBox& other, tBox& box) {
  if (otherMayMove && side == tSide::Right)
    other.Left = work.Left + (work.Width - other.Width - kGap - box.Width) / 2;
  if (otherMayMove && side == tSide::Below)
    other.Top = work.Top + (work.Height - other.Height - kGap - box.Height) / 2;
  if (side == tSide::Below) {
    box.Left = MovedIn(other.Left, box.Width, work.Left, Right(work));
    box.Top = other.Bottom() + kGap;
  } else {
    box.Left = side == tSide::Right ? other.Right() + kGap : other.Left - kGap - box.Width;
    box.Top = MovedIn(other.Top, box.Height, work.Top, Bottom(work));
  }
  return Inside(other, work) && Inside(box, work);
}

// Puts box below the top keptHeight pixels of other, a step right of its left edge, and makes it
// lower where the work area ends there.
void Cascade(int32_t keptHeight, int32_t leastHeight, bool otherMayMove, const tWorkArea& work,
             tBox& other, tBox& box) {
  if (otherMayMove) other.Top = work.Top;
  box.Left = MovedIn(other.Left + kCascadeStep, box.Width, work.Left, Right(work));
  box.Top = other.Top + kFrameHeight + keptHeight;
  box.Height = std::max(std::min(box.Height, Bottom(work) - box.Top), leastHeight + kFrameHeight);
  box.Top = MovedIn(box.Top, box.Height, work.Top, Bottom(work));
}

}  // namespace

void PlaceBeside(tForm& form, tForm& other, bool otherMayMove, int32_t keptHeight,
                 const tWorkArea& work) {
  tBox placed{}, box{};
  const auto anew = [&] {
    placed = Framed(other);
    box = Framed(form);
  };
  bool fits = false;
  for (const tSide side : {tSide::Right, tSide::Below, tSide::Left}) {
    anew();
    if ((fits = Beside(side, otherMayMove, work, placed, box))) break;
  }
  if (!fits) {
    anew();
    Cascade(keptHeight, std::max(kLeastHeight, form.MinHeight), otherMayMove, work, placed, box);
  }
  other.Left = placed.Left;
  other.Top = placed.Top;
  form.Left = box.Left;
  form.Top = box.Top;
  form.Height = box.Height - kFrameHeight;
}

}  // namespace quarv

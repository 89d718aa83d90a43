/*
 * Turns a grid cell's rectangle, state, alignment and sort arrow into a drawing plan. PlanGridCell
 * gathers these from the grid, and PlanCellDrawing places colours, edges, text and arrow, leaving
 * plain left-aligned cells to the platform.
 */
#include "sortgrid/CellDrawing.h"

#include <algorithm>

#include "sortgrid/SortGrid.h"

namespace quarv {

namespace {

// Fixed cells take the button face. A selected cell is highlighted unless it is focused while
// DrawFocusSelected is off, and a focused unselected cell keeps the window colour.
tDrawColor BackgroundOf(uint8_t state, bool drawFocusSelected) {
  if (state & gdFixed) return tDrawColor::BtnFace;
  const bool selected = state & gdSelected, focused = state & gdFocused;
  if ((selected && focused && drawFocusSelected) || (selected && !focused))
    return tDrawColor::Highlight;
  return tDrawColor::Window;
}

}  // namespace

tCellDrawing PlanCellDrawing(const tCellDrawInput& in) {
  tCellDrawing plan;
  if (in.Alignment == caLeft && !in.Arrow) {
    plan.PlatformDraws = true;
    return plan;
  }
  const tDrawRect& r = in.Rect;
  plan.Background = BackgroundOf(in.State, in.DrawFocusSelected);
  plan.Text =
      plan.Background == tDrawColor::Highlight ? tDrawColor::HighlightText : tDrawColor::WindowText;
  if (in.State & gdFixed) {
    plan.RaisedEdge = true;
    // Right and Bottom lie outside the cell, hence the -1. The light line runs up the left side
    // and along the top, and the shadow down the right side and back along the bottom.
    plan.LightEdge = {{{r.Left, r.Bottom - 1}, {r.Left, r.Top}, {r.Right - 1, r.Top}}};
    plan.ShadowEdge = {{{r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, {r.Left, r.Bottom - 1}}};
  }
  const int32_t w = in.TextWidth;
  int32_t x, e;
  // e is the arrow's left edge: left of right-aligned text but not before Left + 1, and otherwise
  // just after the text.
  if (in.Alignment == caRight) {
    x = r.Right - 3 - w;
    e = std::max(x - kSortArrowWidth, r.Left + 1);
  } else if (in.Alignment == caCenter && in.Arrow) {
    x = r.Left + (r.Right - r.Left - w - kSortArrowWidth) / 2;
    if (x >= r.Left + 1) {
      e = x + w;
    } else {
      e = r.Right - kSortArrowWidth;
      x = r.Left + (r.Right - r.Left - w) / 2;
    }
  } else if (in.Alignment == caCenter) {
    x = r.Left + (r.Right - r.Left - w) / 2;
    e = x + w;
  } else {
    x = r.Left + 3;
    e = x + w;
  }
  plan.TextX = x;
  plan.TextY = r.Top + 2;
  if (in.Arrow) {
    // The arrow never passes the right edge. q is a quarter of the height: with Top 0 and Bottom
    // 20 an ascending arrow is (e+5,5), (e+11,5), (e+8,15), pointing down, and a descending one
    // points up.
    e = std::min(e, r.Right - kSortArrowWidth);
    plan.Arrow = true;
    plan.ArrowBox = {e, r.Top, e + kSortArrowWidth, r.Bottom - 1};
    const int32_t q = (r.Bottom - r.Top) / 4;
    if (in.SortOrder == soAscending)
      plan.Triangle = {{{e + 5, r.Top + q}, {e + 11, r.Top + q}, {e + 8, r.Bottom - q}}};
    else
      plan.Triangle = {{{e + 5, r.Bottom - q}, {e + 11, r.Bottom - q}, {e + 8, r.Top + q}}};
  }
  return plan;
}

bool ArrowWanted(const tSortGrid& grid, int32_t col, int32_t row, const tDrawRect& rect,
                 int32_t visibleRight) {
  return grid.SortColCount() > 0 && grid.GetSortCol(0) == col && row == 0 &&
         visibleRight > rect.Left + kSortArrowWidth && grid.ShowArrow() && grid.SortValid();
}

tCellDrawing PlanGridCell(const tSortGrid& grid, int32_t col, int32_t row, const tDrawRect& rect,
                          uint8_t state, int32_t visibleRight) {
  tCellDrawInput in;
  in.Rect = rect;
  in.State = state;
  in.Alignment = grid.GetColAlignment(col);
  in.Arrow = ArrowWanted(grid, col, row, rect, visibleRight);
  // A plain left-aligned cell needs no text width, so its text is not measured.
  if (in.Alignment == caLeft && !in.Arrow) return PlanCellDrawing(in);
  in.TextWidth = grid.TextWidth(grid.Cell(col, row));
  if (in.Arrow) in.SortOrder = grid.GetColSortOrder(grid.GetSortCol(0));
  return PlanCellDrawing(in);
}

}  // namespace quarv

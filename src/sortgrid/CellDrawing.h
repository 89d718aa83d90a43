#pragma once
// What a grid cell looks like: which colour fills what, where the text and the sort arrow
// stand. Computed here so that a front end only paints the result.
#include <array>
#include <cstdint>

namespace quarv {

// The sort arrow beside a title.
constexpr int32_t kSortArrowWidth = 16;

class tSortGrid;

// Right and Bottom lie just outside the rectangle.
struct tDrawRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const tDrawRect&) const = default;
};
struct tDrawPoint {
  int32_t X = 0, Y = 0;
  bool operator==(const tDrawPoint&) const = default;
};

// The window system's colours a cell uses.
enum class tDrawColor : uint8_t {
  BtnFace,
  Highlight,
  HighlightText,
  Window,
  WindowText,
  BtnHighlight,
  BtnShadow,
  Black
};

// Bits of a cell's drawing state.
enum : uint8_t { gdSelected = 1, gdFocused = 2, gdFixed = 4 };

struct tCellDrawInput {
  tDrawRect Rect;
  uint8_t State = 0;
  bool DrawFocusSelected = true;  // the focused cell is drawn selected
  uint8_t Alignment = 0;
  int32_t TextWidth = 0;  // of the cell's text in the grid's font
  bool Arrow = false;     // the sort arrow is wanted (ArrowWanted)
  uint8_t SortOrder = 0;  // of the first sort column
};

struct tCellDrawing {
  // A left-aligned cell without arrow: the platform grid draws it as usual, and no other
  // member applies.
  bool PlatformDraws = false;
  tDrawColor Background = tDrawColor::Window;  // fills the cell's rectangle
  tDrawColor Text = tDrawColor::WindowText;
  // A fixed cell's raised edge: two polylines, in BtnHighlight and in BtnShadow.
  bool RaisedEdge = false;
  std::array<tDrawPoint, 3> LightEdge{}, ShadowEdge{};
  // The text's left and top edges; it is clipped to the cell's rectangle.
  int32_t TextX = 0, TextY = 0;
  bool Arrow = false;
  tDrawRect ArrowBox;                    // filled with BtnFace
  std::array<tDrawPoint, 3> Triangle{};  // filled and outlined in black
};

tCellDrawing PlanCellDrawing(const tCellDrawInput& input);

// Whether cell (col, row) with its rectangle shows the sort arrow; visibleRight is the
// right end of the grid's drawn columns in the same coordinates.
bool ArrowWanted(const tSortGrid& grid, int32_t col, int32_t row, const tDrawRect& rect,
                 int32_t visibleRight);

// The drawing of one cell of the grid, from its alignment, text and sort state.
tCellDrawing PlanGridCell(const tSortGrid& grid, int32_t col, int32_t row, const tDrawRect& rect,
                          uint8_t state, int32_t visibleRight);

}  // namespace quarv

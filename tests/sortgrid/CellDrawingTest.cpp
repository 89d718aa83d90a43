// Where a cell's background, edge, text and sort arrow are drawn.
#include <gtest/gtest.h>

#include <ostream>

#include "GridTestSupport.h"
#include "sortgrid/CellDrawing.h"
#include "util/LocaleSettings.h"

namespace quarv {

// Defined in quarv, beside tDrawPoint, so gtest finds it by argument-dependent lookup when
// printing points in failures.
void PrintTo(const tDrawPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }

namespace {

using Triangle = std::array<tDrawPoint, 3>;

// One planning case. When PlatformDraws is true, only that flag is checked.
struct tDrawCase {
  const char* Name;
  tCellDrawInput In;
  // Expected; ignored when the platform draws.
  bool PlatformDraws;
  tDrawColor Background;
  int32_t TextX;
  bool Arrow;
  tDrawRect Box;
  Triangle Points;
};

void PrintTo(const tDrawCase& c, std::ostream* os) { *os << c.Name; }

// Defaults: ascending order, with a focused cell drawn as selected.
tCellDrawInput Input(tDrawRect rect, uint8_t state, uint8_t alignment, int32_t textWidth,
                     bool arrow, uint8_t order = soAscending, bool focusSelected = true) {
  return {rect, state, focusSelected, alignment, textWidth, arrow, order};
}

constexpr tDrawColor kFace = tDrawColor::BtnFace, kHigh = tDrawColor::Highlight,
                     kWin = tDrawColor::Window;

// Traced numbers, all with a 40-pixel text. Left with arrow: TextX = 0 + 3; the 16-wide box starts
// at 3 + 40 = 43 and ends at Bottom − 1 = 17. Right-aligned: TextX = 100 − 3 − 40 = 57, and the
// box ends there. Narrow: 243 is clamped to Right − 16 = 214. Wide right-aligned: the box start of
// −9 is clamped to Left + 1. Centred: 10 + (100 − 40 − 16) / 2 = 32. Without room: (50 − 40) / 2 =
// 5, with the box at Right − 16. The triangle spans box.Left + 5 to + 11, apex at + 8, from Top +
// 4 to Top + 14.
const tDrawCase kCases[] = {
    {"left header with arrow: the arrow follows the text",
     Input({0, 0, 100, 18}, gdFixed, caLeft, 40, true),
     false,
     kFace,
     3,
     true,
     {43, 0, 59, 17},
     {{{48, 4}, {54, 4}, {51, 14}}}},
    {"right-aligned header: the arrow stands left of the text",
     Input({0, 0, 100, 18}, gdFixed, caRight, 40, true),
     false,
     kFace,
     57,
     true,
     {41, 0, 57, 17},
     {{{46, 4}, {52, 4}, {49, 14}}}},
    {"descending: the triangle points up",
     Input({0, 0, 100, 18}, gdFixed, caLeft, 40, true, 1),
     false,
     kFace,
     3,
     true,
     {43, 0, 59, 17},
     {{{48, 14}, {54, 14}, {51, 4}}}},
    {"narrow cell: the arrow box never passes Right-16",
     Input({200, 19, 230, 37}, gdFixed, caLeft, 40, true),
     false,
     kFace,
     203,
     true,
     {214, 19, 230, 36},
     {{{219, 23}, {225, 23}, {222, 33}}}},
    {"right-aligned wide text: the box starts at Left+1",
     Input({0, 0, 50, 18}, gdFixed, caRight, 40, true),
     false,
     kFace,
     7,
     true,
     {1, 0, 17, 17},
     {{{6, 4}, {12, 4}, {9, 14}}}},
    {"centred with room for the arrow",
     Input({10, 0, 110, 18}, gdFixed, caCenter, 40, true),
     false,
     kFace,
     32,
     true,
     {72, 0, 88, 17},
     {{{77, 4}, {83, 4}, {80, 14}}}},
    {"centred without room: arrow at the right, text centred alone",
     Input({0, 0, 50, 18}, gdFixed, caCenter, 40, true),
     false,
     kFace,
     5,
     true,
     {34, 0, 50, 17},
     {{{39, 4}, {45, 4}, {42, 14}}}},
    {"centred without arrow",
     Input({0, 0, 100, 18}, gdFixed, caCenter, 40, false),
     false,
     kFace,
     30,
     false,
     {},
     {}},
    {"centred text wider than the cell: division rounds toward zero",
     Input({0, 0, 30, 18}, 0, caCenter, 41, false),
     false,
     kWin,
     -5,
     false,
     {},
     {}},
    {"right-aligned body cell",
     Input({0, 19, 80, 37}, 0, caRight, 21, false),
     false,
     kWin,
     56,
     false,
     {},
     {}},
    {"selected body cell",
     Input({0, 19, 80, 37}, gdSelected, caRight, 21, false),
     false,
     kHigh,
     56,
     false,
     {},
     {}},
    {"selected and focused body cell",
     Input({0, 19, 80, 37}, gdSelected | gdFocused, caRight, 21, false),
     false,
     kHigh,
     56,
     false,
     {},
     {}},
    {"selected and focused, focus not drawn selected",
     Input({0, 19, 80, 37}, gdSelected | gdFocused, caRight, 21, false, 0, false),
     false,
     kWin,
     56,
     false,
     {},
     {}},
    {"focused alone",
     Input({0, 19, 80, 37}, gdFocused, caRight, 21, false),
     false,
     kWin,
     56,
     false,
     {},
     {}},
    {"left-aligned without arrow: the platform draws",
     Input({0, 0, 100, 18}, gdFixed, caLeft, 40, false),
     true,
     kWin,
     0,
     false,
     {},
     {}},
};

// Runs every kCases entry through PlanCellDrawing.
class CellDrawingTest : public testing::TestWithParam<tDrawCase> {};

TEST_P(CellDrawingTest, Plan) {
  const tDrawCase& c = GetParam();
  const tCellDrawing plan = PlanCellDrawing(c.In);
  EXPECT_EQ(plan.PlatformDraws, c.PlatformDraws);
  // A platform-drawn cell carries no plan to check.
  if (c.PlatformDraws) return;
  EXPECT_EQ(plan.Background, c.Background);
  // The text colour follows the background: HighlightText only on Highlight, WindowText otherwise.
  EXPECT_EQ(plan.Text, c.Background == kHigh ? tDrawColor::HighlightText : tDrawColor::WindowText);
  EXPECT_EQ(plan.TextX, c.TextX);
  // TextY is Top + 2 in every case.
  EXPECT_EQ(plan.TextY, c.In.Rect.Top + 2);
  EXPECT_EQ(plan.Arrow, c.Arrow);
  if (c.Arrow) {
    EXPECT_EQ(plan.ArrowBox, c.Box);
    EXPECT_EQ(plan.Triangle, c.Points);
  }
  const tDrawRect& r = c.In.Rect;
  // Only fixed cells get a raised edge. The light edge runs up the left and along the top, the
  // shadow down the right and back along the bottom, with Right − 1 and Bottom − 1 as the last
  // pixels.
  EXPECT_EQ(plan.RaisedEdge, (c.In.State & gdFixed) != 0);
  if (plan.RaisedEdge) {
    EXPECT_EQ(plan.LightEdge,
              (Triangle{{{r.Left, r.Bottom - 1}, {r.Left, r.Top}, {r.Right - 1, r.Top}}}));
    EXPECT_EQ(
        plan.ShadowEdge,
        (Triangle{{{r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, {r.Left, r.Bottom - 1}}}));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CellDrawingTest, testing::ValuesIn(kCases));

// A sorted two-column grid whose first sort column is 1.
class ArrowTest : public testing::Test {
 protected:
  // Row 0 is the header. SortRows(1, 2) sorts body rows 1 and 2 by column 1 first, then column 0,
  // giving "a", "b".
  void SetUp() override {
    Grid.SetGridColCount(2);
    FillColumn(Grid, 1, {"b", "a"});
    Grid.AddSortCol(1);
    Grid.AddSortCol(0);
    Grid.SortRows(1, 2);
  }
  tSortGrid Grid{CLocaleSettings()};
  const tDrawRect Rect{64, 0, 128, 18};
};

TEST_F(ArrowTest, OnlyOnTheFirstSortColumnsHeaderWhileSortedAndShown) {
  // The arrow needs the visible grid to reach past Rect.Left + 16 = 80: 80 fails and 81 passes.
  EXPECT_TRUE(ArrowWanted(Grid, 1, 0, Rect, 200));
  EXPECT_FALSE(ArrowWanted(Grid, 0, 0, Rect, 200)) << "second sort column";
  EXPECT_FALSE(ArrowWanted(Grid, 1, 1, Rect, 200)) << "body row";
  EXPECT_FALSE(ArrowWanted(Grid, 1, 0, Rect, 80)) << "visible grid ends 16 pixels after Left";
  EXPECT_TRUE(ArrowWanted(Grid, 1, 0, Rect, 81));
  Grid.SetShowArrow(false);
  EXPECT_FALSE(ArrowWanted(Grid, 1, 0, Rect, 200)) << "ShowArrow off";
  Grid.SetShowArrow(true);
  // Row 1 becomes "c" above "b", so the grid no longer counts as sorted.
  Grid.SetCellText(1, 1, "c");
  EXPECT_FALSE(ArrowWanted(Grid, 1, 0, Rect, 200)) << "rows no longer sorted";
}

TEST_F(ArrowTest, GridCellPlanReadsAlignmentTextAndOrder) {
  // A four-character header. The test view measures 10 pixels a character, giving a text width of
  // 40.
  Grid.SetCellText(1, 0, "Path");
  Grid.SetColSortOrder(1, soDescending);
  Grid.SortRows(1, 2);
  tTestView view;
  Grid.SetView(&view);
  const tCellDrawing header = PlanGridCell(Grid, 1, 0, Rect, gdFixed, 200);
  EXPECT_TRUE(header.Arrow);
  // TextX is Rect.Left 64 + 3. With a descending order, the triangle's apex is at Top + 4,
  // pointing up.
  EXPECT_EQ(header.TextX, 67);
  EXPECT_EQ(header.ArrowBox.Left, 67 + 40);  // four characters of 10 pixels
  EXPECT_EQ(header.Triangle[2].Y, 4);        // pointing up
  // A left-aligned body cell without an arrow is left to the platform.
  EXPECT_TRUE(PlanGridCell(Grid, 1, 1, Rect, 0, 200).PlatformDraws);
  Grid.SetColAlignment(0, caRight);
  // 61 is Right 64 − 3, meaning this column-0 cell has a text width of zero.
  EXPECT_EQ(PlanGridCell(Grid, 0, 1, {0, 19, 64, 37}, 0, 200).TextX, 61);
}

}  // namespace
}  // namespace quarv

// Saving and restoring window placements, kept on the screen.
#include <gtest/gtest.h>

#include "MemoryPlacementStore.h"
#include "platform/ProgramName.h"
#include "ui/Controls.h"
#include "ui/Placement.h"

namespace quarv {
namespace {

// Every expected position below is derived from this 1024 by 768 screen, both for centring and for
// the 100 pixel margin the clamp keeps.
constexpr tScreenSize kScreen{1024, 768};

class PlacementTest : public testing::Test {
 protected:
  // With 300 by 200 as the size, centring gives Left (1024 - 300) / 2 = 362 and Top (768 - 200) /
  // 2 = 284, the defaults most clamp cases expect.
  PlacementTest() {
    Form.Width = 300;
    Form.Height = 200;
  }
  // The key path joins a fixed maker segment, the program name and the form's name; operator[]
  // creates an empty map when absent, so a test can assign a whole stored key through it.
  std::map<std::string, std::string>& Key() {
    return Store.Keys["Tovana/" + ProgramName() + "/OutputForm"];
  }
  tMemoryPlacementStore Store;
  tForm Form{"OutputForm"};
};

TEST_F(PlacementTest, FirstStartCentresTheWindowInItsSizeAndCreatesTheKey) {
  EXPECT_TRUE(Store.Keys.empty());
  // With nothing stored, restoring centres the form in its own size and creates the key, even
  // though no value was read.
  RestoreFormPlacement(Store, Form, kScreen);
  EXPECT_EQ(Form.Left, (1024 - 300) / 2);
  EXPECT_EQ(Form.Top, (768 - 200) / 2);
  EXPECT_EQ(Form.Width, 300);
  EXPECT_EQ(Form.Height, 200);
  EXPECT_EQ(Form.WindowState, tWindowState::Normal);
  EXPECT_EQ(Store.Keys.count("Tovana/" + ProgramName() + "/OutputForm"), 1u);
}

TEST_F(PlacementTest, SaveAndRestoreRoundTrip) {
  Form.Left = 40;
  Form.Top = 50;
  // Each value is saved as decimal text, with state 0 for a normal window, as the map below shows.
  EXPECT_TRUE(SaveFormPlacement(Store, Form));
  EXPECT_EQ(Key(), (std::map<std::string, std::string>{{"WindowState", "0"},
                                                       {"Left", "40"},
                                                       {"Top", "50"},
                                                       {"Width", "300"},
                                                       {"Height", "200"}}));
  // A fresh form with the same name reads the same key, so the values come from the store and not
  // from the first form.
  tForm again{"OutputForm"};
  EXPECT_TRUE(RestoreFormPlacement(Store, again, kScreen));
  EXPECT_EQ(again.Left, 40);
  EXPECT_EQ(again.Top, 50);
  EXPECT_EQ(again.Width, 300);
  EXPECT_EQ(again.Height, 200);
}

// Stored holds the text values put into the key before restoring; keys missing from it leave the
// form's defaults, which are then centred and clamped.
struct tClampCase {
  const char* Name;
  std::map<std::string, std::string> Stored;
  int32_t Left, Top, Width, Height;
  tWindowState State;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const tClampCase& c, std::ostream* os) { *os << c.Name; }

class PlacementClampTest : public PlacementTest, public testing::WithParamInterface<tClampCase> {};

TEST_P(PlacementClampTest, RestoredWindowStaysOnTheScreen) {
  const tClampCase& c = GetParam();
  // Reset the state so a case that expects Normal does not pass because of an earlier case.
  Form.WindowState = tWindowState::Normal;
  // Replaces the whole key, so no values from another case remain.
  Key() = c.Stored;
  RestoreFormPlacement(Store, Form, kScreen);
  EXPECT_EQ(Form.Left, c.Left);
  EXPECT_EQ(Form.Top, c.Top);
  EXPECT_EQ(Form.Width, c.Width);
  EXPECT_EQ(Form.Height, c.Height);
  EXPECT_EQ(Form.WindowState, c.State);
}

// Worked cases: Left may go down to 100 - width (100 - 300 = -200) and Top not below 0; at most
// 1024 - 100 = 924 and 768 - 100 = 668; state 7 is not taken, while 258 keeps its low byte 2, the
// maximised state; unreadable or over-wide numbers are skipped; with width -50 the lower Left
// bound is 100 - (-50) = 150.
const tClampCase kClampCases[] = {
    {"left -500 of a 300 pixel window gives -200, top -20 gives 0",
     {{"Left", "-500"}, {"Top", "-20"}},
     -200,
     0,
     300,
     200,
     tWindowState::Normal},
    {"far right and far down keep 100 pixels on the screen",
     {{"Left", "5000"}, {"Top", "5000"}},
     924,
     668,
     300,
     200,
     tWindowState::Normal},
    {"a width and height larger than the screen become the screen's",
     {{"Left", "0"}, {"Top", "0"}, {"Width", "4000"}, {"Height", "3000"}},
     0,
     0,
     1024,
     768,
     tWindowState::Normal},
    {"state 7 is ignored", {{"WindowState", "7"}}, 362, 284, 300, 200, tWindowState::Normal},
    {"the state is the low byte of the number",
     {{"WindowState", "258"}},
     362,
     284,
     300,
     200,
     tWindowState::Maximized},
    {"garbage and values beyond 32 bits keep their defaults",
     {{"Left", "abc"}, {"Top", "12x"}, {"Width", "99999999999"}, {"Height", ""}},
     362,
     284,
     300,
     200,
     tWindowState::Normal},
    {"a negative width still leaves the left clamp on the screen",
     {{"Left", "-400"}, {"Width", "-50"}},
     150,
     284,
     -50,
     200,
     tWindowState::Normal},
};

// Runs the clamp test once for each entry of kClampCases.
INSTANTIATE_TEST_SUITE_P(Cases, PlacementClampTest, testing::ValuesIn(kClampCases));

TEST_F(PlacementTest, ClosedWhileMaximisedKeepsTheOldNormalPlacement) {
  Form.Left = 10;
  Form.Top = 20;
  SaveFormPlacement(Store, Form);
  // Saving while maximised writes only the state, so the normal placement saved just before is
  // kept and restored under the maximised state.
  Form.WindowState = tWindowState::Maximized;
  Form.Left = Form.Top = 0;
  Form.Width = 1024;
  Form.Height = 768;
  SaveFormPlacement(Store, Form);
  EXPECT_EQ(Key()["WindowState"], "2");
  EXPECT_EQ(Key()["Left"], "10");
  EXPECT_EQ(Key()["Width"], "300");
  tForm again{"OutputForm"};
  RestoreFormPlacement(Store, again, kScreen);
  EXPECT_EQ(again.WindowState, tWindowState::Maximized);
  EXPECT_EQ(again.Left, 10);
  EXPECT_EQ(again.Top, 20);
  EXPECT_EQ(again.Width, 300);
  EXPECT_EQ(again.Height, 200);
}

// A form that is not resizable saves only Left and Top and on restore ignores the stored Width and
// WindowState.
TEST_F(PlacementTest, AWindowThatIsNotResizableKeepsOnlyLeftAndTop) {
  tForm fixed{"ParamForm"};
  fixed.Resizable = false;
  fixed.Width = 590;
  fixed.Height = 471;
  fixed.Left = 30;
  fixed.Top = 40;
  SaveFormPlacement(Store, fixed);
  auto& key = Store.Keys["Tovana/" + ProgramName() + "/ParamForm"];
  EXPECT_EQ(key, (std::map<std::string, std::string>{{"Left", "30"}, {"Top", "40"}}));
  key["Width"] = "100";
  key["WindowState"] = "2";
  key["Left"] = "-1000";
  RestoreFormPlacement(Store, fixed, kScreen);
  // The lower Left bound is 100 - 590 = -490, taken from the form's own width 590 rather than the
  // stored 100, so -1000 becomes -490.
  EXPECT_EQ(fixed.Left, 100 - 590) << "the clamp uses the window's own size";
  EXPECT_EQ(fixed.Width, 590);
  EXPECT_EQ(fixed.WindowState, tWindowState::Normal);
}

// Store failures are turned into a false result: a throwing write while saving, and an unreachable
// store for both restore and save.
TEST_F(PlacementTest, FailuresAreCaughtAndReportedByTheResult) {
  Store.ThrowOnWrite = true;
  EXPECT_FALSE(SaveFormPlacement(Store, Form));
  Store.Reachable = false;
  Form.Left = 77;
  EXPECT_FALSE(RestoreFormPlacement(Store, Form, kScreen));
  EXPECT_EQ(Form.Left, 77) << "an unreachable store leaves the window as it is";
  EXPECT_FALSE(SaveFormPlacement(Store, Form));
}

}  // namespace
}  // namespace quarv

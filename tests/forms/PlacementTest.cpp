// When the windows read and write their placements.
#include <optional>
#include <ostream>
#include <utility>

#include "Harness.h"
#include "MemoryPlacementStore.h"
#include "platform/ProgramName.h"
#include "program/Program.h"

namespace quarv::test {
namespace {

class FormPlacement : public testing::Test {
 protected:
  FormPlacement() { App.Placements = &Store; }
  std::map<std::string, std::string>& Key(const std::string& window) {
    return Store.Keys["Tovana/" + ProgramName() + "/" + window];
  }
  tMemoryPlacementStore Store;
  tFakeFileSystem Fake;
  tHeadlessApplication App{Fake};
  tEnvironment Env{App, Fake, tLocaleSettings{}};
};

TEST_F(FormPlacement, WindowsReopenWhereTheyWereLeft) {
  Key("ParamForm") = {{"Left", "11"}, {"Top", "12"}};
  Key("OutputForm") = {{"Left", "21"}, {"Top", "22"}, {"Width", "500"}, {"Height", "400"}};
  {
    TParamForm param(Env, {});
    TOutputForm output(Env, param);
    EXPECT_EQ(param.Left, 11);
    EXPECT_EQ(param.Width, 590);
    EXPECT_EQ(output.Top, 22);
    EXPECT_EQ(output.Width, 500);
    param.Left = 31;
    output.Height = 333;
    param.FormClose();
  }
  EXPECT_EQ(Key("ParamForm")["Left"], "31");
  EXPECT_EQ(Key("OutputForm")["Height"], "333");
}

TEST_F(FormPlacement, BatchRunNeitherReadsNorWrites) {
  tTempTree t;
  t.File("a", 3);
  {
    TParamForm param(Env, {"-W:" + t.Path("r.txt"), t.Root});
    TOutputForm output(Env, param);
    output.FormPaint();
    EXPECT_EQ(App.QuitCode, 0);
  }
  EXPECT_EQ(Store.Opens, 0);
}

// A message row brings both windows up where they were left, and a close then keeps that.
TEST_F(FormPlacement, MessageRowInBatchModeAppliesTheStoredPlacement) {
  tTempTree t;
  Key("ParamForm") = {{"Left", "11"}, {"Top", "12"}};
  TParamForm param(Env, {"-W:" + t.Path("r.txt"), t.Path("missing/*")});
  TOutputForm output(Env, param);
  EXPECT_EQ(output.Width, 0);
  EXPECT_EQ(param.Left, 0);
  output.FormPaint();
  EXPECT_FALSE(param.ImmediateStart);
  EXPECT_EQ(output.Width, 441) << "no stored placement: the design size";
  EXPECT_GE(output.Left, param.Left + param.Width) << "beside the parameter window";
  EXPECT_EQ(output.Top, param.Top);
  EXPECT_EQ(param.Left, 11);
  EXPECT_EQ(param.Top, 12);
  EXPECT_EQ(Store.Opens, 2);
  param.FormClose();
  EXPECT_EQ(Key("ParamForm")["Left"], "11");
}

// The treemap window is placed when it first opens, also after a batch run that a message
// row brought up, and keeps where it was left; never opened, it keeps nothing.
TEST_F(FormPlacement, TreemapReopensWhereItWasLeft) {
  tTempTree t;
  for (const bool batch : {false, true}) {
    SCOPED_TRACE(batch ? "batch run brought up" : "started with windows");
    Key("TreemapForm") = {{"Left", "41"}, {"Top", "42"}, {"Width", "700"}, {"Height", "500"}};
    {
      const std::vector<std::string> args = {"-W:" + t.Path("r.txt"), t.Path("missing/*")};
      TParamForm param(Env, batch ? args : std::vector<std::string>{t.Root});
      TOutputForm output(Env, param);
      if (batch) output.FormPaint();
      param.BtnStartStop.Click();
      output.Treemap.Open();
      EXPECT_EQ(output.Treemap.Left, 41);
      EXPECT_EQ(output.Treemap.Width, 700);
      output.Treemap.Width = 640;
    }
    EXPECT_EQ(Key("TreemapForm")["Width"], "640");
  }
  Key("TreemapForm") = {{"Width", "700"}};
  {
    TParamForm param(Env, {t.Root});
    TOutputForm output(Env, param);
    output.Treemap.Width = 640;
  }
  EXPECT_EQ(Key("TreemapForm"), (std::map<std::string, std::string>{{"Width", "700"}}));
}

// A first start, with no placement stored for the output window: it opens beside the parameter
// window or below it, both inside the work area with room for frames of up to 8 by 32 pixels;
// where neither fits it opens below the parameter window's settings. A stored position of the
// parameter window stays; without one the two are centred as a pair.
struct tFirstStartCase {
  const char* Name;
  tWorkArea Work;
  std::optional<std::pair<int32_t, int32_t>> ParamAt;  // its stored Left and Top
  std::string Where;  // of the output window: right, left, below, or under the settings
};
void PrintTo(const tFirstStartCase& c, std::ostream* os) { *os << c.Name; }

class FirstStart : public FormPlacement, public testing::WithParamInterface<tFirstStartCase> {};

TEST_P(FirstStart, OutputWindowLeavesTheParameterWindowsSettingsInSight) {
  const tFirstStartCase& c = GetParam();
  App.Work = c.Work;
  App.Screen = {c.Work.Left + c.Work.Width, c.Work.Top + c.Work.Height};
  if (c.ParamAt)
    Key("ParamForm") = {{"Left", std::to_string(c.ParamAt->first)},
                        {"Top", std::to_string(c.ParamAt->second)}};
  tProgram program(App, Fake, OfflineHttpClient(), tLocaleSettings{}, {}, 0);
  program.Start();
  struct tBox {
    int32_t Left, Top, Right, Bottom;
  };
  const auto framed = [](const tForm& f) {
    return tBox{f.Left, f.Top, f.Left + f.Width + 8, f.Top + f.Height + 32};
  };
  const tBox param = framed(program.Param), output = framed(program.Output);
  for (const tBox& box : {param, output}) {
    EXPECT_GE(box.Left, c.Work.Left);
    EXPECT_GE(box.Top, c.Work.Top);
    EXPECT_LE(box.Right, c.Work.Left + c.Work.Width);
    EXPECT_LE(box.Bottom, c.Work.Top + c.Work.Height);
  }
  const int32_t settingsEnd = param.Top + 32 + TParamForm::kSettingsHeight;
  const std::string where = output.Left >= param.Right   ? "right"
                            : output.Right <= param.Left ? "left"
                            : output.Top >= param.Bottom ? "below"
                            : output.Top >= settingsEnd  ? "under the settings"
                                                         : "over the settings";
  EXPECT_EQ(where, c.Where);
  if (c.ParamAt) {
    EXPECT_EQ(std::make_pair(param.Left, param.Top), *c.ParamAt);
  } else if (where == "right") {
    EXPECT_NEAR(param.Left - c.Work.Left, c.Work.Left + c.Work.Width - output.Right, 1)
        << "centred as a pair";
  }
}

INSTANTIATE_TEST_SUITE_P(
    FormPlacement, FirstStart,
    testing::Values(
        tFirstStartCase{"nothing stored", {0, 0, 1280, 1024}, {}, "right"},
        tFirstStartCase{"a panel on the left", {48, 0, 1872, 1080}, {{60, 100}}, "right"},
        tFirstStartCase{"stored high at the right edge", {0, 0, 1920, 1080}, {{1300, 40}}, "below"},
        tFirstStartCase{"stored low at the right edge", {0, 0, 1920, 1080}, {{1300, 560}}, "left"},
        tFirstStartCase{"a screen on its side", {0, 0, 800, 1280}, {}, "below"},
        tFirstStartCase{"a small screen", {0, 0, 1024, 768}, {}, "under the settings"},
        tFirstStartCase{"a small screen with a panel on top",
                        {0, 24, 1024, 744},
                        {{200, 24}},
                        "under the settings"}));

TEST_F(FormPlacement, AStoredOutputPlacementWinsAtTheStart) {
  Key("OutputForm") = {{"Left", "21"}, {"Top", "22"}, {"Width", "500"}, {"Height", "400"}};
  tProgram program(App, Fake, OfflineHttpClient(), tLocaleSettings{}, {}, 0);
  program.Start();
  EXPECT_EQ(std::make_pair(program.Output.Left, program.Output.Top), std::make_pair(21, 22));
  EXPECT_EQ(program.Output.Height, 400);
}

}  // namespace
}  // namespace quarv::test

// When the windows read and write their placements.
#include "Harness.h"
#include "MemoryPlacementStore.h"
#include "platform/ProgramName.h"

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
  EXPECT_EQ(output.Left, (1920 - 441) / 2);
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

}  // namespace
}  // namespace quarv::test

// The windows reach each other only through their seams: the output window runs against a
// stand-in for the parameter window, the treemap window against a stand-in for the output
// window, and grid points turn into rows as the front end drew them.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Harness.h"
#include "TestSupport.h"
#include "settings/SortItems.h"

namespace quarv::test {
namespace {

// A parameter window that holds its switches in a map and records what it is asked to do.
class tStandInSettings : public tRunSettings {
 public:
  std::vector<std::string> Calls;
  std::map<char, bool> Switches;
  bool Running = false;
  tForm Window_{"ParamForm", "stand-in"};
  tCountingOptions Counting;

  void AttachOutput(tOutputMirror* output) override {
    Calls.push_back(output ? "attach" : "detach");
  }
  void SetOutputReady(bool ready) override { Calls.push_back(ready ? "ready" : "not ready"); }
  bool IsRunning() const override { return Running; }
  void SetRunning(bool running) override {
    Running = running;
    Calls.push_back(running ? "running" : "not running");
  }
  bool IsImmediateStart() const override { return false; }
  void ClearImmediateStart() override {}
  std::string PathPattern() const override { return "*"; }
  int DetailsMode() const override { return 0; }
  int DetailsLevels() const override { return 0; }
  std::string SortKey() const override { return kSortNone; }
  std::string OutputFile() const override { return ""; }
  const tCountingOptions& CountingOptions() const override { return Counting; }
  bool Switch(char letter) const override {
    const auto found = Switches.find(letter);
    return found != Switches.end() && found->second;
  }
  void SetSwitch(char letter, bool on) override {
    Switches[letter] = on;
    Calls.push_back(std::string("switch ") + letter + (on ? " on" : " off"));
  }
  void SelectDetailsMode(int mode) override { Calls.push_back("details " + std::to_string(mode)); }
  void SelectSortKey(const std::string& text) override { Calls.push_back("sort " + text); }
  void CountingChanged(const tCountingOptions&) override { Calls.push_back("counting"); }
  void BtnPathClick() override { Calls.push_back("choose path"); }
  void SetSettingsEnabled(bool enabled) override {
    Calls.push_back(enabled ? "enabled" : "disabled");
  }
  tForm& Window() override { return Window_; }
  int32_t SettingsHeight() const override { return 100; }
};

class OutputOnStandIn : public ::testing::Test {
 protected:
  tFakeFileSystem Fake;
  tHeadlessApplication App{Fake};
  tEnvironment Env{App, Fake, tLocaleSettings{}};
  tStandInSettings Settings;
};

TEST_F(OutputOnStandIn, RegistersForItsLifetime) {
  {
    TOutputForm output(Env, Settings);
    ASSERT_FALSE(Settings.Calls.empty());
    EXPECT_EQ(Settings.Calls.front(), "attach");
    EXPECT_EQ(Settings.Calls.back(), "ready");
    Settings.Calls.clear();
  }
  EXPECT_EQ(Settings.Calls, (std::vector<std::string>{"not ready", "detach"}));
}

// Each view and sort item changes the parameter window's setting, nothing of its own.
TEST_F(OutputOnStandIn, MenusChangeTheSettingsOfTheParameterWindow) {
  TOutputForm output(Env, Settings);
  Settings.Switches['E'] = true;
  const std::pair<tMenuItem TOutputForm::*, std::string> cases[] = {
      {&TOutputForm::MnuShowKBytes, "switch E off"},
      {&TOutputForm::MnuShowBytes, "switch E on"},
      {&TOutputForm::MnuShowFiles, "switch F on"},
      {&TOutputForm::MnuShowModifiedTime, "switch T on"},
      {&TOutputForm::MnuShowCreationTime, "switch Q on"},
      {&TOutputForm::MnuShowAccessTime, "switch G on"},
      {&TOutputForm::MnuShowAttributes, "switch B on"},
      {&TOutputForm::MnuSumAllDirs, "switch L on"},
      {&TOutputForm::MnuWriteTo, "switch W on"},
      {&TOutputForm::MnuNoHeader, "switch N on"},
      {&TOutputForm::MnuCase, "switch C on"},
      {&TOutputForm::MnuShowFiles, "switch F off"},
      {&TOutputForm::MnuFirstDirs, "details 1"},
      {&TOutputForm::MnuAllDirs, "details 0"},
      {&TOutputForm::MnuPathSorting, std::string("sort ") + kSortPath},
      {&TOutputForm::MnuLinksOnce, "counting"},
      {&TOutputForm::MnuChoosePath, "choose path"},
  };
  for (const auto& [item, call] : cases) {
    Settings.Calls.clear();
    (output.*item).Click();
    EXPECT_EQ(Settings.Calls, std::vector<std::string>{call}) << (output.*item).Name;
  }
}

// A long action holds Running while it lasts and is refused while another one holds it.
TEST_F(OutputOnStandIn, LongActionsHoldRunning) {
  TOutputForm output(Env, Settings);
  Settings.Calls.clear();
  output.MnuFullcolumnwidth.Click();
  EXPECT_EQ(Settings.Calls,
            (std::vector<std::string>{"disabled", "running", "not running", "enabled"}));
  Settings.Running = true;
  Settings.Calls.clear();
  output.MnuFullcolumnwidth.Click();
  EXPECT_TRUE(Settings.Calls.empty());
}

// An output window that records the treemap window's calls.
class tStandInListingWindow : public tListingWindow {
 public:
  std::vector<std::string> Calls;
  bool Running = false;
  bool IsRunning() const override { return Running; }
  void SelectRow(int32_t row) override { Calls.push_back("select " + std::to_string(row)); }
  void MnuOpenClick() override { Calls.push_back("open"); }
  void MnuTrashClick() override { Calls.push_back("trash"); }
  void MnuDeleteClick() override { Calls.push_back("delete"); }
};

// A treemap window over a listed folder's rows, drawn at 100 x 100 pixels: a.jpg takes the
// left 60 pixels, b.txt the rest.
TEST(TreemapOnStandIn, TilesLeadToTheOutputWindowsOwnCalls) {
  tTempTree t;
  t.File("a.jpg", 6000);
  t.File("b.txt", 4000);
  tWindows w({"-FE", t.Root});
  w.Run();
  tStandInListingWindow output;
  TTreemapForm map(w.Env, w.Output->Listing, output);
  map.Open();
  map.MapResized(100, 100);
  map.WaitForPicture();
  const std::string a = std::to_string(RowOf(w, t.Path("a.jpg")));
  map.MapPress(30, 50);
  map.MapRelease(30, 50);
  EXPECT_EQ(output.Calls, std::vector<std::string>{"select " + a});
  const std::pair<tMenuItem TTreemapForm::*, const char*> popups[] = {
      {&TTreemapForm::PopupOpen, "open"},
      {&TTreemapForm::PopupTrash, "trash"},
      {&TTreemapForm::PopupDelete, "delete"}};
  for (const auto& [item, call] : popups) {
    output.Calls.clear();
    map.MapContextPopup(30, 50);
    (map.*item).Click();
    EXPECT_EQ(output.Calls, (std::vector<std::string>{"select " + a, call}));
  }
  // While an action changes the listing, the map leads nowhere.
  output.Running = true;
  output.Calls.clear();
  map.MapPress(30, 50);
  map.MapRelease(30, 50);
  map.MapMouseMove(30, 50);
  EXPECT_TRUE(output.Calls.empty());
  EXPECT_EQ(map.StatusText(), "");
}

// The output window finds the clicked cell in rows as high as the front end drew them.
TEST(RowPitch, ClicksFindTheirRowsAtTheFrontEndsPitch) {
  tTempTree t;
  for (const char* name : {"a", "b", "c", "d"}) t.File(name, 1);
  for (const int32_t pitch : {19, 25, 12}) {
    SCOPED_TRACE(pitch);
    tWindows w({"-FE", t.Root});
    w.App.RowPitch = pitch;
    w.Run();
    TOutputForm& o = *w.Output;
    const int32_t path = o.Listing.ColumnIndex("Path");
    for (int32_t row = 0; row <= o.Listing.LastBodyRow; ++row) {
      for (const int32_t dy : {0, pitch - 1}) {
        o.GridMouseUp(PointOf(o, path, row).X, row * pitch + dy);
        int32_t col = -1, clicked = -1;
        ASSERT_TRUE(o.CellAt(o.LastClickPos, col, clicked));
        EXPECT_EQ(std::pair(col, clicked), std::pair(path, row)) << dy;
      }
    }
    // A row the treemap selects is the clicked one too.
    o.SelectRow(2);
    int32_t col = -1, clicked = -1;
    ASSERT_TRUE(o.CellAt(o.LastClickPos, col, clicked));
    EXPECT_EQ(std::pair(col, clicked), std::pair(path, 2));
  }
}

}  // namespace
}  // namespace quarv::test

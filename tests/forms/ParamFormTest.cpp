/*
 * Drives the parameter window through a headless pair of windows built from command-line
 * arguments, and checks that its check boxes, radio groups and number field stay in step with the
 * output window's menus. Ticking a box adds or removes sort items, menu clicks tick the matching
 * boxes, and a run disables the settings until it returns. Further cases check that each caption's
 * leading switch, typed on a command line, selects the same setting. The contact panel's texts and
 * its compiler label are checked last.
 */
#include "Harness.h"
#include "settings/BuildTools.h"
#include "settings/SortItems.h"

namespace quarv::test {
namespace {

TEST(ParamForm, SortItemsFollowTheSwitches) {
  tWindows w({"x"});
  TParamForm& p = *w.Param;
  p.CheckBoxT.Click();
  p.CheckBoxQ.Click();
  // With T and Q both ticked, the sort group offers these items in this order, after the
  // do-not-sort item.
  EXPECT_EQ(p.SortGroup.Items(), (std::vector<std::string>{kSortNone, kSortSize, kSortPath,
                                                           kSortModified, kSortCreated}));
  // Index 4 is the created item in the list just checked, and selecting it ticks the matching menu
  // entry of the output window.
  p.SortGroup.Click(4);
  EXPECT_TRUE(w.Output->MnuCreationTimeSorting.Checked);
  p.CheckBoxT.Click();  // removes an item before the selected one: the selection stays
  EXPECT_EQ(p.SortKey(), kSortCreated);
  // The menu entry of the modified item, which unticking T took away, is disabled.
  EXPECT_FALSE(w.Output->MnuModifiedTimeSorting.Enabled);
  p.CheckBoxQ.Click();  // removes the selected item: back to "do not sort"
  EXPECT_EQ(p.SortKey(), kSortNone);
  // Falling back to no sorting also moves the menu tick, from the created entry to the no-sorting
  // one.
  EXPECT_TRUE(w.Output->MnuNoSorting.Checked);
  EXPECT_FALSE(w.Output->MnuCreationTimeSorting.Checked);
}

TEST(ParamForm, SameItemNeedsBytesFilesAndNoDirectorySummary) {
  tWindows w({});
  TParamForm& p = *w.Param;
  // Each of the three boxes alone withdraws the same-item sort. The second click restores the
  // state before the next box is tried.
  for (tCheckBox* box : {&p.CheckBoxE, &p.CheckBoxF, &p.CheckBoxL}) {
    ASSERT_NE(p.SortGroup.IndexOf(kSortSame), -1);
    box->Click();
    EXPECT_EQ(p.SortGroup.IndexOf(kSortSame), -1) << box->Name;
    box->Click();
  }
  // Ticking T first adds its sort items, so the re-added same-item entry shows that it goes after
  // them, not back to its old place.
  p.CheckBoxT.Click();
  p.CheckBoxE.Click();
  p.CheckBoxE.Click();  // the last missing one brings it back at the end
  EXPECT_EQ(p.SortGroup.Items().back(), kSortSame);
}

TEST(ParamForm, DetailsNumberFieldAndMenus) {
  tWindows w({"x"});
  TParamForm& p = *w.Param;
  // Index 2 of the details group takes a level count, so it enables the number field and its
  // spinner and unticks both directory menu entries.
  p.DetailsGroup.Click(2);
  EXPECT_TRUE(p.Zwischenergebnisse.Enabled && p.UpDown.Enabled);
  EXPECT_FALSE(w.Output->MnuAllDirs.Checked || w.Output->MnuFirstDirs.Checked);
  // Index 1 disables the number field again and ticks the first-directories menu entry.
  p.DetailsGroup.Click(1);
  EXPECT_FALSE(p.Zwischenergebnisse.Enabled || p.UpDown.Enabled);
  EXPECT_TRUE(w.Output->MnuFirstDirs.Checked);
  // The menu also works the other way: the all-directories entry sets the details mode to 0.
  w.Output->MnuAllDirs.Click();
  EXPECT_EQ(p.DetailsMode(), 0);
}

TEST(ParamForm, WriteToAsksForANameOnlyWhenThereIsNone) {
  tTempTree t;
  tWindows w({"x"});
  TParamForm& p = *w.Param;
  // With a file name already filled in, ticking W opens no dialog.
  p.DateiName.Text = t.Path("a.txt");
  p.CheckBoxW.Click();
  EXPECT_EQ(w.App.DialogCount, 0);
  EXPECT_TRUE(fs::exists(t.Path("a.txt")));  // the ready output window writes the report
  EXPECT_TRUE(p.DateiName.Enabled && p.BtnFile.Enabled && p.CheckBoxN.Enabled);
  EXPECT_TRUE(w.Output->MnuWriteTo.Checked && w.Output->MnuNoHeader.Enabled);
  p.CheckBoxW.Click();
  // With the name cleared, the next tick asks through a dialog and takes the queued answer as the
  // output file.
  p.DateiName.Text.clear();
  w.App.DialogAnswers.push_back(t.Path("b.txt"));
  p.CheckBoxW.Click();
  EXPECT_EQ(w.App.DialogCount, 1);
  EXPECT_EQ(p.OutputFile(), t.Path("b.txt"));
}

TEST(ParamForm, RunDisablesTheSettings) {
  tTempTree t;
  t.File("a", 1);
  tWindows w({"-W:" + t.Path("r.txt"), t.Root});
  std::string captionDuringRun;
  bool settingsEnabled = true;
  // OnProcessMessages is called while the run is going, so this snapshot shows the button and
  // settings as they are mid-run.
  w.App.OnProcessMessages = [&] {
    captionDuringRun = w.Param->BtnStartStop.Caption;
    settingsEnabled = w.Param->CheckBoxE.Enabled || w.Param->DateiName.Enabled;
  };
  w.Run();
  EXPECT_EQ(captionDuringRun, "St&op");
  EXPECT_FALSE(settingsEnabled);
  // After the run the caption is back, and the file settings are enabled again because W is still
  // ticked.
  EXPECT_EQ(w.Param->BtnStartStop.Caption, "Sta&rt");
  EXPECT_TRUE(w.Param->DateiName.Enabled && w.Param->CheckBoxN.Enabled);
}

TEST(ParamForm, MenuMirror) {
  tWindows w({"x"});
  TOutputForm& o = *w.Output;
  o.MnuShowBytes.Click();
  EXPECT_TRUE(w.Param->CheckBoxE.Checked());
  EXPECT_TRUE(o.MnuShowBytes.Checked && !o.MnuShowKBytes.Checked);
  EXPECT_EQ(w.RowText(0), "Byte\tPath");
  // Summing all directories stays a check box only: the menu click ticks L, but the menu entry
  // itself stays unchecked.
  o.MnuSumAllDirs.Click();
  EXPECT_TRUE(w.Param->CheckBoxL.Checked());
  EXPECT_FALSE(o.MnuSumAllDirs.Checked);
  o.MnuNoHeader.Click();
  EXPECT_TRUE(w.Param->CheckBoxN.Checked() && o.MnuNoHeader.Checked);
  // Each added time or attribute column puts its heading between the byte column and the path.
  for (tMenuItem* item :
       {&o.MnuShowModifiedTime, &o.MnuShowCreationTime, &o.MnuShowAccessTime, &o.MnuShowAttributes})
    item->Click();
  EXPECT_EQ(w.RowText(0), "Byte\tModified\tCreated\tLast access\tvEIOCrsTNdADVSHR\tPath");
}

// A switch copied from the window is one: a caption up to its first blank or quote, without
// the accelerator's "&", ticks that box or selects that item when the command line gives it.
TEST(ParamForm, CaptionsShowTheSwitchesAsTheCommandLineTakesThem) {
  tWindows all({"-TQGBZ", "/x"});
  const TParamForm& shown = *all.Param;
  EXPECT_EQ(shown.CheckBoxE.Caption, "-&E list Bytes instead of KBytes");
  EXPECT_EQ(shown.CheckBoxW.Caption, "-&W:\"");
  EXPECT_EQ(shown.DetailsGroup.Items(),
            (std::vector<std::string>{"(witho&ut switch)", "-&S", "-"}));
  EXPECT_EQ(shown.SortGroup.Items()[1], "-&I sort by size");
  // Strips every ampersand and cuts at the first blank or quote. For example, "-&W:\"" gives
  // "-W:".
  const auto typed = [](std::string caption) {
    std::erase(caption, '&');
    return caption.substr(0, caption.find_first_of(" \""));
  };
  // A member pointer per box lets the same check run against a fresh window built from that switch
  // alone.
  for (tCheckBox TParamForm::*box :
       {&TParamForm::CheckBoxE, &TParamForm::CheckBoxF, &TParamForm::CheckBoxT,
        &TParamForm::CheckBoxQ, &TParamForm::CheckBoxG, &TParamForm::CheckBoxB,
        &TParamForm::CheckBoxL, &TParamForm::CheckBoxC, &TParamForm::CheckBoxN}) {
    tWindows w({typed((shown.*box).Caption), "/x"});
    EXPECT_TRUE(((*w.Param).*box).Checked()) << (shown.*box).Caption;
  }
  for (const std::string& item : shown.SortGroup.Items()) {
    if (item == kSortNone) continue;
    tWindows w({typed(item), "/x"});
    EXPECT_EQ(w.Param->SortKey(), item);
  }
  EXPECT_EQ(tWindows({typed(shown.DetailsGroup.Items()[1]), "/x"}).Param->DetailsMode(), 1);
  // The third details item takes a level count right after it, so "-" plus "3" gives mode 2 with 3
  // levels.
  tWindows levels({typed(shown.DetailsGroup.Items()[2]) + "3", "/x"});
  EXPECT_EQ(levels.Param->DetailsMode(), 2);
  EXPECT_EQ(levels.Param->DetailsLevels(), 3);
  // The W switch takes the file name straight after its colon.
  const std::string report = typed(shown.CheckBoxW.Caption) + "report.txt";
  EXPECT_EQ(tWindows({report, "/x"}).Param->OutputFile(), "report.txt");
}

TEST(ParamForm, ContactTextsSpellOutUmlautsUnlessGerman) {
  tLocaleSettings german;
  german.German = true;
  tWindows de({}, german), en({});
  bool sawUmlaut = false;
  for (const tLabel* label : {&de.Param->Author, &de.Param->Strasse, &de.Param->Ort})
    sawUmlaut = sawUmlaut || label->Caption.find("\xC3") != std::string::npos;
  EXPECT_TRUE(sawUmlaut);
  for (const tLabel* label : {&en.Param->Author, &en.Param->Strasse, &en.Param->Ort})
    EXPECT_EQ(label->Caption.find("\xC3"), std::string::npos) << label->Caption;
  // With false, ReplaceUmlauts rewrites each such letter as two plain letters, as the expected
  // string shows.
  EXPECT_EQ(ReplaceUmlauts("Stra\xC3\x9F"
                           "e \xC3\xA4\xC3\xB6\xC3\xBC \xC3\x84\xC3\x96\xC3\x9C",
                           false),
            "Strasse aeoeue AeOeUe");
  EXPECT_EQ(de.Param->Release.Caption, "June 24th 2011");
}

// The contact panel names the compiler that built the program, with the Qt of the build.
TEST(ParamForm, CompilerLabelNamesTheBuildsTools) {
  struct tCase {
    const char* Id;
    const char* Version;
    const char* Qt;
    const char* Label;
  };
  // The label keeps only major.minor of the version, maps the id to a display name where the cases
  // show one, and adds the Qt part only when it is not empty. For example, 12.2.0 with 6.4.2 gives
  // 12.2 and 6.4, while a version with no dot, such as 2024, is kept whole.
  const tCase cases[] = {
      {"GNU", "12.2.0", "6.4.2", "GCC 12.2 with Qt 6.4"},
      {"Clang", "14.0.6", "", "Clang 14.0"},
      {"AppleClang", "15.0.0.15000040", "6.6.1", "Apple Clang 15.0 with Qt 6.6"},
      {"MSVC", "19.38.33130.0", "6.7.0", "MSVC 19.38 with Qt 6.7"},
      {"IntelLLVM", "2024", "", "IntelLLVM 2024"},
  };
  for (const tCase& c : cases) EXPECT_EQ(BuildToolsText(c.Id, c.Version, c.Qt), c.Label);
#if defined(__clang__)
  const std::string compiler = "Clang " + std::to_string(__clang_major__) + ".";
#else
  const std::string compiler = "GCC " + std::to_string(__GNUC__) + ".";
#endif
  // The real label must start with the name and major version of the compiler that built this
  // test, taken from its predefined macros.
  EXPECT_TRUE(tWindows({}).Param->Compiler.Caption.starts_with(compiler));
}

}  // namespace
}  // namespace quarv::test

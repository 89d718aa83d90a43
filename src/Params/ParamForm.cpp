/*
 * Builds the parameter window: the constructor sets control defaults, installs the click handlers,
 * fills the contact labels and reads the command-line arguments into the controls. It then either
 * hides the window for an immediate run or restores its placement. Handlers copy each box into the
 * output window's menu items only while OutputReady is set. Before that they change only this
 * window. SetSortItemAvailable keeps the sort list and the output Sorting menu in step as view
 * options come and go. SetSettingsEnabled locks the settings during a run, and FormClose stops it.
 */
#include "Params/ParamForm.h"

#include <iterator>
#include <utility>

#include "Params/CommandLine.h"
#include "Params/ContactTexts.h"
#include "Params/ReleaseCheck.h"
#include "Params/SortItems.h"
#include "output/OutputForm.h"
#include "zusatz/Paths.h"
#include "zusatz/Placement.h"

namespace quarv {

namespace {

constexpr const char* kEnglishMonthNames[12] = {"January",   "February", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};

// The search resumes after the inserted text, so a replacement is never searched again.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

// German keeps the umlauts. Otherwise each is spelled out: "Straße" becomes "Strasse".
std::string ReplaceUmlauts(std::string text, bool german) {
  if (german) return text;
  static const std::pair<const char*, const char*> kUmlauts[] = {
      {"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"ß", "ss"}, {"Ä", "Ae"}, {"Ö", "Oe"}, {"Ü", "Ue"}};
  for (const auto& [umlaut, spelled] : kUmlauts) ReplaceAll(text, umlaut, spelled);
  return text;
}

// kReleaseMonth counts from 1, so month 1 picks "January".
std::string ReleaseDateText() {
  return std::string(kEnglishMonthNames[kReleaseMonth - 1]) + " " + OrdinalText(kReleaseDay) + " " +
         std::to_string(kReleaseYear);
}

// OutputReady is cleared before any box is set or argument is read, so the handlers that fire
// change only this window.
TParamForm::TParamForm(tEnvironment& env, const std::vector<std::string>& args)
    : tForm("ParamForm", "Quarv Parameters"), Env(env) {
  Width = 590;
  Height = 471;
  Resizable = false;
  Pfad.Text = "*";
  Pfad.Color = tColor::Window;
  DetailsGroup.AddItem("(witho&ut switch)");
  DetailsGroup.AddItem("/&S");
  DetailsGroup.AddItem("/");
  DetailsGroup.SetItemIndex(0);
  Zwischenergebnisse.Text = "0";
  Zwischenergebnisse.Enabled = false;
  UpDown.Enabled = false;
  DateiName.Enabled = false;
  CheckBoxN.Enabled = false;
  Internet.Hint = "Check for an upgrade and visit the web site";
  eMail.Color = Internet.Color = tColor::Blue;
  InstallHandlers();

  Release.Caption = ReleaseDateText();
  // Only these three sort items are always present. The time, attribute and "same" items are added
  // by the handlers when their boxes are checked.
  for (const char* item : {kSortNone, kSortSize, kSortPath}) SortGroup.AddItem(item);
  Running = false;
  MyName.Caption = ProgramName();
  const std::vector<std::string> contacts = ContactTexts();
  // Filled in ContactTexts' order, so that list needs at least eight entries.
  tLabel* labels[] = {&Author, &Strasse, &Ort, &Region, &Telefon, &Telefax, &eMail, &Internet};
  for (size_t i = 0; i < std::size(labels); ++i)
    labels[i]->Caption = ReplaceUmlauts(contacts[i], Env.Locale.German);
  OutputReady = false;
  PendingSortText = kSortNone;
  // Without arguments the defaults are -F -E -L with the path pattern "*".
  if (args.empty()) {
    CheckBoxF.SetChecked(true);
    CheckBoxE.SetChecked(true);
    CheckBoxL.SetChecked(true);
  }
  // PathArguments counts the arguments that ParseArgument reports as path patterns.
  for (const std::string& arg : args) PathArguments += ParseArgument(*this, arg) ? 1 : 0;
  // The sort item is chosen only after all arguments are read, because an item exists only once
  // its box is checked. A text not in the list selects index 0, the "do not sort" item.
  int pending = SortGroup.IndexOf(PendingSortText);
  SortGroup.SetItemIndex(pending >= 0 ? pending : 0);
  // A named output file means a batch start. The window stays hidden, and its placement is neither
  // restored here nor saved by FormClose.
  ImmediateStart = !OutputFile().empty();
  Visible = !ImmediateStart;
  if (!ImmediateStart) RestoreFormPlacement(Env.App, *this);
}

// E, F and L each refresh the "sort by same" item, which needs all three checked.
void TParamForm::InstallHandlers() {
  CheckBoxT.OnClick = [this] {
    ViewOptionClick(CheckBoxT, &TOutputForm::MnuShowModifiedTime, kSortModified);
  };
  CheckBoxQ.OnClick = [this] {
    ViewOptionClick(CheckBoxQ, &TOutputForm::MnuShowCreationTime, kSortCreated);
  };
  CheckBoxG.OnClick = [this] {
    ViewOptionClick(CheckBoxG, &TOutputForm::MnuShowAccessTime, kSortAccessed);
  };
  CheckBoxB.OnClick = [this] {
    ViewOptionClick(CheckBoxB, &TOutputForm::MnuShowAttributes, kSortAttributes);
  };
  CheckBoxE.OnClick = [this] {
    UpdateSameSortItem();
    if (!OutputReady) return;
    OutputForm->MnuShowBytes.Checked = CheckBoxE.Checked();
    // Bytes and KBytes are exclusive menu items, so the KBytes item takes the inverse of the box.
    OutputForm->MnuShowKBytes.Checked = !CheckBoxE.Checked();
    OutputForm->ResetListing();
  };
  CheckBoxF.OnClick = [this] {
    UpdateSameSortItem();
    if (!OutputReady) return;
    OutputForm->MnuShowFiles.Checked = CheckBoxF.Checked();
    OutputForm->ResetListing();
  };
  CheckBoxL.OnClick = [this] {
    UpdateSameSortItem();
    if (!OutputReady) return;
    // L checked means no summary of all directories, hence the negation.
    OutputForm->MnuSumAllDirs.Checked = !CheckBoxL.Checked();
    OutputForm->ResetListing();
  };
  CheckBoxC.OnClick = [this] {
    if (!OutputReady) return;
    OutputForm->MnuCase.Checked = CheckBoxC.Checked();
    OutputForm->SyncSortMenu();
  };
  CheckBoxN.OnClick = [this] {
    if (OutputReady) OutputForm->MnuNoHeader.Checked = CheckBoxN.Checked();
  };
  // Checking W without a file name opens the save dialog first. With the output window ready, the
  // report is written while that window is marked not idle.
  CheckBoxW.OnClick = [this] {
    UpdateOutputFileControls();
    if (!CheckBoxW.Checked()) return;
    if (OutputFile().empty()) ChooseOutputFile();
    if (!OutputReady) return;
    OutputForm->SetIdle(false);
    OutputForm->WriteReport();
    OutputForm->SetIdle(true);
  };
  DetailsGroup.OnClick = [this] {
    // The count box and its UpDown can be changed only in details mode 2.
    Zwischenergebnisse.Enabled = UpDown.Enabled = DetailsMode() == 2;
    if (!OutputReady) return;
    OutputForm->SyncDetailsMenu();
    OutputForm->ResetListing();
  };
  SortGroup.OnClick = [this] {
    if (OutputReady) OutputForm->SyncSortMenu();
  };
  BtnPath.OnClick = [this] { BtnPathClick(); };
  BtnFile.OnClick = [this] { BtnFileClick(); };
  BtnStartStop.OnClick = [this] { BtnStartStopClick(); };
  eMail.OnClick = [this] { eMailClick(); };
  Internet.OnClick = [this] { InternetClick(); };
}

// The menu member pointer picks which output menu item follows the box. The sort item follows the
// box even before the output window is ready.
void TParamForm::ViewOptionClick(const tCheckBox& box, tMenuItem TOutputForm::*menu,
                                 const char* sortText) {
  if (OutputReady) (OutputForm->*menu).Checked = box.Checked();
  SetSortItemAvailable(box.Checked(), sortText);
  if (OutputReady) OutputForm->ResetListing();
}

// Making an item available adds it at most once, because IndexOf guards against duplicates. The
// output menu item follows only when the output window is ready.
void TParamForm::SetSortItemAvailable(bool available, const std::string& text) {
  tMenuItem* menu = OutputReady ? OutputForm->SortMenuItem(text) : nullptr;
  int index = SortGroup.IndexOf(text);
  if (available) {
    if (index < 0) SortGroup.AddItem(text);
    if (menu) menu->Enabled = true;
    return;
  }
  // Removing the selected item first selects "do not sort" and moves the menu check to No sorting,
  // so no removed key stays chosen.
  if (index >= 0) {
    if (index == SortGroup.ItemIndex()) {
      SortGroup.SetItemIndex(SortGroup.IndexOf(kSortNone));
      if (menu) {
        menu->Checked = false;
        OutputForm->MnuNoSorting.Checked = true;
      }
    }
    SortGroup.RemoveItem(SortGroup.IndexOf(text));
  }
  if (menu) menu->Enabled = false;
}

// Mirrors -Z, which implies -F -E -L.
void TParamForm::UpdateSameSortItem() {
  SetSortItemAvailable(CheckBoxE.Checked() && CheckBoxF.Checked() && CheckBoxL.Checked(),
                       kSortSame);
}

// W governs the file name, the file button and N. The no-header menu item is enabled only while a
// report is written.
void TParamForm::UpdateOutputFileControls() {
  const bool on = CheckBoxW.Checked();
  DateiName.Color = on ? tColor::Window : tColor::BtnFace;
  DateiName.Enabled = BtnFile.Enabled = CheckBoxN.Enabled = on;
  if (!OutputReady) return;
  OutputForm->MnuWriteTo.Checked = on;
  OutputForm->MnuNoHeader.Enabled = on;
}

void TParamForm::ChooseOutputFile() {
  std::string name = DateiName.Text;
  if (Env.App.SaveDialog(name)) DateiName.Text = name;
}

void TParamForm::BtnPathClick() {
  std::string name = Pfad.Text;
  if (Env.App.OpenDialog(name)) Pfad.Text = name;
}

void TParamForm::BtnFileClick() {
  ChooseOutputFile();
  OutputForm->WriteReport();
}

// A run started by the button counts as interactive, so closing the window afterwards saves its
// placement.
void TParamForm::BtnStartStopClick() {
  ImmediateStart = false;
  OutputForm->ToggleRun();
}

// Locks the settings while a run goes on.
void TParamForm::SetSettingsEnabled(bool enabled) {
  tControl* controls[] = {&DetailsGroup, &LblAllDirs, &Lbl1Dir,   &LblNDir,   &LblOutput,
                          &SortGroup,    &CheckBoxE,  &CheckBoxF, &CheckBoxT, &CheckBoxQ,
                          &CheckBoxG,    &CheckBoxB,  &CheckBoxL, &CheckBoxC, &CheckBoxW,
                          &CheckBoxN,    &Pfad,       &BtnPath,   &BtnFile};
  for (tControl* control : controls) control->Enabled = enabled;
  // Dependent controls are recomputed from W and the details mode rather than simply enabled.
  if (enabled) {
    OutputForm->SyncDetailsMenu();
    UpdateOutputFileControls();
    Zwischenergebnisse.Enabled = UpDown.Enabled = DetailsMode() == 2;
    BtnStartStop.Caption = "Sta&rt";
  } else {
    BtnStartStop.Caption = "St&op";
    DateiName.Enabled = Zwischenergebnisse.Enabled = UpDown.Enabled = false;
  }
}

// Setting StopRequested asks a run still in progress to stop.
void TParamForm::FormClose() {
  if (!ImmediateStart) SaveFormPlacement(Env.App, *this);
  Running = false;
  if (OutputForm != nullptr) OutputForm->StopRequested = true;
}

void TParamForm::FormMouseMove() {
  Env.App.SetCursor(Running ? tCursor::HourGlass : tCursor::Default);
}

}  // namespace quarv

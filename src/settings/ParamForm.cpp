/*
 * Builds the parameter window from the command line and the stored options, then keeps the output
 * window's menus in step with each control change. The handlers set up in the constructor route
 * clicks through helpers such as ViewOptionClick and SetSortItemAvailable, which offer or withdraw
 * sort items as the shown columns allow. Every mirror call goes through Mirror(), so it is skipped
 * while the output window is absent or not ready. Switch letters reach their check boxes through
 * member pointers from the switch table.
 */
#include "settings/ParamForm.h"

#include <iterator>
#include <utility>

#include "platform/ProgramName.h"
#include "platform/SwitchCharacter.h"
#include "settings/BuildTools.h"
#include "settings/CommandLine.h"
#include "settings/ContactTexts.h"
#include "settings/ReleaseCheck.h"
#include "settings/SortItems.h"
#include "settings/Switches.h"
#include "ui/Placement.h"
#include "util/Error.h"
#include "util/NumberText.h"

namespace quarv {

namespace {

// Indexed by month minus one in ReleaseDateText, so month 1 gives January.
constexpr const char* kEnglishMonthNames[12] = {"January",   "February", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  // The next search starts at at + with.size(), after the inserted text, so a replacement that
  // contains what is never searched again.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// The check box of a switch letter: the one the letter ticks, or W's.
tCheckBox TParamForm::*SwitchBox(char letter) {
  // W is answered before the switch table is consulted; the constructor also sets CheckBoxW's
  // caption apart from the table's boxes.
  if (letter == 'W') return &TParamForm::CheckBoxW;
  const tSwitch* sw = FindSwitch(letter);
  // A letter the table lacks, or one without text or first box, throws tError, so Switch and
  // SetSwitch throw for it as well.
  if (sw == nullptr || sw->Text == nullptr || sw->Boxes[0] == nullptr)
    throw tError(std::string("no check box for switch ") + letter);
  // Only the switch's first box is used; the result is a member pointer that callers apply with
  // ->*.
  return sw->Boxes[0];
}

}  // namespace

std::string ReplaceUmlauts(std::string text, bool german) {
  // Outside German locales each pair is replaced everywhere in turn, so "Straße" becomes
  // "Strasse".
  if (german) return text;
  static const std::pair<const char*, const char*> kUmlauts[] = {
      {"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"ß", "ss"}, {"Ä", "Ae"}, {"Ö", "Oe"}, {"Ü", "Ue"}};
  for (const auto& [umlaut, spelled] : kUmlauts) ReplaceAll(text, umlaut, spelled);
  return text;
}

std::string ReleaseDateText() {
  return std::string(kEnglishMonthNames[kReleaseMonth - 1]) + " " + OrdinalText(kReleaseDay) + " " +
         std::to_string(kReleaseYear);
}

TParamForm::TParamForm(tEnvironment& env, const std::vector<std::string>& args)
    : tForm("ParamForm", "Quarv Parameters"), Env(env) {
  Main = true;
  DefaultButton = &BtnStartStop;
  Width = 590;
  Height = 487;
  Resizable = false;
  Pfad.Text = "*";
  Pfad.Color = tColor::Window;
  // The three items give DetailsMode() 0, 1 and 2; only 2 enables the number field and its UpDown.
  DetailsGroup.AddItem("(witho&ut switch)");
  DetailsGroup.AddItem(SwitchLabel('S'));
  DetailsGroup.AddItem(std::string(1, kSwitchCharacter));  // before the number field
  DetailsGroup.SetItemIndex(0);
  Zwischenergebnisse.Text = "0";
  Zwischenergebnisse.Enabled = false;
  UpDown.Enabled = false;
  DateiName.Enabled = false;
  CheckBoxN.Enabled = false;
  Internet.Hint = "Check for an upgrade and visit the web site";
  // This is the same test that SwitchBox makes, so each box that gets a caption here can also be
  // reached by its letter.
  for (const tSwitch& sw : Switches())
    if (sw.Text && sw.Boxes[0]) (this->*sw.Boxes[0]).Caption = SwitchCaption(sw);
  CheckBoxW.Caption = SwitchLabel('W') + ":\"";
  eMail.Color = Internet.Color = tColor::Blue;
  InstallHandlers();

  Compiler.Caption = BuildToolsText();
  Release.Caption = ReleaseDateText();
  // kSortNone is added first, so it is item 0, the fallback when the pending sort text is not
  // offered.
  for (const char* item : {kSortNone, kSortSize, kSortPath}) SortGroup.AddItem(item);
  Running = false;
  MyName.Caption = ProgramName();
  const std::vector<std::string> contacts = ContactTexts();
  tLabel* labels[] = {&Author, &Strasse, &Ort, &Region, &Telefon, &Telefax, &eMail, &Internet};
  for (size_t i = 0; i < std::size(labels); ++i)
    labels[i]->Caption = ReplaceUmlauts(contacts[i], Env.Locale.German);
  OutputReady = false;
  PendingSortText = kSortNone;
  // With no arguments at all, F, E and L start ticked; any argument leaves them to the command
  // line.
  if (args.empty()) {
    CheckBoxF.SetChecked(true);
    CheckBoxE.SetChecked(true);
    CheckBoxL.SetChecked(true);
  }
  // ParseArguments works on the form itself, so the defaults above must be set before it runs.
  PathArguments = ParseArguments(*this, args);
  // A named output file means a batch run: the window stays hidden, and neither placement nor
  // stored options are read.
  ImmediateStart = !OutputFile().empty();
  // Before the sort item is chosen: a comparison offers one more.
  if (!ImmediateStart && Env.App.PlacementStore())
    RestoreCountingOptions(*Env.App.PlacementStore(), Counting);
  std::string error;  // none: the command line was checked before
  // These are applied after the stored options, so the command line wins where both set the same
  // option.
  for (const std::string& arg : CountingArguments) ApplyCountingOption(arg, Counting, error);
  ShowCountingNote();
  // If a comparison is set, ShowCountingNote has already added kSortChange, so a pending sort on
  // it is found. A text that is not offered gives -1, and item 0 is selected.
  int pending = SortGroup.IndexOf(PendingSortText);
  SortGroup.SetItemIndex(pending >= 0 ? pending : 0);
  Visible = !ImmediateStart;
  if (!ImmediateStart) RestoreFormPlacement(Env.App, *this);
}

void TParamForm::InstallHandlers() {
  CheckBoxT.OnClick = [this] {
    ViewOptionClick(CheckBoxT, tMirroredItem::ShowModifiedTime, kSortModified);
  };
  CheckBoxQ.OnClick = [this] {
    ViewOptionClick(CheckBoxQ, tMirroredItem::ShowCreationTime, kSortCreated);
  };
  CheckBoxG.OnClick = [this] {
    ViewOptionClick(CheckBoxG, tMirroredItem::ShowAccessTime, kSortAccessed);
  };
  CheckBoxB.OnClick = [this] {
    ViewOptionClick(CheckBoxB, tMirroredItem::ShowAttributes, kSortAttributes);
  };
  CheckBoxE.OnClick = [this] {
    UpdateSameSortItem();
    if (tOutputMirror* out = Mirror()) {
      // Bytes and KBytes are mirrored as a pair, with exactly one of them checked.
      out->CheckItem(tMirroredItem::ShowBytes, CheckBoxE.Checked());
      out->CheckItem(tMirroredItem::ShowKBytes, !CheckBoxE.Checked());
      out->ResetListing();
    }
  };
  CheckBoxF.OnClick = [this] { ListingOptionClick(tMirroredItem::ShowFiles, CheckBoxF.Checked()); };
  CheckBoxL.OnClick = [this] {
    // SumAllDirs is mirrored inverted: it is checked when L is not.
    ListingOptionClick(tMirroredItem::SumAllDirs, !CheckBoxL.Checked());
  };
  CheckBoxC.OnClick = [this] {
    if (tOutputMirror* out = Mirror()) {
      out->CheckItem(tMirroredItem::Case, CheckBoxC.Checked());
      out->SyncSortMenu();
    }
  };
  CheckBoxN.OnClick = [this] {
    if (tOutputMirror* out = Mirror()) out->CheckItem(tMirroredItem::NoHeader, CheckBoxN.Checked());
  };
  CheckBoxW.OnClick = [this] {
    // The controls follow the box before the early return, so unticking only disables the file
    // name, its button and N.
    UpdateOutputFileControls();
    if (!CheckBoxW.Checked()) return;
    // With no file name yet, the save dialog asks for one. The report is then written with the
    // output window set busy around the write.
    if (OutputFile().empty()) ChooseOutputFile();
    if (tOutputMirror* out = Mirror()) {
      out->SetIdle(false);
      out->WriteReport();
      out->SetIdle(true);
    }
  };
  DetailsGroup.OnClick = [this] {
    Zwischenergebnisse.Enabled = UpDown.Enabled = DetailsMode() == 2;
    if (tOutputMirror* out = Mirror()) {
      out->SyncDetailsMenu();
      out->ResetListing();
    }
  };
  SortGroup.OnClick = [this] {
    if (tOutputMirror* out = Mirror()) out->SyncSortMenu();
  };
  BtnPath.OnClick = [this] { BtnPathClick(); };
  BtnFile.OnClick = [this] { BtnFileClick(); };
  BtnStartStop.OnClick = [this] { BtnStartStopClick(); };
  eMail.OnClick = [this] { eMailClick(); };
  Internet.OnClick = [this] { InternetClick(); };
}

void TParamForm::ViewOptionClick(const tCheckBox& box, tMirroredItem item, const char* sortText) {
  // The sort key is offered or withdrawn before ResetListing, so the rebuilt listing already sees
  // any fallback to no sorting.
  if (tOutputMirror* out = Mirror()) out->CheckItem(item, box.Checked());
  SetSortItemAvailable(box.Checked(), sortText);
  if (tOutputMirror* out = Mirror()) out->ResetListing();
}

void TParamForm::ListingOptionClick(tMirroredItem item, bool checked) {
  UpdateSameSortItem();
  if (tOutputMirror* out = Mirror()) {
    out->CheckItem(item, checked);
    out->ResetListing();
  }
}

// Repeated calls do no harm: the index check keeps an item from being added twice or removed when
// absent. The output menu item is enabled or disabled either way.
void TParamForm::SetSortItemAvailable(bool available, const std::string& text) {
  tOutputMirror* out = Mirror();
  int index = SortGroup.IndexOf(text);
  if (available) {
    if (index < 0) SortGroup.AddItem(text);
    if (out) out->EnableSortItem(text, true);
    return;
  }
  if (index >= 0) {
    // If the withdrawn item is the selected one, kSortNone is selected first and NoSorting is
    // mirrored, so the group never keeps a removed selection.
    if (index == SortGroup.ItemIndex()) {
      SortGroup.SetItemIndex(SortGroup.IndexOf(kSortNone));
      if (out) {
        out->CheckSortItem(text, false);
        out->CheckItem(tMirroredItem::NoSorting, true);
      }
    }
    SortGroup.RemoveItem(SortGroup.IndexOf(text));
  }
  if (out) out->EnableSortItem(text, false);
}

void TParamForm::UpdateSameSortItem() {
  // "By same" needs E, F and L all ticked; turning any one of them off withdraws it.
  SetSortItemAvailable(CheckBoxE.Checked() && CheckBoxF.Checked() && CheckBoxL.Checked(),
                       kSortSame);
}

void TParamForm::UpdateOutputFileControls() {
  const bool on = CheckBoxW.Checked();
  DateiName.Color = on ? tColor::Window : tColor::BtnFace;
  DateiName.Enabled = BtnFile.Enabled = CheckBoxN.Enabled = on;
  if (tOutputMirror* out = Mirror()) {
    out->CheckItem(tMirroredItem::WriteTo, on);
    out->EnableItem(tMirroredItem::NoHeader, on);
  }
}

void TParamForm::ChooseOutputFile() {
  std::string name = DateiName.Text;
  // The current name fills the dialog in advance, and it is replaced only when SaveDialog returns
  // true.
  if (Env.App.SaveDialog(name)) DateiName.Text = name;
}

void TParamForm::BtnPathClick() {
  std::string name = Pfad.Text;
  if (Env.App.OpenDialog(name)) Pfad.Text = name;
}

void TParamForm::BtnFileClick() {
  ChooseOutputFile();
  if (tOutputMirror* out = Mirror()) out->WriteReport();
}

void TParamForm::BtnStartStopClick() {
  // Clearing ImmediateStart makes the run count as interactive, so FormClose saves the placement
  // afterwards.
  ImmediateStart = false;
  if (tOutputMirror* out = Mirror()) out->ToggleRun();
}

bool TParamForm::Switch(char letter) const { return (this->*SwitchBox(letter)).Checked(); }

void TParamForm::SetSwitch(char letter, bool on) { (this->*SwitchBox(letter)).SetChecked(on); }

void TParamForm::SelectSortKey(const std::string& text) {
  SortGroup.SetItemIndex(SortGroup.IndexOf(text));
}

void TParamForm::SetSettingsEnabled(bool enabled) {
  // The captions too (the program's name and the quotes around the path among them): they
  // look disabled with what they stand beside.
  tControl* controls[] = {&MyName,     &Label01,   &Label02,   &Label03,   &DetailsGroup,
                          &LblAllDirs, &Lbl1Dir,   &LblNDir,   &LblOutput, &LblOptions,
                          &SortGroup,  &CheckBoxE, &CheckBoxF, &CheckBoxT, &CheckBoxQ,
                          &CheckBoxG,  &CheckBoxB, &CheckBoxL, &CheckBoxC, &CheckBoxW,
                          &CheckBoxN,  &Pfad,      &BtnPath,   &BtnFile};
  for (tControl* control : controls) control->Enabled = enabled;
  if (enabled) {
    if (tOutputMirror* out = Mirror()) out->SyncDetailsMenu();
    // These depend on other controls: DateiName, BtnFile and N come back only when W is ticked,
    // and the number field only in details mode 2.
    UpdateOutputFileControls();
    Zwischenergebnisse.Enabled = UpDown.Enabled = DetailsMode() == 2;
    BtnStartStop.Caption = "Sta&rt";
  } else {
    BtnStartStop.Caption = "St&op";
    // DateiName is not in the list above, so it is switched off here.
    DateiName.Enabled = Zwischenergebnisse.Enabled = UpDown.Enabled = false;
  }
}

void TParamForm::ShowCountingNote() {
  const std::string note = CountingNote(Counting);
  // The prefix is added only to a non-empty note, so with no options on the label stays blank.
  LblOptions.Caption = note.empty() ? note : "also: " + note;
  SetSortItemAvailable(!Counting.Compare.empty(), kSortChange);
}

void TParamForm::CountingChanged(const tCountingOptions& options) {
  // std::exchange keeps the old options in before, which the store update below needs.
  const tCountingOptions before = std::exchange(Counting, options);
  ShowCountingNote();
  if (tOutputMirror* out = Mirror()) {
    out->CheckItem(tMirroredItem::LinksOnce, Counting.LinksOnce);
    out->CheckItem(tMirroredItem::DiskUsage, Counting.DiskUsage);
    out->CheckItem(tMirroredItem::OneFileSystem, Counting.OneFileSystem);
    out->CheckItem(tMirroredItem::ExcludeCaches, Counting.ExcludeCaches);
    out->CheckItem(tMirroredItem::KernelFileSystems, Counting.KernelFileSystems);
    out->ResetListing();
  }
  // Read again: windows that a batch run brought up read nothing at their start.
  tCountingOptions kept;
  // Only an interactive window whose stored options can be read writes back. ApplyCountingChange
  // gets the old and new options together with the stored set, so the store takes the change, not
  // Counting whole with its command-line options.
  if (!ImmediateStart && Env.App.PlacementStore() &&
      RestoreCountingOptions(*Env.App.PlacementStore(), kept)) {
    ApplyCountingChange(before, Counting, kept);
    SaveCountingOptions(*Env.App.PlacementStore(), kept);
  }
}

void TParamForm::FormClose() {
  if (!ImmediateStart) SaveFormPlacement(Env.App, *this);
  Running = false;
  // Output_ is used directly rather than through Mirror(), so reading ahead stops even when the
  // output window is not ready.
  if (Output_ != nullptr) Output_->StopReadingAhead();
}

void TParamForm::FormMouseMove() {
  Env.App.SetCursor(Running ? tCursor::HourGlass : tCursor::Default);
}

}  // namespace quarv

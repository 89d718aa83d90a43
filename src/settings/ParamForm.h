#pragma once
// The parameter window: it holds the run settings as the states of its controls, mirrors
// them into the output window's menus and starts and stops runs.
#include <string>
#include <vector>

#include "settings/CountingOptions.h"
#include "settings/Environment.h"
#include "settings/OutputMirror.h"
#include "settings/RunSettings.h"
#include "ui/Controls.h"

namespace quarv {

class TParamForm : public tForm, public tRunSettings {
 public:
  // The creation sequence, including the reading of the command line (program arguments
  // without the program name).
  TParamForm(tEnvironment& env, const std::vector<std::string>& args);

  tEnvironment& Env;
  // The output window while it is ready for the mirror calls; nullptr otherwise.
  tOutputMirror* Mirror() const { return OutputReady ? Output_ : nullptr; }

  // Flags held beside the settings.
  bool Running = false;
  bool ImmediateStart = false;
  bool OutputReady = false;
  // Path arguments on the command line (only the last counts).
  int PathArguments = 0;
  // The command line asked for a report file without naming it ("-W", "-W:").
  bool ReportNameMissing = false;
  // How the runs of this start count: what the store keeps (which only the Options menu
  // changes) with the command line's long options on top; a batch run reads nothing of the
  // store.
  tCountingOptions Counting;
  // The command line's long options, each in one word.
  std::vector<std::string> CountingArguments;

  tLabel MyName{"MyName"}, Label01{"Label01", "Path"}, Label02{"Label02", "\""},
      Label03{"Label03", "\""};
  tEdit Pfad{"Pfad"};
  tButton BtnPath{"BtnPath", "Choose p&ath"};
  tRadioGroup DetailsGroup{"DetailsGroup"};
  tLabel LblAllDirs{"LblAllDirs", "list details for all subdirectories"};
  tLabel Lbl1Dir{"Lbl1Dir", "list details for the first subdirectories"};
  tLabel LblNDir{"LblNDir", "list details up to the <number>th subdirectories"};
  tEdit Zwischenergebnisse{"Zwischenergebnisse"};
  tUpDown UpDown{"UpDown", Zwischenergebnisse, 0, 32767};
  tRadioGroup SortGroup{"SortGroup"};
  tCheckBox CheckBoxE{"CheckBoxE"};
  tCheckBox CheckBoxF{"CheckBoxF"};
  tCheckBox CheckBoxT{"CheckBoxT"};
  tCheckBox CheckBoxQ{"CheckBoxQ"};
  tCheckBox CheckBoxG{"CheckBoxG"};
  tCheckBox CheckBoxB{"CheckBoxB"};
  tCheckBox CheckBoxL{"CheckBoxL"};
  tCheckBox CheckBoxC{"CheckBoxC"};
  tCheckBox CheckBoxW{"CheckBoxW"};
  tEdit DateiName{"DateiName"};
  tLabel LblOutput{"LblOutput", "\" output file for immediate start"};
  tCheckBox CheckBoxN{"CheckBoxN"};
  tButton BtnFile{"BtnFile", "C&hoose file"};
  tButton BtnStartStop{"BtnStartStop", "Sta&rt"};
  // Contact panel.
  tLabel Author{"Author"}, Strasse{"Strasse"}, Ort{"Ort"}, Region{"Region"}, Telefon{"Telefon"},
      Telefax{"Telefax"}, eMail{"eMail"}, Internet{"Internet"};
  tLabel Compiler{"Compiler"};
  tLabel Release{"Release"};
  // Says which counting options are on, under the group box.
  tLabel LblOptions{"LblOptions"};

  // tRunSettings: the run settings, read from the controls and set through them.
  void AttachOutput(tOutputMirror* output) override { Output_ = output; }
  void SetOutputReady(bool ready) override { OutputReady = ready; }
  bool IsRunning() const override { return Running; }
  void SetRunning(bool running) override { Running = running; }
  bool IsImmediateStart() const override { return ImmediateStart; }
  void ClearImmediateStart() override { ImmediateStart = false; }
  std::string PathPattern() const override { return Pfad.Text; }
  int DetailsMode() const override { return DetailsGroup.ItemIndex(); }
  int DetailsLevels() const override { return UpDown.Position(); }
  std::string SortKey() const override { return SortGroup.SelectedText(); }
  std::string OutputFile() const override { return DateiName.Text; }
  const tCountingOptions& CountingOptions() const override { return Counting; }
  bool Switch(char letter) const override;
  void SetSwitch(char letter, bool on) override;
  void SelectDetailsMode(int mode) override { DetailsGroup.SetItemIndex(mode); }
  void SelectSortKey(const std::string& text) override;
  tForm& Window() override { return *this; }
  int32_t SettingsHeight() const override { return kSettingsHeight; }
  // The settings fill the window's top part (the contact panel lies below), this high.
  static constexpr int32_t kSettingsHeight = 394;

  void SetSortItemAvailable(bool available, const std::string& text);
  void UpdateSameSortItem();
  void UpdateOutputFileControls();
  void ChooseOutputFile();
  void SetSettingsEnabled(bool enabled) override;
  void BtnPathClick() override;
  void BtnFileClick();
  void BtnStartStopClick();
  void FormClose();
  // The Options menu changed the counting options to these: the note and the output window's
  // menu follow, and the store keeps just that change.
  void CountingChanged(const tCountingOptions& options) override;
  void FormMouseMove();
  // Contact links: a new mail to the address, and the release check.
  void eMailClick();
  void InternetClick();

  // Read by the command line while the window is created.
  std::string PendingSortText;

 private:
  void InstallHandlers();
  // The note of the options on, and the sort item that a comparison offers.
  void ShowCountingNote();
  // /T, /Q, /G and /B: mirror, offer the sort key, rebuild the listing.
  void ViewOptionClick(const tCheckBox& box, tMirroredItem item, const char* sortText);
  // /F and /L: offer "by same" as they allow, mirror, rebuild the listing.
  void ListingOptionClick(tMirroredItem item, bool checked);

  // The output window, set by it for its lifetime; mirrored only while OutputReady.
  tOutputMirror* Output_ = nullptr;
};

// The release date as the parameter window shows it: June 24th 2011.
std::string ReleaseDateText();

// Returns the text unchanged when german is set; otherwise spells out umlauts and "ß".
std::string ReplaceUmlauts(std::string text, bool german);

}  // namespace quarv

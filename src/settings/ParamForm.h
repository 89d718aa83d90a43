#pragma once
// The parameter window: it holds the run settings as the states of its controls, mirrors
// them into the output window's menus and starts and stops runs.
#include <string>
#include <vector>

#include "settings/CountingOptions.h"
#include "settings/Environment.h"
#include "settings/OutputMirror.h"
#include "ui/Controls.h"

namespace quarv {

class TParamForm : public tForm {
 public:
  // The creation sequence, including the reading of the command line (program arguments
  // without the program name).
  TParamForm(tEnvironment& env, const std::vector<std::string>& args);

  tEnvironment& Env;
  // The output window, set by it for its lifetime; mirrored only while OutputReady.
  tOutputMirror* OutputForm = nullptr;
  // The output window while it is ready for the mirror calls; nullptr otherwise.
  tOutputMirror* Mirror() const { return OutputReady ? OutputForm : nullptr; }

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
  tLabel Compiler{"Compiler", "GCC 12 with Qt 6"};
  tLabel Release{"Release"};
  // Says which counting options are on, under the group box.
  tLabel LblOptions{"LblOptions"};

  // The run settings, read from the controls.
  std::string PathPattern() const { return Pfad.Text; }
  int DetailsMode() const { return DetailsGroup.ItemIndex(); }
  int DetailsLevels() const { return UpDown.Position(); }
  std::string SortKey() const { return SortGroup.SelectedText(); }
  std::string OutputFile() const { return DateiName.Text; }

  void SetSortItemAvailable(bool available, const std::string& text);
  void UpdateSameSortItem();
  void UpdateOutputFileControls();
  void ChooseOutputFile();
  void SetSettingsEnabled(bool enabled);
  void BtnPathClick();
  void BtnFileClick();
  void BtnStartStopClick();
  void FormClose();
  // The Options menu changed the counting options to these: the note and the output window's
  // menu follow, and the store keeps just that change.
  void CountingChanged(const tCountingOptions& options);
  void FormMouseMove();
  // Contact links: a new mail to the address, and the release check.
  void eMailClick();
  void InternetClick();

  // Read by the command line while the window is created.
  std::string PendingSortText;

 private:
  void InstallHandlers();
  void ShowCountingNote();
  // /T, /Q, /G and /B: mirror, offer the sort key, rebuild the listing.
  void ViewOptionClick(const tCheckBox& box, tMirroredItem item, const char* sortText);
  // /F and /L: offer "by same" as they allow, mirror, rebuild the listing.
  void ListingOptionClick(tMirroredItem item, bool checked);
};

// The release date as the parameter window shows it: June 24th 2011.
std::string ReleaseDateText();

// Returns the text unchanged when german is set; otherwise spells out umlauts and "ß".
std::string ReplaceUmlauts(std::string text, bool german);

}  // namespace quarv

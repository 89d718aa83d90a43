/*
 * Holds the table of single-letter switches and long options, and renders it as --help lines and
 * man-page items. Each switch pairs its letter with a text, a note, the check boxes it sets, a
 * sort item, and a last number that is 1 for S and -1 elsewhere. Sort switches have no text of
 * their own: their description comes from the sort item's text, so one string serves the list, the
 * menu and the help. The number switch and -W: are not in the table. They are inserted after -S
 * and at the end.
 */
#include "Params/Switches.h"

#include "Params/ParamForm.h"
#include "Params/SortItems.h"

namespace quarv {

namespace {

using F = TParamForm;

// The order here is the order of the help and the man page. FindSwitch returns the first entry
// with the letter.
constexpr tSwitch kSwitches[] = {
    {'E', "list Bytes instead of KBytes", "", {&F::CheckBoxE}, nullptr, -1},
    {'F', "list not only directories but also files", "", {&F::CheckBoxF}, nullptr, -1},
    {'T', "list modification time", "", {&F::CheckBoxT}, nullptr, -1},
    {'Q', "list creation time", "", {&F::CheckBoxQ}, nullptr, -1},
    {'G', "list access time", "", {&F::CheckBoxG}, nullptr, -1},
    {'B', "list attributes", "", {&F::CheckBoxB}, nullptr, -1},
    {'L', "no summary all directories", "no directory rows", {&F::CheckBoxL}, nullptr, -1},
    {'C', "case sensitive sorting", "", {&F::CheckBoxC}, nullptr, -1},
    {'S', "list details for the first subdirectories", "", {}, nullptr, 1},
    {'I', nullptr, "", {}, kSortSize, -1},
    {'P', nullptr, "", {}, kSortPath, -1},
    {'M', nullptr, "implies -T", {&F::CheckBoxT}, kSortModified, -1},
    {'J', nullptr, "implies -Q", {&F::CheckBoxQ}, kSortCreated, -1},
    {'K', nullptr, "implies -G", {&F::CheckBoxG}, kSortAccessed, -1},
    {'Y', nullptr, "implies -B", {&F::CheckBoxB}, kSortAttributes, -1},
    {'Z',
     nullptr,
     "groups identical files; implies -F -E -L",
     {&F::CheckBoxF, &F::CheckBoxE, &F::CheckBoxL},
     kSortSame,
     -1},
    {'N', "do not write header nor summary to file", "", {&F::CheckBoxN}, nullptr, -1},
};

constexpr tLongOption kLongOptions[] = {
    {"--help", nullptr, "show the switches and options"},
    {"--version", nullptr, "show the version and release date"},
};

// The details levels and the report file are no letters of the table: a number and "-W:".
constexpr const char* kLevelsText = "list details up to the <number>th subdirectories (0..32767)";
constexpr const char* kReportText = "write the report to <file> and end (-W:- for standard output)";

// An empty note gives the text alone. "implies -T" gives "sort by modification time (implies -T)".
std::string WithNote(const std::string& text, const char* note) {
  return *note ? text + " (" + note + ")" : text;
}

// One help line: the option left in a column of its own.
std::string HelpLine(const std::string& option, const std::string& text) {
  constexpr size_t kColumn = 11;
  return "  " + option + std::string(option.size() < kColumn ? kColumn - option.size() : 1, ' ') +
         text + "\n";
}

// Roff text: "-" is a hyphen-minus that must stay one.
std::string Roff(const std::string& text) {
  std::string out;
  // Every '-' is written "\-" so roff prints a minus that stays a hyphen-minus.
  for (const char c : text) out += c == '-' ? "\\-" : std::string(1, c);
  return out;
}

// A .TP item: the tag on its own line, then the escaped body.
std::string ManItem(const std::string& tag, const std::string& text) {
  return ".TP\n" + tag + "\n" + Roff(text) + "\n";
}

}  // namespace

std::span<const tSwitch> Switches() { return kSwitches; }
std::span<const tLongOption> LongOptions() { return kLongOptions; }

const tSwitch* FindSwitch(char letter) {
  for (const tSwitch& sw : kSwitches)
    if (sw.Letter == letter) return &sw;
  return nullptr;
}

// substr(4) drops the four characters "/&I ", leaving "sort by size". This relies on every sort
// text starting with "/&", a letter and a blank.
std::string SwitchDescription(const tSwitch& sw) {
  // A sort item reads "/&I sort by size".
  return sw.Text ? sw.Text : std::string(sw.SortText).substr(4);
}

// For a sort switch this rebuilds its sort item's text exactly.
std::string SwitchCaption(const tSwitch& sw) {
  return std::string("/&") + sw.Letter + " " + SwitchDescription(sw);
}

std::string SwitchHelp() {
  std::string help;
  for (const tSwitch& sw : kSwitches) {
    // "-<number>" follows -S, the other switch that sets the details.
    help += HelpLine(std::string("-") + sw.Letter, WithNote(SwitchDescription(sw), sw.Note));
    if (sw.Letter == 'S') help += HelpLine("-<number>", kLevelsText);
  }
  help += HelpLine("-W:<file>", kReportText);
  for (const tLongOption& option : kLongOptions) {
    // With a value the option reads "--name=VALUE". Both listed options have none.
    const std::string word =
        option.Value ? std::string(option.Name) + "=" + option.Value : std::string(option.Name);
    help += HelpLine(word, option.Text);
  }
  return help;
}

std::string SwitchManPage() {
  std::string man;
  for (const tSwitch& sw : kSwitches) {
    man += ManItem(std::string(".B \\-") + sw.Letter, WithNote(SwitchDescription(sw), sw.Note));
    if (sw.Letter == 'S') man += ManItem(".BI \\- number", kLevelsText);
  }
  man += ManItem(".BI \\-W: file", kReportText);
  for (const tLongOption& option : kLongOptions) {
    // ".BI" alternates bold and italic between arguments, so the blank after "=" makes the value
    // italic.
    const std::string tag =
        option.Value ? ".BI " + Roff(option.Name) + "= " + option.Value : ".B " + Roff(option.Name);
    man += ManItem(tag, option.Text);
  }
  return man;
}

}  // namespace quarv

/*
 * Builds the command line's switch table and long options as constant data and derives everything
 * shown of them from it: descriptions, check box captions, --help lines and man page entries. A
 * sort switch has no text of its own; its description is cut from its sort item, so one wording
 * serves the sort list and the help. OptionLines fixes the shown order once, and SwitchHelp and
 * SwitchManPage both walk it, each formatting the same texts its own way.
 */
#include "settings/Switches.h"

#include <vector>

#include "platform/SwitchCharacter.h"
#include "settings/ParamForm.h"
#include "settings/SortItems.h"
#include "util/RoffText.h"
#include "util/WrappedText.h"

namespace quarv {

namespace {

using F = TParamForm;

// One row per switch letter, in the order --help lists them. Boxes holds up to three check boxes
// and unused places stay null member pointers. -Z ticks F, E and L besides selecting its sort
// item, and -S selects details mode 1 without ticking any box.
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

// Listed after -W in --help and the man page in this order; HelpLine wraps each text, so a text
// may run long.
constexpr tLongOption kLongOptions[] = {
    {"--links", "once|each",
     "once: a file of several names (hard links) counts, and is listed, at the first name the "
     "walk meets only; each (the default): under every name"},
    {"--disk-usage", nullptr, "sizes are the space allocated on disk, not the bytes files hold"},
    {"--one-file-system", nullptr,
     "folders on another file system than the listed one are listed with nothing below"},
    {"--exclude", "PATTERN",
     "leave out entries whose name matches, as du and the shell match: * any run of characters, "
     "? one, [a-z] one of a class ([!a-z] or [^a-z] one not in it), \\ makes the next "
     "character literal. A pattern with / matches the path below the listed folder from its "
     "start: build/tmp is <folder>/build/tmp only, */tmp a tmp in any folder below it. Again "
     "for more patterns"},
    {"--exclude-from", "FILE",
     "the same for each line of FILE (- for standard input), without the blanks at its end"},
    {"--exclude-caches", nullptr,
     "folders that hold a cache tag (CACHEDIR.TAG) are listed with "
     "nothing below"},
    {"--kernel-fs", nullptr,
     "walk the kernel's own file systems too (proc, sysfs, cgroup, debugfs and the like); "
     "without it their folders are listed with nothing below, unless the listed folder lies on "
     "one"},
    {"--compare", "REPORT",
     "compare the run with REPORT, a report written earlier with -W (with its titles, not "
     "-N): a Change column right of the size (the new size less the old one, in KBytes when "
     "either side is), a row for each entry gone since (its size empty, its old size as a "
     "negative Change; a gone folder's folders in its row), and in the summary the change of "
     "the total since REPORT was written and the new and gone files. Rows match by their path "
     "below the listed folder, so REPORT may come from another mount point or machine"},
    {"--sort", "change",
     "sort by the change, largest growth first (with --compare); rows of equal change keep "
     "their order"},
    {"--help", nullptr, "show the switches and options (also -h)"},
    {"--version", nullptr, "show the version and release date"},
    {"--", nullptr, "end the switches: every later argument is a path pattern"},
};

// The details levels and the report file are no letters of the table: a number and "-W:".
constexpr const char* kLevelsText = "list details up to the <number>th subdirectories (0..32767)";
constexpr const char* kReportText = "write the report to <file> and end (-W:- for standard output)";

// An empty note adds nothing; otherwise -M's "sort by modification time" becomes "sort by
// modification time (implies -T)". Every table row gives a string here, "" where there is no note,
// because the note is read without a null test.
std::string WithNote(const std::string& text, const char* note) {
  return *note ? text + " (" + note + ")" : text;
}

// One help line: the option, then its text in a column of its own, beside an option that
// fits in front of it, else below.
std::string HelpLine(const std::string& option, const std::string& text) {
  // Options start two columns in and texts at column 13, wrapped to 75 characters so that a line
  // stays within 88. "-E" is padded with nine blanks; "--one-file-system" is 17 long, so its text
  // starts on the next line after 13 blanks.
  constexpr size_t kColumn = 11, kIndent = 2 + kColumn, kWidth = 88;
  const std::string indent(kIndent, ' ');
  std::string help = "  " + option;
  help += option.size() < kColumn ? std::string(kColumn - option.size(), ' ') : "\n" + indent;
  const std::string lines = WrappedText(text, kWidth - kIndent);
  // Each wrapped line is copied with its newline, and each line after the first gets the indent,
  // the first already standing in the column. The loop takes every line of WrappedText's result,
  // the last included, to end in a newline.
  for (size_t at = 0; at < lines.size();) {
    const size_t end = lines.find('\n', at);
    if (at > 0) help += indent;
    help += lines.substr(at, end + 1 - at);
    at = end + 1;
  }
  return help;
}

// One option as --help and the man page show it.
struct tOptionLine {
  std::string Plain;    // "-W:<file>"
  std::string RoffTag;  // ".BI \-W: file"
  std::string Text;
};

// Every switch and option in the order they are shown: the switch letters with the details
// levels after -S, then -W and the long options.
std::vector<tOptionLine> OptionLines() {
  // -<number> follows -S, whose details it sets. An option with a value shows as
  // "--exclude=PATTERN" in plain form and in roff as .BI, the name in bold and the value in
  // italics.
  std::vector<tOptionLine> lines;
  for (const tSwitch& sw : kSwitches) {
    const std::string letter(1, sw.Letter);
    lines.push_back({"-" + letter, ".B \\-" + letter, WithNote(SwitchDescription(sw), sw.Note)});
    if (sw.Letter == 'S') lines.push_back({"-<number>", ".BI \\- number", kLevelsText});
  }
  lines.push_back({"-W:<file>", ".BI \\-W: file", kReportText});
  for (const tLongOption& option : kLongOptions) {
    const std::string name = option.Name;
    if (option.Value)
      lines.push_back(
          {name + "=" + option.Value, ".BI " + RoffText(name) + "= " + option.Value, option.Text});
    else
      lines.push_back({name, ".B " + RoffText(name), option.Text});
  }
  return lines;
}

}  // namespace

std::span<const tSwitch> Switches() { return kSwitches; }
std::span<const tLongOption> LongOptions() { return kLongOptions; }

// A linear search for the exact letter, so a lower-case letter finds nothing; the pointer stays
// valid for the whole run because the table is static.
const tSwitch* FindSwitch(char letter) {
  for (const tSwitch& sw : kSwitches)
    if (sw.Letter == letter) return &sw;
  return nullptr;
}

// SwitchLabel gives the switch character, '&' and the letter, so the cut skips those three and the
// blank: "-&P sort by path" gives "sort by path".
std::string SwitchDescription(const tSwitch& sw) {
  // A sort item reads "-&I sort by size".
  return sw.Text ? sw.Text : std::string(sw.SortText).substr(SwitchLabel(sw.Letter).size() + 1);
}

std::string SwitchLabel(char letter) { return {kSwitchCharacter, '&', letter}; }

std::string SwitchCaption(const tSwitch& sw) {
  return SwitchLabel(sw.Letter) + " " + SwitchDescription(sw);
}

std::string SwitchHelp() {
  std::string help;
  for (const tOptionLine& line : OptionLines()) help += HelpLine(line.Plain, line.Text);
  return help;
}

// Each option becomes a roff .TP paragraph: its tag line, then its text passed through RoffText.
std::string SwitchManPage() {
  std::string man;
  for (const tOptionLine& line : OptionLines())
    man += ".TP\n" + line.RoffTag + "\n" + RoffText(line.Text) + "\n";
  return man;
}

}  // namespace quarv

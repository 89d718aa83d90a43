#include "settings/CommandLine.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/SwitchCharacter.h"
#include "settings/CountingOptions.h"
#include "settings/ParamForm.h"
#include "settings/SortItems.h"
#include "settings/Switches.h"

namespace quarv {

namespace {

constexpr int64_t kLevelsMax = 32767;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An integer at the start of text: optional sign, then decimal digits or a hexadecimal
// number after "$", "x", "X", "0x" or "0X". The value saturates far beyond the levels'
// range, so clamping it later gives the right bound.
struct tNumberRead {
  size_t Length = 0;  // characters the reader took; 0 when text cannot begin a number
  int64_t Value = 0;  // with its sign
};

tNumberRead ReadNumber(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == 0 && (text.empty() || HexDigit(text[0]) < 0 || HexDigit(text[0]) >= 10)) return {};
  int64_t value = 0;
  for (int digit; i < text.size() && (digit = HexDigit(text[i])) >= 0 && digit < base; ++i)
    value = std::min<int64_t>(value * base + digit, INT64_C(1) << 40);
  return {i, negative ? -value : value};
}

void SetLevels(TParamForm& form, int64_t levels) {
  form.DetailsGroup.SetItemIndex(2);
  form.UpDown.SetPosition(static_cast<int>(std::clamp<int64_t>(levels, 0, kLevelsMax)));
}

// Applies one switch letter; false when the letter is no switch.
bool ApplySwitch(TParamForm& form, char letter) {
  const tSwitch* sw = FindSwitch(letter);
  if (sw == nullptr) return false;
  for (tCheckBox TParamForm::*box : sw->Boxes)
    if (box) (form.*box).SetChecked(true);
  if (sw->SortText) form.PendingSortText = sw->SortText;
  if (sw->DetailsMode >= 0) form.DetailsGroup.SetItemIndex(sw->DetailsMode);
  return true;
}

constexpr const char* kEndOfSwitches = "--";
constexpr std::string_view kExcludeFrom = "--exclude-from=";
constexpr std::string_view kSortOption = "--sort=";
constexpr const char* kSortByChange = "--sort=change";
constexpr const char* kSeeHelp = " (see --help)";

// The long option that takes a value, when arg is its name alone: the value may be the next
// argument, as it may for du.
const tLongOption* OptionWithValue(const std::string& arg) {
  for (const tLongOption& option : LongOptions())
    if (option.Value && arg == option.Name) return &option;
  return nullptr;
}

// Adds a long option in one word to arguments, an exclude list as its patterns. What is wrong
// with it, or "".
std::string ReadLongOption(const std::string& arg, std::vector<std::string>& arguments) {
  std::string error;
  if (arg.starts_with(kSortOption)) {
    if (arg != kSortByChange)
      return "--sort takes change, not '" + arg.substr(kSortOption.size()) + "'" + kSeeHelp;
    arguments.push_back(arg);
    return "";
  }
  if (!arg.starts_with(kExcludeFrom)) {
    tCountingOptions checked;
    if (!ApplyCountingOption(arg, checked, error)) return error + kSeeHelp;
    arguments.push_back(arg);
    return "";
  }
  const std::string file = arg.substr(kExcludeFrom.size());
  if (file.empty()) return "--exclude-from needs a file" + std::string(kSeeHelp);
  std::vector<std::string> patterns;
  if (!ReadExcludeList(file, patterns, error)) return error;
  for (const std::string& pattern : patterns) arguments.push_back("--exclude=" + pattern);
  return "";
}

// One argument; true when it was a path pattern.
bool ParseArgument(TParamForm& form, const std::string& arg) {
  if (arg.empty() || !BeginsSwitchGroup(arg[0])) {
    form.Pfad.Text = arg;
    return true;
  }
  std::string rest = arg.substr(1);
  while (!rest.empty()) {
    char letter =
        rest[0] >= 'a' && rest[0] <= 'z' ? static_cast<char>(rest[0] - 'a' + 'A') : rest[0];
    if (letter == 'W') {
      std::string name = rest.substr(rest.size() > 1 && rest[1] == ':' ? 2 : 1);
      if (!name.empty()) {
        form.DateiName.Text = name;
        form.CheckBoxW.SetChecked(true);
      }
      form.ReportNameMissing = name.empty();
      break;
    }
    if (ApplySwitch(form, letter)) {
      rest.erase(0, 1);
      continue;
    }
    tNumberRead number = ReadNumber(rest);
    if (number.Length == 0) {
      rest.erase(0, 1);
    } else if (number.Length == rest.size()) {
      SetLevels(form, number.Value);
      break;
    } else {
      SetLevels(form, number.Value < 0 ? -number.Value : number.Value);
      rest.erase(0, number.Length);
    }
  }
  return false;
}

}  // namespace

int ParseArguments(TParamForm& form, const std::vector<std::string>& args) {
  int paths = 0;
  bool switchesEnded = false;
  tCountingOptions checked;
  for (const std::string& arg : ReadCommandLine(args).Arguments) {
    std::string error;
    if (!switchesEnded && arg == kEndOfSwitches) {
      switchesEnded = true;
    } else if (!switchesEnded && arg == kSortByChange) {
      form.PendingSortText = kSortChange;
    } else if (!switchesEnded && arg.starts_with("--") &&
               ApplyCountingOption(arg, checked, error)) {
      form.CountingArguments.push_back(arg);
    } else if (switchesEnded) {
      form.Pfad.Text = arg;
      ++paths;
    } else {
      paths += ParseArgument(form, arg) ? 1 : 0;
    }
  }
  return paths;
}

tOptionAsked OptionAsked(const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size() && args[i] != kEndOfSwitches; ++i) {
    if (args[i] == "--help" || args[i] == "-h") return tOptionAsked::Help;
    if (args[i] == "--version") return tOptionAsked::Version;
    if (OptionWithValue(args[i])) ++i;  // its value, whatever it reads
  }
  return tOptionAsked::None;
}

tCommandLine ReadCommandLine(const std::vector<std::string>& args) {
  tCommandLine line;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == kEndOfSwitches) {
      line.Arguments.insert(line.Arguments.end(), args.begin() + i, args.end());
      break;
    }
    if (!args[i].starts_with("--")) {
      line.Arguments.push_back(args[i]);
      continue;
    }
    std::string arg = args[i];
    const tLongOption* option = OptionWithValue(arg);
    if (option && i + 1 < args.size()) arg += "=" + args[++i];
    std::string error;
    if (option && arg == option->Name)
      error = arg + " needs a value: " + arg + "=" + option->Value + kSeeHelp;
    else if (arg != "--help" && arg != "--version")  // answered before anything else
      error = ReadLongOption(arg, line.Arguments);
    // A word in error stays as it was given: the switch letters make of it what they do.
    if (!error.empty()) line.Arguments.push_back(arg);
    if (line.Error.empty()) line.Error = error;
  }
  return line;
}

std::string PathArgumentsWarning(int pathArguments) {
  if (pathArguments <= 1) return {};
  return "quarv: " + std::to_string(pathArguments) +
         " paths given, only the last one is used; quote patterns ('/data/*.txt') so that "
         "the shell does not expand them\n";
}

}  // namespace quarv

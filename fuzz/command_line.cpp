// The command-line grammar: program arguments (separated by zero bytes in the input) read
// into a headless parameter window, checked against an independent model of the grammar.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FuzzInput.h"
#include "platform/FakeFileSystem.h"
#include "settings/CommandLine.h"
#include "settings/ParamForm.h"
#include "settings/SortItems.h"
#include "ui/HeadlessApplication.h"

namespace quarv::fuzz {
namespace {

// The settings the grammar should give, worked out the plain way.
struct tModel {
  std::string On;  // switch letters whose check box is on, in the order they came on
  std::vector<std::string> Items = {kSortNone, kSortSize, kSortPath};
  std::string Pending = kSortNone;
  int Mode = 0;
  int Levels = 0;
  std::string Path = "*";
  std::string OutputFile;
  bool SwitchesEnded = false;
  bool Compare = false;  // a comparison with a report is asked for
  std::string ValueOf;   // the long option whose value is the next argument

  bool IsOn(char letter) const { return On.find(letter) != std::string::npos; }

  void SwitchOn(char letter) {
    if (IsOn(letter)) return;
    On += letter;
    const std::map<char, const char*> offered = {
        {'T', kSortModified}, {'Q', kSortCreated}, {'G', kSortAccessed}, {'B', kSortAttributes}};
    if (const auto it = offered.find(letter); it != offered.end()) Offer(it->second);
    if (IsOn('E') && IsOn('F') && IsOn('L')) Offer(kSortSame);
  }

  void Offer(const char* item) {
    if (std::find(Items.begin(), Items.end(), item) == Items.end()) Items.push_back(item);
  }

  // A letter of the switch table; false for any other character.
  bool Letter(char c) {
    const std::map<char, std::pair<std::string, const char*>> table = {
        {'B', {"B", nullptr}},       {'C', {"C", nullptr}},       {'E', {"E", nullptr}},
        {'F', {"F", nullptr}},       {'G', {"G", nullptr}},       {'I', {"", kSortSize}},
        {'J', {"Q", kSortCreated}},  {'K', {"G", kSortAccessed}}, {'L', {"L", nullptr}},
        {'M', {"T", kSortModified}}, {'N', {"N", nullptr}},       {'P', {"", kSortPath}},
        {'Q', {"Q", nullptr}},       {'T', {"T", nullptr}},       {'Y', {"B", kSortAttributes}},
        {'Z', {"FEL", kSortSame}}};
    if (c == 'S') {
      Mode = 1;
      return true;
    }
    const auto it = table.find(c);
    if (it == table.end()) return false;
    for (char on : it->second.first) SwitchOn(on);
    if (it->second.second) Pending = it->second.second;
    return true;
  }

  // The length of the number at the front of r (0 when none can begin there) and its
  // value, large values held at a bound far beyond the levels' range.
  static size_t Number(const std::string& r, long long& value) {
    size_t i = 0;
    bool negative = false;
    if (i < r.size() && (r[i] == '+' || r[i] == '-')) negative = r[i++] == '-';
    std::string digits = "0123456789";
    if (i < r.size() && (r[i] == '$' || r[i] == 'x' || r[i] == 'X')) {
      digits = "0123456789abcdefABCDEF";
      ++i;
    } else if (r.compare(i, 2, "0x") == 0 || r.compare(i, 2, "0X") == 0) {
      digits = "0123456789abcdefABCDEF";
      i += 2;
    }
    if (i == 0 && (r.empty() || r[0] < '0' || r[0] > '9')) return 0;
    const int base = digits.size() == 10 ? 10 : 16;
    value = 0;
    for (; i < r.size() && digits.find(r[i]) != std::string::npos; ++i) {
      const int digit = r[i] <= '9' ? r[i] - '0' : (r[i] | 0x20) - 'a' + 10;
      value = std::min(value * base + digit, 1000000LL);
    }
    if (negative) value = -value;
    return i;
  }

  void LongOption(const std::string& name, const std::string& value) {
    if (name == "--compare" && !value.empty()) Compare = true;
    if (name == "--sort" && value == "change") Pending = kSortChange;
  }

  void Argument(const std::string& arg) {
    if (!ValueOf.empty()) {
      LongOption(std::exchange(ValueOf, {}), arg);
      return;
    }
    if (SwitchesEnded || arg.empty() || arg[0] != '-') {
      Path = arg;
      return;
    }
    if (arg == "--") {
      SwitchesEnded = true;
      return;
    }
    // A counting option: the switches stay as they are.
    if (arg == "--exclude" || arg == "--links" || arg == "--compare" || arg == "--sort") {
      ValueOf = arg;
      return;
    }
    if (arg.starts_with("--")) {
      if (const size_t equals = arg.find('='); equals != std::string::npos)
        LongOption(arg.substr(0, equals), arg.substr(equals + 1));
      return;
    }
    std::string r = arg.substr(1);
    while (!r.empty()) {
      const char c = r[0] >= 'a' && r[0] <= 'z' ? static_cast<char>(r[0] - 32) : r[0];
      if (c == 'W') {
        std::string name = r.substr(1);
        if (!name.empty() && name[0] == ':') name.erase(0, 1);
        if (!name.empty()) {
          OutputFile = name;
          SwitchOn('W');
        }
        return;
      }
      if (Letter(c)) {
        r.erase(0, 1);
        continue;
      }
      long long value = 0;
      const size_t length = Number(r, value);
      if (length == 0) {
        r.erase(0, 1);
        continue;
      }
      Mode = 2;
      if (length == r.size()) {
        Levels = static_cast<int>(std::clamp(value, 0LL, 32767LL));
        return;
      }
      Levels = static_cast<int>(std::min(value < 0 ? -value : value, 32767LL));
      r.erase(0, length);
    }
  }
};

}  // namespace
}  // namespace quarv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quarv;
  using namespace quarv::fuzz;
  tFuzzInput input(data, size);
  std::vector<std::string> args;
  while (!input.Empty()) args.push_back(input.Text('\0'));

  // An exclude list is a file of the machine, which a fuzzer must not read.
  for (const std::string& arg : args)
    if (arg.starts_with("--exclude-from")) return 0;
  // The program answers --help and refuses wrong long options before it builds the window.
  if (OptionAsked(args) != tOptionAsked::None || !ReadCommandLine(args).Error.empty()) return 0;

  tModel model;
  if (args.empty()) {
    for (char letter : {'F', 'E', 'L'}) model.SwitchOn(letter);
  }
  for (const std::string& arg : args) model.Argument(arg);
  // The comparison's sort item comes after those of the switches.
  if (model.Compare) model.Offer(kSortChange);

  tFakeFileSystem fs;
  tHeadlessApplication app(fs);
  tEnvironment env{app, fs, CLocaleSettings()};
  TParamForm form(env, args);

  const std::pair<char, const tCheckBox*> boxes[] = {
      {'B', &form.CheckBoxB}, {'C', &form.CheckBoxC}, {'E', &form.CheckBoxE},
      {'F', &form.CheckBoxF}, {'G', &form.CheckBoxG}, {'L', &form.CheckBoxL},
      {'N', &form.CheckBoxN}, {'Q', &form.CheckBoxQ}, {'T', &form.CheckBoxT},
      {'W', &form.CheckBoxW}};
  for (const auto& [letter, box] : boxes)
    Check(box->Checked() == model.IsOn(letter), std::string("check box ") + letter);
  Check(form.SortGroup.Items() == model.Items, "sort items");
  const bool offered =
      std::find(model.Items.begin(), model.Items.end(), model.Pending) != model.Items.end();
  Check(form.SortKey() == (offered ? model.Pending : std::string(kSortNone)), "sort key");
  Check(form.DetailsMode() == model.Mode, "details mode");
  Check(form.DetailsLevels() == model.Levels, "details levels");
  Check(form.PathPattern() == model.Path, "path pattern");
  Check(form.OutputFile() == model.OutputFile, "output file");
  Check(form.ImmediateStart == !model.OutputFile.empty(), "immediate start");
  return 0;
}

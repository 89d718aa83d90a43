#pragma once
// The command line's switch letters: what each one sets in the parameter window and how it
// is described. The parser, --help, the check boxes' captions and the man page are all made
// from this one table.
#include <array>
#include <span>
#include <string>

#include "ui/Controls.h"

namespace quarv {

class TParamForm;

struct tSwitch {
  char Letter;
  // What it does, as its check box says it after "-&<letter> "; nullptr for a sort switch,
  // which is described by its sort item.
  const char* Text;
  const char* Note;  // for --help and the man page only ("implies -T"), or ""
  std::array<tCheckBox TParamForm::*, 3> Boxes;  // the check boxes it ticks
  const char* SortText;                          // the sort item it selects, or nullptr
  int DetailsMode;                               // the details mode it selects, or -1
};

std::span<const tSwitch> Switches();
// The switch of a letter (upper case), or nullptr.
const tSwitch* FindSwitch(char letter);
// "list Bytes instead of KBytes", "sort by size".
std::string SwitchDescription(const tSwitch& sw);
// "-&E": a switch letter as the parameter window's captions show it, after the platform's
// switch character and as the caption's accelerator.
std::string SwitchLabel(char letter);
// "-&E list Bytes instead of KBytes": the caption of the check box the switch ticks.
std::string SwitchCaption(const tSwitch& sw);

// An option of its own word ("--help"), with what follows "=" where it takes a value.
struct tLongOption {
  const char* Name;
  const char* Value;  // "PATTERN", or nullptr
  const char* Text;
};
std::span<const tLongOption> LongOptions();

// The lines of --help that list the switches and options.
std::string SwitchHelp();
// The same as the OPTIONS section of the man page (roff).
std::string SwitchManPage();

}  // namespace quarv

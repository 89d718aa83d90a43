#pragma once
// The exclude list's dialog: the patterns of the entries that runs leave out, one a line.
#include "ui/Controls.h"

namespace quarv {

class TExcludeForm : public tForm {
 public:
  TExcludeForm();

  tLabel LblPatterns{"LblPatterns",
                     "Leave out the entries whose names match, one pattern a line (*, ?, "
                     "[a-z], \\ before a literal character); a pattern with / matches the "
                     "path below the listed folder:"};
  tEdit Patterns{"Patterns"};
  tButton BtnOk{"BtnOk", "&Ok"};
  tButton BtnCancel{"BtnCancel", "&Cancel"};
};

}  // namespace quarv

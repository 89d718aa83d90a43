#pragma once
// The delete-options dialog. Created once and only shown modally afterwards, so its boxes
// keep the state the user left them in from one delete to the next.
#include "entries/DeleteTree.h"
#include "ui/Controls.h"

namespace quarv {

class TDelModeForm : public tForm {
 public:
  TDelModeForm();

  tCheckBox cbFiles{"cbFiles", "&files"};
  tCheckBox cbFolders{"cbFolders", "f&olders"};
  tCheckBox cbReadOnly{"cbReadOnly", "even if &read only"};
  tCheckBox cbRecursive{"cbRecursive", "&recursively"};
  tButton BtnOk{"BtnOk", "&Ok"};
  tButton BtnCancel{"BtnCancel", "&Cancel"};  // pressed by Enter as well as by Esc

  DeleteFlags DeleteOptionsFromDialog() const;
};

}  // namespace quarv

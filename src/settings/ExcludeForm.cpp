#include "settings/ExcludeForm.h"

namespace quarv {

TExcludeForm::TExcludeForm() : tForm("ExcludeForm", "Exclude") {
  Width = 420;
  Height = 300;
  Visible = false;
  Patterns.Multiline = true;
  BtnOk.OnClick = [this] { ModalResult = tModalResult::Ok; };
  BtnCancel.OnClick = [this] { ModalResult = tModalResult::Cancel; };
  // Enter starts a new line in the list; Esc cancels.
  CancelButton = &BtnCancel;
  FirstFocus = &Patterns;
}

}  // namespace quarv

#include "deleteoptions/DelModeForm.h"

namespace quarv {

TDelModeForm::TDelModeForm() : tForm("DelModeForm", "delete all ...") {
  Left = 603;
  Top = 129;
  Width = 184;
  Height = 161;
  Resizable = false;
  Visible = false;
  BtnOk.OnClick = [this] { ModalResult = tModalResult::Ok; };
  BtnCancel.OnClick = [this] { ModalResult = tModalResult::Cancel; };
  // Enter cancels too: deleting takes a deliberate click on OK, also after an earlier delete
  // left the focus on it.
  DefaultButton = CancelButton = &BtnCancel;
  FirstFocus = &cbFiles;
}

DeleteFlags TDelModeForm::DeleteOptionsFromDialog() const {
  DeleteFlags flags = 0;
  if (cbFiles.Checked()) flags |= dfFile;
  if (cbFolders.Checked()) flags |= dfFolder;
  if (cbReadOnly.Checked()) flags |= dfReadOnly;
  if (cbRecursive.Checked()) flags |= dfRecursive;
  return flags;
}

}  // namespace quarv

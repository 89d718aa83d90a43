#pragma once
// The exclude list's dialog: a caption, the patterns one a line, Ok and Cancel.
#include "qt/FormDialog.h"
#include "settings/ExcludeForm.h"

namespace quarv {

class tExcludeDialog : public tFormDialog {
  Q_OBJECT

 public:
  tExcludeDialog(tQtApplication& app, TExcludeForm& form);

  TExcludeForm& Form;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* Patterns_;
};

}  // namespace quarv

#pragma once
// The exclude list's dialog: a caption, the patterns one a line, Ok and Cancel.
#include <QDialog>

#include "Params/ExcludeForm.h"
#include "qt/Binder.h"
#include "qt/FormBinding.h"

namespace quarv {

class tExcludeDialog : public QDialog {
  Q_OBJECT

 public:
  tExcludeDialog(tQtApplication& app, TExcludeForm& form);

  TExcludeForm& Form;

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  tQtApplication& App_;
  tBinder Binder_;
  tFormBinding Binding_;
  QWidget* Patterns_;
};

}  // namespace quarv

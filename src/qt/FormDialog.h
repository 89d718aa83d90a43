#pragma once
// A dialog that shows a form of the core: created once, shown modally until a handler sets
// the form's result; Esc and the close box press the form's cancel button.
#include <QDialog>

#include "qt/Binder.h"
#include "qt/FormBinding.h"

namespace quarv {

class tFormDialog : public QDialog {
  Q_OBJECT

 public:
  tFormDialog(tQtApplication& app, tForm& form);

 public slots:
  void reject() override;

 protected:
  tQtApplication& App_;
  tBinder Binder_;

 private:
  tForm& Form_;
  tFormBinding Binding_;
};

}  // namespace quarv

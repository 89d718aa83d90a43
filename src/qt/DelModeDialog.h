#pragma once
// The delete-options dialog: created once, shown modally; "&Ok" accepts, "&Cancel" is the
// default and the escape button.
#include <QDialog>
#include <map>

#include "delmode/DelModeForm.h"
#include "qt/Binder.h"
#include "qt/FormBinding.h"

namespace quarv {

class tDelModeDialog : public QDialog {
  Q_OBJECT

 public:
  tDelModeDialog(tQtApplication& app, TDelModeForm& form);

  TDelModeForm& Form;
  QWidget* WidgetOf(const tControl& control) const { return Widgets_.at(&control); }

 private:
  tBinder Binder_;
  tFormBinding Binding_;
  std::map<const tControl*, QWidget*> Widgets_;
};

}  // namespace quarv

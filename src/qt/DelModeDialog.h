#pragma once
// The delete-options dialog. Enter presses the form's default button (or the focused one).
#include <map>

#include "deleteoptions/DelModeForm.h"
#include "qt/FormDialog.h"

namespace quarv {

class tDelModeDialog : public tFormDialog {
  Q_OBJECT

 public:
  tDelModeDialog(tQtApplication& app, TDelModeForm& form);

  TDelModeForm& Form;
  QWidget* WidgetOf(const tControl& control) const { return Widgets_.at(&control); }

 protected:
  // Every opening starts as the first: the focus on the form's first control and Enter on
  // its default button, wherever the last one left them.
  void showEvent(QShowEvent* event) override;

 private:
  std::map<const tControl*, QWidget*> Widgets_;
};

}  // namespace quarv

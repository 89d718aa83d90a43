#pragma once
// The delete-options dialog: created once, shown modally until a handler sets the form's
// result. Enter presses the form's default button (or the focused one), Esc and the close
// box its cancel button.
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

 public slots:
  void reject() override;

 protected:
  // Every opening starts as the first: the focus on the form's first control and Enter on
  // its default button, wherever the last one left them.
  void showEvent(QShowEvent* event) override;

 private:
  tQtApplication& App_;
  tBinder Binder_;
  tFormBinding Binding_;
  std::map<const tControl*, QWidget*> Widgets_;
};

}  // namespace quarv

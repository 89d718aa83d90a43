#pragma once
// The parameter window: the run settings laid out like a command line, the start button
// and the contact panel, every control bound to its core control.
#include <QRect>
#include <QWidget>
#include <map>

#include "qt/Binder.h"
#include "qt/FormBinding.h"
#include "settings/ParamForm.h"

class QPushButton;
class QGroupBox;

namespace quarv {

// A control of the parameter window and where its widget stands in its parent.
template <typename Control>
struct tPlaced {
  Control TParamForm::*Member;
  QRect Geometry;
};

class tParamWindow : public QWidget {
  Q_OBJECT

 public:
  tParamWindow(tQtApplication& app, TParamForm& form);

  TParamForm& Form;
  tFormBinding& Binding() { return Binding_; }
  // The widget bound to a core control (for tests).
  QWidget* WidgetOf(const tControl& control) const { return Widgets_.at(&control); }

 protected:
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateSettings(QGroupBox* group);
  // Creates, places and binds one widget per row.
  template <typename Widget, typename Control, size_t N>
  void Place(const tPlaced<Control> (&rows)[N], QWidget* parent);
  void CreateContactPanel();

  tQtApplication& App_;
  tBinder Binder_;
  tFormBinding Binding_;
  std::map<const tControl*, QWidget*> Widgets_;
  std::vector<QWidget*> Stops_;  // the widgets that Tab goes to, in the window's order
  QPushButton* DefaultButton_ = nullptr;
  QGroupBox* ParamGroup_ = nullptr;
};

}  // namespace quarv

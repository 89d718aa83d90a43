/*
 * Lays four check boxes out in a column with Ok and Cancel below, binds each to its control on the
 * form, and maps every control to its widget so that focus and the default button follow the form
 * at each showing.
 */
#include "qt/DelModeDialog.h"

#include <QCheckBox>
#include <QPushButton>

namespace quarv {

namespace {

// Pointers to members in the order shown: box i sits kPitch pixels below box i - 1.
tCheckBox TDelModeForm::*const kBoxes[] = {&TDelModeForm::cbFiles, &TDelModeForm::cbFolders,
                                           &TDelModeForm::cbReadOnly, &TDelModeForm::cbRecursive};
constexpr int kLeft = 14, kTop = 10, kPitch = 22, kButtonTop = 104, kButtonWidth = 72;

}  // namespace

tDelModeDialog::tDelModeDialog(tQtApplication& app, TDelModeForm& form)
    : tFormDialog(app, form), Form(form) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(Form.Width, Form.Height);
  for (size_t i = 0; i < std::size(kBoxes); ++i) {
    auto* box = new QCheckBox(this);
    // Row i's top is kTop + i * kPitch: the fourth box (i = 3) sits at 10 + 66 = 76.
    box->setGeometry(kLeft, kTop + static_cast<int>(i) * kPitch, Form.Width - 2 * kLeft, 20);
    Binder_.Bind(Form.*kBoxes[i], box);
    Widgets_[&(Form.*kBoxes[i])] = box;
  }
  auto* ok = new QPushButton(this);
  auto* cancel = new QPushButton(this);
  ok->setGeometry(kLeft, kButtonTop, kButtonWidth, 26);
  cancel->setGeometry(Form.Width - kLeft - kButtonWidth, kButtonTop, kButtonWidth, 26);
  Binder_.Bind(Form.BtnOk, ok);
  Binder_.Bind(Form.BtnCancel, cancel);
  Widgets_[&Form.BtnOk] = ok;
  Widgets_[&Form.BtnCancel] = cancel;
  // One sync before the first showing, so the widgets carry their captions and states from the
  // start.
  Binder_.Sync();
}

void tDelModeDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  for (const auto& [control, widget] : Widgets_)
    if (auto* button = qobject_cast<QPushButton*>(widget))
      button->setDefault(control == Form.DefaultButton);
  // at() throws if FirstFocus names a control that has no widget in this dialog.
  if (Form.FirstFocus) Widgets_.at(Form.FirstFocus)->setFocus(Qt::OtherFocusReason);
}

}  // namespace quarv

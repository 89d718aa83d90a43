/*
 * Stacks a wrapping caption, a pattern editor in the grid's font and right-aligned Ok and Cancel
 * buttons, binds each to the exclude form, and puts the focus in the editor at each showing.
 */
#include "qt/ExcludeDialog.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/ClickLabel.h"

namespace quarv {

tExcludeDialog::tExcludeDialog(tQtApplication& app, TExcludeForm& form)
    : tFormDialog(app, form), Form(form) {
  auto* caption = new tClickLabel(this);
  caption->setWordWrap(true);
  auto* patterns = new QPlainTextEdit(this);
  patterns->setFont(App_.GridFont());
  Patterns_ = patterns;
  auto* ok = new QPushButton(this);
  auto* cancel = new QPushButton(this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption);
  layout->addWidget(patterns);
  layout->addLayout(buttons);
  Binder_.Bind(Form.LblPatterns, caption);
  Binder_.Bind(Form.Patterns, patterns);
  Binder_.Bind(Form.BtnOk, ok);
  Binder_.Bind(Form.BtnCancel, cancel);
  // Enter belongs to the list: no button takes it.
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  Binder_.Sync();
}

void tExcludeDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Each opening puts the caret in the list, so typing goes straight into the patterns.
  Patterns_->setFocus(Qt::OtherFocusReason);
}

}  // namespace quarv

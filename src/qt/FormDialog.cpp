/*
 * Esc and the close box reach the form's cancel button inside Forward when the form has one;
 * without one the dialog rejects as usual.
 */
#include "qt/FormDialog.h"

#include "qt/Fonts.h"

namespace quarv {

tFormDialog::tFormDialog(tQtApplication& app, tForm& form)
    : App_(app), Binder_(app), Form_(form), Binding_(app, form, *this) {
  setFont(DialogFont());
}

void tFormDialog::reject() {
  if (Form_.CancelButton)
    App_.Forward([this] { Form_.CancelButton->Click(); });
  else
    QDialog::reject();
}

}  // namespace quarv

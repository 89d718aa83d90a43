#pragma once
// Binds core controls to widgets, one row per pair. Core state reaches a widget when it
// differs from what the widget shows, written under a QSignalBlocker so that it does not
// echo back; a user's action reaches the control's handler through tQtApplication::Forward.
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "qt/QtApplication.h"
#include "ui/Controls.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace quarv {

class tClickLabel;
class tRadioGroupBox;

// A caption without its mnemonic marks, as a label shows it: "&&" is one "&".
QString WithoutMnemonic(const std::string& caption);

class tBinder : public tSyncTarget {
 public:
  explicit tBinder(tQtApplication& app);
  ~tBinder() override;

  void Bind(tCheckBox& box, QCheckBox* widget);
  void Bind(tButton& button, QAbstractButton* widget);
  // A blue label is a link: it gets a hand cursor.
  void Bind(tLabel& label, tClickLabel* widget);
  void Bind(tEdit& edit, QLineEdit* widget);
  void Bind(tEdit& edit, QPlainTextEdit* widget);
  // The number field: the edit's text shown by a spin box with the up-down's range.
  void Bind(tUpDown& upDown, tEdit& edit, QSpinBox* widget);
  void Bind(tRadioGroup& group, tRadioGroupBox* widget);
  // Checkable actions show the item's check mark.
  void Bind(tMenuItem& item, QAction* action);
  void Bind(tTimer& timer);

  void Sync() override;

  class tBinding {
   public:
    virtual ~tBinding() = default;
    virtual void Sync() = 0;
  };

 private:
  tQtApplication& App_;
  std::vector<std::unique_ptr<tBinding>> Bindings_;
};

}  // namespace quarv

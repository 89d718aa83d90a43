#pragma once
// Plain controls that hold exactly the state the program reads and writes. Setting a
// control from code runs its change handler exactly as a click does; a front end binds
// them to real widgets or drives them directly (tests, batch mode).
#include <functional>
#include <string>
#include <vector>

namespace quarv {

using tNotifyEvent = std::function<void()>;

enum class tColor { Window, BtnFace, Blue };

class tControl {
 public:
  explicit tControl(std::string name, std::string caption = {})
      : Name(std::move(name)), Caption(std::move(caption)) {}
  virtual ~tControl() = default;
  const std::string Name;
  std::string Caption;
  std::string Hint;
  bool Enabled = true;
  bool Visible = true;
  tColor Color = tColor::BtnFace;
};

class tLabel : public tControl {
 public:
  using tControl::tControl;
  tNotifyEvent OnClick;
  void Click() {
    if (Enabled && OnClick) OnClick();
  }
};

class tButton : public tControl {
 public:
  using tControl::tControl;
  tNotifyEvent OnClick;
  // A user's click: does nothing while the button is disabled.
  void Click() {
    if (Enabled && OnClick) OnClick();
  }
};

class tCheckBox : public tControl {
 public:
  using tControl::tControl;
  tNotifyEvent OnClick;
  bool Checked() const { return Checked_; }
  // Runs the handler when the state changes.
  void SetChecked(bool checked);
  // A user's click toggles the box.
  void Click() {
    if (Enabled) SetChecked(!Checked_);
  }

 private:
  bool Checked_ = false;
};

class tRadioGroup : public tControl {
 public:
  using tControl::tControl;
  tNotifyEvent OnClick;
  const std::vector<std::string>& Items() const { return Items_; }
  int IndexOf(const std::string& item) const;
  void AddItem(const std::string& item) { Items_.push_back(item); }
  // An item that stays keeps its selection; removing the selected item leaves none.
  void RemoveItem(int index);
  int ItemIndex() const { return ItemIndex_; }
  // Selecting another item runs the handler; -1 clears the selection silently.
  void SetItemIndex(int index);
  std::string SelectedText() const;
  void Click(int index) {
    if (Enabled) SetItemIndex(index);
  }

 private:
  std::vector<std::string> Items_;
  int ItemIndex_ = -1;
};

class tEdit : public tControl {
 public:
  using tControl::tControl;
  std::string Text;
  bool Multiline = false;  // lines joined by "\n"
};

// An up-down control bound to an edit that shows its position.
class tUpDown : public tControl {
 public:
  tUpDown(std::string name, tEdit& associate, int min, int max)
      : tControl(std::move(name)), Associate_(associate), Min_(min), Max_(max) {}
  int Position() const;  // what the edit says, clamped into Min..Max
  void SetPosition(int position);
  int Min() const { return Min_; }
  int Max() const { return Max_; }

 private:
  tEdit& Associate_;
  int Min_, Max_;
};

class tMenuItem : public tControl {
 public:
  using tControl::tControl;
  tNotifyEvent OnClick;
  bool Checked = false;
  // Items with the same number other than 0 are one exclusive choice.
  int RadioGroup = 0;
  void Click() {
    if (Enabled && Visible && OnClick) OnClick();
  }
};

enum class tWindowState { Normal, Minimized, Maximized };
enum class tModalResult { None, Ok, Cancel };

class tForm : public tControl {
 public:
  using tControl::tControl;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  // The front end shows the form no smaller than this.
  int MinWidth = 0, MinHeight = 0;
  tWindowState WindowState = tWindowState::Normal;
  bool Resizable = true;
  // Shown modally, the form closes as soon as a handler sets a result other than None.
  tModalResult ModalResult = tModalResult::None;
  // The buttons that Enter and Esc press in a modal form.
  tButton* DefaultButton = nullptr;
  tButton* CancelButton = nullptr;
  // The control that has the focus each time the form is shown.
  tControl* FirstFocus = nullptr;
  // The application's main window: closing it ends the program, minimising it minimises all.
  bool Main = false;
  // The placement store gave the form its position (it was shown before).
  bool StoredPosition = false;
};

class tTimer {
 public:
  int Interval = 100;
  bool Enabled = false;
  tNotifyEvent OnTimer;
};

}  // namespace quarv

/*
 * Each binding keeps a reference to a core control, a raw pointer to its widget and a copy of what
 * it last wrote, so that Sync touches a widget only where the core changed. User signals travel
 * the other way through tQtApplication::Forward. The binder is a sync target from its construction
 * to its destruction, so each sync of the application reaches every binding it holds. Bindings
 * delete no widgets and are never removed; they live as long as their binder.
 */
#include "qt/Binder.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <type_traits>

#include "qt/ClickLabel.h"
#include "qt/RadioGroupBox.h"

namespace quarv {

// Each '&' is dropped and the character after it kept: "&Save" gives "Save" and "a&&b" gives
// "a&b". A lone '&' at the very end has nothing after it and stays.
QString WithoutMnemonic(const std::string& caption) {
  std::string shown;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return QString::fromStdString(shown);
}

namespace {

// Window maps to the edit background role (Base) and Blue to plain blue; every other colour,
// BtnFace among them, gives the button colour.
QColor ColorOf(tColor color, const QPalette& palette) {
  switch (color) {
    case tColor::Window:
      return palette.color(QPalette::Base);
    case tColor::Blue:
      return Qt::blue;
    default:
      return palette.color(QPalette::Button);
  }
}

// What a widget last showed of its control's common state; the first Sync writes all.
class tControlBinding : public tBinder::tBinding {
 public:
  // Control_ is held by reference, so the control must outlive the binding.
  tControlBinding(const tControl& control, QWidget* widget) : Control_(control), Widget_(widget) {}

  void Sync() override {
    const QSignalBlocker blocker(Widget_);
    // Synced_ turns true before the comparisons, so on the first call every field below is written
    // whatever its cached default happens to be.
    const bool first = !Synced_;
    Synced_ = true;
    if (first || Control_.Caption != Caption_) {
      Caption_ = Control_.Caption;
      ShowCaption(QString::fromStdString(Caption_));
    }
    // Compared with the widget itself rather than a cache, because a subclass may combine more
    // than one flag into the shown value.
    if (first || ShownEnabled() != Widget_->isEnabled()) Widget_->setEnabled(ShownEnabled());
    if (first || Control_.Visible != Visible_) {
      Visible_ = Control_.Visible;
      Widget_->setVisible(Visible_);
    }
    if (first || Control_.Hint != Hint_) {
      Hint_ = Control_.Hint;
      Widget_->setToolTip(QString::fromStdString(Hint_));
    }
    if (first || Control_.Color != Color_) {
      Color_ = Control_.Color;
      ShowColor(Color_);
    }
    // Runs on every Sync, after the common fields, so a subclass can still correct what the user
    // changed in the widget.
    SyncState();
  }

 protected:
  virtual void ShowCaption(const QString& caption) = 0;
  virtual bool ShownEnabled() const { return Control_.Enabled; }
  // Only labels and edits override this; the other kinds show no colour.
  virtual void ShowColor(tColor) {}
  // The kind's own state, compared with what the widget holds (the user may change it).
  virtual void SyncState() {}

 private:
  const tControl& Control_;
  QWidget* Widget_;
  bool Synced_ = false;
  std::string Caption_, Hint_;
  // Defaults matching a new widget; they only matter after the first call, which writes everything
  // anyway.
  bool Visible_ = true;
  tColor Color_ = tColor::BtnFace;
};

class tCheckBoxBinding : public tControlBinding {
 public:
  tCheckBoxBinding(tQtApplication& app, tCheckBox& box, QCheckBox* widget)
      : tControlBinding(box, widget), Box_(box), Widget_(widget) {
    // Qt toggles the box before clicked fires; Click decides the real state, and SyncState later
    // sets the widget to Box_.Checked() if the two disagree.
    QObject::connect(widget, &QCheckBox::clicked,
                     [&app, &box] { app.Forward([&box] { box.Click(); }); });
  }

 private:
  void ShowCaption(const QString& caption) override { Widget_->setText(caption); }
  void SyncState() override {
    // Compared with the widget, not a cache, since the user's click has already changed it.
    if (Widget_->isChecked() != Box_.Checked()) Widget_->setChecked(Box_.Checked());
  }
  tCheckBox& Box_;
  QCheckBox* Widget_;
};

class tButtonBinding : public tControlBinding {
 public:
  tButtonBinding(tQtApplication& app, tButton& button, QAbstractButton* widget)
      : tControlBinding(button, widget), Widget_(widget) {
    QObject::connect(widget, &QAbstractButton::clicked,
                     [&app, &button] { app.Forward([&button] { button.Click(); }); });
  }

 private:
  void ShowCaption(const QString& caption) override { Widget_->setText(caption); }
  QAbstractButton* Widget_;
};

class tLabelBinding : public tControlBinding {
 public:
  tLabelBinding(tQtApplication& app, tLabel& label, tClickLabel* widget)
      : tControlBinding(label, widget), Label_(label), Widget_(widget) {
    QObject::connect(widget, &tClickLabel::clicked,
                     [&app, &label] { app.Forward([&label] { label.Click(); }); });
  }

 private:
  // The caption is read again from the label so that its mnemonic marks can be dropped from the
  // std::string form.
  void ShowCaption(const QString&) override { Widget_->setText(WithoutMnemonic(Label_.Caption)); }
  void ShowColor(tColor color) override {
    // Only the enabled looks: a disabled label keeps the style's grey.
    QPalette palette = Widget_->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      palette.setColor(
          group, QPalette::WindowText,
          color == tColor::Blue ? QColor(Qt::blue) : QPalette().color(group, QPalette::WindowText));
    }
    Widget_->setPalette(palette);
    if (color == tColor::Blue)
      Widget_->setCursor(Qt::PointingHandCursor);
    else
      Widget_->unsetCursor();
  }
  tLabel& Label_;
  tClickLabel* Widget_;
};

// The text of an edit of one line or of many.
QString TextOf(const QLineEdit* widget) { return widget->text(); }
QString TextOf(const QPlainTextEdit* widget) { return widget->toPlainText(); }
// QLineEdit::setText does not emit textEdited, so writing the text never looks like typing.
void ShowText(QLineEdit* widget, const QString& text) { widget->setText(text); }
void ShowText(QPlainTextEdit* widget, const QString& text) { widget->setPlainText(text); }

template <class tWidget>
class tEditBinding : public tControlBinding {
 public:
  tEditBinding(tQtApplication& app, tEdit& edit, tWidget* widget)
      : tControlBinding(edit, widget), Edit_(edit), Widget_(widget) {
    // Text_ is what the widget last held; text equal to it forwards nothing.
    const auto edited = [this, &app] {
      const std::string text = TextOf(Widget_).toStdString();
      // The handler updates Text_ together with the core, so the next SyncState finds them equal
      // and leaves the widget alone instead of rewriting it and resetting the caret.
      if (text != Text_) app.Forward([this, text] { Edit_.Text = Text_ = text; });
    };
    // QLineEdit's textEdited fires for the user's changes only; QPlainTextEdit has no such signal,
    // so textChanged is used and its own writes are muted by the blocker in Sync.
    if constexpr (std::is_same_v<tWidget, QLineEdit>)
      QObject::connect(widget, &QLineEdit::textEdited, edited);
    else
      QObject::connect(widget, &QPlainTextEdit::textChanged, edited);
  }

 private:
  void ShowCaption(const QString&) override {}
  void ShowColor(tColor color) override {
    QPalette palette = Widget_->palette();
    // The base colour is taken from the application's palette, not from the widget's, which may
    // already carry an earlier tint.
    palette.setColor(QPalette::Base, ColorOf(color, QPalette()));
    Widget_->setPalette(palette);
  }
  void SyncState() override {
    // Shown_ forces the first write even when the core's text is empty and so equal to the empty
    // Text_.
    if (Edit_.Text == Text_ && Shown_) return;
    Shown_ = true;
    Text_ = Edit_.Text;
    ShowText(Widget_, QString::fromStdString(Text_));
  }
  tEdit& Edit_;
  tWidget* Widget_;
  std::string Text_;
  bool Shown_ = false;
};

class tUpDownBinding : public tControlBinding {
 public:
  // The common state comes from the edit: caption, visibility, hint and colour are the edit's,
  // while enabled needs both controls.
  tUpDownBinding(tQtApplication& app, tUpDown& upDown, tEdit& edit, QSpinBox* widget)
      : tControlBinding(edit, widget), UpDown_(upDown), Edit_(edit), Widget_(widget) {
    // The range is read once, here.
    widget->setRange(upDown.Min(), upDown.Max());
    widget->setWrapping(false);
    QObject::connect(widget, &QSpinBox::valueChanged, [&app, &edit](int value) {
      // The value reaches the edit as decimal text: 42 becomes "42".
      app.Forward([&edit, value] { edit.Text = std::to_string(value); });
    });
  }

 private:
  void ShowCaption(const QString&) override {}
  bool ShownEnabled() const override { return Edit_.Enabled && UpDown_.Enabled; }
  void SyncState() override {
    // The spin box shows the up-down's Position, not a number parsed from the edit's text.
    if (Widget_->value() != UpDown_.Position()) Widget_->setValue(UpDown_.Position());
  }
  tUpDown& UpDown_;
  tEdit& Edit_;
  QSpinBox* Widget_;
};

class tRadioGroupBinding : public tControlBinding {
 public:
  tRadioGroupBinding(tQtApplication& app, tRadioGroup& group, tRadioGroupBox* widget)
      : tControlBinding(group, widget), Group_(group), Widget_(widget) {
    QObject::connect(widget, &tRadioGroupBox::itemClicked, [&app, &group](int index) {
      app.Forward([&group, index] { group.Click(index); });
    });
  }

 private:
  void ShowCaption(const QString& caption) override { Widget_->setTitle(caption); }
  void SyncState() override {
    // The buttons are rebuilt only when the list of items changes; the chosen index is compared
    // separately on every call.
    if (Group_.Items() != Items_) {
      Items_ = Group_.Items();
      std::vector<QString> texts;
      for (const std::string& item : Items_) texts.push_back(QString::fromStdString(item));
      Widget_->SetItems(texts);
    }
    // Runs after any rebuild, so a new list gets its index at once.
    if (Widget_->ItemIndex() != Group_.ItemIndex()) Widget_->SetItemIndex(Group_.ItemIndex());
  }
  tRadioGroup& Group_;
  tRadioGroupBox* Widget_;
  std::vector<std::string> Items_;
};

class tMenuItemBinding : public tBinder::tBinding {
 public:
  tMenuItemBinding(tQtApplication& app, tMenuItem& item, QAction* action)
      : Item_(item), Action_(action) {
    QObject::connect(action, &QAction::triggered,
                     [&app, &item] { app.Forward([&item] { item.Click(); }); });
  }

  void Sync() override {
    const QSignalBlocker blocker(Action_);
    // The first call always writes the caption; Synced_ is set just after, to the same effect as
    // in tControlBinding.
    if (!Synced_ || Item_.Caption != Caption_) {
      Caption_ = Item_.Caption;
      Action_->setText(QString::fromStdString(Caption_));
    }
    Synced_ = true;
    // Enabled and visible are compared with the action itself, so no cache is needed.
    if (Action_->isEnabled() != Item_.Enabled) Action_->setEnabled(Item_.Enabled);
    if (Action_->isVisible() != Item_.Visible) Action_->setVisible(Item_.Visible);
    // A non-checkable action ignores the item's Checked.
    if (Action_->isCheckable() && Action_->isChecked() != Item_.Checked)
      Action_->setChecked(Item_.Checked);
  }

 private:
  tMenuItem& Item_;
  QAction* Action_;
  std::string Caption_;
  bool Synced_ = false;
};

// The core's timer runs while it is enabled and fires every interval.
class tTimerBinding : public tBinder::tBinding {
 public:
  tTimerBinding(tQtApplication& app, tTimer& timer) : Timer_(timer) {
    // QtTimer_ is a member, so it is stopped and disconnected when the binding is destroyed.
    QObject::connect(&QtTimer_, &QTimer::timeout, [&app, &timer] {
      app.Forward([&timer] {
        // Enabled is checked again when the handler runs, because the Qt timer only stops at the
        // next Sync; a timer without OnTimer does nothing.
        if (timer.Enabled && timer.OnTimer) timer.OnTimer();
      });
    });
  }

  void Sync() override {
    if (QtTimer_.interval() != Timer_.Interval) QtTimer_.setInterval(Timer_.Interval);
    // Start and stop only on a change, so a running timer keeps its phase across syncs.
    if (Timer_.Enabled && !QtTimer_.isActive()) QtTimer_.start();
    if (!Timer_.Enabled && QtTimer_.isActive()) QtTimer_.stop();
  }

 private:
  tTimer& Timer_;
  QTimer QtTimer_;
};

}  // namespace

// Registered here and removed in the destructor, so the application never syncs a destroyed
// binder.
tBinder::tBinder(tQtApplication& app) : App_(app) { App_.AddSyncTarget(this); }

tBinder::~tBinder() { App_.RemoveSyncTarget(this); }

void tBinder::Sync() {
  // In the order of binding; each binding reads only its own control.
  for (auto& binding : Bindings_) binding->Sync();
}

// Each Bind appends a binding; binding one widget twice gives two bindings that both write it.
void tBinder::Bind(tCheckBox& box, QCheckBox* widget) {
  Bindings_.push_back(std::make_unique<tCheckBoxBinding>(App_, box, widget));
}

void tBinder::Bind(tButton& button, QAbstractButton* widget) {
  Bindings_.push_back(std::make_unique<tButtonBinding>(App_, button, widget));
}

void tBinder::Bind(tLabel& label, tClickLabel* widget) {
  Bindings_.push_back(std::make_unique<tLabelBinding>(App_, label, widget));
}

void tBinder::Bind(tEdit& edit, QLineEdit* widget) {
  Bindings_.push_back(std::make_unique<tEditBinding<QLineEdit>>(App_, edit, widget));
}

void tBinder::Bind(tEdit& edit, QPlainTextEdit* widget) {
  Bindings_.push_back(std::make_unique<tEditBinding<QPlainTextEdit>>(App_, edit, widget));
}

void tBinder::Bind(tUpDown& upDown, tEdit& edit, QSpinBox* widget) {
  Bindings_.push_back(std::make_unique<tUpDownBinding>(App_, upDown, edit, widget));
}

void tBinder::Bind(tRadioGroup& group, tRadioGroupBox* widget) {
  Bindings_.push_back(std::make_unique<tRadioGroupBinding>(App_, group, widget));
}

void tBinder::Bind(tMenuItem& item, QAction* action) {
  Bindings_.push_back(std::make_unique<tMenuItemBinding>(App_, item, action));
}

void tBinder::Bind(tTimer& timer) {
  Bindings_.push_back(std::make_unique<tTimerBinding>(App_, timer));
}

}  // namespace quarv

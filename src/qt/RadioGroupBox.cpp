/*
 * Keeps one radio button per item inside a group box, placed column by column at a fixed pitch.
 * The checked state is set only by SetItemIndex. Clicks and arrow keys emit itemClicked with an
 * index and leave the choice to the receiver. The buttons take no Tab focus themselves, and
 * FocusTarget names the button that Tab should reach.
 */
#include "qt/RadioGroupBox.h"

#include <QKeyEvent>
#include <QRadioButton>
#include <algorithm>

namespace quarv {

namespace {

constexpr int kMarginLeft = 8, kMarginTop = 6;

}  // namespace

tRadioGroupBox::tRadioGroupBox(QWidget* parent, int rows, int itemHeight, int columnWidth)
    : QGroupBox(parent), Rows_(rows), ItemHeight_(itemHeight), ColumnWidth_(columnWidth) {}

QRadioButton* tRadioGroupBox::FocusTarget() const {
  if (Checked_ >= 0 && Checked_ < ItemCount()) return Buttons_[Checked_];
  return Buttons_.empty() ? nullptr : Buttons_.front();
}

void tRadioGroupBox::SetItems(const std::vector<QString>& items) {
  // Later: the items may change in the handler of a click on one of them.
  for (QRadioButton* button : Buttons_) {
    button->hide();
    // The buttons are hidden at once but deleted later, because the handler that caused this call
    // may still be running on one of them.
    button->deleteLater();
  }
  Buttons_.clear();
  Checked_ = -1;
  for (size_t i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    // With auto-exclusion off, Qt unchecks no siblings, and SetItemIndex sets every button's
    // state.
    button->setAutoExclusive(false);
    button->setFocusPolicy(Qt::ClickFocus);
    button->installEventFilter(this);
    const int index = static_cast<int>(i);
    // Example with 4 rows and width 270: item 5 goes to column 1, row 1, at x 8+270 = 278, y 6+21
    // = 27.
    button->setGeometry(kMarginLeft + index / Rows_ * ColumnWidth_,
                        kMarginTop + index % Rows_ * ItemHeight_, ColumnWidth_ - 4, ItemHeight_);
    connect(button, &QRadioButton::clicked, this, [this, index] { emit itemClicked(index); });
    button->show();
    Buttons_.push_back(button);
  }
}

void tRadioGroupBox::SetItemIndex(int index) {
  // The focus is checked before the states change, so it can move with the checked item.
  const bool focused = std::any_of(Buttons_.begin(), Buttons_.end(),
                                   [](const QRadioButton* b) { return b->hasFocus(); });
  for (size_t i = 0; i < Buttons_.size(); ++i)
    Buttons_[i]->setChecked(static_cast<int>(i) == index);
  // An index outside the items checks no button. FocusTarget then falls back to the first button.
  Checked_ = index;
  if (focused && FocusTarget()) FocusTarget()->setFocus(Qt::OtherFocusReason);
}

bool tRadioGroupBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QGroupBox::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  int step = 0;
  if (key == Qt::Key_Up || key == Qt::Key_Left) step = -1;
  if (key == Qt::Key_Down || key == Qt::Key_Right) step = 1;
  if (step == 0) return QGroupBox::eventFilter(watched, event);
  // With nothing checked (-1), Down asks for item 0 and Up asks for nothing.
  const int next = Checked_ + step;
  if (next >= 0 && next < ItemCount()) emit itemClicked(next);
  // Arrow keys are always consumed, even at either end, so the button's own arrow handling never
  // runs.
  return true;
}

}  // namespace quarv

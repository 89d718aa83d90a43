#include "qt/RadioGroupBox.h"

#include <QRadioButton>

namespace quarv {

namespace {

constexpr int kMarginLeft = 8, kMarginTop = 6;

}  // namespace

tRadioGroupBox::tRadioGroupBox(QWidget* parent, int rows, int itemHeight, int columnWidth)
    : QGroupBox(parent), Rows_(rows), ItemHeight_(itemHeight), ColumnWidth_(columnWidth) {}

void tRadioGroupBox::SetItems(const std::vector<QString>& items) {
  // Later: the items may change in the handler of a click on one of them.
  for (QRadioButton* button : Buttons_) {
    button->hide();
    button->deleteLater();
  }
  Buttons_.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    button->setAutoExclusive(false);
    const int index = static_cast<int>(i);
    button->setGeometry(kMarginLeft + index / Rows_ * ColumnWidth_,
                        kMarginTop + index % Rows_ * ItemHeight_, ColumnWidth_ - 4, ItemHeight_);
    connect(button, &QRadioButton::clicked, this, [this, index] { emit itemClicked(index); });
    button->show();
    Buttons_.push_back(button);
  }
}

void tRadioGroupBox::SetItemIndex(int index) {
  for (size_t i = 0; i < Buttons_.size(); ++i)
    Buttons_[i]->setChecked(static_cast<int>(i) == index);
}

}  // namespace quarv

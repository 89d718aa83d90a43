#pragma once
// A radio group whose items come and go: a group box with one radio button per item,
// laid out in columns at a fixed pitch, so that labels beside it can line up with them.
// Which button is checked is set from outside only. The group is one Tab stop, its checked
// button taking the focus, and the arrow keys ask for the item before or after it.
#include <QGroupBox>
#include <QString>
#include <vector>

class QRadioButton;

namespace quarv {

class tRadioGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  // Items fill a column of rows before the next column begins.
  tRadioGroupBox(QWidget* parent, int rows, int itemHeight, int columnWidth);

  void SetItems(const std::vector<QString>& items);
  void SetItemIndex(int index);
  int ItemCount() const { return static_cast<int>(Buttons_.size()); }
  int ItemIndex() const { return Checked_; }
  // Where Tab puts the focus in the group: the checked item, or else the first.
  QRadioButton* FocusTarget() const;
  QRadioButton* Item(int index) const { return Buttons_[index]; }

 signals:
  void itemClicked(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int Checked_ = -1;
  const int Rows_, ItemHeight_, ColumnWidth_;
  std::vector<QRadioButton*> Buttons_;
};

}  // namespace quarv

/*
 * Change logic for the controls. Handlers run only when a value really changes. A radio group's
 * selection follows item removals. An up-down's position is read from its edit's text on each
 * call.
 */
#include "ui/Controls.h"

#include <algorithm>
#include <charconv>

namespace quarv {

void tCheckBox::SetChecked(bool checked) {
  // Setting the same value runs no handler.
  if (checked == Checked_) return;
  Checked_ = checked;
  if (OnClick) OnClick();
}

int tRadioGroup::IndexOf(const std::string& item) const {
  auto it = std::find(Items_.begin(), Items_.end(), item);
  return it == Items_.end() ? -1 : static_cast<int>(it - Items_.begin());
}

void tRadioGroup::RemoveItem(int index) {
  // An index out of range is ignored.
  if (index < 0 || index >= static_cast<int>(Items_.size())) return;
  Items_.erase(Items_.begin() + index);
  // Items a, b, c with 2 selected: removing 0 makes the selection 1, still c.
  if (index == ItemIndex_)
    ItemIndex_ = -1;
  else if (index < ItemIndex_)
    --ItemIndex_;
}

void tRadioGroup::SetItemIndex(int index) {
  // -1 is accepted; other out-of-range indexes and the current index change nothing.
  if (index < -1 || index >= static_cast<int>(Items_.size()) || index == ItemIndex_) return;
  ItemIndex_ = index;
  if (index >= 0 && OnClick) OnClick();
}

std::string tRadioGroup::SelectedText() const {
  return ItemIndex_ >= 0 ? Items_[ItemIndex_] : std::string();
}

int tUpDown::Position() const {
  int value = 0;
  const std::string& text = Associate_.Text;
  // from_chars reads leading digits only: "12abc" gives 12, while empty or non-numeric text leaves
  // 0, which the clamp then moves into range.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large to hold becomes Min or Max by its sign, for example "-99999999999" becomes
  // Min.
  if (ec == std::errc::result_out_of_range) value = text.starts_with('-') ? Min_ : Max_;
  (void)end;
  return std::clamp(value, Min_, Max_);
}

void tUpDown::SetPosition(int position) {
  Associate_.Text = std::to_string(std::clamp(position, Min_, Max_));
}

}  // namespace quarv

/*
 * Builds the parameter window from fixed geometry tables: each row names a member of the core form
 * and a rectangle, and Place creates one widget per row, binds it to that member through Binder_
 * and records it in Widgets_. The constructor then sorts the recorded widgets into reading order.
 * focusNextPrevChild walks that order, skipping disabled or hidden widgets and treating each radio
 * group as one stop. Enter, mouse moves and closing are passed back to the core form.
 */
#include "qt/ParamWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <algorithm>
#include <vector>

#include "qt/ClickLabel.h"
#include "qt/Fonts.h"
#include "qt/RadioGroupBox.h"
#include "qt/TabOrder.h"

namespace quarv {

namespace {

using F = TParamForm;

// Inside the "Command line" group.
const tPlaced<tLabel> kGroupLabels[] = {
    {&F::MyName, {10, 22, 46, 22}},       {&F::Label02, {56, 22, 8, 22}},
    {&F::Label03, {397, 22, 8, 22}},      {&F::Label01, {66, 45, 80, 14}},
    {&F::LblOutput, {313, 334, 240, 22}},
};
// These rectangles are relative to the "Command line" group box, because CreateSettings passes
// that group as the parent.
const tPlaced<tEdit> kEdits[] = {{&F::Pfad, {64, 22, 330, 22}},
                                 {&F::DateiName, {60, 334, 250, 22}}};
const tPlaced<tCheckBox> kCheckBoxes[] = {
    {&F::CheckBoxE, {14, 248, 272, 20}}, {&F::CheckBoxF, {290, 248, 280, 20}},
    {&F::CheckBoxT, {14, 268, 272, 20}}, {&F::CheckBoxQ, {290, 268, 280, 20}},
    {&F::CheckBoxG, {14, 288, 272, 20}}, {&F::CheckBoxB, {290, 288, 280, 20}},
    {&F::CheckBoxL, {14, 308, 272, 20}}, {&F::CheckBoxC, {290, 308, 280, 20}},
    {&F::CheckBoxW, {14, 334, 46, 22}},  {&F::CheckBoxN, {14, 360, 300, 20}},
};
const tPlaced<tButton> kButtons[] = {{&F::BtnPath, {410, 20, 156, 26}},
                                     {&F::BtnFile, {320, 357, 124, 26}},
                                     {&F::BtnStartStop, {456, 357, 110, 26}}};
constexpr QRect kDetailsGroup{10, 64, 150, 74}, kExplainGroup{166, 64, 400, 74},
    kSortGroup{10, 144, 556, 96}, kNumberField{54, 112, 70, 20};
// The same pitch is used for the radio items and for the explain labels beside them, so label i
// stands level with item i.
constexpr int kItemHeight = 21;

// One label beside each item of the details group, inside the explain group.
tLabel TParamForm::*const kExplainLabels[] = {&F::LblAllDirs, &F::Lbl1Dir, &F::LblNDir};

// The contact panel: a caption and its value labels on each line.
struct tContactLine {
  const char* Caption;
  // Indexes kColumnLeft.
  int Column;  // 0 left, 1 right
  // Counted in rows of kContactPitch below kContactTop.
  int Line;
  // An unused second slot is null and gets no widget. When both slots are set, the first one gets
  // the narrow kRegionWidth.
  tLabel TParamForm::*Values[2];
};
const tContactLine kContactLines[] = {
    {"Author:", 0, 0, {&F::Author}},
    {"Address:", 0, 1, {&F::Strasse}},
    {"", 0, 2, {&F::Ort}},
    {"Telephone:", 0, 3, {&F::Region, &F::Telefon}},
    {"Telefax:", 0, 4, {&F::Telefax}},
    {"eMail:", 1, 0, {&F::eMail}},
    {"Internet:", 1, 1, {&F::Internet}},
    {"Compiler:", 1, 2, {&F::Compiler}},
    {"Release:", 1, 3, {&F::Release}},
};
// The counting options' note stands between the group and the contact panel.
constexpr QRect kOptionsNote{12, 396, 566, 16};
constexpr int kContactTop = 414, kContactPitch = 14, kCaptionWidth = 80, kColumnLeft[] = {6, 300},
              kValueWidth = 200, kRegionWidth = 50;

}  // namespace

// The order matters: every widget is created and bound before Sync runs, and Widgets_ is complete
// before the Tab order is taken from it.
tParamWindow::tParamWindow(tQtApplication& app, TParamForm& form)
    : Form(form), App_(app), Binder_(app), Binding_(app, form, *this) {
  // CustomizeWindowHint keeps only the listed hints, so the frame has a title, system menu,
  // minimize and close, but no maximize button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(ParamFont());
  setFixedSize(Form.Width, Form.Height);
  ParamGroup_ = new QGroupBox("Command line", this);
  // The group starts at y 4, so its height is 4 short of kSettingsHeight and it ends exactly
  // there.
  ParamGroup_->setGeometry(6, 4, 578, TParamForm::kSettingsHeight - 4);
  CreateSettings(ParamGroup_);
  // The options note is a child of the window, not of the group, so its rectangle is in window
  // coordinates.
  auto* note = new tClickLabel(this);
  note->setGeometry(kOptionsNote);
  Binder_.Bind(Form.LblOptions, note);
  Widgets_[&Form.LblOptions] = note;
  CreateContactPanel();
  // Mouse tracking makes Qt deliver mouse moves with no button pressed. Both the window and the
  // group are watched, and eventFilter forwards those moves to the core.
  for (QWidget* tracked : {static_cast<QWidget*>(this), static_cast<QWidget*>(ParamGroup_)}) {
    tracked->setMouseTracking(true);
    tracked->installEventFilter(this);
  }
  Binding_.OnClose = [this] { Form.FormClose(); };
  Binder_.Sync();
  // UpDown and Zwischenergebnisse map to the same spin box. The list is therefore sorted by
  // address and made unique, so that no widget becomes two Tab stops.
  std::vector<QWidget*> widgets;
  for (const auto& [control, widget] : Widgets_) widgets.push_back(widget);
  std::sort(widgets.begin(), widgets.end());
  widgets.erase(std::unique(widgets.begin(), widgets.end()), widgets.end());
  Stops_ = ByPosition(*this, widgets);
}

// Tab goes through the window as it is laid out; a radio group is one stop, its checked item.
bool tParamWindow::focusNextPrevChild(bool next) {
  // Stops are filtered on every key press, because widgets can be enabled, disabled, shown or
  // hidden at run time.
  std::vector<QWidget*> stops;
  for (QWidget* widget : Stops_) {
    // A group with no items gives a null target, which the next check skips.
    if (auto* group = qobject_cast<tRadioGroupBox*>(widget)) widget = group->FocusTarget();
    // Radio buttons only take click focus, so the cast is what admits them as stops.
    if (widget && widget->isEnabled() && widget->isVisible() &&
        (widget->focusPolicy() & Qt::TabFocus || qobject_cast<QRadioButton*>(widget)))
      stops.push_back(widget);
  }
  if (stops.empty()) return false;
  QWidget* focused = focusWidget();
  // The focus counts as being on a group's stop when it sits on any radio button of that group,
  // not only on the checked one.
  auto at = std::find_if(stops.begin(), stops.end(), [focused](QWidget* stop) {
    return stop == focused || stop->isAncestorOf(focused) ||
           (focused && focused->parentWidget() == stop->parentWidget() &&
            qobject_cast<tRadioGroupBox*>(stop->parentWidget()));
  });
  // When the focus is on no stop, Tab starts from the last stop and wraps to the first (index
  // size-1, +1 mod size = 0). Shift+Tab starts from index 0 and wraps to the last.
  size_t index = at == stops.end() ? (next ? stops.size() - 1 : 0) : at - stops.begin();
  index = next ? (index + 1) % stops.size() : (index + stops.size() - 1) % stops.size();
  stops[index]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

template <typename Widget, typename Control, size_t N>
void tParamWindow::Place(const tPlaced<Control> (&rows)[N], QWidget* parent) {
  for (const auto& [member, geometry] : rows) {
    auto* widget = new Widget(parent);
    widget->setGeometry(geometry);
    // The member pointer picks the core control inside Form, so one table type serves every
    // control kind.
    Binder_.Bind(Form.*member, widget);
    Widgets_[&(Form.*member)] = widget;
  }
}

void tParamWindow::CreateSettings(QGroupBox* group) {
  Place<tClickLabel>(kGroupLabels, group);
  Place<QLineEdit>(kEdits, group);
  Place<QCheckBox>(kCheckBoxes, group);
  Place<QPushButton>(kButtons, group);
  // This lookup relies on the buttons having been placed just above. at throws if a control has no
  // widget.
  static_cast<QPushButton*>(Widgets_.at(&Form.BtnPath))
      ->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  static_cast<QPushButton*>(Widgets_.at(&Form.BtnFile))
      ->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  // DefaultButton must point to one of the placed buttons, or at throws.
  if (Form.DefaultButton) {
    DefaultButton_ = static_cast<QPushButton*>(Widgets_.at(Form.DefaultButton));
    DefaultButton_->setDefault(true);
  }

  // Three rows in one column, each 150-12 = 138 wide.
  auto* details = new tRadioGroupBox(group, 3, kItemHeight, kDetailsGroup.width() - 12);
  details->setGeometry(kDetailsGroup);
  Binder_.Bind(Form.DetailsGroup, details);
  Widgets_[&Form.DetailsGroup] = details;
  auto* explain = new QGroupBox(group);
  explain->setGeometry(kExplainGroup);
  // The labels start at y 6 and step by 21, which matches the radio group's top margin and item
  // pitch. The explain and details groups share their top, so each label lines up with its item.
  for (int i = 0; i < 3; ++i) {
    auto* label = new tClickLabel(explain);
    label->setGeometry(10, 6 + i * kItemHeight, kExplainGroup.width() - 20, kItemHeight);
    Binder_.Bind(Form.*kExplainLabels[i], label);
    Widgets_[&(Form.*kExplainLabels[i])] = label;
  }
  auto* number = new QSpinBox(group);
  number->setGeometry(kNumberField);
  // One spin box is bound to two core controls at once.
  Binder_.Bind(Form.UpDown, Form.Zwischenergebnisse, number);
  Widgets_[&Form.UpDown] = Widgets_[&Form.Zwischenergebnisse] = number;
  // Four rows, with columns (556-16)/2 = 270 wide, so a fifth item starts the second column.
  auto* sort = new tRadioGroupBox(group, 4, kItemHeight, (kSortGroup.width() - 16) / 2);
  sort->setGeometry(kSortGroup);
  Binder_.Bind(Form.SortGroup, sort);
  Widgets_[&Form.SortGroup] = sort;
}

// Example for the Telephone line: left 6, top 414+3*14 = 456. The caption spans x 6 to 86, and
// values start at 92. Region is 50 wide, the next x is 92+52 = 144, and Telefon gets 200 from
// there.
void tParamWindow::CreateContactPanel() {
  for (const tContactLine& line : kContactLines) {
    const int left = kColumnLeft[line.Column], top = kContactTop + line.Line * kContactPitch;
    auto* caption = new QLabel(line.Caption, this);
    caption->setGeometry(left, top, kCaptionWidth, kContactPitch);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    int x = left + kCaptionWidth + 6;
    for (tLabel TParamForm::*member : line.Values) {
      if (member == nullptr) continue;
      auto* value = new tClickLabel(this);
      // Only the first of two values is narrow. A single value always gets kValueWidth.
      const int width = line.Values[1] && member == line.Values[0] ? kRegionWidth : kValueWidth;
      value->setGeometry(x, top, width, kContactPitch);
      x += width + 2;
      Binder_.Bind(Form.*member, value);
      Widgets_[&(Form.*member)] = value;
    }
  }
}

// Enter presses the focused button, or else the default button.
void tParamWindow::keyPressEvent(QKeyEvent* event) {
  // Any other key goes to the base handler unchanged.
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
    return QWidget::keyPressEvent(event);
  auto* focused = qobject_cast<QPushButton*>(focusWidget());
  // With no focused button and no default button, Enter is consumed and does nothing.
  if (QPushButton* pressed = focused ? focused : DefaultButton_) pressed->click();
}

bool tParamWindow::eventFilter(QObject* watched, QEvent* event) {
  // The event is passed on afterwards, so the watched widgets still handle the move themselves.
  if (event->type() == QEvent::MouseMove && (watched == this || watched == ParamGroup_))
    App_.Forward([this] { Form.FormMouseMove(); });
  return QWidget::eventFilter(watched, event);
}

}  // namespace quarv

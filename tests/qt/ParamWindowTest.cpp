// The parameter window's widgets and the output window's menus, driven as a user does.
#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "QtHarness.h"
#include "qt/ClickLabel.h"
#include "qt/RadioGroupBox.h"

namespace quarv::test {
namespace {

// The window's size is fixed because its minimum and maximum sizes are equal, so only the minimise
// hint is expected. The ampersands in the captions are Qt mnemonics. The start button is the
// default button, and that is what lets Return start a run in EnterPressesTheStartButton.
TEST(ParamWindow, IsAFixedWindowWithAMinimiseBoxOnly) {
  tGui gui({});
  QWidget& window = gui.Program.ParamWindow;
  EXPECT_EQ(window.windowTitle(), "Quarv Parameters");
  EXPECT_EQ(window.size(), QSize(590, 487));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(gui.Param<QCheckBox>(gui.Form().CheckBoxE)->text(), "-&E list Bytes instead of KBytes");
  EXPECT_EQ(gui.Param<QPushButton>(gui.Form().BtnStartStop)->text(), "Sta&rt");
  EXPECT_TRUE(gui.Param<QPushButton>(gui.Form().BtnStartStop)->isDefault());
}

// The Windows fonts where they are installed, else their metric twins from fonts-liberation.
TEST(ParamWindow, FontsAreTheDesignsOrTheirTwins) {
  // QFontInfo reports the family that was actually resolved, not the one requested, so either
  // family of each pair is accepted. The pixel size is checked on the grid's resolved font, while
  // the point size is checked on the font the parameter window asks for.
  tGui gui({});
  const QString param = QFontInfo(gui.Program.ParamWindow.font()).family();
  const QString grid = QFontInfo(gui.Grid().font()).family();
  EXPECT_TRUE(param == "MS Sans Serif" || param == "Liberation Sans") << param.toStdString();
  EXPECT_TRUE(grid == "Courier New" || grid == "Liberation Mono") << grid.toStdString();
  EXPECT_EQ(QFontInfo(gui.Grid().font()).pixelSize(), 11);
  EXPECT_EQ(gui.Program.ParamWindow.font().pointSize(), 8);
}

TEST(ParamWindow, CheckBoxClickChangesTheMenuCheckAndRebuildsTheColumns) {
  // Starting with -T turns the Modified column on, so that the later click on the T box can be
  // seen turning it off. The header row of ViewRows shows the columns, and it exists before any
  // listing is made.
  tGui gui({"-T"});
  QCheckBox* e = gui.Param<QCheckBox>(gui.Form().CheckBoxE);
  EXPECT_FALSE(e->isChecked());
  EXPECT_EQ(gui.ViewRows().front(), "KByte\tModified\tPath");
  // A click on the E indicator has to reach three places: the widget itself, the form's own
  // CheckBoxE state, and the Bytes/KBytes menu pair. The two menu items behave as a pair, so
  // checking Bytes unchecks KBytes. The header row is then rebuilt from "KByte" to "Byte" without
  // any run being started.
  ClickIndicator(e);
  EXPECT_TRUE(e->isChecked());
  EXPECT_TRUE(gui.Form().CheckBoxE.Checked());
  EXPECT_TRUE(gui.Action(gui.Output().MnuShowBytes)->isChecked());
  EXPECT_FALSE(gui.Action(gui.Output().MnuShowKBytes)->isChecked());
  EXPECT_EQ(gui.ViewRows().front(), "Byte\tModified\tPath");
  // Clearing T drops the Modified column, which leaves two columns, and unchecks the matching menu
  // item. The unit chosen earlier is kept in the header, as "Byte".
  ClickIndicator(gui.Param<QCheckBox>(gui.Form().CheckBoxT));
  EXPECT_FALSE(gui.Action(gui.Output().MnuShowModifiedTime)->isChecked());
  EXPECT_EQ(gui.ViewRows().front(), "Byte\tPath");
}

// With no switches F starts checked. Triggering a checkable menu action flips it, and the matching
// check box has to follow.
TEST(ParamWindow, MenuClickChangesTheCheckBox) {
  tGui gui({});
  QCheckBox* f = gui.Param<QCheckBox>(gui.Form().CheckBoxF);
  EXPECT_TRUE(f->isChecked());
  gui.Action(gui.Output().MnuShowFiles)->trigger();
  EXPECT_FALSE(f->isChecked());
  EXPECT_FALSE(gui.Action(gui.Output().MnuShowFiles)->isChecked());
  // After the trigger the sum-all-dirs item reads checked while the L box reads unchecked. The
  // test holds the two to opposite values.
  gui.Action(gui.Output().MnuSumAllDirs)->trigger();
  EXPECT_FALSE(gui.Param<QCheckBox>(gui.Form().CheckBoxL)->isChecked());
  EXPECT_TRUE(gui.Action(gui.Output().MnuSumAllDirs)->isChecked());
}

TEST(ParamWindow, SortItemsComeAndGoWithTheirSwitches) {
  // With -FEL the sort group offers four items, and the fourth is the same-sorting one. Selecting
  // it must also check the menu's same-sorting entry.
  tGui gui({"-FEL"});
  auto* sort = gui.Param<tRadioGroupBox>(gui.Form().SortGroup);
  ASSERT_EQ(sort->ItemCount(), 4);
  EXPECT_EQ(sort->Item(3)->text(), "-&Z sort by same");
  ClickIndicator(sort->Item(3));
  EXPECT_TRUE(sort->Item(3)->isChecked());
  EXPECT_TRUE(gui.Action(gui.Output().MnuSameSorting)->isChecked());
  // Clearing E removes the fourth item, so the count goes from 4 to 3. Since that item was the
  // selected one, the selection falls back to item 0. The same-sorting menu entry is disabled and
  // no-sorting becomes checked, which ties item 0 to no sorting.
  ClickIndicator(gui.Param<QCheckBox>(gui.Form().CheckBoxE));
  ASSERT_EQ(sort->ItemCount(), 3);
  EXPECT_TRUE(sort->Item(0)->isChecked()) << "the removed item's selection falls back";
  EXPECT_FALSE(gui.Action(gui.Output().MnuSameSorting)->isEnabled());
  EXPECT_TRUE(gui.Action(gui.Output().MnuNoSorting)->isChecked());
}

// The number field starts disabled and is enabled by the third details choice, index 2. Its
// maximum of 32767 is the largest 16-bit signed value. A value set in the spin box reaches
// DetailsLevels directly.
TEST(ParamWindow, NumberFieldFollowsTheDetailsChoice) {
  tGui gui({});
  auto* details = gui.Param<tRadioGroupBox>(gui.Form().DetailsGroup);
  auto* number = gui.Param<QSpinBox>(gui.Form().Zwischenergebnisse);
  EXPECT_FALSE(number->isEnabled());
  ClickIndicator(details->Item(2));
  EXPECT_TRUE(number->isEnabled());
  EXPECT_EQ(number->maximum(), 32767);
  number->setValue(3);
  EXPECT_EQ(gui.Form().DetailsLevels(), 3);
  EXPECT_FALSE(gui.Action(gui.Output().MnuAllDirs)->isChecked());
  // Choosing the first-dirs entry from the menu selects details item 1, and that disables the
  // number field again.
  gui.Action(gui.Output().MnuFirstDirs)->trigger();
  EXPECT_TRUE(details->Item(1)->isChecked());
  EXPECT_FALSE(number->isEnabled());
}

TEST(ParamWindow, TypedPathReachesTheSettings) {
  tGui gui({});
  QLineEdit* path = gui.Param<QLineEdit>(gui.Form().Pfad);
  // Selecting everything first makes the typed keys replace the field's starting text instead of
  // being inserted into it. keyClicks sends each character as a key press, so the form sees
  // ordinary typing.
  path->selectAll();
  QTest::keyClicks(path, "/data/*.txt");
  EXPECT_EQ(gui.Form().PathPattern(), "/data/*.txt");
}

// Without a W switch the name field starts disabled and painted with the default palette's Button
// colour as its base.
TEST(ParamWindow, WriteSwitchAsksForAFileAndColoursTheField) {
  tTempTree t;
  tGui gui({t.Root});
  QLineEdit* name = gui.Param<QLineEdit>(gui.Form().DateiName);
  EXPECT_FALSE(name->isEnabled());
  EXPECT_EQ(name->palette().color(QPalette::Base), QPalette().color(QPalette::Button));
  // WhenModal is armed before the click because the click opens a modal save dialog, and the click
  // does not return until that dialog is answered. The zero-interval timer fires from inside the
  // dialog's own event loop. The dialog appends .txt, so "report" comes back as report.txt.
  WhenModal([&](QWidget* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    ASSERT_NE(files, nullptr);
    files->selectFile(QString::fromStdString(t.Path("report")));
    static_cast<QDialog*>(files)->accept();
  });
  ClickIndicator(gui.Param<QCheckBox>(gui.Form().CheckBoxW));
  EXPECT_EQ(name->text().toStdString(), t.Path("report.txt"));
  EXPECT_TRUE(name->isEnabled());
  // Once a file is chosen, the field turns enabled with the normal Base colour, the N box is
  // enabled, and the write-to menu item is checked.
  EXPECT_EQ(name->palette().color(QPalette::Base), QPalette().color(QPalette::Base));
  EXPECT_TRUE(gui.Param<QCheckBox>(gui.Form().CheckBoxN)->isEnabled());
  EXPECT_TRUE(gui.Action(gui.Output().MnuWriteTo)->isChecked());
}

// The two contact labels are blue, use a hand cursor and carry tooltips. The author label has no
// hand cursor, so it does not look like a link.
TEST(ParamWindow, ContactLinksAreBlueWithAHandCursorAndReportClicks) {
  tGui gui({});
  auto* mail = gui.Param<tClickLabel>(gui.Form().eMail);
  auto* web = gui.Param<tClickLabel>(gui.Form().Internet);
  EXPECT_EQ(mail->palette().color(QPalette::WindowText), QColor(Qt::blue));
  EXPECT_EQ(web->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(web->toolTip(), "Check for an upgrade and visit the web site");
  EXPECT_NE(gui.Param<tClickLabel>(gui.Form().Author)->cursor().shape(), Qt::PointingHandCursor);
  int clicks = 0;
  // OnClick is replaced by a counter, so the click is seen to arrive exactly once without anything
  // being opened.
  gui.Form().eMail.OnClick = [&] { ++clicks; };
  QTest::mouseClick(mail, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

TEST(ParamWindow, StartFillsTheViewWithTheGridsRows) {
  tTempTree t;
  t.File("a.txt", 1500);
  t.File("sub/b.txt", 10);
  t.File("sub/deeper/c.txt", 7);
  tGui gui({"-FEI", t.Root});
  QPushButton* start = gui.Param<QPushButton>(gui.Form().BtnStartStop);
  std::vector<QString> captions;
  std::vector<bool> settingsEnabled;
  // OnProcessMessages runs at each poll the run makes while it lasts. It samples the start
  // button's caption and whether the E box is enabled, so the test can see the busy state before
  // the click returns.
  gui.App.OnProcessMessages = [&] {
    captions.push_back(start->text());
    settingsEnabled.push_back(gui.Param<QCheckBox>(gui.Form().CheckBoxE)->isEnabled());
  };
  QTest::mouseClick(start, Qt::LeftButton);
  ASSERT_FALSE(captions.empty());
  EXPECT_EQ(captions.front(), "St&op") << "the busy state shows at the first poll";
  EXPECT_FALSE(settingsEnabled.front());
  EXPECT_EQ(start->text(), "Sta&rt");
  // Grid row 0 is the header, and the model leaves it out, so the model has one row fewer than the
  // grid. ViewRows and GridRows both skip the final row. With 9 view rows the model holds 9 rows
  // and the grid 10: the header plus 8 body lines.
  EXPECT_EQ(gui.Grid().Model.rowCount(), gui.Output().Grid.RowCount() - 1);
  EXPECT_EQ(gui.ViewRows(), gui.GridRows());
  EXPECT_EQ(gui.ViewRows().size(), 9u);
  EXPECT_TRUE(gui.Program.OutputWindow.isVisible());
}

TEST(ParamWindow, EnterPressesTheStartButton) {
  tTempTree t;
  t.File("a.txt", 5);
  tGui gui({"-FE", t.Root});
  // Return on a check box presses the default Start button, so the run finishes inside keyClick.
  // With -FE and no T there are two columns, and the first body row is the 5-byte file with its
  // full path.
  QTest::keyClick(gui.Param<QCheckBox>(gui.Form().CheckBoxT), Qt::Key_Return);
  ASSERT_GE(gui.ViewRows().size(), 3u);
  EXPECT_EQ(gui.ViewRows()[1], "5\t" + t.Path("a.txt"));
}

// Tab walks the window top to bottom and left to right; a radio group is one stop, and the
// arrow keys move its choice.
TEST(ParamWindow, TabFollowsTheLayoutAndArrowsMoveARadioChoice) {
  tGui gui({});
  gui.Program.Start();
  TParamForm& f = gui.Form();
  QWidget& window = gui.Program.ParamWindow;
  // Keyboard focus and Tab only take effect in the active window, so the parameter window is
  // activated before the focus is placed on the path field.
  QApplication::setActiveWindow(&window);
  gui.Param<QLineEdit>(f.Pfad)->setFocus();
  // The control a focused widget belongs to: a radio button is its group's.
  const auto focused = [&]() -> const tControl* {
    for (const tControl* control : std::initializer_list<const tControl*>{
             &f.Pfad, &f.BtnPath, &f.DetailsGroup, &f.SortGroup, &f.CheckBoxE, &f.CheckBoxF,
             &f.CheckBoxT, &f.CheckBoxQ, &f.CheckBoxG, &f.CheckBoxB, &f.CheckBoxL, &f.CheckBoxC,
             &f.CheckBoxW, &f.BtnStartStop}) {
      // The ancestor test maps a focused radio button to its group control, so each group counts
      // as a single stop.
      QWidget* widget = gui.Program.ParamWindow.WidgetOf(*control);
      if (widget == window.focusWidget() || widget->isAncestorOf(window.focusWidget()))
        return control;
    }
    return nullptr;
  };
  std::vector<const tControl*> order{focused()};
  // Fourteen stops are listed, so fourteen Tabs must bring the focus back to the path field. This
  // proves that the chain wraps around.
  for (int i = 0; i < 14; ++i) {
    QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
    order.push_back(focused());
  }
  const std::vector<const tControl*> expected = {
      &f.Pfad,      &f.BtnPath,   &f.DetailsGroup, &f.SortGroup,    &f.CheckBoxE,
      &f.CheckBoxF, &f.CheckBoxT, &f.CheckBoxQ,    &f.CheckBoxG,    &f.CheckBoxB,
      &f.CheckBoxL, &f.CheckBoxC, &f.CheckBoxW,    &f.BtnStartStop, &f.Pfad};
  EXPECT_EQ(order, expected);
  // Arrows in the sort group: the next item and back, the focus staying in the group.
  gui.Param<tRadioGroupBox>(f.SortGroup)->FocusTarget()->setFocus();
  const int before = f.SortGroup.ItemIndex();
  // Down selects the next sort item and Up the previous one, while the focus stays inside the
  // group.
  QTest::keyClick(window.focusWidget(), Qt::Key_Down);
  EXPECT_EQ(f.SortGroup.ItemIndex(), before + 1);
  EXPECT_EQ(focused(), &f.SortGroup);
  QTest::keyClick(window.focusWidget(), Qt::Key_Up);
  EXPECT_EQ(f.SortGroup.ItemIndex(), before);
}

// While a run lasts, every caption among the settings looks disabled like the settings (the
// program's name and the path's caption and quotes too); the contact panel's stay usable.
TEST(ParamWindow, CaptionsOfTheSettingsLookDisabledWhileBusy) {
  tGui gui({});
  TParamForm& f = gui.Form();
  const QWidget* settings = gui.Param<QWidget>(f.CheckBoxE)->parentWidget();
  const QWidget* note = gui.Param<QWidget>(f.LblOptions);
  // Both states are checked in turn so the labels are seen to return to enabled after the run.
  // Labels below the settings panel, and the options note, count as settings. Every other label,
  // such as the contact labels, must stay enabled throughout.
  for (const bool busy : {true, false}) {
    gui.App.Forward([&f, busy] { f.SetSettingsEnabled(!busy); });
    for (const QLabel* label : gui.Program.ParamWindow.findChildren<QLabel*>()) {
      const bool setting = settings->isAncestorOf(label) || label == note;
      const std::string name = label->text().toStdString();
      EXPECT_EQ(label->isEnabled(), !(busy && setting)) << name << (busy ? " busy" : " idle");
      const QPalette& palette = label->palette();
      // For setting labels the disabled WindowText colour must differ from the active one,
      // otherwise the disabled state would not be visible.
      if (setting) {
        EXPECT_NE(palette.color(QPalette::Disabled, QPalette::WindowText),
                  palette.color(QPalette::Active, QPalette::WindowText))
            << name;
      }
    }
  }
}

}  // namespace
}  // namespace quarv::test

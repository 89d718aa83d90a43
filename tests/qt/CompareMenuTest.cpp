// Comparing with a report from the real windows: the Options menu's items, the file chooser,
// the message box for a report that is none, and the report kept in the settings.
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>

#include "QtHarness.h"
#include "platform/ProgramName.h"
#include "qt/RadioGroupBox.h"

namespace quarv::test {
namespace {

class CompareMenu : public testing::Test {
 protected:
  CompareMenu() {
    Tree.File("a", 10);
    // Report is first written by the program itself, from a run over Tree with -W:, so it carries
    // the column titles that a comparable report needs.
    tWindows({"-W:" + Report, Tree.Root}).Output->FormPaint();
    // Headless holds one data row (size, tab, path, CRLF) and no title line, which is the kind of
    // file the refusal message expected below describes.
    WriteFile(Headless, "10\t" + Tree.Path("a") + "\r\n");
  }
  // The chosen report is kept in the settings, which are cleared here so that no test sees a
  // choice made by an earlier one.
  ~CompareMenu() override { QSettings("Tovana", QString::fromStdString(ProgramName())).clear(); }

  // The items of the output window's Parameters › Options menu, and the Sorting menu's last
  // two, as they are offered.
  static QStringList Offered(tGui& gui, const tMenuItem& first, const tMenuItem& last) {
    // The actions are read from the menu that owns first, so the slice from first to last follows
    // menu order; a disabled item is written in parentheses.
    const QList<QAction*> actions = qobject_cast<QWidget*>(gui.Action(first)->parent())->actions();
    QStringList offered;
    for (qsizetype i = actions.indexOf(gui.Action(first)); i <= actions.indexOf(gui.Action(last));
         ++i)
      offered << (actions[i]->isEnabled() ? actions[i]->text() : "(" + actions[i]->text() + ")");
    return offered;
  }
  static QStringList SortItems(tGui& gui) {
    auto* group = gui.Param<tRadioGroupBox>(gui.Form().SortGroup);
    QStringList items;
    for (int i = 0; i < group->ItemCount(); ++i) items << group->Item(i)->text();
    return items;
  }
  // Chooses name in the file chooser that the item opens; then answers the next modal
  // window with then, when given.
  static void Choose(tGui& gui, const std::string& name,
                     const std::function<void(QWidget*)>& then = nullptr) {
    // The chooser is modal, so the answer is set up before the item is triggered below; then, when
    // given, is set up from inside it so that it answers the window that the chosen file leads to,
    // such as the refusal box.
    WhenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
      EXPECT_EQ(dialog->nameFilters(), QStringList({"Report (*.txt)", "Any file (*)"}));
      dialog->selectFile(QString::fromStdString(name));
      if (then) WhenModal(then);
      static_cast<QDialog*>(dialog)->accept();
    });
    gui.Action(gui.Output().MnuCompareWith)->trigger();
  }
  QString Note(tGui& gui) { return gui.Param<QLabel>(gui.Form().LblOptions)->text(); }

  tTempTree Tree, Out;
  const std::string Report = Out.Path("report.txt"), Headless = Out.Path("headless.txt");
};

TEST_F(CompareMenu, TheOptionsMenuChoosesTheReportAndItIsKept) {
  {
    tGui gui({Tree.Root});
    TOutputForm& o = gui.Output();
    EXPECT_EQ(
        Offered(gui, o.MnuExclude, o.MnuCompareNothing),
        QStringList({"&Exclude\u2026", "Compare &with report\u2026", "(Compare with &nothing)"}));
    EXPECT_EQ(Offered(gui, o.MnuSameSorting, o.MnuChangeSorting).last(), "(by c&hange)");

    QString box;
    Choose(gui, Headless, [&](QWidget* modal) {
      auto* message = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(message, nullptr);
      box = message->text();
      QTest::mouseClick(message->button(QMessageBox::Ok), Qt::LeftButton);
    });
    EXPECT_EQ(box.toStdString(), Headless +
                                     ": line 1 has no column titles: a report written with -N "
                                     "has none, and cannot be compared");
    // The refused report leaves no note, so nothing was taken as the report to compare with.
    EXPECT_EQ(Note(gui), "");

    Choose(gui, Report);
    // Once a report is accepted, the note names it as the --compare option, and the
    // compare-nothing and change-sorting items become enabled.
    EXPECT_EQ(Note(gui).toStdString(), "also: --compare=" + Report);
    EXPECT_EQ(Offered(gui, o.MnuExclude, o.MnuCompareNothing).last(), "Compare with &nothing");
    EXPECT_EQ(Offered(gui, o.MnuSameSorting, o.MnuChangeSorting).last(), "by c&hange");
    EXPECT_TRUE(SortItems(gui).contains("sort by &change"));
    // Before any run the view holds only the title row, which now includes a Change column.
    EXPECT_EQ(gui.ViewRows(), std::vector<std::string>{"KByte\tChange\tPath"});
  }
  // The first window is gone by now, so this one can get the report only from the settings;
  // choosing to compare with nothing clears it there as well, which the third window shows.
  tGui again({Tree.Root});
  EXPECT_EQ(Note(again).toStdString(), "also: --compare=" + Report);
  again.Action(again.Output().MnuCompareNothing)->trigger();
  EXPECT_EQ(Note(again), "");
  EXPECT_FALSE(SortItems(again).contains("sort by &change"));
  EXPECT_FALSE(again.Action(again.Output().MnuChangeSorting)->isEnabled());
  tGui third({Tree.Root});
  EXPECT_EQ(Note(third), "");
}

}  // namespace
}  // namespace quarv::test

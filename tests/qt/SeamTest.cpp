// What the Qt front end does for the core: message boxes, file dialogs, the modal
// delete-options dialog, clipboard, shell open, cursor, minimise and restore, quit.
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "QtHarness.h"
#include "UrlCatcher.h"

namespace quarv::test {
namespace {

// The comparison includes the mnemonic ampersand. The first button with matching text is returned,
// or nullptr if none matches.
QPushButton* ButtonWithText(QWidget* parent, const QString& text) {
  for (QPushButton* button : parent->findChildren<QPushButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

TEST(Seam, MessageBoxIsTitledWithTheCaptionAndAnsweredByItsButtons) {
  tGui gui({});
  // WhenModal is armed before MessageBox, because MessageBox blocks until a button is clicked. The
  // caption becomes the box's title, and Information maps to QMessageBox::Information.
  WhenModal([](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Attributes");
    EXPECT_EQ(box->text(), "R read only");
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  EXPECT_EQ(gui.App.MessageBox("R read only", "Attributes", tMsgButtons::Ok, tMsgIcon::Information),
            tMsgResult::Ok);
  // tMsgIcon::None gives NoIcon. The No button that is clicked comes back as tMsgResult::No.
  WhenModal([](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
  });
  EXPECT_EQ(gui.App.MessageBox("go on?", "Quarv output", tMsgButtons::YesNo, tMsgIcon::None),
            tMsgResult::No);
}

// AnyFile mode lets a pattern that names no existing file be accepted. The dialog opens in d,
// taken from the path's folder. The typed pattern replaces the path's last part.
TEST(Seam, OpenDialogTakesATypedPatternUnchecked) {
  tTempTree t;
  t.Dir("d");
  tGui gui({});
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(dialog->directory().absolutePath().toStdString(), t.Path("d"));
    EXPECT_LE(dialog->nameFilters().size(), 1);
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText("*.txt");
    QTest::keyClick(name, Qt::Key_Return);
  });
  std::string path = t.Path("d/*");
  EXPECT_TRUE(gui.App.OpenDialog(path));
  EXPECT_EQ(path, t.Path("d/*.txt"));
  // A rejected dialog returns false and leaves the path as it was.
  WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  EXPECT_FALSE(gui.App.OpenDialog(path));
  EXPECT_EQ(path, t.Path("d/*.txt"));
}

// The default suffix "txt" turns "listing" into listing.txt. Overwrite confirmation is not
// switched off.
TEST(Seam, SaveDialogAddsTxtAndAsksBeforeOverwriting) {
  tTempTree t;
  tGui gui({});
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->defaultSuffix(), "txt");
    EXPECT_EQ(dialog->nameFilters(), QStringList({"Text file (*.txt)", "Any file (*)"}));
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    dialog->selectFile(QString::fromStdString(t.Path("listing")));
    static_cast<QDialog*>(dialog)->accept();
  });
  std::string name;
  EXPECT_TRUE(gui.App.SaveDialog(name));
  EXPECT_EQ(name, t.Path("listing.txt"));
}

TEST(Seam, DeleteOptionsDialogIsModalAndKeepsItsBoxes) {
  tGui gui({});
  TDelModeForm& form = gui.Output().DelModeForm;
  tDelModeDialog& dialog = gui.Program.DelModeDialog;
  // The first pass checks the files and recursive boxes and clicks Ok, which yields dfFile |
  // dfRecursive.
  WhenModal([&](QWidget* modal) {
    EXPECT_EQ(modal, &dialog);
    EXPECT_EQ(modal->windowTitle(), "delete all ...");
    ClickIndicator(qobject_cast<QCheckBox*>(dialog.WidgetOf(form.cbFiles)));
    ClickIndicator(qobject_cast<QCheckBox*>(dialog.WidgetOf(form.cbRecursive)));
    QTest::mouseClick(ButtonWithText(modal, "&Ok"), Qt::LeftButton);
  });
  EXPECT_TRUE(gui.App.ShowModal(form));
  EXPECT_EQ(form.DeleteOptionsFromDialog(), dfFile | dfRecursive);
  // The boxes keep their state between showings. Return in the folders box presses the default
  // button, Cancel, so ShowModal returns false. Escape gives false too.
  WhenModal([&](QWidget* modal) {
    EXPECT_TRUE(qobject_cast<QCheckBox*>(dialog.WidgetOf(form.cbFiles))->isChecked());
    QTest::keyClick(dialog.WidgetOf(form.cbFolders), Qt::Key_Return);  // the default: Cancel
    (void)modal;
  });
  EXPECT_FALSE(gui.App.ShowModal(form));
  WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
  EXPECT_FALSE(gui.App.ShowModal(form));
}

TEST(Seam, ClipboardHoldsTheText) {
  tGui gui({});
  // The text is stored as given, tabs and CRLF included.
  gui.App.SetClipboardText("1,500\t/tmp/a b\r\n10\t/tmp/c");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "1,500\t/tmp/a b\r\n10\t/tmp/c");
}

// The desktop gets addresses only, the bytes of a file address as they are; a bare name is
// refused rather than guessed at.
TEST(Seam, ShellOpenHandsOneAddressToTheDesktop) {
  tGui gui({});
  // The catcher takes the three schemes. A file address is passed on with its percent escapes
  // untouched, as toEncoded shows. A relative name and "-x" are refused, so only three addresses
  // arrive.
  tUrlCatcher catcher({"file", "https", "mailto"});
  EXPECT_TRUE(gui.App.ShellOpen("file:///tmp/a%20b%231%3Brm%20-rf%20x/%FF"));
  EXPECT_TRUE(gui.App.ShellOpen("https://www.example.org/downl1de.htm"));
  EXPECT_TRUE(gui.App.ShellOpen("mailto:quarv@example.org?subject=Quarv"));
  EXPECT_FALSE(gui.App.ShellOpen("relative/name"));
  EXPECT_FALSE(gui.App.ShellOpen("-x"));
  ASSERT_EQ(catcher.Urls.size(), 3u);
  EXPECT_EQ(catcher.Urls[0].toEncoded(), "file:///tmp/a%20b%231%3Brm%20-rf%20x/%FF");
  EXPECT_EQ(catcher.Urls[1], QUrl("https://www.example.org/downl1de.htm"));
  EXPECT_EQ(catcher.Urls[2].scheme(), "mailto");
}

TEST(Seam, CursorAndBusyStateShowInTheWidgets) {
  tGui gui({});
  // HourGlass sets a WaitCursor override, and Default removes the override entirely rather than
  // setting an arrow.
  gui.App.SetCursor(tCursor::HourGlass);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  gui.App.SetCursor(tCursor::Default);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Seam, MinimiseAndRestoreOfTheApplicationRunTheRestoreHandler) {
  tGui gui({});
  gui.Program.Start();
  QWidget& param = gui.Program.ParamWindow;
  QWidget& output = gui.Program.OutputWindow;
  // Minimising the application minimises both windows but leaves the form's own WindowState at
  // Normal.
  gui.App.Minimize();
  EXPECT_TRUE(param.isMinimized());
  EXPECT_TRUE(output.isMinimized());
  EXPECT_EQ(gui.Output().WindowState, tWindowState::Normal) << "the form keeps its own state";
  gui.Form().ImmediateStart = true;
  // Restoring one window restores the application and runs the restore handler, which clears
  // ImmediateStart. Minimising the parameter window minimises the whole application, and Restore
  // brings the output window back.
  output.showNormal();  // the user restores one window
  EXPECT_FALSE(gui.App.Minimized());
  EXPECT_FALSE(gui.Form().ImmediateStart) << "AppRestore ran";
  EXPECT_FALSE(param.isMinimized());
  param.showMinimized();  // the main window's minimise box minimises the application
  EXPECT_TRUE(gui.App.Minimized());
  EXPECT_TRUE(output.isMinimized());
  gui.App.Restore();
  EXPECT_FALSE(output.isMinimized());
}

TEST(Seam, PostedQuitEndsTheMessageLoopWithItsCode) {
  tGui gui({});
  // PostQuit is called from inside the running loop, and its code 3 becomes the value that exec
  // returns.
  QTimer::singleShot(0, [&] { gui.App.PostQuit(3); });
  EXPECT_EQ(QApplication::exec(), 3);
}

}  // namespace
}  // namespace quarv::test

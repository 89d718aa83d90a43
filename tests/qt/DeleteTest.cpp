// Delete from the Selection menu and the popup: the modal delete-options dialog answered
// with its real widgets, the rows leaving the view, the files leaving a temporary tree.
#include <sys/stat.h>

#include <QCheckBox>
#include <QMessageBox>
#include <functional>
#include <ostream>

#include "QtListing.h"
#include "TestSupport.h"

namespace quarv::test {
namespace {

// The Selection menu's caption with its mnemonic ampersand; the popup tests below pass the same
// text as a literal.
const QString kDeleteItem = "&Delete";

// The dialog maps a form check box to its widget; qobject_cast gives nullptr when that widget is
// not a QCheckBox, and callers use the result without checking it.
QCheckBox* Box(tDelModeDialog& dialog, const tCheckBox& box) {
  return qobject_cast<QCheckBox*>(dialog.WidgetOf(box));
}

QPushButton* Button(tDelModeDialog& dialog, const tButton& button) {
  return qobject_cast<QPushButton*>(dialog.WidgetOf(button));
}

// Answers the delete-options dialog with answer, then the message box that may follow:
// its text, or empty when none came.
class tDeleteAnswers {
 public:
  // The first watch must be armed before the menu item is triggered, because the dialog runs
  // modally and the triggering call only returns once the dialog is closed.
  tDeleteAnswers(tQtListing& l, std::function<void(tDelModeDialog&)> answer) {
    tDelModeDialog& dialog = l.Gui.Program.DelModeDialog;
    // answer is captured by value because the constructor's parameter is gone by the time the
    // modal widget shows; dialog and l are captured by reference and must outlive the watch.
    Dialog_ = WhenModal([this, &l, &dialog, answer](QWidget* modal) {
      // True only when the widget found modal is the program's delete dialog itself, not some
      // other window.
      DialogShown = modal == &dialog;
      answer(dialog);
      Closed = !dialog.isVisible();
      // An answer that left the dialog open would block the modal loop for good; rejecting it ends
      // the loop, and Closed stays false so the test reports it.
      if (!Closed) dialog.reject();
      // The message-box watch is armed only after the dialog was answered, so it cannot mistake
      // the dialog for the box.
      Box_ = WhenModal([this, &l](QWidget* box) {
        auto* message = qobject_cast<QMessageBox*>(box);
        if (message == nullptr) {
          ADD_FAILURE() << "not a message box: " << box->metaObject()->className();
          // Closing any other modal widget lets the program's loop go on, so the test fails
          // instead of hanging.
          box->close();
          return;
        }
        Message = message->text().toStdString();
        EXPECT_EQ(message->windowTitle(), "Quarv output");
        EXPECT_EQ(message->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(message->standardButtons(), QMessageBox::Ok);
        // The rows are taken while the box is still open, so a test can check that the view was
        // brought up to date before the message came.
        ViewAtMessage = l.Gui.ViewRows();
        // Pressing Ok ends the box's modal loop and returns control to the delete.
        QTest::mouseClick(message->button(QMessageBox::Ok), Qt::LeftButton);
      });
    });
  }
  // Ends the watches that found nothing to answer.
  ~tDeleteAnswers() {
    // Only a watch still waiting is deleted; a null pointer, such as Box_ when the dialog never
    // came, is skipped.
    for (const QPointer<QTimer>& watch : {Dialog_, Box_})
      if (watch && watch->isActive()) delete watch;
  }

  bool DialogShown = false, Closed = false;
  std::string Message;
  std::vector<std::string> ViewAtMessage;

 private:
  // QPointer turns null once its timer is destroyed, which the destructor relies on.
  QPointer<QTimer> Dialog_, Box_;
};

struct tDialogCase {
  const char* Name;
  std::function<void(tDelModeDialog&)> Answer;
  // Whether a and b are expected gone from disk and from the view.
  bool Deletes;
  // Below the tree: the second line of "could not delete all selected"; nullptr: no message.
  const char* Failure;
};
// Lets googletest print a case by its name in test names and failure output.
void PrintTo(const tDialogCase& c, std::ostream* os) { *os << c.Name; }

class DeleteDialog : public testing::TestWithParam<tDialogCase> {};

TEST_P(DeleteDialog, DeletesOnlyWhenOkIsPressed) {
  const tDialogCase& c = GetParam();
  tQtListing l({"a", "b", "c"});
  const std::vector<std::string> before = l.Gui.ViewRows();
  const int32_t a = l.Row("a"), lastBody = l.LastBodyRow();
  // a and b must be adjacent, so that the rectangle from row a to a + 1 holds exactly those two
  // entries.
  ASSERT_EQ(l.Row("b"), a + 1);
  l.Select(a, l.PathCol(), a + 1, l.PathCol());
  tDeleteAnswers answers(l, c.Answer);
  l.SelectionMenu(kDeleteItem);
  EXPECT_TRUE(answers.DialogShown);
  EXPECT_TRUE(answers.Closed) << "the dialog closed by itself";
  EXPECT_EQ(answers.Message,
            c.Failure ? "could not delete all selected\n" + l.Tree.Path(c.Failure) : "");
  EXPECT_EQ(!Exists(l.Tree.Path("a")), c.Deletes);
  EXPECT_EQ(!Exists(l.Tree.Path("b")), c.Deletes);
  EXPECT_TRUE(Exists(l.Tree.Path("c")));
  const std::vector<std::string> view = l.Gui.ViewRows();
  // The view's model must still mirror the grid row for row after the delete.
  EXPECT_EQ(view, l.Gui.GridRows());
  if (c.Deletes) {
    std::vector<std::string> expected = before;
    // For a = 1 this erases indices 1 and 2, so c and everything below it move up two places.
    expected.erase(expected.begin() + a, expected.begin() + a + 2);
    EXPECT_EQ(view, expected) << "the rows below, summary rows included, moved up";
    EXPECT_EQ(l.LastBodyRow(), lastBody - 2);
    // The selection stays at the top row, which now shows the next entry.
    const QModelIndexList selected = l.Gui.Grid().selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    // A view row is one less than its grid row: for a = 1 the selected view row is 0.
    EXPECT_EQ(selected[0].row() + 1, a);
    EXPECT_EQ(l.Row("c"), a);
  } else {
    EXPECT_EQ(view, before);
  }
  // Once the delete ends, the Start/Stop item reads Start again and no wait cursor is left behind.
  EXPECT_EQ(l.Gui.Action(l.Gui.Output().MnuStartStop)->text(), "Sta&rt");
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Clicking the indicator toggles the box, so a box that is already ticked would be unticked.
void TickFiles(tDelModeDialog& d) { ClickIndicator(Box(d, d.Form.cbFiles)); }

INSTANTIATE_TEST_SUITE_P(
    Delete, DeleteDialog,
    testing::Values(tDialogCase{"files ticked, Ok clicked",
                                [](tDelModeDialog& d) {
                                  TickFiles(d);
                                  QTest::mouseClick(Button(d, d.Form.BtnOk), Qt::LeftButton);
                                },
                                true, nullptr},
                    tDialogCase{"files ticked, Cancel clicked",
                                [](tDelModeDialog& d) {
                                  TickFiles(d);
                                  QTest::mouseClick(Button(d, d.Form.BtnCancel), Qt::LeftButton);
                                },
                                false, nullptr},
                    tDialogCase{"files ticked, Enter pressed on a box",
                                [](tDelModeDialog& d) {
                                  TickFiles(d);
                                  // Enter on a check box goes to the default button, which is
                                  // Cancel, so nothing is deleted.
                                  QTest::keyClick(Box(d, d.Form.cbFiles), Qt::Key_Return);
                                },
                                false, nullptr},
                    tDialogCase{"files ticked, Enter pressed on the focused Ok",
                                [](tDelModeDialog& d) {
                                  TickFiles(d);
                                  // With the focus on Ok, Enter presses Ok instead of the default
                                  // Cancel.
                                  Button(d, d.Form.BtnOk)->setFocus();
                                  QTest::keyClick(Button(d, d.Form.BtnOk), Qt::Key_Return);
                                },
                                true, nullptr},
                    tDialogCase{"files ticked, the window closed",
                                [](tDelModeDialog& d) {
                                  TickFiles(d);
                                  // Closing the window counts as a cancel.
                                  d.close();
                                },
                                false, nullptr},
                    tDialogCase{"nothing ticked, Ok clicked",
                                [](tDelModeDialog& d) {
                                  // Ok with no box ticked runs the delete, but the file a is
                                  // refused, so it stays and a message names it.
                                  QTest::mouseClick(Button(d, d.Form.BtnOk), Qt::LeftButton);
                                },
                                false, "a: not allowed without File"}));

TEST(Delete, TheDialogShowsItsControlsWithCancelAsTheDefault) {
  tQtListing l({"a"});
  l.Click(l.Row("a"), l.PathCol());
  tDeleteAnswers answers(l, [](tDelModeDialog& d) {
    EXPECT_EQ(d.windowTitle(), "delete all ...");
    QStringList captions;
    for (const tCheckBox* box :
         {&d.Form.cbFiles, &d.Form.cbFolders, &d.Form.cbReadOnly, &d.Form.cbRecursive}) {
      captions << Box(d, *box)->text();
      EXPECT_FALSE(Box(d, *box)->isChecked());
    }
    EXPECT_EQ(captions, QStringList({"&files", "f&olders", "even if &read only", "&recursively"}));
    EXPECT_EQ(Button(d, d.Form.BtnOk)->text(), "&Ok");
    EXPECT_EQ(Button(d, d.Form.BtnCancel)->text(), "&Cancel");
    EXPECT_TRUE(Button(d, d.Form.BtnCancel)->isDefault());
    EXPECT_FALSE(Button(d, d.Form.BtnOk)->isDefault());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  // The same dialog is reached from the popup opened on the clicked row.
  l.Popup(l.Row("a"), l.PathCol(), "&Delete");
  EXPECT_TRUE(answers.DialogShown);
  EXPECT_TRUE(Exists(l.Tree.Path("a")));
}

// A read-only file without "even if read only": its row stays, the next one goes, and one
// message says so after the rows were removed.
TEST(Delete, AFailedRowStaysAndOneMessageSaysSo) {
  tQtListing l({"a", "b", "c"});
  // a becomes read-only, and the test expects it refused when "even if read only" is not ticked.
  chmod(l.Tree.Path("a").c_str(), 0444);
  const int32_t a = l.Row("a");
  l.Select(a, l.PathCol(), a + 1, l.PathCol());
  tDeleteAnswers answers(l, [](tDelModeDialog& d) {
    TickFiles(d);
    QTest::mouseClick(Button(d, d.Form.BtnOk), Qt::LeftButton);
  });
  l.Popup(a, l.PathCol(), "&Delete");
  EXPECT_EQ(answers.Message, "could not delete all selected\n" + l.Tree.Path("a") +
                                 ": not allowed without ReadOnly");
  EXPECT_TRUE(Exists(l.Tree.Path("a")));
  EXPECT_FALSE(Exists(l.Tree.Path("b")));
  EXPECT_EQ(l.Row("a"), a);
  // Row gives -1 for an entry that is no longer listed.
  EXPECT_EQ(l.Row("b"), -1);
  // The rows seen while the message box was open already matched the final grid, so the removal
  // happened before the message.
  EXPECT_EQ(answers.ViewAtMessage, l.Gui.GridRows()) << "the view was up to date";

  // The boxes kept their state: "&files" is still ticked, so Ok alone deletes c.
  l.Click(l.Row("c"), l.PathCol());
  // The same dialog object is opened again, so its boxes keep the ticks from the first delete.
  tDeleteAnswers again(l, [](tDelModeDialog& d) {
    EXPECT_TRUE(Box(d, d.Form.cbFiles)->isChecked());
    QTest::mouseClick(Button(d, d.Form.BtnOk), Qt::LeftButton);
  });
  l.SelectionMenu(kDeleteItem);
  EXPECT_FALSE(Exists(l.Tree.Path("c")));
  EXPECT_EQ(again.Message, "");
}

// Stop from the menu bar in the middle of a large folder: the folder keeps what was not
// deleted yet, and its row stays.
TEST(Delete, StopFromTheMenuBarEndsADeletion) {
  std::vector<std::string> entries = {"big/"};
  // The folder gets 30 files, enough for a stop to land partway through deleting it.
  for (int i = 0; i < 30; ++i) entries.push_back("big/f" + std::to_string(i));
  entries.push_back("z");
  tQtListing l(entries);
  tGui& gui = l.Gui;
  const int32_t big = l.Row("big");
  ASSERT_GT(big, 0);
  l.Click(big, l.PathCol());
  const std::vector<std::string> before = gui.ViewRows();
  // Polls come without delay, so the hook below runs between single file removals.
  gui.App.Interval = std::chrono::milliseconds(0);
  auto filesLeft = [&] {
    return std::distance(fs::directory_iterator(l.Tree.Path("big")), fs::directory_iterator());
  };
  bool stopped = false;
  gui.App.OnProcessMessages = [&] {
    // The hook acts once, as soon as at least three of the 30 files are gone.
    if (stopped || filesLeft() > 27) return;
    stopped = true;
    QAction* startStop = gui.Action(gui.Output().MnuStartStop);
    // While the delete runs, Start/Stop reads Stop, the Selection menu is disabled and the wait
    // cursor is shown.
    EXPECT_EQ(startStop->text(), "St&op");
    EXPECT_FALSE(gui.Action(gui.Output().MnuSelection)->isEnabled());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ClickMenuBar(gui.Program.OutputWindow, "St&op");
  };
  tDeleteAnswers answers(l, [](tDelModeDialog& d) {
    // All four boxes are ticked, so the folder is deleted with its contents.
    for (const tCheckBox* box :
         {&d.Form.cbFiles, &d.Form.cbFolders, &d.Form.cbReadOnly, &d.Form.cbRecursive})
      ClickIndicator(Box(d, *box));
    QTest::mouseClick(Button(d, d.Form.BtnOk), Qt::LeftButton);
  });
  l.SelectionMenu(kDeleteItem);
  // Cleared so that no later poll runs a hook that refers to this test's locals.
  gui.App.OnProcessMessages = nullptr;
  EXPECT_TRUE(stopped);
  EXPECT_EQ(answers.Message, "could not delete all selected\n" + l.Tree.Path("big") + ": stopped");
  // Exactly 27 left means the stop took effect right after the third removal, and no file was
  // removed after it.
  EXPECT_EQ(filesLeft(), 27);
  EXPECT_EQ(l.Row("big"), big);
  EXPECT_EQ(gui.ViewRows(), before);
  EXPECT_EQ(gui.Action(gui.Output().MnuStartStop)->text(), "Sta&rt");
  EXPECT_TRUE(gui.Action(gui.Output().MnuSelection)->isEnabled());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// An Ok clicked in one delete leaves the focus on it; the next opening starts afresh on the
// first box with Cancel as the default, so Enter deletes nothing.
TEST(Delete, EnterInTheNextDialogCancelsAfterAnEarlierOk) {
  tQtListing l({"a", "b"});
  l.Click(l.Row("a"), l.PathCol());
  {
    tDeleteAnswers first(l, [](tDelModeDialog& d) {
      TickFiles(d);
      QTest::mouseClick(Button(d, d.Form.BtnOk), Qt::LeftButton);
    });
    l.SelectionMenu(kDeleteItem);
  }
  ASSERT_FALSE(Exists(l.Tree.Path("a")));
  l.Click(l.Row("b"), l.PathCol());
  tDeleteAnswers second(l, [](tDelModeDialog& d) {
    // On reopening, the focus is back on the first box rather than on the Ok pressed before.
    EXPECT_EQ(QApplication::focusWidget(), Box(d, d.Form.cbFiles));
    EXPECT_TRUE(Button(d, d.Form.BtnCancel)->isDefault());
    EXPECT_FALSE(Button(d, d.Form.BtnOk)->isDefault());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  l.SelectionMenu(kDeleteItem);
  EXPECT_TRUE(second.DialogShown && second.Closed);
  EXPECT_TRUE(Exists(l.Tree.Path("b")));
  EXPECT_GT(l.Row("b"), 0);
}

// The Delete key moves the selected rows' entries to the trash without asking; Shift+Delete
// asks first, as the menu does.
TEST(Delete, TheDeleteKeyTrashesAndShiftDeleteAsks) {
  tTempTree data;
  tScopedEnvironment environment;
  environment.Set("XDG_DATA_HOME", data.Root.c_str());
  tQtListing l({"a", "b"});
  l.Click(l.Row("a"), l.PathCol());
  // Delete alone, sent to the grid's viewport, trashes without opening any dialog.
  QTest::keyClick(l.Gui.Grid().viewport(), Qt::Key_Delete);
  EXPECT_FALSE(Exists(l.Tree.Path("a")));
  EXPECT_TRUE(Exists(data.Root + "/Trash/files/a"));
  EXPECT_EQ(l.Row("a"), -1);
  l.Click(l.Row("b"), l.PathCol());
  // Escape cancels the dialog that Shift+Delete opens, so b must stay.
  tDeleteAnswers answers(l, [](tDelModeDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  QTest::keyClick(l.Gui.Grid().viewport(), Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_TRUE(answers.DialogShown);
  EXPECT_TRUE(Exists(l.Tree.Path("b")));
}

}  // namespace
}  // namespace quarv::test

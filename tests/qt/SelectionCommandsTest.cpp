// The Selection menu and the grid's popup: what they offer for what the user selected and
// pointed at, and Copy and Open run from them.
#include <unistd.h>

#include <QClipboard>
#include <functional>
#include <ostream>

#include "QtListing.h"
#include "TestSupport.h"
#include "UrlCatcher.h"

namespace quarv::test {
namespace {

// Menu texts with & marking the mnemonic; the menus are compared by their shown text, so these
// must match it exactly, ampersands included.
const QString kCopy = "&Copy to clipboard", kOpen = "&Open", kDelete = "&Delete",
              kTrash = "Move to &trash", kSort = "&Sort";

// One scenario of the parameterized test. An empty Popup means no popup was shown at all, as in
// the empty-cells case.
struct tOfferCase {
  const char* Name;
  // Clicks cells, then opens the popup: what it offered.
  std::function<QStringList(tQtListing&)> Act;
  QStringList Popup;
};
// Makes gtest show the case's Name in test names and failure output, instead of the struct's
// bytes.
void PrintTo(const tOfferCase& c, std::ostream* os) { *os << c.Name; }

class SelectionOffers : public testing::TestWithParam<tOfferCase> {};

TEST_P(SelectionOffers, PopupAndSelectionMenu) {
  const tOfferCase& c = GetParam();
  tQtListing l({"a", "b", "c", "d/", "d/x"});
  // The cases select from a to b as a two-row block, so the two must be neighbouring rows.
  ASSERT_EQ(l.Row("b"), l.Row("a") + 1);
  EXPECT_EQ(c.Act(l), c.Popup);
  // The Selection menu enables what the popup offered, and shows the rest disabled.
  QStringList menu;
  // The Selection menu always lists these four in this order; kSort is not among them, so the
  // header case's Sort shows only in the popup. For example, a popup of {Copy, Open} gives {"&Copy
  // to clipboard", "&Open", "(&Delete)", "(Move to &trash)"}.
  for (const QString& item : {kCopy, kOpen, kDelete, kTrash})
    menu << (c.Popup.contains(item) ? item : "(" + item + ")");
  EXPECT_EQ(l.SelectionMenu(), menu);
}

INSTANTIATE_TEST_SUITE_P(
    SelectionCommands, SelectionOffers,
    testing::Values(tOfferCase{"path cells of body rows",
                               [](tQtListing& l) {
                                 // Path cells of rows a through c, with the pointer on c: all four
                                 // commands are offered.
                                 l.Select(l.Row("a"), l.PathCol(), l.Row("c"), l.PathCol());
                                 return l.Popup(l.Row("c"), l.PathCol());
                               },
                               {kCopy, kOpen, kDelete, kTrash}},
                    tOfferCase{"a block across both columns",
                               [](tQtListing& l) {
                                 // A block that also covers column 0 loses Delete and Trash, but
                                 // keeps Copy and Open.
                                 l.Select(l.Row("a"), 0, l.Row("b"), l.PathCol());
                                 return l.Popup(l.Row("b"), l.PathCol());
                               },
                               {kCopy, kOpen}},
                    tOfferCase{"a size cell",
                               [](tQtListing& l) {
                                 l.Click(l.Row("a"), 0);
                                 return l.Popup(l.Row("a"), 0);
                               },
                               {kCopy}},
                    tOfferCase{"path cells down into the summary rows",
                               [](tQtListing& l) {
                                 // LastBodyRow() + 1 is the first summary row. A selection that
                                 // reaches into it loses Delete and Trash.
                                 l.Select(l.LastBodyRow(), l.PathCol(), l.LastBodyRow() + 1,
                                          l.PathCol());
                                 return l.Popup(l.LastBodyRow(), l.PathCol());
                               },
                               {kCopy, kOpen}},
                    tOfferCase{"the pointer on a summary row",
                               [](tQtListing& l) {
                                 // With the pointer on a summary row, Open is not offered either.
                                 l.Click(l.LastBodyRow() + 1, l.PathCol());
                                 return l.Popup(l.LastBodyRow() + 1, l.PathCol());
                               },
                               {kCopy}},
                    tOfferCase{"a header cell under the mouse",
                               [](tQtListing& l) {
                                 l.Select(l.Row("a"), l.PathCol(), l.Row("b"), l.PathCol());
                                 // The header popup adds Sort but not Open, even though body path
                                 // cells are selected.
                                 return l.HeaderPopup(l.PathCol());
                               },
                               {kCopy, kDelete, kTrash, kSort}},
                    tOfferCase{"a popup opened from the keyboard",
                               [](tQtListing& l) {
                                 l.Select(l.Row("a"), l.PathCol(), l.Row("b"), l.PathCol());
                                 // A keyboard popup has no pointed row, so Open is missing from
                                 // it.
                                 return l.KeyboardPopup();
                               },
                               {kCopy, kDelete, kTrash}},
                    tOfferCase{"only empty cells: no popup",
                               [](tQtListing& l) {
                                 // The grid's last row holds no cells. Clicking there and asking
                                 // for a popup yields an empty list, so the menu shows all four
                                 // items disabled.
                                 const int32_t empty = l.Gui.Output().Grid.RowCount() - 1;
                                 l.Click(empty, l.PathCol());
                                 return l.Popup(empty, l.PathCol());
                               },
                               {}}));

// The clipboard text of a selection, copied by each of the three ways.
TEST(SelectionCommands, CopyPutsTheSelectedCellsOnTheClipboard) {
  tQtListing l({"a", "b", "c"});
  // The expected clipboard texts are built from these full paths.
  const std::string a = l.Tree.Path("a"), b = l.Tree.Path("b");
  ASSERT_EQ(l.Row("b"), l.Row("a") + 1);
  QHeaderView* header = l.Gui.Grid().horizontalHeader();
  // The cases run in order on one listing. Each case's selection stays in place while all three
  // ways copy it.
  struct {
    const char* Name;
    std::function<void()> Select;
    std::string Text;
  } const cases[] = {
      {"one cell", [&] { l.Click(l.Row("a"), l.PathCol()); }, a},
      {"two rows by two columns", [&] { l.Select(l.Row("a"), 0, l.Row("b"), l.PathCol()); },
       "1\t" + a + "\r\n2\t" + b},
      {"the same after Path was dragged to the front",
       [&] {
         // Moves the section at visual index 1 to index 0. The select then uses the new visual
         // columns, and the copied text follows the shown order: path first, then the size.
         header->moveSection(1, 0);
         l.Select(l.Row("a"), 0, l.Row("b"), 1);
       },
       a + "\t1\r\n" + b + "\t2"},
  };
  // Every way must give the same text: columns separated by tab, rows by CRLF, no line break at
  // the end.
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"the Selection menu", [&] { l.SelectionMenu(kCopy); }},
      {"the popup", [&] { l.KeyboardPopup(kCopy); }},
      {"Ctrl+Insert",
       [&] {
         // Activates the output window first, so the Ctrl+Insert click reaches the grid as it
         // would in the user's focused window.
         QApplication::setActiveWindow(&l.Gui.Program.OutputWindow);
         QTest::keyClick(&l.Gui.Grid(), Qt::Key_Insert, Qt::ControlModifier);
       }},
  };
  QClipboard& clipboard = *QGuiApplication::clipboard();
  for (const auto& c : cases) {
    c.Select();
    for (const auto& [way, copy] : ways) {
      // Resetting the clipboard before each way proves that this way wrote it, and not an earlier
      // one.
      clipboard.setText("before");
      copy();
      EXPECT_EQ(clipboard.text().toStdString(), c.Text) << c.Name << " by " << way;
      // The clipboard also matches SelectedText, the output form's own text of the selection.
      EXPECT_EQ(clipboard.text().toStdString(), l.Gui.Output().SelectedText()) << c.Name;
    }
  }
}

TEST(SelectionCommands, OpenHandsTheEntryOfThePointedRowToTheDesktop) {
  // The names have a space, a hash, a semicolon, a leading dash, an asterisk, a newline and
  // non-UTF-8 bytes, and there is a folder "d". Each must survive encoding into a file address.
  tQtListing l({"plain", "a b#1;x", "-x", "*", "new\nline", "d/", "d/f", "\xff\xfe.txt"});
  // Also catching mailto, http and https means a name handed over as another scheme is still
  // caught, and then fails the scheme check.
  tUrlCatcher catcher({"file", "mailto", "http", "https"});
  const int32_t path = l.PathCol();
  // Alternately from the popup and, after a click on the cell, from the Selection menu.
  bool popup = true;
  for (const std::string name : {"plain", "a b#1;x", "-x", "*", "new\nline", "d", "\xff\xfe.txt"}) {
    catcher.Urls.clear();
    const int32_t row = l.Row(name);
    // Grid row 0 is the header, so any found body row is above 0.
    ASSERT_GT(row, 0) << name;
    if (popup) {
      l.Popup(row, path, kOpen);
    } else {
      l.Click(row, path);
      l.SelectionMenu(kOpen);
    }
    // Alternates the way Open is run, so that both ways see names of every sort.
    popup = !popup;
    ASSERT_EQ(catcher.Urls.size(), 1u) << name;
    EXPECT_EQ(catcher.Urls[0].scheme(), "file") << name;
    // The address carries the name's bytes, whatever their encoding, and leads to the entry.
    EXPECT_TRUE(LeadsTo(catcher.Urls[0].toEncoded().toStdString(), l.Tree.Path(name))) << name;
  }
  EXPECT_EQ(l.Gui.Output().Grid.GetCellText(path, l.Row("d")), l.Tree.Path("d/*"));
  // Open started no run and left no override cursor set.
  EXPECT_FALSE(l.Gui.Form().Running);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A relative listing: its row names the entry, even when the name reads like an address.
TEST(SelectionCommands, OpenOfARelativeRowOpensTheEntry) {
  tTempTree t;
  // A relative listing shows this name as it stands, so it could be mistaken for a mailto address.
  const std::string name = "mailto:someone@example.org";
  t.File(name, 1);
  const tWorkingFolder here(t.Root);
  // Run from inside the tree root with "*", the listing's path cells are relative.
  tGui gui({"-FE", "*"});
  gui.App.ShowForm(gui.Output());
  QTest::mouseClick(gui.Param<QPushButton>(gui.Form().BtnStartStop), Qt::LeftButton);
  const TOutputForm& o = gui.Output();
  // Grid row 1 is the first body row. It matches model row 0, used for the cell below.
  ASSERT_EQ(o.Grid.RowPath(1), name);
  // mailto is caught too, so handing the name over as an address would show up as a wrong scheme.
  tUrlCatcher catcher({"file", "mailto"});
  const tGridView& view = gui.Grid();
  const QModelIndex cell = view.Model.index(0, o.Listing.ColumnIndex("Path"));
  // A mouse-reason context menu at the cell's centre, choosing Open from it.
  OpenPopup(view.viewport(), QContextMenuEvent::Mouse, view.visualRect(cell).center(), kOpen);
  ASSERT_EQ(catcher.Urls.size(), 1u);
  EXPECT_EQ(catcher.Urls[0].scheme(), "file");
  EXPECT_TRUE(LeadsTo(catcher.Urls[0].toEncoded().toStdString(), t.Path(name)));
}

// Ctrl+C in the grid copies the selection as "&Copy to clipboard" does, not one cell.
TEST(SelectionCommands, CtrlCCopiesTheSelection) {
  tQtListing l({"a", "b", "c"});
  // A two-by-two block, so that a copy of just the current cell would differ from the selection's
  // text.
  l.Select(l.Row("a"), 0, l.Row("b"), l.PathCol());
  QGuiApplication::clipboard()->setText("before");
  QTest::keyClick(&l.Gui.Grid(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), l.Gui.Output().SelectedText());
  // The CRLF proves the copied text spans more than one row.
  EXPECT_NE(l.Gui.Output().SelectedText().find("\r\n"), std::string::npos);
}

}  // namespace
}  // namespace quarv::test

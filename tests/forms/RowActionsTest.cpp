#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <regex>
#include <set>

#include "Harness.h"
#include "TestSupport.h"
#include "deleteoptions/DelModeForm.h"

namespace quarv::test {
namespace {

// Selects Path cells of rows first..last and releases the mouse over the first.
void SelectPaths(tWindows& w, int32_t first, int32_t last) {
  TOutputForm& o = *w.Output;
  const int32_t col = o.Listing.ColumnIndex("Path");
  o.Grid.SetSelection({col, first, col, last});
  const tPoint p = PointOf(o, col, first);
  o.GridMouseUp(p.X, p.Y);
}

using tDialog = std::function<void(TDelModeForm&)>;

tDialog Ok(bool files, bool folders, bool readOnly, bool recursive) {
  return [=](TDelModeForm& d) {
    d.cbFiles.SetChecked(files);
    d.cbFolders.SetChecked(folders);
    d.cbReadOnly.SetChecked(readOnly);
    d.cbRecursive.SetChecked(recursive);
    d.BtnOk.Click();
  };
}

void Answer(tWindows& w, const tDialog& dialog) {
  w.App.ModalActions.push_back([&w, dialog](tForm& form) {
    EXPECT_EQ(&form, &w.Output->DelModeForm);
    dialog(w.Output->DelModeForm);
  });
}

// Tree entries: "name" a file, "name/" a folder, "name>target" a symbolic link, "!name" a
// read-only file.
void Build(const tTempTree& t, const std::vector<std::string>& entries) {
  for (const std::string& e : entries) {
    if (e.ends_with('/')) {
      t.Dir(e.substr(0, e.size() - 1));
    } else if (const size_t arrow = e.find('>'); arrow != std::string::npos) {
      ASSERT_EQ(symlink(t.Path(e.substr(arrow + 1)).c_str(), t.Path(e.substr(0, arrow)).c_str()),
                0);
    } else if (e.starts_with('!')) {
      t.File(e.substr(1), 1);
      chmod(t.Path(e.substr(1)).c_str(), 0444);
    } else {
      t.File(e, 1);
    }
  }
}

std::string EntryName(const std::string& e) {
  std::string name = e.substr(e.starts_with('!') ? 1 : 0);
  name = name.substr(0, name.find('>'));
  if (name.ends_with('/')) name.pop_back();
  return name;
}

// A tree built from entries and listed once.
struct tListedTree {
  explicit tListedTree(const std::vector<std::string>& entries, const char* switches = "-FE")
      : W({switches, Built(T, entries)}) {
    W.Run();
  }
  static std::string Built(const tTempTree& t, const std::vector<std::string>& entries) {
    Build(t, entries);
    return t.Root;
  }
  tTempTree T;
  tWindows W;
};

// The one message box, whose second line names the first entry that stayed and why (a
// regular expression: entries of one folder come in no fixed order).
void ExpectCouldNotDelete(const tWindows& w, const std::string& why) {
  ASSERT_EQ(w.App.MessageBoxes.size(), 1u);
  const std::string& text = w.App.MessageBoxes[0].Text;
  const size_t newline = text.find('\n');
  EXPECT_EQ(text.substr(0, newline), "could not delete all selected");
  EXPECT_TRUE(std::regex_match(text.substr(newline + 1), std::regex(why))) << text;
  EXPECT_EQ(w.App.MessageBoxes[0].Caption, w.Output->Caption);
  EXPECT_EQ(w.App.MessageBoxes[0].Buttons, tMsgButtons::Ok);
}

struct tDeleteCase {
  const char* Name;
  std::vector<std::string> Tree;
  std::vector<std::string> Selected;  // entries whose rows stand together in the listing
  tDialog Dialog;
  std::set<std::string> Gone;  // entries no longer on disk, and so without a row
  // Below the tree: the second line of "could not delete all selected"; "": no message.
  std::string Failure;
};
void PrintTo(const tDeleteCase& c, std::ostream* os) { *os << c.Name; }

class DeleteRows : public testing::TestWithParam<tDeleteCase> {};

TEST_P(DeleteRows, OnARealTree) {
  const tDeleteCase& c = GetParam();
  tListedTree l(c.Tree);
  const tTempTree& t = l.T;
  tWindows& w = l.W;
  TOutputForm& o = *w.Output;
  std::vector<int32_t> rows;
  for (const std::string& e : c.Selected) rows.push_back(RowOf(w, t.Path(e)));
  const auto [first, last] = std::minmax_element(rows.begin(), rows.end());
  ASSERT_GT(*first, 0);
  ASSERT_EQ(*last - *first + 1, static_cast<int32_t>(rows.size()));
  const std::vector<std::string> before = w.Rows();
  const int32_t lastBody = o.Listing.LastBodyRow;
  SelectPaths(w, *first, *last);
  ASSERT_TRUE(o.MnuDelete.Enabled && o.PopupDelete.Visible);
  if (c.Dialog) Answer(w, c.Dialog);
  o.MnuDelete.Click();

  for (const std::string& e : c.Tree) {
    const std::string name = EntryName(e);
    EXPECT_EQ(Exists(t.Path(name)), !c.Gone.contains(name)) << name;
  }
  int32_t stayed = 0;
  for (const std::string& e : c.Selected) {
    EXPECT_EQ(RowOf(w, t.Path(e)) >= 0, !c.Gone.contains(e)) << e;
    stayed += !c.Gone.contains(e);
  }
  const int32_t removed = static_cast<int32_t>(c.Selected.size()) - stayed;
  EXPECT_EQ(o.Listing.LastBodyRow, lastBody - removed);
  // The rows below the selection, summary rows included, moved up unchanged.
  const std::vector<std::string> after = w.Rows();
  ASSERT_EQ(after.size() + removed, before.size());
  EXPECT_TRUE(
      std::equal(before.begin() + *last + 1, before.end(), after.begin() + *last + 1 - removed));
  const tGridRect sel = o.Grid.Selection();
  EXPECT_EQ(sel.Top, *first);
  EXPECT_EQ(sel.Bottom, *first + std::max(stayed - 1, 0));
  if (!c.Failure.empty())
    ExpectCouldNotDelete(w, t.Path(c.Failure));
  else
    EXPECT_TRUE(w.App.MessageBoxes.empty());
  EXPECT_FALSE(w.Param->Running);
  EXPECT_EQ(o.MnuStartStop.Caption, "Sta&rt");
}

const tDialog kFiles = Ok(true, false, false, false);
const tDialog kEverything = Ok(true, true, true, true);
const tDialog kCancel = [](TDelModeForm& d) {
  d.cbFiles.SetChecked(true);
  d.BtnCancel.Click();
};
const tDialog kEnter = [](TDelModeForm& d) {
  d.cbFiles.SetChecked(true);
  d.DefaultButton->Click();
};
const tDialog kEscape = [](TDelModeForm& d) {
  d.cbFiles.SetChecked(true);
  d.CancelButton->Click();
};

INSTANTIATE_TEST_SUITE_P(
    RowActions, DeleteRows,
    testing::Values(
        tDeleteCase{"three rows that succeed",
                    {"a", "b", "c", "d/", "d/x"},
                    {"a", "b", "c"},
                    kFiles,
                    {"a", "b", "c"},
                    ""},
        tDeleteCase{"the first row fails",
                    {"!a", "b"},
                    {"a", "b"},
                    kFiles,
                    {"b"},
                    "a: not allowed without ReadOnly"},
        tDeleteCase{"read-only with its option",
                    {"!a", "b"},
                    {"a", "b"},
                    Ok(true, 0, 1, 0),
                    {"a", "b"},
                    ""},
        tDeleteCase{"Cancel", {"a", "b"}, {"a", "b"}, kCancel, {}, ""},
        tDeleteCase{"Enter presses Cancel", {"a", "b"}, {"a", "b"}, kEnter, {}, ""},
        tDeleteCase{"Esc", {"a"}, {"a"}, kEscape, {}, ""},
        tDeleteCase{"dialog closed", {"a"}, {"a"}, nullptr, {}, ""},
        tDeleteCase{"recursive folder without files",
                    {"d/", "d/x", "d/y"},
                    {"d"},
                    Ok(false, true, false, true),
                    {},
                    "d/[xy]: not allowed without File"},
        tDeleteCase{"folder with contents, not recursive",
                    {"d/", "d/x"},
                    {"d"},
                    Ok(true, true, false, false),
                    {},
                    "d/x: not allowed without Recursive"},
        tDeleteCase{"a folder that cannot be removed",
                    {"d/", "d/x"},
                    {"d"},
                    Ok(true, false, false, true),
                    {},
                    "d: not allowed without Folder"},
        tDeleteCase{
            "empty folder, not recursive", {"d/", "e"}, {"d"}, Ok(false, true, 0, 0), {"d"}, ""},
        tDeleteCase{"folder tree",
                    {"d/", "d/x", "d/s/", "d/s/y", "e"},
                    {"d"},
                    kEverything,
                    {"d", "d/x", "d/s", "d/s/y"},
                    ""},
        tDeleteCase{"symbolic link to a folder",
                    {"target/", "target/f", "link>target"},
                    {"link"},
                    kEverything,
                    {"link"},
                    ""},
        tDeleteCase{"names that look like patterns or options",
                    {"*", "-x", "?", "a b", "new\nline", "~", "~~ keep"},
                    {"*", "-x", "?", "a b", "new\nline"},
                    kFiles,
                    {"*", "-x", "?", "a b", "new\nline"},
                    ""}));

TEST(RowActions, DeleteOfAVanishedEntryLeavesItsRow) {
  tListedTree l({"a", "b"});
  const tTempTree& t = l.T;
  tWindows& w = l.W;
  fs::remove(t.Path("a"));
  SelectPaths(w, RowOf(w, t.Path("a")), RowOf(w, t.Path("b")));
  Answer(w, kFiles);
  w.Output->PopupDelete.Click();
  EXPECT_GT(RowOf(w, t.Path("a")), 0);
  EXPECT_EQ(RowOf(w, t.Path("b")), -1);
  ExpectCouldNotDelete(w, t.Path("a") + ": Error 2: No such file or directory");
}

TEST(RowActions, StopEndsADeletionInsideAFolder) {
  std::vector<std::string> entries = {"zz/", "zz/f"};
  for (int i = 0; i < 50; ++i) entries.push_back("big/f" + std::to_string(i));
  tListedTree l(entries);
  const tTempTree& t = l.T;
  tWindows& w = l.W;
  TOutputForm& o = *w.Output;
  // The rows of big, zz/f and zz; the next row is the root's own.
  SelectPaths(w, RowOf(w, t.Path("big")), RowOf(w, t.Path("zz")));
  const int32_t lastBody = o.Listing.LastBodyRow;
  w.Fake.OnOpenFolder[t.Path("big")] = [&] { o.MnuStartStop.Click(); };
  Answer(w, kEverything);
  o.MnuDelete.Click();
  EXPECT_EQ(std::distance(fs::directory_iterator(t.Path("big")), fs::directory_iterator()), 50);
  EXPECT_TRUE(Exists(t.Path("zz/f")));
  EXPECT_TRUE(w.Fake.Deleted.empty());
  EXPECT_EQ(o.Listing.LastBodyRow, lastBody);
  ExpectCouldNotDelete(w, t.Path("big") + ": stopped");
  EXPECT_FALSE(w.Param->Running);
}

TEST(RowActions, AStopJustAfterAnEntryWentRemovesItsRow) {
  tListedTree l({"a", "b"});
  const tTempTree& t = l.T;
  tWindows& w = l.W;
  SelectPaths(w, RowOf(w, t.Path("a")), RowOf(w, t.Path("b")));
  Answer(w, kFiles);
  bool stopped = false;
  w.App.OnProcessMessages = [&] {  // the deletion's report that a is gone
    if (!stopped && !Exists(t.Path("a"))) {
      stopped = true;
      w.Output->MnuStartStop.Click();
    }
  };
  w.Output->MnuDelete.Click();
  EXPECT_TRUE(stopped);
  EXPECT_EQ(RowOf(w, t.Path("a")), -1);
  EXPECT_TRUE(Exists(t.Path("b")));
  EXPECT_GT(RowOf(w, t.Path("b")), 0);
  ExpectCouldNotDelete(w, t.Path("b") + ": stopped");
}

// The base row of a listing of "/" stands for the whole file system: deleting or trashing it
// is refused before anything of it is entered.
TEST(RowActions, TheBaseRowOfTheRootIsRefusedOutright) {
  for (const bool trash : {false, true}) {
    tWindows w({"-FE", "/"});  // listed below by hand: a walk of "/" would take long
    TOutputForm& o = *w.Output;
    o.ResetListing();
    tFindData root;
    ASSERT_EQ(w.Fake.LookUp("/", root), 0);
    o.Listing.Base = {"/", root.Id};
    o.Listing.AddTotalsRows("/*", {}, root.Attr, 0, 0, 0, true, 1, "/", root.Id);
    o.Listing.LastBodyRow = 1;
    ASSERT_EQ(o.Grid.RowPath(1), "/");
    // Should the refusal fail, Stop ends the deletion at the first entry of "/".
    bool entered = false;
    w.Fake.OnFolderOpened = [&](const std::string& path) {
      if (path == "/") return;  // the listed base, opened to reach the rows' entries
      entered = true;
      o.MnuStartStop.Click();
    };
    SelectPaths(w, 1, 1);
    if (trash) {
      o.MnuTrash.Click();
    } else {
      Answer(w, kEverything);
      o.MnuDelete.Click();
    }
    EXPECT_FALSE(entered) << trash;
    ASSERT_EQ(w.App.MessageBoxes.size(), 1u);
    EXPECT_EQ(w.App.MessageBoxes[0].Text,
              std::string(trash ? "could not move all selected to the trash"
                                : "could not delete all selected") +
                  "\n/ is the root folder");
    EXPECT_EQ(o.Grid.RowPath(1), "/");
  }
}

TEST(RowActions, DeleteNeverReachesBelowTheBody) {
  tListedTree l({"a", "b"}, "-FEL");  // no directory rows: the body is a and b
  const tTempTree& t = l.T;
  tWindows& w = l.W;
  TOutputForm& o = *w.Output;
  const std::vector<std::string> before = w.Rows();
  SelectPaths(w, RowOf(w, t.Path("b")), o.Grid.RowCount() - 1);  // into the summary rows
  EXPECT_FALSE(o.MnuDelete.Enabled || o.PopupDelete.Visible);
  Answer(w, kEverything);
  o.MnuDeleteClick();  // reached anyway: only the body row is handled
  EXPECT_TRUE(Exists(t.Path("a")));
  EXPECT_FALSE(Exists(t.Path("b")));
  EXPECT_TRUE(w.App.MessageBoxes.empty());
  std::vector<std::string> expected = before;
  expected.erase(expected.begin() + 2);
  EXPECT_EQ(w.Rows(), expected);
}

TEST(RowActions, DeleteIsNoLongerOfferedWhenTheBodyIsGone) {
  tListedTree l({"a", "b"}, "-FEL");
  tWindows& w = l.W;
  TOutputForm& o = *w.Output;
  SelectPaths(w, 1, 2);
  Answer(w, kFiles);
  o.PopupDelete.Click();
  EXPECT_EQ(o.Listing.LastBodyRow, 0);
  EXPECT_EQ(o.Grid.Selection().Bottom, 1);  // now the first summary row
  EXPECT_FALSE(o.MnuDelete.Enabled || o.PopupDelete.Visible);
}

TEST(RowActions, TheDialogKeepsItsBoxesBetweenDeletes) {
  tListedTree l({"a", "b"});
  const tTempTree& t = l.T;
  tWindows& w = l.W;
  SelectPaths(w, RowOf(w, t.Path("a")), RowOf(w, t.Path("a")));
  Answer(w, kCancel);  // ticks "&files", then cancels
  w.Output->MnuDelete.Click();
  EXPECT_TRUE(Exists(t.Path("a")));
  SelectPaths(w, RowOf(w, t.Path("b")), RowOf(w, t.Path("b")));
  Answer(w, [](TDelModeForm& d) { d.BtnOk.Click(); });
  w.Output->MnuDelete.Click();
  EXPECT_FALSE(Exists(t.Path("b")));
}

TEST(RowActions, OpenAndDeleteRefuseWhileAnotherActionRuns) {
  tListedTree l({"a", "b"});
  const tTempTree& t = l.T;
  tWindows& w = l.W;
  SelectPaths(w, RowOf(w, t.Path("a")), RowOf(w, t.Path("a")));
  w.App.ModalActions.push_back([](tForm&) { ADD_FAILURE() << "dialog shown"; });
  bool tried = false;
  w.App.OnProcessMessages = [&] {
    if (tried) return;
    tried = true;
    w.Output->MnuOpenClick();
    w.Output->MnuDeleteClick();
  };
  w.Run();
  ASSERT_EQ(w.App.MessageBoxes.size(), 2u);
  for (const auto& box : w.App.MessageBoxes) {
    EXPECT_EQ(box.Text, "another action still running");
    EXPECT_EQ(box.Caption, "Quarv output");
  }
  EXPECT_TRUE(w.Fake.ShellOpened.empty());
  EXPECT_EQ(w.App.ModalActions.size(), 1u);
  EXPECT_TRUE(Exists(t.Path("a")));
}

// The entry goes as a file address built byte by byte, a name that is not UTF-8 too, and
// the address leads to the very entry listed.
TEST(RowActions, OpenHandsTheRowsEntryToTheShell) {
  tListedTree l({"plain", "-x", "*", "new\nline", "d/", "\xff\xfe.txt"});
  const tTempTree& t = l.T;
  tWindows& w = l.W;
  TOutputForm& o = *w.Output;
  const int32_t pathCol = o.Listing.ColumnIndex("Path");
  const std::pair<std::string, tMenuItem*> cases[] = {
      {"plain", &o.MnuOpen},       {"-x", &o.PopupOpen}, {"*", &o.MnuOpen},
      {"new\nline", &o.PopupOpen}, {"d", &o.MnuOpen},    {"\xff\xfe.txt", &o.PopupOpen}};
  for (const auto& [name, item] : cases) {
    w.Fake.ShellOpened.clear();
    const tPoint p = PointOf(o, pathCol, RowOf(w, t.Path(name)));
    o.GridContextPopup(p.X, p.Y);
    item->Click();
    ASSERT_EQ(w.Fake.ShellOpened.size(), 1u) << name;
    EXPECT_TRUE(LeadsTo(*w.Fake.ShellOpened.begin(), t.Path(name))) << *w.Fake.ShellOpened.begin();
  }
  EXPECT_TRUE(w.Fake.ShellOpened.begin()->ends_with("/%FF%FE.txt"));
  EXPECT_EQ(o.Grid.GetCellText(pathCol, RowOf(w, t.Path("d"))), t.Path("d/*"));
  // The summary rows and the other columns offer no Open; a summary row has no entry.
  w.Fake.ShellOpened.clear();
  for (tPoint p : {PointOf(o, 0, 1), PointOf(o, pathCol, o.Listing.LastBodyRow + 1)}) {
    o.GridMouseUp(p.X, p.Y);
    EXPECT_FALSE(o.MnuOpen.Enabled || o.PopupOpen.Visible);
  }
  o.MnuOpenClick();
  EXPECT_TRUE(w.Fake.ShellOpened.empty());
  EXPECT_FALSE(w.Param->Running);
}

// A relative listing: each entry goes to the shell as the file address of its absolute path,
// so that a name which reads like an option or an address still names the entry.
TEST(RowActions, OpenOfARelativeRowNamesTheEntry) {
  tTempTree t;
  Build(t, {"-x", "mailto:a@example.org", "https:", "d/"});
  const tWorkingFolder here(t.Root);
  tWindows w({"-FE", "*"});
  w.Run();
  TOutputForm& o = *w.Output;
  const int32_t pathCol = o.Listing.ColumnIndex("Path");
  for (const std::string name : {"-x", "mailto:a@example.org", "https:", "d"}) {
    w.Fake.ShellOpened.clear();
    const tPoint p = PointOf(o, pathCol, RowOf(w, name));
    o.GridContextPopup(p.X, p.Y);
    o.PopupOpen.Click();
    ASSERT_EQ(w.Fake.ShellOpened.size(), 1u) << name;
    EXPECT_TRUE(LeadsTo(*w.Fake.ShellOpened.begin(), t.Path(name))) << name;
  }
}

// A link row stands for the link: what it leads to was never listed, and nothing held open
// could keep it from leading elsewhere by the time the opener follows it.
TEST(RowActions, OpenOfALinkRowOpensNothing) {
  tListedTree l({"target.txt", "link>target.txt"});
  tWindows& w = l.W;
  TOutputForm& o = *w.Output;
  const tPoint p = PointOf(o, o.Listing.ColumnIndex("Path"), RowOf(w, l.T.Path("link")));
  o.GridContextPopup(p.X, p.Y);
  ASSERT_TRUE(o.PopupOpen.Visible);
  o.PopupOpen.Click();
  EXPECT_TRUE(w.Fake.ShellOpened.empty());
  EXPECT_TRUE(w.App.MessageBoxes.empty());
}

TEST(RowActions, CopyToClipboard) {
  tWindows w({"-E", "/"});
  TOutputForm& o = *w.Output;
  tSortGrid& g = o.Grid;
  g.SetGridColCount(3);
  g.SetGridRowCount(5);
  const char* cells[4][3] = {
      {"A", "B", "C"}, {"a1", "b1", "c1"}, {"a2", "b2", "c2"}, {"a3", "", "c3"}};
  for (int32_t row = 0; row < 4; ++row)
    for (int32_t col = 0; col < 3; ++col) g.SetCellText(col, row, cells[row][col]);
  struct {
    tGridRect Sel;
    const char* Text;
  } const cases[] = {
      {{0, 1, 2, 2}, "a1\tb1\tc1\r\na2\tb2\tc2"},
      {{1, 2, 1, 2}, "b2"},
      {{0, 3, 2, 3}, "a3\t\tc3"},
      {{1, 2, 2, 3}, "b2\tc2\r\n\tc3"},
      {{2, 3, 2, 4}, "c3\r\n"},      // the empty last row
      {{1, 3, 9, 9}, "\tc3\r\n\t"},  // cut to the cells that exist
      {{0, 0, 0, 1}, "a1"},          // never the header
  };
  for (const auto& c : cases) {
    g.SetSelection(c.Sel);
    o.GridKeyUp();
    w.App.Clipboard = "old";
    o.MnuCopyToClipboardClick();
    EXPECT_EQ(w.App.Clipboard, c.Text) << c.Text;
  }
  g.SetSelection({0, 1, 1, 1});
  o.GridKeyUp();
  o.PopupCopyToClipboard.Click();
  EXPECT_EQ(w.App.Clipboard, "a1\tb1");
  g.ColumnMoved(2, 0);  // the columns' present places count
  w.App.Clipboard.clear();
  o.MnuCopyToClipboard.Click();
  EXPECT_EQ(w.App.Clipboard, "c1\ta1");
}

TEST(RowActions, AttributesLegend) {
  const char* kLegend =
      "R:\tRead-only\nH:\tHidden\nS:\tSystem file\nV:\tVolume ID\nD:\tDirectory\n"
      "A:\tArchive flag\nd:\tDevice\nN:\tNormal\nT:\tTemporary\ns:\tSparse\n"
      "r:\tReparse point\nC:\tCompressed\nO:\tOffline\nI:\tNot indexed\nE:\tEncrypted\n"
      "v:\tVirtual";
  tTempTree t;
  Build(t, {"a", "b"});
  tWindows w({"-FE", t.Root});
  int clicks = 0;
  w.App.OnProcessMessages = [&] {  // during the walk: the menu item is never disabled
    if (clicks++ == 0) w.Output->MnuAttributes.Click();
  };
  w.Run();
  ASSERT_EQ(w.App.MessageBoxes.size(), 1u);
  const auto& box = w.App.MessageBoxes[0];
  EXPECT_EQ(box.Text, kLegend);
  EXPECT_EQ(box.Caption, "Attributes");
  EXPECT_EQ(box.Buttons, tMsgButtons::Ok);
  EXPECT_EQ(box.Icon, tMsgIcon::Information);
  EXPECT_GT(RowOf(w, t.Path("b")), 0);  // the walk went on
  EXPECT_FALSE(w.Output->Canceled);
  // The column reads the same letters from the highest bit down.
  EXPECT_EQ(tListing::AttributeText(0x1 | 0x10 | 0x10000), "v          D   R");
}

}  // namespace
}  // namespace quarv::test

// Entries swapped after the walk: a folder on the way, or the entry itself, replaced by a
// link to a folder that was never listed, or by another entry of the same name. No row
// action reaches beyond what was listed: nothing outside changes, nothing new is touched,
// the rows stay and the action ends with its usual message.
#include <sys/stat.h>

#include <map>
#include <ostream>
#include <set>

#include "Harness.h"
#include "TestSupport.h"

namespace quarv::test {
namespace {

enum class tAction { Delete, Trash, Open, Same };

struct tSwap {
  const char* Name;
  std::function<void(const tTempTree&)> Apply;
  std::vector<std::string> Rows;  // below T: the rows the action is given
};

void PrintTo(const tSwap& s, std::ostream* os) { *os << s.Name; }
void PrintTo(tAction a, std::ostream* os) {
  *os << (a == tAction::Delete  ? "Delete"
          : a == tAction::Trash ? "Trash"
          : a == tAction::Open  ? "Open"
                                : "Same");
}

void Move(const tTempTree& r, const std::string& from, const std::string& to) {
  fs::rename(r.Path(from), r.Path(to));
}
void Link(const tTempTree& r, const std::string& at, const std::string& target) {
  fs::create_symlink(r.Path(target), r.Path(at));
}

// Replaces the entry at relative with a new file (or folder) of the same name that gets the
// old inode number where the file system hands a freed one out again (ext4 does so at once):
// only its birth tells it from the listed one. New entries with other numbers are put aside;
// the last one stays whatever its number (another process may have taken the freed one), so
// that the tree keeps its shape and the case is then one of a replaced entry.
void Recreate(const tTempTree& r, const std::string& relative, bool folder) {
  constexpr int kAttempts = 100;
  const std::string path = r.Path(relative);
  struct stat listed;
  ASSERT_EQ(lstat(path.c_str(), &listed), 0);
  fs::remove_all(path);
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    if (folder) {
      fs::create_directory(path);
    } else {
      WriteFile(path, "nnnnnn");
    }
    struct stat made;
    ASSERT_EQ(lstat(path.c_str(), &made), 0);
    if (made.st_ino == listed.st_ino || attempt == kAttempts) return;
    fs::rename(path, r.Path("aside" + std::to_string(made.st_ino)));
  }
}

const tSwap kSwaps[] = {
    {"a folder below the base swapped for a link",
     [](const tTempTree& r) {
       Move(r, "T/sub", "T/sub.old");
       Link(r, "T/sub", "OUT");
     },
     {"sub/deep", "sub/deep/g.txt", "sub/f.txt"}},
    {"a deeper folder swapped for a link",
     [](const tTempTree& r) {
       Move(r, "T/sub/deep", "T/sub/deep.old");
       Link(r, "T/sub/deep", "OUT/deep");
     },
     {"sub/deep", "sub/deep/g.txt"}},
    {"the entries swapped for links",
     [](const tTempTree& r) {
       Move(r, "T/sub/f.txt", "T/f.old");
       Link(r, "T/sub/f.txt", "OUT/f.txt");
       Move(r, "T/sub/deep", "T/sub/deep.old");
       Link(r, "T/sub/deep", "OUT/deep");
     },
     {"sub/deep", "sub/deep/g.txt", "sub/f.txt"}},
    {"the entries replaced by others of the same names",
     [](const tTempTree& r) {
       Move(r, "T/sub/f.txt", "T/f.old");
       r.File("T/sub/f.txt", 6, 'n');
       Move(r, "T/sub/deep", "T/sub/deep.old");
       r.File("T/sub/deep/g.txt", 6, 'n');
     },
     {"sub/deep", "sub/deep/g.txt", "sub/f.txt"}},
    {"the entries re-created under their old inode numbers",
     [](const tTempTree& r) {
       Move(r, "T/sub/deep/g.txt", "T/g.old");
       Recreate(r, "T/sub/deep", true);
       Move(r, "T/g.old", "T/sub/deep/g.txt");
       Recreate(r, "T/sub/deep/g.txt", false);
       Recreate(r, "T/sub/f.txt", false);
     },
     {"sub/deep", "sub/deep/g.txt", "sub/f.txt"}},
};

// T is listed; OUT lies beside it, never listed, with entries of the same names and sizes.
class SwappedEntries : public testing::TestWithParam<std::tuple<tSwap, tAction>> {
 protected:
  void SetUp() override {
    for (const char* file : {"T/sub/f.txt", "T/sub/deep/g.txt"}) R.File(file, 6, 'l');
    for (const char* file : {"OUT/f.txt", "OUT/deep/g.txt", "OUT/deep/h.txt", "OUT/sub/f.txt"})
      R.File(file, 6, 'o');
    Environment.Set("XDG_DATA_HOME", Data.Root.c_str());
  }

  // The row of an entry below T; a folder's row is its directory row.
  int32_t RowOf(const tWindows& w, const std::string& below) const {
    return test::RowOf(w, R.Path("T/" + below));
  }

  tTempTree R;
  tTempTree Data;  // the home trash's data folder
  tScopedEnvironment Environment;
};

TEST_P(SwappedEntries, NoActionReachesBeyondTheListing) {
  const auto& [swap, action] = GetParam();
  // -FEP lists the rows of the swap next to each other; -FEL offers the Same grouping.
  tWindows w({action == tAction::Same ? "-FEL" : "-FEP", R.Path("T")});
  w.Run();
  TOutputForm& o = *w.Output;
  std::vector<int32_t> rows;
  for (const std::string& below : swap.Rows) {
    if (action == tAction::Same && below == "sub/deep") continue;
    rows.push_back(RowOf(w, below));
    ASSERT_GT(rows.back(), 0) << below;
  }
  swap.Apply(R);
  const auto before = Snapshot(R.Root);
  const std::vector<std::string> listing = w.Rows();
  const int32_t pathCol = o.Listing.ColumnIndex("Path");
  const auto [first, last] = std::minmax_element(rows.begin(), rows.end());
  switch (action) {
    case tAction::Delete:
    case tAction::Trash:
      ASSERT_EQ(*last - *first + 1, static_cast<int32_t>(rows.size()));
      o.Grid.SetSelection({pathCol, *first, pathCol, *last});
      o.GridKeyUp();
      if (action == tAction::Delete) {
        AnswerEveryBoxTicked(w);
        o.MnuDelete.Click();
      } else {
        o.MnuTrash.Click();
      }
      ASSERT_EQ(w.App.MessageBoxes.size(), 1u);
      EXPECT_EQ(w.App.MessageBoxes[0].Text.substr(0, w.App.MessageBoxes[0].Text.find('\n')),
                action == tAction::Delete ? "could not delete all selected"
                                          : "could not move all selected to the trash");
      EXPECT_EQ(w.Rows(), listing);
      EXPECT_FALSE(fs::exists(Data.Root + "/Trash/files"));
      break;
    case tAction::Open:
      for (const int32_t row : rows) {
        const tPoint p = PointOf(o, pathCol, row);
        o.GridContextPopup(p.X, p.Y);
        ASSERT_TRUE(o.PopupOpen.Visible);
        o.PopupOpen.Click();
      }
      EXPECT_TRUE(w.Fake.ShellOpened.empty());
      break;
    case tAction::Same:
      // Where links were followed or new files read, the listed pair would be a group.
      o.MnuSameSorting.Click();
      ASSERT_EQ(o.Grid.Cell(0, 0), "Same");
      for (const std::string below : {"sub/f.txt", "sub/deep/g.txt"})
        EXPECT_NE(o.Grid.Cell(0, RowOf(w, below)), "1") << below;
      break;
  }
  EXPECT_EQ(Snapshot(R.Root), before);
  EXPECT_FALSE(w.Param->Running);
}

INSTANTIATE_TEST_SUITE_P(RowActions, SwappedEntries,
                         testing::Combine(testing::ValuesIn(kSwaps),
                                          testing::Values(tAction::Delete, tAction::Trash,
                                                          tAction::Open, tAction::Same)));

}  // namespace
}  // namespace quarv::test

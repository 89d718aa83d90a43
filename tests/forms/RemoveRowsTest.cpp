// Delete and Move to trash on what a row stands for: a directory row under a pattern other
// than "*" stands for the matching files below its folder, never for the folder's other
// entries; the trash takes entries whole, into trash folders any file manager reads.
#include <map>
#include <set>

#include "Harness.h"
#include "TestSupport.h"
#include "util/Addresses.h"

namespace quarv::test {
namespace {

void SelectRows(tWindows& w, int32_t first, int32_t last) {
  const int32_t col = w.Output->Listing.ColumnIndex("Path");
  w.Output->Grid.SetSelection({col, first, col, last});
  w.Output->GridKeyUp();
}

// The trash's info files by their Path lines, and the names in its files folder.
struct tTrashContent {
  std::set<std::string> Paths;
  std::set<std::string> Files;
};

tTrashContent ReadTrash(const std::string& trash) {
  tTrashContent content;
  if (!fs::exists(trash)) return content;
  for (const auto& info : fs::directory_iterator(trash + "/info")) {
    const std::string text = ReadFile(info.path().string());
    const size_t at = text.find("\nPath=") + 6;
    content.Paths.insert(text.substr(at, text.find('\n', at) - at));
  }
  for (const auto& file : fs::directory_iterator(trash + "/files"))
    content.Files.insert(file.path().filename().string());
  return content;
}

class RemoveRows : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* file : {"sub/a.txt", "sub/notes.doc", "sub/in/b.txt", "top.txt"})
      T.File(file, 3);
    T.Dir("sub/empty");
    Environment.Set("XDG_DATA_HOME", Data.Root.c_str());
  }
  std::string Trash() const { return Data.Root + "/Trash"; }

  tTempTree T;
  tTempTree Data;
  tScopedEnvironment Environment;
};

TEST_F(RemoveRows, AFolderRowUnderAPatternDeletesOnlyTheMatchingFilesAndEmptiedFolders) {
  tWindows w({"-FEP", T.Root + "/*.txt"});
  w.Run();
  const int32_t row = RowOf(w, T.Path("sub"));
  ASSERT_GT(row, 0);
  EXPECT_EQ(w.Output->Grid.GetCellText(w.Output->Listing.ColumnIndex("Path"), row),
            T.Path("sub/*.txt"));
  SelectRows(w, row, row);
  AnswerEveryBoxTicked(w);
  w.Output->MnuDelete.Click();
  EXPECT_EQ(EntriesBelow(T.Root), (std::set<std::string>{"sub", "sub/notes.doc", "top.txt"}));
  EXPECT_EQ(RowOf(w, T.Path("sub")), -1);
  EXPECT_TRUE(w.App.MessageBoxes.empty());
}

TEST_F(RemoveRows, AFolderRowUnderAPatternMovesEachMatchingFileToTheTrash) {
  tWindows w({"-FEP", T.Root + "/*.txt"});
  w.Run();
  const int32_t row = RowOf(w, T.Path("sub"));
  SelectRows(w, row, row);
  ASSERT_TRUE(w.Output->MnuTrash.Enabled && w.Output->PopupTrash.Visible);
  w.Output->MnuTrash.Click();
  EXPECT_EQ(EntriesBelow(T.Root),
            (std::set<std::string>{"sub", "sub/notes.doc", "sub/in", "sub/empty", "top.txt"}));
  const tTrashContent trash = ReadTrash(Trash());
  EXPECT_EQ(trash.Paths, (std::set<std::string>{PercentEncodedPath(T.Path("sub/a.txt")),
                                                PercentEncodedPath(T.Path("sub/in/b.txt"))}));
  EXPECT_EQ(trash.Files, (std::set<std::string>{"a.txt", "b.txt"}));
  EXPECT_EQ(RowOf(w, T.Path("sub")), -1);
}

// A file row and a folder row go whole, each with an info file that leads back; the rows
// below move up as after a delete.
TEST_F(RemoveRows, TrashTakesTheEntriesOfTheSelectedRows) {
  tWindows w({"-FEP", T.Root});
  w.Run();
  TOutputForm& o = *w.Output;
  const int32_t sub = RowOf(w, T.Path("sub"));
  const int32_t a = RowOf(w, T.Path("sub/a.txt"));
  ASSERT_EQ(a, sub + 1);
  const std::vector<std::string> before = w.Rows();
  SelectRows(w, sub, a);
  o.PopupTrash.Click();
  EXPECT_EQ(EntriesBelow(T.Root), std::set<std::string>{"top.txt"});
  const tTrashContent trash = ReadTrash(Trash());
  EXPECT_EQ(trash.Paths, std::set<std::string>{PercentEncodedPath(T.Path("sub"))});
  EXPECT_EQ(trash.Files, std::set<std::string>{"sub"});
  EXPECT_TRUE(fs::exists(Trash() + "/files/sub/in/b.txt"));
  // The folder's row went; its file's row stays, for the file went with the folder.
  std::vector<std::string> expected = before;
  expected.erase(expected.begin() + sub);
  EXPECT_EQ(w.Rows(), expected);
  ASSERT_EQ(w.App.MessageBoxes.size(), 1u);
  EXPECT_EQ(w.App.MessageBoxes[0].Text, "could not move all selected to the trash\n" +
                                            T.Path("sub/a.txt") +
                                            ": Error 2: No such file or directory");
  EXPECT_FALSE(w.Param->Running);
  EXPECT_EQ(o.MnuStartStop.Caption, "Sta&rt");
}

TEST_F(RemoveRows, StopEndsTheTrashBetweenRows) {
  tWindows w({"-FEP", T.Root});
  w.Run();
  const int32_t a = RowOf(w, T.Path("sub/a.txt"));
  const int32_t empty = RowOf(w, T.Path("sub/empty"));
  ASSERT_EQ(empty, a + 1);
  SelectRows(w, a, empty);
  w.App.OnProcessMessages = [&] {
    if (!fs::exists(T.Path("sub/a.txt")) && w.Param->Running) w.Output->MnuStartStop.Click();
  };
  w.Output->MnuTrash.Click();
  EXPECT_FALSE(fs::exists(T.Path("sub/a.txt")));
  EXPECT_TRUE(fs::exists(T.Path("sub/empty")));
  EXPECT_EQ(RowOf(w, T.Path("sub/a.txt")), -1);
  EXPECT_EQ(RowOf(w, T.Path("sub/empty")), a);
  ASSERT_EQ(w.App.MessageBoxes.size(), 1u);
  EXPECT_EQ(w.App.MessageBoxes[0].Text,
            "could not move all selected to the trash\n" + T.Path("sub/empty") + ": stopped");
}

}  // namespace
}  // namespace quarv::test

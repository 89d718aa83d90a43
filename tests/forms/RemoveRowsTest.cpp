// Delete and Move to trash on what a row stands for: a directory row under a pattern other
// than "*" stands for the matching files below its folder, never for the folder's other
// entries, nor for those the run left out; the trash takes entries whole, into trash folders
// any file manager reads.
#include <sys/mount.h>
#include <unistd.h>

#include <map>
#include <set>

#include "Harness.h"
#include "PrivateMounts.h"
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

constexpr std::string_view kCacheTag = "Signature: 8a477f597d28d172789f06886806bc55\n";

// The files below folder, by path relative to it; none when it is gone.
std::set<std::string> FilesBelow(const std::string& folder) {
  std::set<std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (!entry.is_directory()) files.insert(entry.path().lexically_relative(folder).string());
  return files;
}

// A folder row's delete or trash (everything allowed), on the row of folder; false when the
// listing has no such row.
bool RemoveFolderRow(tWindows& w, const std::string& folder, bool trash) {
  const int32_t row = RowOf(w, folder);
  if (row < 1) return false;
  SelectRows(w, row, row);
  if (trash) {
    w.Output->MnuTrash.Click();
  } else {
    AnswerEveryBoxTicked(w);
    w.Output->MnuDelete.Click();
  }
  return true;
}

struct tCountedCase {
  const char* Name;
  std::vector<std::string> Options;
  const char* Pattern;
  std::set<std::string> Kept;  // the files the row did not count
};
void PrintTo(const tCountedCase& c, std::ostream* os) { *os << c.Name; }

class CountedRows : public testing::TestWithParam<tCountedCase> {};

// The listed folder's row stands for the files the run counted below it, as the pattern, the
// excludes, cache tags and links counted once decide; under "*" with any of them it is no
// longer the folder whole. Its delete and its trash leave every other file where it is.
TEST_P(CountedRows, AFolderRowsActionsReachOnlyTheFilesItCounted) {
  const tCountedCase& c = GetParam();
  for (const bool trash : {false, true}) {
    tTempTree t, data;
    tScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", data.Root.c_str());
    const std::string d = t.Path("D");
    for (const char* file : {"D/a.txt", "D/keep.txt", "D/z.txt", "D/note.doc", "D/sub/b.txt",
                             "D/in/c.txt", "D/in/skip/d.txt", "D/cache/e.txt"})
      t.File(file, 3);
    ASSERT_EQ(link((d + "/z.txt").c_str(), (d + "/in/h.txt").c_str()), 0);
    WriteFile(d + "/cache/CACHEDIR.TAG", std::string(kCacheTag));
    std::vector<std::string> args = {"-FE"};
    args.insert(args.end(), c.Options.begin(), c.Options.end());
    args.push_back(d + "/" + c.Pattern);
    tWindows w(args);
    w.Run();
    ASSERT_TRUE(RemoveFolderRow(w, d, trash));
    EXPECT_EQ(FilesBelow(d), c.Kept) << (trash ? "trash" : "delete");
  }
}

INSTANTIATE_TEST_SUITE_P(
    RemoveRows, CountedRows,
    testing::Values(tCountedCase{"pattern", {}, "*.txt", {"note.doc", "cache/CACHEDIR.TAG"}},
                    tCountedCase{"excluded_name",
                                 {"--exclude=keep.txt"},
                                 "*.txt",
                                 {"keep.txt", "note.doc", "cache/CACHEDIR.TAG"}},
                    tCountedCase{"excluded_folder",
                                 {"--exclude=sub"},
                                 "*.txt",
                                 {"sub/b.txt", "note.doc", "cache/CACHEDIR.TAG"}},
                    tCountedCase{"excluded_path",
                                 {"--exclude=in/skip"},
                                 "*.txt",
                                 {"in/skip/d.txt", "note.doc", "cache/CACHEDIR.TAG"}},
                    tCountedCase{"cache",
                                 {"--exclude-caches"},
                                 "*.txt",
                                 {"cache/e.txt", "note.doc", "cache/CACHEDIR.TAG"}},
                    tCountedCase{"counted_at_another_name",
                                 {"--links=once"},
                                 "*.txt",
                                 {"in/h.txt", "note.doc", "cache/CACHEDIR.TAG"}},
                    tCountedCase{"every_name_but_the_excluded",
                                 {"--exclude=keep.txt", "--exclude-caches"},
                                 "*",
                                 {"keep.txt", "cache/e.txt", "cache/CACHEDIR.TAG"}},
                    tCountedCase{"the_folder_whole", {}, "*", {}}),
    [](const testing::TestParamInfo<tCountedCase>& info) { return std::string(info.param.Name); });

// An excluded folder was never counted: it stays, also when it is empty.
TEST_F(RemoveRows, AFolderRowLeavesAnExcludedFolderEvenWhenItIsEmpty) {
  T.Dir("skip");
  tWindows w({"-FE", "--exclude=skip", T.Root + "/*.txt"});
  w.Run();
  ASSERT_TRUE(RemoveFolderRow(w, T.Root, false));
  EXPECT_EQ(EntriesBelow(T.Root), (std::set<std::string>{"skip", "sub", "sub/notes.doc"}));
}

struct tMountedCase {
  const char* Name;
  std::vector<std::string> Args;  // "D" is the listed folder
  const char* Row;                // below D: the row deleted
  std::set<std::string> Kept;     // files of D/f.txt, D/m/g.txt that stay
};
void PrintTo(const tMountedCase& c, std::ostream* os) { *os << c.Name; }

class CountedRowsOverMounts : public testing::TestWithParam<tMountedCase> {};

// Below a folder row, what the run did not enter (another file system under
// --one-file-system, a folder mounted inside itself) is left as it is, under any pattern.
TEST_P(CountedRowsOverMounts, AFolderRowsDeleteLeavesWhatTheRunDidNotEnter) {
  const tMountedCase& c = GetParam();
  tTempTree t;
  const std::string d = t.Path("D");
  t.File("D/f.txt", 3);
  t.Dir("D/m");
  t.Dir("D/sub/inside");
  const tPrivateRun run = InPrivateMounts(
      [&] {
        const bool bound =
            mount(d.c_str(), (d + "/sub/inside").c_str(), nullptr, MS_BIND, nullptr) == 0;
        if (!bound || mount("tmpfs", (d + "/m").c_str(), "tmpfs", 0, "size=1m") != 0) return false;
        WriteFile(d + "/m/g.txt", "xyz");
        return true;
      },
      [&] {
        std::vector<std::string> args = c.Args;
        for (std::string& arg : args)
          if (arg.starts_with('D')) arg.replace(0, 1, d);
        tWindows w(args);
        w.Run();
        if (!RemoveFolderRow(w, d + c.Row, false)) return std::string("no row");
        std::string kept;
        for (const char* file : {"/f.txt", "/m/g.txt"})
          if (Exists(d + file)) kept += std::string(file) + "\n";
        return kept;
      });
  if (!run.Mounted) GTEST_SKIP() << "mounting is refused here";
  ASSERT_TRUE(run.Ended);
  std::string expected;
  for (const std::string& file : c.Kept) expected += file + "\n";
  EXPECT_EQ(run.Text, expected);
}

INSTANTIATE_TEST_SUITE_P(
    RemoveRows, CountedRowsOverMounts,
    testing::Values(
        tMountedCase{"other_file_system_under_a_pattern",
                     {"-FE", "--one-file-system", "D/*.txt"},
                     "",
                     {"/m/g.txt"}},
        tMountedCase{"other_file_system", {"-FE", "--one-file-system", "D"}, "", {"/m/g.txt"}},
        tMountedCase{"folder_mounted_inside_itself", {"-FE", "D"}, "/sub", {"/f.txt", "/m/g.txt"}}),
    [](const testing::TestParamInfo<tMountedCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace quarv::test

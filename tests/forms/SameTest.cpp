#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <random>
#include <set>

#include "Harness.h"
#include "HeldCalls.h"
#include "platform/FileTime.h"
#include "settings/SortItems.h"

namespace quarv::test {
namespace {

// A listing written row by row in a known order, grouped as at the end of a -Z run whose
// size sort has already happened.
class SameTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& content) {
    std::ofstream(T.Path(name), std::ios::binary) << content;
  }
  void List(const std::vector<std::string>& names, bool bytes = true) {
    TOutputForm& out = *W.Output;
    out.MnuShowBytes.Checked = bytes;
    out.ResetListing();
    tFindData base;
    SystemFileSystem().LookUp(T.Root, base);
    out.Listing.Base = {T.Root, base.Id};
    for (const std::string& name : names) {
      if (name == "!") {  // an error row: sorted with the empty files, it stands for none
        out.Listing.AddErrorRow(EACCES, "Permission denied", T.Root);
        continue;
      }
      tFindData data;
      SystemFileSystem().LookUp(T.Path(name), data);
      out.Listing.AddFileRow(SearchRecSize(data), data.Attr, 0, 0, 0, T.Path(name), data.Id);
    }
    out.Listing.LastBodyRow = out.Grid.RowCount() - 2;
    out.Grid.ClearSortCols();
    out.Grid.AddSortCol(out.Listing.ColumnIndex(out.Listing.SizeText(false, 0)));
    out.SortTitlesFromMenu();
    out.SortedTitle = out.Listing.SizeText(false, 0);
  }
  void Group() {
    W.Param->SetRunning(true);
    W.Output->FindSameFiles();
    W.Param->SetRunning(false);
  }
  // The Same cell of each listed file, in the given order.
  std::vector<std::string> Cells(const std::vector<std::string>& names) const {
    const tSortGrid& grid = W.Output->Grid;
    std::map<std::string, std::string> byPath;
    for (int32_t row = 1; row <= W.Output->Listing.LastBodyRow; ++row)
      byPath[std::string(grid.RowPath(row))] = grid.GetCellText(0, row);
    std::vector<std::string> cells;
    for (const std::string& name : names) cells.push_back(byPath[T.Path(name)]);
    return cells;
  }

  tTempTree T;
  tWindows W{{"-Z", T.Root}};
};

TEST_F(SameTest, GroupsAreNumberedByTheirFirstPair) {
  const std::string x(5000, 'x');
  struct tCase {
    std::string Y, Z;
    std::vector<std::string> Expected;
  } cases[] = {{x.substr(1) + "y", x.substr(1) + "z", {"1", "", "1", "", "1"}},
               {"y" + x.substr(1), "y" + x.substr(1), {"1", "2", "1", "2", "1"}}};
  const std::vector<std::string> names = {"x1", "y", "x2", "z", "x3"};
  for (const tCase& c : cases) {
    for (const char* name : {"x1", "x2", "x3"}) Write(name, x);
    Write("y", c.Y);
    Write("z", c.Z);
    List(names);
    Group();
    EXPECT_EQ(Cells(names), c.Expected);
    EXPECT_EQ(W.Output->Grid.Cell(0, 0), "Same");
    EXPECT_EQ(W.Output->SortedTitle, "Same");
  }
}

TEST_F(SameTest, EmptyFilesGroupWithoutBeingOpened) {
  for (const char* name : {"e1", "e2", "e3"}) Write(name, "");
  Write("one", "a");
  const std::vector<std::string> names = {"e1", "e2", "e3", "one"};
  List(names);
  Group();
  EXPECT_EQ(Cells(names), (std::vector<std::string>{"1", "1", "1", ""}));
  EXPECT_TRUE(W.Fake.OpenReadCount.empty());
}

TEST_F(SameTest, RowsOfNoFileNeverSplitAGroup) {
  for (const char* name : {"e1", "e2", "e3", "e4"}) Write(name, "");
  List({"!", "e1", "!", "e2", "!", "!", "e3", "e4", "!"});
  Group();
  EXPECT_EQ(Cells({"e1", "e2", "e3", "e4"}), (std::vector<std::string>{"1", "1", "1", "1"}));
}

TEST_F(SameTest, ErrLandsOnTheLaterRowWhicheverFileFailed) {
  const std::string content(9000, 'c');
  struct tCase {
    std::string Failing;
    bool AtOpen;
    std::vector<std::string> Expected;
  } cases[] = {// The unreadable top row stays a partner candidate: every later search fails on it.
               {"a", true, {"", "Err", "Err", "Err"}},
               {"b", true, {"1", "Err", "1", "1"}},
               {"a", false, {"", "Err", "Err", "Err"}},
               {"b", false, {"1", "Err", "1", "1"}},
               {"c", true, {"1", "1", "Err", "1"}}};
  const std::vector<std::string> names = {"a", "b", "c", "d"};
  for (const tCase& c : cases) {
    for (const std::string& name : names) Write(name, content);
    W.Fake.FailOpenRead.clear();
    W.Fake.FailReadAfter.clear();
    W.Fake.BytesRead.clear();
    if (c.AtOpen)
      W.Fake.FailOpenRead[T.Path(c.Failing)] = 5;
    else
      W.Fake.FailReadAfter[T.Path(c.Failing)] = 0;
    List(names);
    Group();
    EXPECT_EQ(Cells(names), c.Expected) << c.Failing << c.AtOpen;
  }
}

// A read that fails in the third block: the pairwise comparison fails only when no
// difference comes before it.
TEST_F(SameTest, FailureBeyondTheFirstBlock) {
  struct tCase {
    std::string Failing;
    int64_t DiffersAt;  // -1: identical
    std::vector<std::string> Expected;
  } cases[] = {{"a", 5000, {"", ""}}, {"a", -1, {"", "Err"}}, {"a", 10000, {"", "Err"}},
               {"b", 5000, {"", ""}}, {"b", -1, {"", "Err"}}, {"b", 10000, {"", "Err"}}};
  for (const tCase& c : cases) {
    std::string other(12288, 'c');
    if (c.DiffersAt >= 0) other[static_cast<size_t>(c.DiffersAt)] = 'd';
    Write("a", std::string(12288, 'c'));
    Write("b", other);
    W.Fake.FailReadAfter.clear();
    W.Fake.FailReadAfter[T.Path(c.Failing)] = 8192;
    List({"a", "b"});
    Group();
    EXPECT_EQ(Cells({"a", "b"}), c.Expected) << c.Failing << " " << c.DiffersAt;
  }
}

TEST_F(SameTest, VanishedFileMarksErr) {
  for (const char* name : {"a", "b"}) Write(name, "same");
  List({"a", "b"});
  fs::remove(T.Path("b"));
  Group();
  EXPECT_EQ(Cells({"a", "b"}), (std::vector<std::string>{"", "Err"}));
}

TEST_F(SameTest, ResortKeepsNumbersWithoutReading) {
  for (const char* name : {"a", "b"}) Write(name, "same");
  Write("c", "diff");
  List({"a", "b", "c"});
  Group();
  W.Fake.OpenReadCount.clear();
  W.Fake.BytesRead.clear();
  Group();
  EXPECT_EQ(Cells({"a", "b", "c"}), (std::vector<std::string>{"1", "1", ""}));
  EXPECT_TRUE(W.Fake.OpenReadCount.empty());
  EXPECT_EQ(W.Output->Grid.ColCount(), 3);  // no second Same column
}

TEST_F(SameTest, KBytesGroupEqualRealSizesAndContents) {
  Write("a", std::string(1000, 'x'));
  Write("b", std::string(1001, 'x'));
  Write("c", std::string(1000, 'x'));
  Write("d", std::string(999, 'x') + "y");
  const std::vector<std::string> names = {"a", "b", "c", "d"};
  List(names, false);
  Group();
  EXPECT_EQ(Cells(names), (std::vector<std::string>{"1", "", "1", ""}));
}

TEST_F(SameTest, LinksAndFifosAreNeverOpened) {
  Write("f", "z");
  Write("g", "z");
  fs::create_symlink("f", T.Path("link"));
  Write("e1", "");
  mkfifo(T.Path("fifo").c_str(), 0600);
  Write("e2", "");
  const std::vector<std::string> names = {"f", "link", "g", "e1", "fifo", "e2"};
  List(names);
  Group();
  EXPECT_EQ(Cells(names), (std::vector<std::string>{"1", "", "1", "2", "", "2"}));
  EXPECT_EQ(W.Fake.OpenReadCount.count(T.Path("link")), 0u);
  EXPECT_EQ(W.Fake.OpenReadCount.count(T.Path("fifo")), 0u);
}

// Reads of b that never return (a hung network volume): after the time-out b counts as
// unreadable and the error says why, and the grouping goes on without it (c joins a). A later
// grouping, the first one's helpers still held, reads b again. With and without helpers that
// read ahead; b hangs from its first block on, from its whole digest on, and from its
// comparison with a on.
TEST_F(SameTest, AReadThatNeverReturnsTimesOut) {
  const struct tCase {
    int Helpers;
    int HeldFrom;  // b's reads from the how-manyeth on are held
  } cases[] = {{0, 1}, {0, 2}, {0, 3}, {2, 1}, {2, 2}, {2, 3}};
  const std::vector<std::string> names = {"a", "b", "c"};
  for (const std::string& name : names) Write(name, std::string(20000, 's'));
  const std::string b = T.Path("b");
  tHeldCalls held;
  int heldBefore = 0;
  for (const tCase& c : cases) {
    const std::string label =
        std::to_string(c.Helpers) + " helpers, from read " + std::to_string(c.HeldFrom);
    W.Env.ReadAheadHelpers = c.Helpers;
    W.Env.ReadTimeout = std::chrono::milliseconds(50);
    W.Fake.OnRead = [b, heldFrom = c.HeldFrom, reads = std::make_shared<std::atomic<int>>(0),
                     hold = held.Hold()](const std::string& path) {
      if (path == b && ++*reads >= heldFrom) hold();
    };
    List(names);
    Group();
    EXPECT_GT(held.Holding(), heldBefore) << label;
    EXPECT_EQ(Cells(names), (std::vector<std::string>{"1", "Err", "1"})) << label;
    const std::vector<std::string> rows = W.Rows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[rows.size() - 2], "\t\tError 110: Connection timed out") << label;
    EXPECT_EQ(rows.back(), "\t\tcannot read " + b + "!") << label;
    W.Fake.OnRead = nullptr;
    List(names);
    Group();
    EXPECT_EQ(Cells(names), (std::vector<std::string>{"1", "1", "1"})) << label;
    heldBefore = held.Holding();
  }
  EXPECT_FALSE(held.LetGo());
}

// Stop while a read never returns: the run ends all the same, long before the time-out, and
// leaves the read held.
TEST(Same, StopEndsTheRunWhileAReadNeverReturns) {
  for (const int helpers : {0, 2}) {
    tHeldCalls held;
    tTempTree t;
    for (const char* name : {"a", "b"}) t.File(name, 20000, 's');
    tWindows w({"-Z", t.Root});
    w.Env.ReadAheadHelpers = helpers;
    w.Fake.OnRead = [b = t.Path("b"), hold = held.Hold()](const std::string& path) {
      if (path == b) hold();
    };
    w.App.OnProcessMessages = [&] {
      if (held.Holding() > 0 && w.Param->Running) w.Output->ToggleRun();
    };
    w.Run();
    EXPECT_EQ(held.Holding(), 1) << helpers;
    EXPECT_FALSE(held.LetGo()) << helpers;
    EXPECT_EQ(w.Output->Listing.ColumnIndex("Same"), -1) << helpers;
    EXPECT_EQ(w.Rows().back(), "\tcanceled!") << helpers;
  }
}

TEST(Same, StopLeavesTheListingInSizeOrder) {
  tTempTree t;
  for (int i = 0; i < 6; ++i) t.File("f" + std::to_string(i), 5000 + i % 3, 'a');
  tWindows w({"-Z", t.Root});
  w.App.OnProcessMessages = [&] {
    if (!w.Fake.OpenReadCount.empty() && w.Param->Running) w.Output->ToggleRun();
  };
  w.Run();
  TOutputForm& out = *w.Output;
  EXPECT_EQ(out.Listing.ColumnIndex("Same"), -1);
  EXPECT_EQ(w.Param->SortKey(), kSortNone);
  std::vector<int64_t> sizes;
  for (int32_t row = 1; row <= out.Listing.LastBodyRow; ++row)
    sizes.push_back(SepStrToInt64(out.Grid.Cell(0, row), w.Env.Locale));
  EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end()) ||
              std::is_sorted(sizes.rbegin(), sizes.rend()));
  EXPECT_EQ(w.Rows().back(), "\tcanceled!");
}

TEST(Same, EmptyBodyIsNeitherGroupedNorSorted) {
  tTempTree t;
  tWindows w({"-Z", t.Root});
  w.Run();
  EXPECT_EQ(w.Output->Listing.ColumnIndex("Same"), -1);
  EXPECT_EQ(w.Output->SortedTitle, "");
}

// Many groups of one size and of near-identical files, checked against grouping by content.
TEST(Same, GroupsEqualContentGroupsOnAGeneratedTree) {
  tTempTree t;
  std::mt19937 random(7);
  std::map<std::string, std::set<std::string>> byContent;
  auto put = [&](const std::string& name, const std::string& content) {
    std::ofstream(t.Path(name), std::ios::binary) << content;
    byContent[content].insert(t.Path(name));
  };
  auto text = [&](size_t size) {
    std::string s(size, ' ');
    for (char& c : s) c = static_cast<char>('a' + random() % 3);
    return s;
  };
  for (int g = 0; g < 300; ++g) {
    // Few sizes, so that many different files share one; some share all but the last byte.
    const size_t size = 1 + random() % 4 * 3000;
    std::string content = text(size);
    const int copies = 1 + static_cast<int>(random() % 4);
    for (int c = 0; c < copies; ++c)
      put("g" + std::to_string(g) + "_" + std::to_string(c), content);
    content.back() = 'z';
    put("n" + std::to_string(g), content);
  }
  for (int e = 0; e < 3; ++e) put("e" + std::to_string(e), "");
  const std::string report = t.Root + ".txt";
  tWindows w({"-Z", "-W:" + report, t.Root});
  w.Output->FormPaint();
  std::map<std::string, std::set<std::string>> byGroup;
  const std::string lines = ReadFile(report);
  fs::remove(report);
  size_t start = lines.find("\r\n") + 2;
  for (size_t end; (end = lines.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string line = lines.substr(start, end - start);
    const size_t tab = line.find('\t');
    const std::string path = line.substr(line.rfind('\t') + 1);
    if (tab > 0 && path.rfind(t.Root + "/", 0) == 0) byGroup[line.substr(0, tab)].insert(path);
  }
  std::set<std::set<std::string>> expected, found;
  for (const auto& [content, paths] : byContent)
    if (paths.size() > 1) expected.insert(paths);
  for (const auto& [group, paths] : byGroup) found.insert(paths);
  EXPECT_GT(expected.size(), 100u);
  EXPECT_EQ(found, expected);
}

// A file swapped for a FIFO once its first block was read: the whole read that follows
// opens the FIFO, which must neither block nor count as the file; with and without helpers.
TEST(Same, AFifoSwappedInMidComparisonNeverBlocks) {
  for (const int helpers : {0, 4}) {
    tTempTree t;
    for (const char* name : {"a", "b"}) t.File(name, 20000, 's');
    tWindows w({"-Z", t.Root});
    w.Env.ReadAheadHelpers = helpers;
    std::atomic<bool> swapped = false;
    w.Fake.OnFileOpened = [&](const std::string& path) {
      if (path != t.Path("b") || swapped.exchange(true)) return;
      fs::rename(t.Path("b"), t.Path("b.old"));
      mkfifo(t.Path("b").c_str(), 0600);
    };
    w.Run();
    EXPECT_TRUE(swapped) << helpers;
    std::map<std::string, std::string> cells;
    for (int32_t row = 1; row <= w.Output->Listing.LastBodyRow; ++row)
      cells[std::string(w.Output->Grid.RowPath(row))] = w.Output->Grid.GetCellText(0, row);
    EXPECT_EQ(cells, (std::map<std::string, std::string>{{t.Path("a"), ""}, {t.Path("b"), "Err"}}))
        << helpers;
  }
}

// Identical files whose paths are longer than the system takes in one call are compared
// all the same: every folder is opened from the one above it.
TEST(Same, FilesBelowPathsOfAnyLengthAreCompared) {
  tTempTree t;
  const std::string name(250, 'd');
  int folder = open(t.Root.c_str(), O_RDONLY | O_DIRECTORY);
  std::string below;
  for (int level = 0; level < 20; ++level) {
    ASSERT_EQ(mkdirat(folder, name.c_str(), 0755), 0);
    const int inner = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY);
    close(folder);
    folder = inner;
    below += "/" + name;
  }
  for (const char* file : {"x", "y"}) {
    const int fd = openat(folder, file, O_CREAT | O_WRONLY, 0644);
    ASSERT_EQ(write(fd, std::string(9000, 'q').data(), 9000), 9000);
    close(fd);
  }
  close(folder);
  tWindows w({"-Z", t.Root});
  w.Run();
  std::vector<std::string> cells;
  for (int32_t row = 1; row <= w.Output->Listing.LastBodyRow; ++row) {
    EXPECT_GT(w.Output->Grid.RowPath(row).size(), 4096u);
    cells.push_back(w.Output->Grid.GetCellText(0, row));
  }
  EXPECT_EQ(cells, (std::vector<std::string>{"1", "1"}));
}

}  // namespace
}  // namespace quarv::test

// The faults a real disk produces, each on a real temporary tree (through the fake only where
// root cannot make them): no crash, no hang, every other entry counted, a message that names
// what failed, and nothing deleted or overwritten that was not asked for. The report's
// message texts on /dev/full and in a missing folder are checked by ReportTest and BatchTest.
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <map>
#include <set>

#include "Harness.h"

namespace quarv::test {
namespace {

struct tMessage {
  std::string Path, Text;
};

// Keeps every message row's path and text, and lets the window handle it as before.
void RecordMessages(tWindows& w, std::vector<tMessage>& into) {
  auto previous = w.Output->Listing.BeforeMessageRow;
  w.Output->Listing.BeforeMessageRow = [&into, previous](const std::string& path,
                                                         const std::string& text) {
    into.push_back({path, text});
    if (previous) previous(path, text);
  };
}

// Every entry below root that is not a folder, with its own size (links not followed).
std::map<std::string, int64_t> EntriesOnDisk(const std::string& root) {
  std::map<std::string, int64_t> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    struct stat st {};
    if (lstat(entry.path().c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
      entries[entry.path().string()] = st.st_size;
  }
  return entries;
}

// The file rows of the listing: real path and size.
std::map<std::string, int64_t> FileRows(const tWindows& w) {
  std::map<std::string, int64_t> rows;
  const tSortGrid& g = w.Output->Grid;
  const int32_t sizeCol = w.Output->Listing.ColumnIndex("Byte");
  for (int32_t row = 1; row <= w.Output->Listing.LastBodyRow; ++row) {
    if (g.RowKind(row) == rkFile)
      rows[std::string(g.RowPath(row))] = SepStrToInt64(g.Cell(sizeCol, row), w.Env.Locale);
  }
  return rows;
}

// The entries under prefix (the one that failed) left out.
std::map<std::string, int64_t> Without(std::map<std::string, int64_t> entries,
                                       const std::string& prefix) {
  std::erase_if(entries, [&](const auto& e) {
    return e.first == prefix || e.first.starts_with(prefix + "/");
  });
  return entries;
}

// The listing counts exactly what is on disk after the run, and its summary agrees.
void ExpectEverythingCounted(const tWindows& w, const std::map<std::string, int64_t>& onDisk,
                             const std::map<std::string, int64_t>& listed) {
  EXPECT_EQ(listed, onDisk);
  int64_t bytes = 0;
  for (const auto& [path, size] : listed) bytes += size;
  const auto n = [&](int64_t v) { return Int64ToSepStr(v, 1, true, w.Env.Locale); };
  const std::string summary = n(bytes) + "\tByte in " + n(static_cast<int64_t>(listed.size())) +
                              (listed.size() == 1 ? " file" : " files");
  const auto rows = w.Rows();
  EXPECT_NE(std::find(rows.begin(), rows.end(), summary), rows.end()) << summary;
}

void Truncate(const std::string& path, off_t size) { ASSERT_EQ(truncate(path.c_str(), size), 0); }

void Append(const std::string& path, size_t bytes) {
  std::ofstream(path, std::ios::binary | std::ios::app) << std::string(bytes, '+');
}

struct tWalkFault {
  const char* Name;
  std::vector<std::string> Files;  // relative paths; folders come with them
  std::function<void(tWindows&, const tTempTree&)> Inject;
  const char* Failing;  // the entry that fails (messages may name it or what lies below it)
  bool Message;         // at least one message row
};
void PrintTo(const tWalkFault& c, std::ostream* os) { *os << c.Name; }

class WalkFaults : public testing::TestWithParam<tWalkFault> {};

TEST_P(WalkFaults, CountEverythingElseAndNameWhatFailed) {
  const tWalkFault& c = GetParam();
  tTempTree t, out;
  for (size_t i = 0; i < c.Files.size(); ++i) t.File(c.Files[i], 100 * (i + 1));
  const std::string report = out.Path("report.txt");
  tWindows w({"-FE", "-W:" + report, t.Root});
  std::vector<tMessage> messages;
  RecordMessages(w, messages);
  c.Inject(w, t);
  w.Run();

  EXPECT_FALSE(w.Param->Running);
  EXPECT_TRUE(w.Fake.OnOpenFolder.empty());  // the fault was injected
  const std::string failing = c.Failing ? t.Path(c.Failing) : std::string();
  for (const tMessage& m : messages) {
    EXPECT_TRUE(!failing.empty() && (m.Path == failing || m.Path.starts_with(failing + "/")))
        << m.Path << ": " << m.Text;
    EXPECT_TRUE(m.Text.starts_with("Error ")) << m.Text;
  }
  EXPECT_EQ(!messages.empty(), c.Message);
  if (failing.empty()) {
    ExpectEverythingCounted(w, EntriesOnDisk(t.Root), FileRows(w));
  } else {
    EXPECT_EQ(Without(FileRows(w), failing), Without(EntriesOnDisk(t.Root), failing));
  }
  std::string lines;
  for (const std::string& row : w.Rows()) lines += row + "\r\n";
  EXPECT_EQ(ReadFile(report), lines);
}

void RemoveOnListing(tWindows& w, const std::string& folder, const std::string& victim) {
  w.Fake.OnOpenFolder[folder] = [victim] { fs::remove_all(victim); };
}

INSTANTIATE_TEST_SUITE_P(
    FaultMatrix, WalkFaults,
    testing::Values(
        tWalkFault{
            "EntryVanishesBetweenListingAndLookUp",
            {"a", "gone", "c", "sub/d"},
            [](tWindows& w, const tTempTree& t) { RemoveOnListing(w, t.Root, t.Path("gone")); },
            "gone",
            false},
        tWalkFault{
            "FolderVanishesBeforeItIsWalked",
            {"a", "gone/x", "gone/deep/y", "c/z"},
            [](tWindows& w, const tTempTree& t) { RemoveOnListing(w, t.Root, t.Path("gone")); },
            "gone",
            true},
        tWalkFault{"FolderRemovedWhileItIsWalked",
                   {"a", "gone/x", "gone/deep/y", "gone/z", "c/z"},
                   [](tWindows& w, const tTempTree& t) {
                     RemoveOnListing(w, t.Path("gone"), t.Path("gone"));
                   },
                   "gone",
                   true},
        tWalkFault{"FolderRemovedWhileItsSubfolderIsWalked",
                   {"gone/deep/y", "gone/more/z", "gone/f", "keep/k"},
                   [](tWindows& w, const tTempTree& t) {
                     RemoveOnListing(w, t.Path("gone/deep"), t.Path("gone"));
                   },
                   "gone",
                   true},
        tWalkFault{"LookUpFails",
                   {"a", "bad", "c"},
                   [](tWindows& w, const tTempTree& t) { w.Fake.FailDetails[t.Path("bad")] = EIO; },
                   "bad",
                   true},
        tWalkFault{"FileGrowsBetweenListingAndLookUp",
                   {"a", "grows", "sub/b"},
                   [](tWindows& w, const tTempTree& t) {
                     w.Fake.OnOpenFolder[t.Root] = [&t] { Append(t.Path("grows"), 5000); };
                   },
                   nullptr,
                   false},
        tWalkFault{"FileShrinksBetweenListingAndLookUp",
                   {"a", "shrinks", "sub/b"},
                   [](tWindows& w, const tTempTree& t) {
                     w.Fake.OnOpenFolder[t.Root] = [&t] { Truncate(t.Path("shrinks"), 1); };
                   },
                   nullptr,
                   false},
        tWalkFault{"FileTurnsIntoAFolder",
                   {"a", "turns", "z"},
                   [](tWindows& w, const tTempTree& t) {
                     w.Fake.OnOpenFolder[t.Root] = [&t] {
                       fs::remove(t.Path("turns"));
                       t.File("turns/inner", 42);
                     };
                   },
                   nullptr,
                   false}),
    [](const auto& info) { return std::string(info.param.Name); });

// Pairs of identical files of three sizes; b2 meets the fault. The "Same" grouping marks
// the pair that could not be compared with "Err" and says which file failed.
struct tSameFault {
  const char* Name;
  std::function<void(tWindows&, const std::string& b2)> Inject;  // before the run
  std::function<void(const std::string& b2)> DuringSame;         // once the grouping began
  bool Unreadable;                                               // b2 cannot be compared
};
void PrintTo(const tSameFault& c, std::ostream* os) { *os << c.Name; }

class SameFaults : public testing::TestWithParam<tSameFault> {};

TEST_P(SameFaults, MarkThePairAndNameTheFile) {
  const tSameFault& c = GetParam();
  tTempTree t;
  const std::map<std::string, std::string> contents = {
      {"a1", std::string(9000, 'a')},  {"a2", std::string(9000, 'a')},
      {"b1", std::string(13000, 'b')}, {"b2", std::string(13000, 'b')},
      {"c1", std::string(5000, 'c')},  {"c2", std::string(5000, 'c')}};
  for (const auto& [name, content] : contents) std::ofstream(t.Path(name)) << content;
  const std::string b2 = t.Path("b2");
  tWindows w({"-Z", t.Root});
  std::vector<tMessage> messages;
  RecordMessages(w, messages);
  if (c.Inject) c.Inject(w, b2);
  bool injected = false;
  w.App.OnProcessMessages = [&] {
    if (c.DuringSame && !injected && w.Output->Listing.ColumnIndex("Same") == 0) {
      injected = true;
      c.DuringSame(b2);
    }
  };
  w.Run();

  std::map<std::string, std::string> cells;
  for (int32_t row = 1; row <= w.Output->Listing.LastBodyRow; ++row)
    cells[std::string(w.Output->Grid.RowPath(row))] = w.Output->Grid.GetCellText(0, row);
  ASSERT_EQ(cells.size(), 6u);
  const auto cell = [&](const char* name) { return cells[t.Path(name)]; };
  EXPECT_FALSE(cell("a1").empty());
  EXPECT_EQ(cell("a1"), cell("a2"));
  EXPECT_FALSE(cell("c1").empty());
  EXPECT_EQ(cell("c1"), cell("c2"));
  EXPECT_NE(cell("a1"), cell("c1"));
  if (c.Unreadable) {
    EXPECT_EQ((std::set<std::string>{cell("b1"), cell("b2")}), (std::set<std::string>{"", "Err"}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, "cannot read " + b2 + "!");
    EXPECT_EQ(w.Rows().back(), "\t\tcannot read " + b2 + "!");
  } else {
    EXPECT_FALSE(cell("b1").empty());
    EXPECT_EQ(cell("b1"), cell("b2"));
    EXPECT_TRUE(messages.empty());
  }
  for (const auto& [name, content] : contents) {
    if (name == "b2") continue;
    EXPECT_EQ(ReadFile(t.Path(name)), content) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    FaultMatrix, SameFaults,
    testing::Values(
        tSameFault{"OpenFails",
                   [](tWindows& w, const std::string& b2) { w.Fake.FailOpenRead[b2] = EACCES; },
                   nullptr, true},
        tSameFault{"ReadFailsInTheMiddle",
                   [](tWindows& w, const std::string& b2) { w.Fake.FailReadAfter[b2] = 6000; },
                   nullptr, true},
        tSameFault{"FileShrinks", nullptr, [](const std::string& b2) { Truncate(b2, 100); }, true},
        tSameFault{"FileVanishes", nullptr, [](const std::string& b2) { fs::remove(b2); }, true},
        // Only the listed size is compared: a file that grew still matches.
        tSameFault{"FileGrows", nullptr, [](const std::string& b2) { Append(b2, 3000); }, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// A report that cannot be written leaves the listing whole and creates or replaces nothing.
TEST(FaultMatrix, ReportFailuresKeepTheListingAndTouchNothing) {
  tTempTree t, out;
  t.File("a", 10);
  t.File("sub/b", 20);
  out.File("taken/keep", 5);
  tWindows plain({"-FE", t.Root});
  plain.Run();
  const struct {
    std::string Name, Message, Reason;
  } cases[] = {
      {"/dev/full", "cannot write /dev/full!", "Error 28: No space left on device"},
      {out.Path("missing/r.txt"), "cannot create " + out.Path("missing/r.txt") + "!",
       "Error 2: No such file or directory"},
      {out.Path("taken"), "cannot create " + out.Path("taken") + "!", "Error 21: Is a directory"}};
  for (const auto& c : cases) {
    tWindows w({"-FE", "-W:" + c.Name, t.Root});
    w.Run();
    auto rows = w.Rows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows.back(), "\t" + c.Reason);
    rows.pop_back();
    EXPECT_EQ(rows.back(), "\t" + c.Message);
    rows.pop_back();
    EXPECT_EQ(rows, plain.Rows()) << c.Name;
  }
  EXPECT_FALSE(fs::exists(out.Path("missing")));
  EXPECT_EQ(EntriesOnDisk(out.Root), (std::map<std::string, int64_t>{{out.Path("taken/keep"), 5}}));
}

// Every byte but "/" and NUL in names, names of the system's limit of 255 bytes: each is
// listed with its real path, written as one report line, grouped, and deleted exactly.
TEST(FaultMatrix, AwkwardNamesAreListedGroupedAndDeletedExactly) {
  tTempTree t, out;
  std::string everyByte;
  for (int b = 1; b < 256; ++b)
    if (b != '/') everyByte += static_cast<char>(b);
  t.File(everyByte, 7, 'e');
  t.File("copy", 7, 'e');
  t.File(std::string(255, 'n'), 3);
  t.File(std::string(255, 'd') + "/" + std::string(255, 'f'), 5);
  for (int b = 1; b < 256; ++b)
    if (b != '/' && b != '.') t.File(std::string(1, static_cast<char>(b)), 1, 's');
  const std::map<std::string, int64_t> before = EntriesOnDisk(t.Root);
  ASSERT_EQ(before.size(), 4u + 253u);

  const std::string report = out.Path("r.txt");
  tWindows w({"-FE", "-W:" + report, t.Root});
  w.Run();
  ExpectEverythingCounted(w, before, FileRows(w));
  const std::string written = ReadFile(report);
  size_t lines = 0;
  for (size_t at = 0; (at = written.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, w.Rows().size());

  tWindows same({"-Z", t.Root});
  same.Run();
  std::map<std::string, std::string> groups;
  for (int32_t row = 1; row <= same.Output->Listing.LastBodyRow; ++row)
    groups[std::string(same.Output->Grid.RowPath(row))] = same.Output->Grid.GetCellText(0, row);
  EXPECT_FALSE(groups[t.Path(everyByte)].empty());
  EXPECT_EQ(groups[t.Path(everyByte)], groups[t.Path("copy")]);
  EXPECT_EQ(groups[t.Path("\x01")], groups[t.Path("\xFF")]);

  int32_t row = 1;
  while (row <= w.Output->Listing.LastBodyRow && w.Output->Grid.RowPath(row) != t.Path(everyByte))
    ++row;
  const int32_t pathCol = w.Output->Listing.ColumnIndex("Path");
  w.Output->Grid.SetSelection({pathCol, row, pathCol, row});
  w.App.ModalActions.push_back([&w](tForm&) {
    w.Output->DelModeForm.cbFiles.SetChecked(true);
    w.Output->DelModeForm.BtnOk.Click();
  });
  w.Output->MnuDeleteClick();
  std::map<std::string, int64_t> expected = before;
  expected.erase(t.Path(everyByte));
  EXPECT_EQ(EntriesOnDisk(t.Root), expected);
  EXPECT_EQ(FileRows(w), expected);
}

}  // namespace
}  // namespace quarv::test

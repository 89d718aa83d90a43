#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <random>

#include "Harness.h"
#include "TestSupport.h"
#include "entries/DeleteTree.h"
#include "platform/FileAttributes.h"

namespace quarv::test {
namespace {

// The tree of the worked example: a hidden file, a file, an empty folder, a subfolder.
void MakeExampleTree(const tTempTree& t) {
  t.File(".a.txt", 10);
  t.File("b.txt", 1500);
  t.Dir("empty");
  t.File("sub/c.dat", 2048);
}

TEST(Walk, WorkedExampleReportByteForByte) {
  tTempTree t, out;
  MakeExampleTree(t);
  const std::string report = out.Path("report.txt");
  for (bool noHeader : {false, true}) {
    std::vector<std::string> args = {"-FE", "-W:" + report, t.Root + "/*"};
    if (noHeader) args.push_back("-N");
    tWindows w(args);
    w.Output->FormPaint();
    const std::string r = t.Root;
    std::string body = "10\t" + r + "/.a.txt\r\n1,500\t" + r + "/b.txt\r\n" + "0\t" + r +
                       "/empty/*\r\n2,048\t" + r + "/sub/c.dat\r\n2,048\t" + r + "/sub/*\r\n" +
                       "3,558\t" + r + "/*\r\n";
    std::string expected = noHeader ? body
                                    : "Byte\tPath\r\n" + body +
                                          "\t2 directories\r\n3,548\tByte in 2 files\r\n"
                                          "10\tByte in 1 hidden file\r\n";
    EXPECT_EQ(ReadFile(report), expected);
    EXPECT_EQ(w.Output->Listing.LastBodyRow, 6);
    EXPECT_EQ(w.App.QuitCode, 0);
    EXPECT_FALSE(w.Param->Running);
  }
}

TEST(Walk, PathNamingAFolderListsIt) {
  tTempTree t;
  MakeExampleTree(t);
  tWindows w({"-E", t.Root});
  w.Run();
  EXPECT_EQ(w.RowText(1), "0\t" + t.Root + "/empty/*");
  EXPECT_EQ(w.RowText(3), "3,558\t" + t.Root + "/*");
}

TEST(Walk, PatternWithoutDirectoryWalksTheCurrentFolder) {
  tTempTree t;
  t.File("a.txt", 3);
  t.File("sub/b.txt", 4);
  const tWorkingFolder here(t.Root);
  tWindows w({"-FE", "*.txt"});
  w.Run();
  EXPECT_EQ(w.Rows(),
            (std::vector<std::string>{"Byte\tPath", "3\ta.txt", "4\tsub/b.txt", "4\tsub/*.txt",
                                      "7\t*.txt", "\t1 directory", "7\tByte in 2 files"}));
}

TEST(Walk, NamesDifferingOnlyInCaseComeLaterFoundFirst) {
  tTempTree t;
  for (const char* name : {"ab", "AB", "Ab", "b"}) t.File(name, 1);
  std::vector<std::string> found;  // the order in which the folder lists them
  for (const auto& entry : fs::directory_iterator(t.Root)) {
    const std::string name = entry.path().filename().string();
    if (name != "b") found.push_back(name);
  }
  tWindows w({"-FEL", t.Root});
  w.Run();
  std::vector<std::string> listed;
  for (int32_t row = 1; row <= 3; ++row)
    listed.push_back(std::string(w.Output->Grid.RowPath(row)).substr(t.Root.size() + 1));
  EXPECT_EQ(listed, std::vector<std::string>(found.rbegin(), found.rend()));
  EXPECT_EQ(std::string(w.Output->Grid.RowPath(4)), t.Path("b"));
}

TEST(Walk, PatternAndDepth) {
  tTempTree t;
  t.File("a.txt", 100);
  t.File("a.dat", 7);
  t.File("sub/b.txt", 50);
  t.File("sub/deeper/c.txt", 5);
  {
    tWindows w({"-FE", t.Root + "/*.txt"});
    w.Run();
    EXPECT_EQ(w.Rows(),
              (std::vector<std::string>{
                  "Byte\tPath", "100\t" + t.Root + "/a.txt", "50\t" + t.Root + "/sub/b.txt",
                  "5\t" + t.Root + "/sub/deeper/c.txt", "5\t" + t.Root + "/sub/deeper/*.txt",
                  "55\t" + t.Root + "/sub/*.txt", "155\t" + t.Root + "/*.txt", "\t2 directories",
                  "155\tByte in 3 files"}));
  }
  {  // a plain name as pattern: directory rows end in "/"
    tWindows w({"-E", t.Root + "/a.dat"});
    w.Run();
    EXPECT_EQ(w.RowText(3), "7\t" + t.Root + "/");
  }
  {  // depth 1: only the base directory's files and row; the summary covers everything
    tWindows w({"-FE0", t.Root + "/*"});
    w.Run();
    EXPECT_EQ(w.Rows(), (std::vector<std::string>{
                            "Byte\tPath", "7\t" + t.Root + "/a.dat", "100\t" + t.Root + "/a.txt",
                            "162\t" + t.Root + "/*", "\t2 directories", "162\tByte in 4 files"}));
  }
  {  // -S: the base directory and its immediate subdirectories
    tWindows w({"-ES", t.Root + "/*"});
    w.Run();
    EXPECT_EQ(w.Output->Listing.LastBodyRow, 2);
    EXPECT_EQ(w.RowText(1), "55\t" + t.Root + "/sub/*");
  }
}

TEST(Walk, FailuresBecomeRows) {
  tTempTree t;
  t.File("a/x", 3);
  t.File("b/y", 4);
  t.File("c/z", 5);
  tWindows w({"-FE", t.Root + "/*"});
  w.Fake.FailOpenFolder[t.Path("a")] = EACCES;  // refused: two error rows
  w.Fake.FailOpenFolder[t.Path("b")] = ENOENT;  // vanished since listed: one error row
  w.Fake.FailListingEnd[t.Path("c")] = EIO;     // a listing that breaks off
  t.File("c/y", 6);
  t.File("c/x", 7);
  w.Fake.FailDetails[t.Path("c/y")] = EACCES;  // an entry that cannot be looked up
  w.Run();
  EXPECT_EQ(
      w.Rows(),
      (std::vector<std::string>{
          "Byte\tPath", "\tError 13: Permission denied", "\tError 13: Permission denied",
          "0\t" + t.Root + "/a/*", "\tError 2: No such file or directory", "0\t" + t.Root + "/b/*",
          "\tError 13: Permission denied", "\tError 5: Input/output error", "7\t" + t.Root + "/c/x",
          "5\t" + t.Root + "/c/z", "\tError 5: Input/output error", "12\t" + t.Root + "/c/*",
          "12\t" + t.Root + "/*", "\t3 directories", "12\tByte in 2 files"}));
  EXPECT_EQ(w.Output->Grid.RowKind(1), rkError);
}

// A folder is listed once for its two passes: a failed listing gives each pass its row, the
// pattern pass's before the folder's files and the directory pass's after them. Only a
// folder that cannot be opened for a name not found leaves the pattern pass silent.
TEST(Walk, EachPassOfAFailedListingGivesItsRow) {
  struct tCase {
    bool AtOpen;
    int Code;
    std::vector<std::string> Rows;  // below the title, with R for the tree's root
  };
  const std::string notFound = "\tError 2: No such file or directory";
  const tCase cases[] = {
      {true, ENOENT, {notFound, "0\tR/d/*", "0\tR/*", "\t1 directory", "0\tByte in 0 files"}},
      {true,
       EACCES,
       {"\tError 13: Permission denied", "\tError 13: Permission denied", "0\tR/d/*", "0\tR/*",
        "\t1 directory", "0\tByte in 0 files"}},
      {false,
       ENOENT,
       {notFound, "3\tR/d/x", notFound, "3\tR/d/*", "3\tR/*", "\t1 directory",
        "3\tByte in 1 file"}},
  };
  for (const tCase& c : cases) {
    tTempTree t;
    t.File("d/x", 3);
    tWindows w({"-FE", t.Root + "/*"});
    (c.AtOpen ? w.Fake.FailOpenFolder : w.Fake.FailListingEnd)[t.Path("d")] = c.Code;
    w.Run();
    std::vector<std::string> expected = {"Byte\tPath"};
    for (std::string row : c.Rows) {
      if (const size_t root = row.find("R/"); root != std::string::npos)
        row.replace(root, 1, t.Root);
      expected.push_back(row);
    }
    EXPECT_EQ(w.Rows(), expected) << (c.AtOpen ? "open " : "end ") << c.Code;
  }
}

TEST(Walk, MissingBaseFolder) {
  tTempTree t;
  const std::string report = t.Path("r.txt");
  tWindows w({"-FEB", "-W:" + report, t.Path("missing/*")});
  w.App.Minimize();
  w.Output->FormPaint();
  EXPECT_EQ(w.Rows(), (std::vector<std::string>{
                          "Byte\tvEIOCrsTNdADVSHR\tPath", "\t\tError 2: No such file or directory",
                          "0\t                \t" + t.Path("missing/*"), "0\t\tByte in 0 files"}));
  EXPECT_FALSE(w.App.Minimized());  // the message row brought the windows up
  EXPECT_FALSE(w.App.QuitCode.has_value());
  EXPECT_TRUE(fs::exists(report));
}

TEST(Walk, StopDuringTheWalk) {
  tTempTree t;
  for (int i = 0; i < 20; ++i) t.File("d" + std::to_string(i % 4) + "/f" + std::to_string(i), 10);
  const std::string report = t.Path("r.txt");
  tWindows w({"-FE", "-W:" + report, t.Root + "/d*"});
  w.App.OnProcessMessages = [&] {
    if (w.App.ProcessMessagesCount == 12) w.Output->ToggleRun();
  };
  w.Output->FormPaint();
  auto rows = w.Rows();
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows.back(), "\tcanceled!");
  EXPECT_EQ(rows[rows.size() - 2], "\treport not written: the run was stopped");
  EXPECT_NE(rows[rows.size() - 3].find("\tByte in "), std::string::npos);
  EXPECT_LT(rows.size(), 27u);   // partial
  EXPECT_FALSE(Exists(report));  // a partial listing would read as complete
  EXPECT_TRUE(w.Output->Canceled);
  EXPECT_EQ(w.Param->BtnStartStop.Caption, "Sta&rt");
}

// Checks the directory rows and the summary of a run over root against the lstat sizes of
// the non-directory entries below each folder, counted here independently.
void ExpectTotalsOf(const std::string& root, tWindows& w) {
  std::map<std::string, int64_t> below;  // directory -> bytes below it
  int64_t files = 0, hidden = 0, bytes = 0, hiddenBytes = 0, dirCount = 0;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    std::error_code ec;
    if (it->is_directory(ec) && !it->is_symlink()) {
      ++dirCount;
      continue;
    }
    struct stat st;
    ASSERT_EQ(lstat(it->path().c_str(), &st), 0);
    const bool isHidden = it->path().filename().string()[0] == '.';
    (isHidden ? hidden : files) += 1;
    (isHidden ? hiddenBytes : bytes) += st.st_size;
    for (fs::path p = it->path().parent_path(); p.string().size() >= root.size();
         p = p.parent_path())
      below[p.string()] += st.st_size;
  }
  int checked = 0;
  const tSortGrid& g = w.Output->Grid;
  for (int32_t row = 1; row <= w.Output->Listing.LastBodyRow; ++row) {
    if (g.RowKind(row) != rkDirectory) continue;
    std::string dir(g.RowPath(row));
    EXPECT_EQ(g.GetCellText(0, row), Int64ToSepStr(below[dir], 1, true, w.Env.Locale)) << dir;
    ++checked;
  }
  EXPECT_EQ(checked, dirCount + 1);
  const auto rows = w.Rows();
  const auto n = [&](int64_t v) { return Int64ToSepStr(v, 1, true, w.Env.Locale); };
  EXPECT_EQ(rows[rows.size() - 3], "\t" + n(dirCount) + " directories");
  EXPECT_EQ(rows[rows.size() - 2], n(bytes) + "\tByte in " + n(files) + " files");
  EXPECT_EQ(rows[rows.size() - 1], n(hiddenBytes) + "\tByte in " + n(hidden) + " hidden files");
}

// Names hold the wildcard characters, brackets, backslashes, blanks and bytes that are not
// UTF-8; each must be counted like any other.
TEST(Walk, TotalsMatchAnIndependentCount) {
  const std::vector<std::string> awkward = {
      "*", "**", "*notes", "?", "a?b", "[x]", "back\\slash", " ", "\xFF\xFE", "\xC3\xA9", "\xC3"};
  tTempTree t;
  std::mt19937 random(7);
  const auto piece = [&](int i) { return awkward[random() % awkward.size()] + std::to_string(i); };
  std::vector<std::string> dirs = {""};
  for (int i = 0; i < 40; ++i) {
    std::string parent = dirs[random() % dirs.size()];
    std::string dir =
        parent + (i % 3 == 0 ? piece(i) : "d" + std::to_string(i)) + (i % 7 == 0 ? " x" : "") + "/";
    if (i % 9 == 0) dir = parent + ".hid" + std::to_string(i) + "/";
    t.Dir(dir);
    dirs.push_back(dir);
  }
  for (int i = 0; i < 300; ++i) {
    std::string name = (i % 11 == 0 ? "." : "") + (i % 2 ? piece(i) : "f" + std::to_string(i));
    t.File(dirs[random() % dirs.size()] + name, random() % 5000);
  }
  t.File("*", 7);
  t.File("**", 9);
  ASSERT_EQ(symlink("/nonexistent-target", t.Path("link").c_str()), 0);

  for (bool utf8 : {false, true}) {
    tLocaleSettings locale;
    locale.Utf8Names = utf8;
    tWindows w({"-EF", t.Root + "/*"}, locale);
    w.Run();
    ExpectTotalsOf(t.Root, w);
  }
}

// A folder whose own look-up fails (readable but not searchable, for a user other than
// root) is still a folder: the time and attribute columns must not drop it.
TEST(Walk, DetailColumnsNeverChangeRowsOrTotals) {
  tTempTree t;
  t.File("a.txt", 5);
  t.File("closed/inner.txt", 7);
  t.File("open/b.txt", 11);
  const auto paths = [](tWindows& w) {
    std::vector<std::string> texts;
    const int32_t pathCol = w.Output->Listing.ColumnIndex("Path");
    for (int32_t row = 1; row < w.Output->Grid.RowCount() - 1; ++row)
      texts.push_back(w.Output->Grid.GetCellText(0, row) + "\t" +
                      w.Output->Grid.GetCellText(pathCol, row));
    return texts;
  };
  std::vector<std::string> plain;
  for (const char* switches : {"-FE", "-FET", "-FEB", "-FETQGB"}) {
    tWindows w({switches, t.Root + "/*"});
    w.Fake.FailDetails[t.Path("closed")] = EACCES;
    w.Run();
    if (plain.empty()) plain = paths(w);
    EXPECT_EQ(paths(w), plain) << switches;
  }
  EXPECT_NE(std::find(plain.begin(), plain.end(), "7\t" + t.Path("closed/*")), plain.end());
  EXPECT_EQ(plain.back(), "23\tByte in 3 files");
}

// A chain of folders made with mkdirat, so that no path of it is ever opened whole; a file
// at the bottom. Returns the chain's path below root.
std::string MakeChain(const std::string& root, int levels, const std::string& name) {
  fs::create_directories(root);
  int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
  std::string path;
  for (int i = 0; i < levels; ++i) {
    EXPECT_EQ(mkdirat(fd, name.c_str(), 0755), 0);
    const int child = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
    close(fd);
    fd = child;
    path += "/" + name;
  }
  const int file = openat(fd, "bottom", O_WRONLY | O_CREAT, 0644);
  EXPECT_EQ(write(file, "0123456789abcdef", 16), 16);
  close(file);
  close(fd);
  return path;
}

// Folders are opened relative to their parent: neither PATH_MAX nor the depth of the tree
// limits the walk, and its own stack stays flat.
TEST(Walk, TreesDeeperThanAnyPathAllows) {
  tTempTree t;
  const std::string deep = MakeChain(t.Path("deep"), 5000, "d123456789");
  {
    tWindows w({"-E0", t.Path("deep") + "/*"});
    w.Run();
    EXPECT_EQ(w.Rows(), (std::vector<std::string>{"Byte\tPath", "16\t" + t.Path("deep") + "/*",
                                                  "\t5,000 directories", "16\tByte in 1 file"}));
  }
  const std::string longer = MakeChain(t.Path("long"), 420, "d123456789");
  ASSERT_GT((t.Path("long") + longer).size(), size_t{PATH_MAX});
  {
    tWindows w({"-FE", t.Path("long") + "/*"});
    w.Run();
    const std::vector<std::string> rows = w.Rows();
    EXPECT_EQ(rows[1], "16\t" + t.Path("long") + longer + "/bottom");
    EXPECT_EQ(rows.size(), size_t{1 + 1 + 421 + 2});
    EXPECT_EQ(rows.back(), "16\tByte in 1 file");
  }
  // The temporary folder's own removal would stop at the first path too long for it.
  for (const char* top : {"deep", "long"})
    EXPECT_EQ(DeleteTree(SystemFileSystem(), t.Path(top), dfFile | dfFolder | dfRecursive, nullptr),
              0);
}

TEST(Walk, AwkwardNamesAndDeepTrees) {
  tTempTree t;
  t.File("with blank", 1);
  t.File("umlaut-\xC3\xA4", 2);
  t.File("tab\there", 3);
  int fd = open(t.Root.c_str(), O_RDONLY | O_DIRECTORY);
  for (int i = 0; i < 2000; ++i) {  // mkdirat: no path grows beyond the system's limit here
    ASSERT_EQ(mkdirat(fd, "d", 0755), 0);
    int child = openat(fd, "d", O_RDONLY | O_DIRECTORY);
    close(fd);
    fd = child;
  }
  close(fd);
  tWindows w({"-FE", t.Root + "/*"});
  w.Run();
  const tSortGrid& g = w.Output->Grid;
  bool sawTab = false;
  for (int32_t row = 1; row <= w.Output->Listing.LastBodyRow; ++row) {
    if (g.RowPath(row) == t.Path("tab\there")) {
      sawTab = true;
      EXPECT_EQ(g.GetCellText(1, row), t.Path("tab?here"));
    }
  }
  EXPECT_TRUE(sawTab);
  EXPECT_EQ(w.Output->Listing.LastBodyRow, 3 + 2001);
  EXPECT_EQ(w.Rows().back(), "6\tByte in 3 files");
}

}  // namespace
}  // namespace quarv::test

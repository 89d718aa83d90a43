// The counting options against an independent count of the same tree, and against du: hard
// links within a folder, across folders and across the base, sparse files, a file system
// mounted below the base, folders tagged as caches, names and paths that excludes match, the
// kernel's own file systems, and a folder mounted inside itself.
#include <fnmatch.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <unordered_set>

#include "Harness.h"
#include "PrivateMounts.h"
#include "output/report/Listing.h"

namespace quarv::test {
namespace {

// Written into T/e/CACHEDIR.TAG. The reference compares only its first 43 characters, the
// Signature line without its newline, so the comment line after it plays no part in the match.
constexpr std::string_view kCacheTag = "Signature: 8a477f597d28d172789f06886806bc55\n# a cache\n";

// A named set of quarv arguments; Has and Excludes read the same arguments back so the reference
// count applies them as quarv is told to.
struct tOptions {
  const char* Name;
  std::vector<std::string> Args;

  // Compares whole arguments: "--exclude=*.o" is not found by Has("--exclude").
  bool Has(std::string_view arg) const { return std::ranges::find(Args, arg) != Args.end(); }
  std::vector<std::string> Excludes() const {
    std::vector<std::string> patterns;
    for (const std::string& arg : Args)
      if (arg.starts_with("--exclude=")) patterns.push_back(arg.substr(10));
    return patterns;
  }
};
// Lets gtest print a parameter by its name alone.
void PrintTo(const tOptions& o, std::ostream* os) { *os << o.Name; }

// The bytes below each folder of root, counted as the options say, by a walk of its own:
// a folder's files in the order they are listed, then its subfolders in name order.
class tReference {
 public:
  // "--links=each" sets none of these flags, so it is counted exactly like no options at all.
  tReference(const std::string& root, const tOptions& options)
      : LinksOnce_(options.Has("--links=once")),
        DiskUsage_(options.Has("--disk-usage")),
        OneFileSystem_(options.Has("--one-file-system")),
        ExcludeCaches_(options.Has("--exclude-caches")),
        Excludes_(options.Excludes()) {
    struct stat st {};
    // The root's device is what --one-file-system compares every folder against; Walk starts with
    // an empty path below, so the root's entries have names and paths alike.
    lstat(root.c_str(), &st);
    RootDevice_ = st.st_dev;
    Walk(root, "");
  }
  std::map<std::string, int64_t> Bytes;  // by folder path

 private:
  // Returns the bytes below folder and records them in Bytes under folder's full path; below is
  // folder's path relative to the root, "" for the root itself.
  int64_t Walk(const std::string& folder, const std::string& below) {
    int64_t bytes = 0;
    struct stat own {};
    lstat(folder.c_str(), &own);
    // A folder on another device (T/mnt when the tmpfs is mounted) or whose tag starts with the
    // signature (T/e, not T/e2) still gets a row but is not entered. The root passes the device
    // test against itself.
    if ((OneFileSystem_ && own.st_dev != RootDevice_) ||
        (ExcludeCaches_ && fs::exists(folder + "/CACHEDIR.TAG") &&
         ReadFile(folder + "/CACHEDIR.TAG").starts_with(kCacheTag.substr(0, 43)))) {
      Bytes[folder] = 0;  // listed, nothing below it counted
      return 0;
    }
    std::vector<std::string> subfolders;
    // Files are counted in the order directory_iterator yields them, so which of two links in one
    // folder is counted first is not fixed.
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      // Excludes are tested before anything else, so an excluded folder gets no entry in Bytes at
      // all, unlike a cache folder or another file system.
      if (Excluded(name, below.empty() ? name : below + "/" + name)) continue;
      struct stat st {};
      // lstat does not follow links, so a symbolic link, even to a folder, is counted as a file of
      // its own size.
      lstat(entry.path().c_str(), &st);
      if (S_ISDIR(st.st_mode)) {
        subfolders.push_back(name);
        continue;
      }
      // Seen_ spans the whole walk, so with --links=once a second link anywhere below the root is
      // skipped: c/g-again after b/g. d/h has two links but the other lies outside the root, so it
      // is still counted once.
      if (LinksOnce_ && st.st_nlink > 1 && !Seen_.insert(st.st_ino).second) continue;
      // For the sparse T/a/big, size is 10485760 bytes while st_blocks counts only the allocated
      // 512-byte units.
      bytes += DiskUsage_ ? int64_t{st.st_blocks} * 512 : int64_t{st.st_size};
    }
    // Name order decides which of two linked files is met first: b is walked before c, so b/g is
    // the one counted.
    std::sort(subfolders.begin(), subfolders.end());
    for (const std::string& name : subfolders)
      bytes += Walk(folder + "/" + name, below.empty() ? name : below + "/" + name);
    Bytes[folder] = bytes;
    return bytes;
  }

  // A pattern with "/" matches the path below the root, any other the name.
  bool Excluded(const std::string& name, const std::string& path) const {
    for (const std::string& pattern : Excludes_) {
      const size_t slash = pattern.find('/');
      // A leading "/" is skipped, so "/keep/skip" and "keep/skip" both match the path "keep/skip".
      // With flags 0, "*" also matches "/".
      if (slash == std::string::npos
              ? fnmatch(pattern.c_str(), name.c_str(), 0) == 0
              : fnmatch(pattern.c_str() + (slash == 0), path.c_str(), 0) == 0)
        return true;
    }
    return false;
  }

  const bool LinksOnce_, DiskUsage_, OneFileSystem_, ExcludeCaches_;
  const std::vector<std::string> Excludes_;
  // Device of the root, read once in the constructor before the walk.
  dev_t RootDevice_ = 0;
  // Inodes of multiply linked files already counted; inode numbers alone are kept, devices are
  // not.
  std::unordered_set<ino_t> Seen_;
};

// Runs quarv -E with the options on root: the bytes of each directory row.
std::map<std::string, int64_t> Listed(const std::string& root, const std::vector<std::string>& args,
                                      std::string* sizeTitle = nullptr) {
  // "-E" first and the root last, the options in between as given.
  std::vector<std::string> all = {"-E"};
  all.insert(all.end(), args.begin(), args.end());
  all.push_back(root);
  tWindows w(all);
  w.Run();
  const TOutputForm& o = *w.Output;
  std::map<std::string, int64_t> bytes;
  double value = 0;
  // Row 0 is the header; only directory rows whose first cell reads as a number are kept, keyed by
  // their full path.
  for (int32_t row = 1; row <= o.Listing.LastBodyRow; ++row)
    if (o.Grid.RowKind(row) == rkDirectory && o.Grid.CellNumber(0, row, value))
      bytes[std::string(o.Grid.RowPath(row))] = static_cast<int64_t>(value);
  // The header's first cell names the size column, "Byte" or "Byte on disk".
  if (sizeTitle) *sizeTitle = o.Grid.Cell(0, 0);
  return bytes;
}

// Writes 4096 bytes and then extends the file to size by truncate, leaving the rest as a hole.
void Sparse(const std::string& path, int64_t size) {
  WriteFile(path, std::string(4096, 's'));
  ASSERT_EQ(truncate(path.c_str(), size), 0);
}

void Link(const std::string& from, const std::string& to) {
  // The assertion message names the link that could not be made.
  ASSERT_EQ(link(from.c_str(), to.c_str()), 0) << to;
}

class Counting : public testing::TestWithParam<tOptions> {
 protected:
  // Each folder exercises one option: links within a, across b and c, and out of the base from d;
  // a cache tag with and without signature in e and e2; x.o and keep/skip for excludes; a tmpfs in
  // mnt. OUT is beside T, outside the base.
  void SetUp() override {
    const std::string t = Tree.Path("T");
    for (const char* dir :
         {"T/a", "T/b", "T/c", "T/d", "T/e", "T/e2", "T/keep/skip", "T/mnt", "OUT"})
      Tree.Dir(dir);
    // 10 << 20 is 10485760 bytes, almost all of it hole.
    Sparse(t + "/a/big", int64_t{10} << 20);
    WriteFile(t + "/a/f1", std::string(100, 'f'));
    Link(t + "/a/f1", t + "/a/f1-again");
    WriteFile(t + "/b/g", std::string(200, 'g'));
    Link(t + "/b/g", t + "/c/g-again");
    WriteFile(t + "/d/h", std::string(300, 'h'));
    // The second link of d/h lies outside T, so no walk of T meets it.
    Link(t + "/d/h", Tree.Path("OUT/h-outside"));
    WriteFile(t + "/e/CACHEDIR.TAG", std::string(kCacheTag));
    WriteFile(t + "/e/junk", std::string(400, 'j'));
    WriteFile(t + "/e2/CACHEDIR.TAG", "no signature here\n");
    WriteFile(t + "/e2/kept", std::string(410, 'k'));
    WriteFile(t + "/x.o", std::string(50, 'o'));
    WriteFile(t + "/keep/file", std::string(70, 'k'));
    WriteFile(t + "/keep/skip/file", std::string(60, 's'));
    // Mounting needs privilege; when it is refused, m below is written into a plain folder on T's
    // device and counted like any other file.
    Mounted = mount("tmpfs", (t + "/mnt").c_str(), "tmpfs", 0, "size=1m") == 0;
    WriteFile(t + "/mnt/m", std::string(500, 'm'));
  }
  void TearDown() override {
    // MNT_DETACH detaches even a busy mount, so the temporary tree can still be removed.
    if (Mounted) umount2(Tree.Path("T/mnt").c_str(), MNT_DETACH);
  }
  tTempTree Tree;
  bool Mounted = false;
};

TEST_P(Counting, EveryFolderAsAnIndependentCountHasIt) {
  const tOptions& options = GetParam();
  // "all together" also has --one-file-system, so it is skipped as well when the tmpfs is missing.
  if (options.Has("--one-file-system") && !Mounted)
    GTEST_SKIP() << "mounting a tmpfs is refused here";
  const std::string t = Tree.Path("T");
  std::string title;
  const auto listed = Listed(t, options.Args, &title);
  const tReference reference(t, options);
  // The maps must agree entirely: every folder of the reference is a directory row with its bytes,
  // and there is no other directory row.
  EXPECT_EQ(listed, reference.Bytes);
  // The size title follows --disk-usage alone.
  EXPECT_EQ(title, options.Has("--disk-usage") ? "Byte on disk" : "Byte");
}

INSTANTIATE_TEST_SUITE_P(
    Options, Counting,
    testing::Values(tOptions{"none", {}}, tOptions{"links counted once", {"--links=once"}},
                    tOptions{"links counted each", {"--links=each"}},
                    tOptions{"disk usage", {"--disk-usage"}},
                    tOptions{"one file system", {"--one-file-system"}},
                    tOptions{"caches", {"--exclude-caches"}},
                    tOptions{"excludes", {"--exclude=*.o", "--exclude=/keep/skip", "--exclude=f1"}},
                    tOptions{"all together",
                             {"--links=once", "--disk-usage", "--one-file-system",
                              "--exclude-caches", "--exclude=*.o", "--exclude=keep/skip"}}),
    [](const testing::TestParamInfo<tOptions>& info) {
      std::string name = info.param.Name;
      // Spaces become underscores so the names are valid test names.
      std::ranges::replace(name, ' ', '_');
      return name;
    });

// What is left out is neither a row nor counted: the files listed with -F are those the
// independent count counted.
TEST_F(Counting, ExcludedAndUncountedEntriesAreNoRows) {
  const std::string t = Tree.Path("T");
  // -F adds file rows to the listing, so left-out files can be checked by their rows.
  tWindows w({"-FE", "--links=once", "--exclude-caches", "--exclude=*.o", t});
  w.Run();
  std::set<std::string> rows;
  for (int32_t row = 1; row <= w.Output->Listing.LastBodyRow; ++row)
    if (IsFileRow(w.Output->Grid.RowKind(row)))
      rows.insert(std::string(w.Output->Grid.RowPath(row)).substr(t.size() + 1));
  // c/g-again is gone because b/g, walked first, holds the same inode; the tag file in a cache
  // folder is not listed either.
  for (const char* gone : {"x.o", "e/junk", "e/CACHEDIR.TAG", "c/g-again"})
    EXPECT_FALSE(rows.contains(gone)) << gone;
  // keep/skip/file stays because this run excludes only "*.o".
  for (const char* kept : {"b/g", "d/h", "e2/kept", "keep/skip/file", "a/big"})
    EXPECT_TRUE(rows.contains(kept)) << kept;
  // Exactly one of the two links in a is listed, whichever is met first.
  EXPECT_EQ(rows.contains("a/f1") + rows.contains("a/f1-again"), 1);
}

// With --links=once --disk-usage each folder has what du says of it, less the blocks of the
// folders themselves (which du counts and Quarv does not).
TEST(CountingAsDu, EveryFolderHasWhatDuSays) {
  tTempTree tree;
  for (const char* dir : {"a/deep", "b", "c"}) tree.Dir(dir);
  Sparse(tree.Path("a/big"), int64_t{5} << 20);
  WriteFile(tree.Path("a/deep/f"), std::string(10000, 'f'));
  Link(tree.Path("a/deep/f"), tree.Path("a/deep/f2"));
  WriteFile(tree.Path("b/g"), std::string(3000, 'g'));
  WriteFile(tree.Path("c/empty"), "");
  const auto listed = Listed(tree.Root, {"--links=once", "--disk-usage"});
  // With --block-size=1 du prints bytes, then a tab, then the path, one line per folder, the root
  // included; by default du counts a hard-linked file once, as --links=once does.
  FILE* du = popen(("du --block-size=1 '" + tree.Root + "'").c_str(), "r");
  ASSERT_NE(du, nullptr);
  std::map<std::string, int64_t> expected;
  char line[4096];
  while (fgets(line, sizeof line, du)) {
    std::string text(line);
    // Drops the newline that fgets keeps.
    text.pop_back();
    const size_t tab = text.find('\t');
    const std::string folder = text.substr(tab + 1);
    int64_t bytes = std::stoll(text.substr(0, tab));
    // is_directory follows symbolic links, hence the is_symlink test; the blocks of every folder
    // below are taken off, and then the folder's own.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_directory() && !entry.is_symlink()) {
        struct stat st {};
        lstat(entry.path().c_str(), &st);
        bytes -= int64_t{st.st_blocks} * 512;
      }
    struct stat own {};
    lstat(folder.c_str(), &own);
    expected[folder] = bytes - int64_t{own.st_blocks} * 512;
  }
  // A zero from pclose means du ended normally.
  ASSERT_EQ(pclose(du), 0);
  EXPECT_EQ(listed, expected);
}

// Every row of a listing, its cells joined by tabs, the tree's folder written as "T".
std::vector<std::string> RowsWithin(const tWindows& w, const std::string& tree) {
  std::vector<std::string> rows;
  for (std::string row : w.Rows()) {
    // Every occurrence of the temporary path becomes "T", so expected rows do not depend on where
    // the tree was made.
    for (size_t at; (at = row.find(tree)) != std::string::npos;) row.replace(at, tree.size(), "T");
    rows.push_back(row);
  }
  return rows;
}

std::string Lines(const std::vector<std::string>& rows) {
  std::string text;
  // Each row ends in a newline, so a missing last row changes the text.
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

struct tKernelCase {
  // Types "proc", "sysfs" and "devpts" are mounted at T/p, T/s and T/d.
  const char* Name;
  std::vector<std::string> Mounted;  // file system types, each mounted at T/<its first letter>
  std::vector<std::string> Args;     // "T" is the tree
  std::vector<std::string> Rows;
};
void PrintTo(const tKernelCase& c, std::ostream* os) { *os << c.Name; }

class KernelFileSystems : public testing::TestWithParam<tKernelCase> {};

// The kernel's own file systems are listed with nothing below them and without error rows,
// like a mount point under --one-file-system; --kernel-fs walks them, and so does a listing
// of a folder that lies on one.
TEST_P(KernelFileSystems, AreListedWithNothingBelowUnlessAskedFor) {
  const tKernelCase& c = GetParam();
  tTempTree tree;
  const std::string t = tree.Path("T");
  tree.File("T/f", 10);
  // The mount points are made before the private mounts are entered.
  for (const std::string& type : c.Mounted) tree.Dir("T/" + type.substr(0, 1));
  const tPrivateRun run = InPrivateMounts(
      [&] {
        for (const std::string& type : c.Mounted)
          if (mount(type.c_str(), (t + "/" + type[0]).c_str(), type.c_str(), 0, nullptr) != 0)
            return false;
        return true;
      },
      [&] {
        std::vector<std::string> args = c.Args;
        for (std::string& arg : args)
          if (arg.starts_with('T')) arg.replace(0, 1, t);
        tWindows w(args);
        w.Run();
        return Lines(RowsWithin(w, t));
      });
  if (!run.Mounted) GTEST_SKIP() << "mounting is refused here";
  ASSERT_TRUE(run.Ended);
  EXPECT_EQ(run.Text, Lines(c.Rows));
}

// Without --kernel-fs each kernel file system is a 0-byte folder row with nothing below; with it,
// devpts shows ptmx; a base that is itself on devpts is walked without asking.
INSTANTIATE_TEST_SUITE_P(
    Counting, KernelFileSystems,
    testing::Values(tKernelCase{"not_walked",
                                {"proc", "sysfs", "devpts"},
                                {"-FE", "T"},
                                {"Byte\tPath", "10\tT/f", "0\tT/d/*", "0\tT/p/*", "0\tT/s/*",
                                 "10\tT/*", "\t3 directories", "10\tByte in 1 file"}},
                    tKernelCase{"walked_when_asked_for",
                                {"devpts"},
                                {"-FE", "--kernel-fs", "T"},
                                {"Byte\tPath", "10\tT/f", "0\tT/d/ptmx", "0\tT/d/*", "10\tT/*",
                                 "\t1 directory", "10\tByte in 2 files"}},
                    tKernelCase{"listed_folder_on_one",
                                {"devpts"},
                                {"-FE", "T/d"},
                                {"Byte\tPath", "0\tT/d/ptmx", "0\tT/d/*", "0\tByte in 1 file"}}),
    [](const testing::TestParamInfo<tKernelCase>& info) { return std::string(info.param.Name); });

class BindLoop : public testing::TestWithParam<tOptions> {};

// A folder bind-mounted inside itself is listed with nothing below, as du does: the tree is
// counted once, however it is counted.
TEST_P(BindLoop, AFolderMountedInsideItselfIsCountedOnce) {
  tTempTree tree;
  const std::string loop = tree.Path("loop");
  // f, 3333 bytes, is the only file; the bind mount below makes loop reachable again at
  // loop/sub/inside.
  tree.File("loop/f", 3333);
  tree.Dir("loop/sub/inside");
  const tPrivateRun run = InPrivateMounts(
      [&] {
        // loop is bind-mounted onto its own subfolder sub/inside.
        return mount(loop.c_str(), (loop + "/sub/inside").c_str(), nullptr, MS_BIND, nullptr) == 0;
      },
      [&] {
        std::string text;
        for (const auto& [path, bytes] : Listed(loop, GetParam().Args))
          text += path.substr(loop.size()) + " " + std::to_string(bytes) + "\n";
        return text;
      });
  if (!run.Mounted) GTEST_SKIP() << "mounting is refused here";
  ASSERT_TRUE(run.Ended);
  struct stat st {};
  ASSERT_EQ(lstat((loop + "/f").c_str(), &st), 0);
  // Under --disk-usage the expected bytes are f's allocated blocks; otherwise its size.
  const int64_t bytes = GetParam().Has("--disk-usage") ? int64_t{st.st_blocks} * 512 : 3333;
  // Whatever the options, the inside folder has nothing below, even with --one-file-system, where
  // the bind mount shares loop's device.
  EXPECT_EQ(run.Text, " " + std::to_string(bytes) + "\n/sub 0\n/sub/inside 0\n");
}

INSTANTIATE_TEST_SUITE_P(Counting, BindLoop,
                         testing::Values(tOptions{"plain", {}},
                                         tOptions{"links_once", {"--links=once"}},
                                         tOptions{"disk_usage", {"--disk-usage"}},
                                         tOptions{"one_file_system", {"--one-file-system"}}),
                         [](const testing::TestParamInfo<tOptions>& info) {
                           return std::string(info.param.Name);
                         });

// Where the folder that the file system gives as a.../b lies: at the base's own identity, at
// its parent's (what a bind mount inside itself gives), or on a kernel file system.
struct tPretendCase {
  const char* Name;
  std::vector<std::string> Args;
  // Changes the fake's Places or KernelFileSystems before the run.
  std::function<void(tFakeFileSystem&, const tTempTree&)> Pretend;
  bool Entered;  // a/b is walked
};
void PrintTo(const tPretendCase& c, std::ostream* os) { *os << c.Name; }

tFolderPlace PlaceOf(const std::string& path) {
  int error = 0;
  tFolderPlace place;
  // Any failure to open the folder or read its place fails the test, and the default place is
  // returned.
  const std::unique_ptr<tFolder> folder = SystemFileSystem().OpenFolderAt(path, error);
  EXPECT_TRUE(folder && folder->Place(place) == 0) << path;
  return place;
}

class PretendedPlaces : public testing::TestWithParam<tPretendCase> {};

// A folder left unwalked is never opened below either, not even by the helpers that read
// ahead of the walk: a bind mount inside itself would keep them busy without end.
TEST_P(PretendedPlaces, DecideWhetherAFolderIsWalked) {
  const tPretendCase& c = GetParam();
  // The same case runs with no read-ahead helpers and with four, so neither the walk nor the
  // helpers may open a left folder.
  for (const int helpers : {0, 4}) {
    tTempTree t;
    // Sizes 5, 9 and 7: walked, a/b has 9 + 7 = 16 and a and the root 5 + 16 = 21; left, a/b shows
    // 0 and a/b/c has no row.
    t.File("a/x", 5);
    t.File("a/b/z", 9);
    t.File("a/b/c/y", 7);
    std::vector<std::string> args = c.Args;
    args.push_back(t.Root);
    tWindows w(args);
    w.Env.ReadAheadHelpers = helpers;
    c.Pretend(w.Fake, t);
    // OnFolderOpened may be called from helper threads, so the set is guarded.
    std::mutex mutex;
    std::set<std::string> opened;
    w.Fake.OnFolderOpened = [&](const std::string& path) {
      std::lock_guard lock(mutex);
      opened.insert(path);
    };
    w.Run();
    std::map<std::string, int64_t> bytes;
    double value = 0;
    // Every row with a number in its first cell is kept, keyed by its path below the root, "" for
    // the root.
    for (int32_t row = 1; row <= w.Output->Listing.LastBodyRow; ++row)
      if (w.Output->Grid.CellNumber(0, row, value))
        bytes[std::string(w.Output->Grid.RowPath(row)).substr(t.Root.size())] =
            static_cast<int64_t>(value);
    const std::map<std::string, int64_t> entered = {
        {"", 21}, {"/a", 21}, {"/a/b", 16}, {"/a/b/c", 7}};
    const std::map<std::string, int64_t> left = {{"", 5}, {"/a", 5}, {"/a/b", 0}};
    EXPECT_EQ(bytes, c.Entered ? entered : left) << helpers << " helpers";
    // a/b/c is reached only by walking a/b, so its opening shows whether a/b was walked.
    EXPECT_EQ(opened.contains(t.Path("a/b/c")), c.Entered) << helpers << " helpers";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Counting, PretendedPlaces,
    testing::Values(tPretendCase{"the_base_again",
                                 {"-E"},
                                 [](tFakeFileSystem& fake, const tTempTree& t) {
                                   // a/b is given the root's id, as if the base were reached
                                   // again.
                                   fake.Places[t.Path("a/b")] = {PlaceOf(t.Root).Id, true};
                                 },
                                 false},
                    tPretendCase{"its_parent_again",
                                 {"-E", "--one-file-system", "--links=once"},
                                 [](tFakeFileSystem& fake, const tTempTree& t) {
                                   // a/b is given a's id, as a bind mount of a inside itself
                                   // would.
                                   fake.Places[t.Path("a/b")] = {PlaceOf(t.Path("a")).Id, true};
                                 },
                                 false},
                    tPretendCase{"a_kernel_file_system",
                                 {"-E"},
                                 [](tFakeFileSystem& fake, const tTempTree& t) {
                                   // a/b gets an id of its own and is marked a kernel file system.
                                   fake.Places[t.Path("a/b")] = {{12345, 1}, true};
                                   fake.KernelFileSystems.insert(t.Path("a/b"));
                                 },
                                 false},
                    tPretendCase{"a_kernel_file_system_asked_for",
                                 {"-E", "--kernel-fs"},
                                 [](tFakeFileSystem& fake, const tTempTree& t) {
                                   fake.Places[t.Path("a/b")] = {{12345, 1}, true};
                                   fake.KernelFileSystems.insert(t.Path("a/b"));
                                 },
                                 true},
                    tPretendCase{"the_base_on_one_and_the_folder_on_the_same",
                                 {"-E"},
                                 [](tFakeFileSystem& fake, const tTempTree& t) {
                                   // The root and every folder are on a kernel file system, so a/b
                                   // lies on the same one as the base and is walked.
                                   for (const char* on : {"", "a", "a/b", "a/b/c"})
                                     fake.KernelFileSystems.insert(*on ? t.Path(on) : t.Root);
                                 },
                                 true}),
    [](const testing::TestParamInfo<tPretendCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace quarv::test

// The counting options against an independent count of the same tree, and against du: hard
// links within a folder, across folders and across the base, sparse files, a file system
// mounted below the base, folders tagged as caches, names and paths that excludes match.
#include <fnmatch.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_set>

#include "Harness.h"
#include "output/report/Listing.h"

namespace quarv::test {
namespace {

constexpr std::string_view kCacheTag = "Signature: 8a477f597d28d172789f06886806bc55\n# a cache\n";

struct tOptions {
  const char* Name;
  std::vector<std::string> Args;

  bool Has(std::string_view arg) const { return std::ranges::find(Args, arg) != Args.end(); }
  std::vector<std::string> Excludes() const {
    std::vector<std::string> patterns;
    for (const std::string& arg : Args)
      if (arg.starts_with("--exclude=")) patterns.push_back(arg.substr(10));
    return patterns;
  }
};
void PrintTo(const tOptions& o, std::ostream* os) { *os << o.Name; }

// The bytes below each folder of root, counted as the options say, by a walk of its own:
// a folder's files in the order they are listed, then its subfolders in name order.
class tReference {
 public:
  tReference(const std::string& root, const tOptions& options)
      : LinksOnce_(options.Has("--links=once")),
        DiskUsage_(options.Has("--disk-usage")),
        OneFileSystem_(options.Has("--one-file-system")),
        ExcludeCaches_(options.Has("--exclude-caches")),
        Excludes_(options.Excludes()) {
    struct stat st {};
    lstat(root.c_str(), &st);
    RootDevice_ = st.st_dev;
    Walk(root, "");
  }
  std::map<std::string, int64_t> Bytes;  // by folder path

 private:
  int64_t Walk(const std::string& folder, const std::string& below) {
    int64_t bytes = 0;
    struct stat own {};
    lstat(folder.c_str(), &own);
    if ((OneFileSystem_ && own.st_dev != RootDevice_) ||
        (ExcludeCaches_ && fs::exists(folder + "/CACHEDIR.TAG") &&
         ReadFile(folder + "/CACHEDIR.TAG").starts_with(kCacheTag.substr(0, 43)))) {
      Bytes[folder] = 0;  // listed, nothing below it counted
      return 0;
    }
    std::vector<std::string> subfolders;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (Excluded(name, below.empty() ? name : below + "/" + name)) continue;
      struct stat st {};
      lstat(entry.path().c_str(), &st);
      if (S_ISDIR(st.st_mode)) {
        subfolders.push_back(name);
        continue;
      }
      if (LinksOnce_ && st.st_nlink > 1 && !Seen_.insert(st.st_ino).second) continue;
      bytes += DiskUsage_ ? int64_t{st.st_blocks} * 512 : int64_t{st.st_size};
    }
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
      if (slash == std::string::npos
              ? fnmatch(pattern.c_str(), name.c_str(), 0) == 0
              : fnmatch(pattern.c_str() + (slash == 0), path.c_str(), 0) == 0)
        return true;
    }
    return false;
  }

  const bool LinksOnce_, DiskUsage_, OneFileSystem_, ExcludeCaches_;
  const std::vector<std::string> Excludes_;
  dev_t RootDevice_ = 0;
  std::unordered_set<ino_t> Seen_;
};

// Runs quarv -E with the options on root: the bytes of each directory row.
std::map<std::string, int64_t> Listed(const std::string& root, const std::vector<std::string>& args,
                                      std::string* sizeTitle = nullptr) {
  std::vector<std::string> all = {"-E"};
  all.insert(all.end(), args.begin(), args.end());
  all.push_back(root);
  tWindows w(all);
  w.Run();
  const TOutputForm& o = *w.Output;
  std::map<std::string, int64_t> bytes;
  double value = 0;
  for (int32_t row = 1; row <= o.Listing.LastBodyRow; ++row)
    if (o.Grid.RowKind(row) == rkDirectory && o.Grid.CellNumber(0, row, value))
      bytes[std::string(o.Grid.RowPath(row))] = static_cast<int64_t>(value);
  if (sizeTitle) *sizeTitle = o.Grid.Cell(0, 0);
  return bytes;
}

void Sparse(const std::string& path, int64_t size) {
  WriteFile(path, std::string(4096, 's'));
  ASSERT_EQ(truncate(path.c_str(), size), 0);
}

void Link(const std::string& from, const std::string& to) {
  ASSERT_EQ(link(from.c_str(), to.c_str()), 0) << to;
}

class Counting : public testing::TestWithParam<tOptions> {
 protected:
  void SetUp() override {
    const std::string t = Tree.Path("T");
    for (const char* dir :
         {"T/a", "T/b", "T/c", "T/d", "T/e", "T/e2", "T/keep/skip", "T/mnt", "OUT"})
      Tree.Dir(dir);
    Sparse(t + "/a/big", int64_t{10} << 20);
    WriteFile(t + "/a/f1", std::string(100, 'f'));
    Link(t + "/a/f1", t + "/a/f1-again");
    WriteFile(t + "/b/g", std::string(200, 'g'));
    Link(t + "/b/g", t + "/c/g-again");
    WriteFile(t + "/d/h", std::string(300, 'h'));
    Link(t + "/d/h", Tree.Path("OUT/h-outside"));
    WriteFile(t + "/e/CACHEDIR.TAG", std::string(kCacheTag));
    WriteFile(t + "/e/junk", std::string(400, 'j'));
    WriteFile(t + "/e2/CACHEDIR.TAG", "no signature here\n");
    WriteFile(t + "/e2/kept", std::string(410, 'k'));
    WriteFile(t + "/x.o", std::string(50, 'o'));
    WriteFile(t + "/keep/file", std::string(70, 'k'));
    WriteFile(t + "/keep/skip/file", std::string(60, 's'));
    Mounted = mount("tmpfs", (t + "/mnt").c_str(), "tmpfs", 0, "size=1m") == 0;
    WriteFile(t + "/mnt/m", std::string(500, 'm'));
  }
  void TearDown() override {
    if (Mounted) umount2(Tree.Path("T/mnt").c_str(), MNT_DETACH);
  }
  tTempTree Tree;
  bool Mounted = false;
};

TEST_P(Counting, EveryFolderAsAnIndependentCountHasIt) {
  const tOptions& options = GetParam();
  if (options.Has("--one-file-system") && !Mounted)
    GTEST_SKIP() << "mounting a tmpfs is refused here";
  const std::string t = Tree.Path("T");
  std::string title;
  const auto listed = Listed(t, options.Args, &title);
  const tReference reference(t, options);
  EXPECT_EQ(listed, reference.Bytes);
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
      std::ranges::replace(name, ' ', '_');
      return name;
    });

// What is left out is neither a row nor counted: the files listed with -F are those the
// independent count counted.
TEST_F(Counting, ExcludedAndUncountedEntriesAreNoRows) {
  const std::string t = Tree.Path("T");
  tWindows w({"-FE", "--links=once", "--exclude-caches", "--exclude=*.o", t});
  w.Run();
  std::set<std::string> rows;
  for (int32_t row = 1; row <= w.Output->Listing.LastBodyRow; ++row)
    if (IsFileRow(w.Output->Grid.RowKind(row)))
      rows.insert(std::string(w.Output->Grid.RowPath(row)).substr(t.size() + 1));
  for (const char* gone : {"x.o", "e/junk", "e/CACHEDIR.TAG", "c/g-again"})
    EXPECT_FALSE(rows.contains(gone)) << gone;
  for (const char* kept : {"b/g", "d/h", "e2/kept", "keep/skip/file", "a/big"})
    EXPECT_TRUE(rows.contains(kept)) << kept;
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
  FILE* du = popen(("du --block-size=1 '" + tree.Root + "'").c_str(), "r");
  ASSERT_NE(du, nullptr);
  std::map<std::string, int64_t> expected;
  char line[4096];
  while (fgets(line, sizeof line, du)) {
    std::string text(line);
    text.pop_back();
    const size_t tab = text.find('\t');
    const std::string folder = text.substr(tab + 1);
    int64_t bytes = std::stoll(text.substr(0, tab));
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
  ASSERT_EQ(pclose(du), 0);
  EXPECT_EQ(listed, expected);
}

}  // namespace
}  // namespace quarv::test

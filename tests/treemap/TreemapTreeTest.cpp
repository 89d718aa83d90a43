/*
 * Tests tTreemapTreeBuilder on rows of files and folders given as paths with sizes. Each built
 * tree is compared breadth first, as lines of depth, size, row, kind group and flags. Further
 * tests check that reversing the row order leaves the tree alone, that random listings keep
 * children adjacent and largest first with folders summing them, and that KindGroupOf maps file
 * names to groups.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RandomTrees.h"
#include "treemap/TreemapTree.h"

namespace quarv::test {
namespace {

struct tRow {
  bool Folder;
  std::string Path;
  uint64_t Size;
};

// The tree as lines "depth size row kind flags", breadth first.
std::vector<std::string> Described(const tTreemapTree& tree) {
  std::vector<std::string> lines;
  for (uint32_t entry = 0; entry < tree.Count(); ++entry) {
    const tTreemapEntry& e = tree[entry];
    int depth = 0;
    // Depth is the number of Parent steps from the entry up to the root, so the root itself is
    // depth 0.
    for (uint32_t up = entry; up != tTreemapTree::kRoot; up = tree[up].Parent) ++depth;
    lines.push_back(std::to_string(depth) + " " + std::to_string(e.Size) + " " +
                    std::to_string(e.Row) + " " + KindGroupLook(e.Kind).Name +
                    (e.Flags & efFolder ? " folder" : "") +
                    (e.Flags & efFolderFiles ? " files" : ""));
  }
  return lines;
}

tTreemapTree Built(const std::string& base, const std::vector<tRow>& rows) {
  tTreemapTreeBuilder builder(base);
  // Rows are numbered from 1 in input order. Entries the builder makes from path prefixes show -1
  // in the expected lines.
  int32_t row = 1;
  for (const tRow& r : rows) {
    if (r.Folder)
      builder.AddFolder(r.Path, r.Size, row++);
    else
      builder.AddFile(r.Path, r.Size, row++);
  }
  return builder.Finish();
}

struct tBuildCase {
  const char* Name;
  std::string Base;
  std::vector<tRow> Rows;
  std::vector<std::string> Expected;
};

TEST(TreemapTree, ParentsComeFromThePaths) {
  // In the third case the folder's size minus its subfolders becomes one "Files of a folder" entry
  // carrying the folder's row: 400 - 150 = 250 for "." (row 3), and 150 - 100 = 50 for d (row 2).
  const tBuildCase cases[] = {
      {"files and folders, largest first",
       "/b",
       {{false, "/b/a/x.jpg", 10},
        {false, "/b/a/y.c", 30},
        {true, "/b/a", 40},
        {false, "/b/z", 5},
        {true, "/b", 45}},
       {"0 45 5 Other folder", "1 40 3 Other folder", "1 5 4 Other", "2 30 2 Source code",
        "2 10 1 Images"}},
      {"folders without rows are made from the prefixes (-L, a depth limit)",
       "",
       {{false, "p/q/r.mp3", 7}, {false, "p/s.zip", 2}},
       {"0 9 -1 Other folder", "1 9 -1 Other folder", "2 7 -1 Other folder", "2 2 2 Archives",
        "3 7 1 Audio"}},
      {"without file rows a folder's own files are one tile",
       ".",
       {{true, "./d/e", 100}, {true, "./d", 150}, {true, ".", 400}},
       {"0 400 3 Other folder", "1 250 3 Files of a folder files", "1 150 2 Other folder",
        "2 100 1 Other folder", "2 50 2 Files of a folder files",
        "3 100 1 Files of a folder files"}},
      {"the working folder's row is \".\"",
       "",
       {{false, "f.PNG", 3}, {true, ".", 3}},
       {"0 3 2 Other folder", "1 3 1 Images"}},
      {"the root folder",
       "/",
       {{false, "/etc", 1}, {false, "/vmlinuz", 2}},
       {"0 3 -1 Other folder", "1 2 2 Other", "1 1 1 Other"}},
  };
  for (const tBuildCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Described(Built(c.Base, c.Rows)), c.Expected);
  }
}

TEST(TreemapTree, RowOrderDoesNotChangeTheTree) {
  const std::vector<tRow> rows = {{false, "b/d/1.txt", 4}, {false, "b/d/2.txt", 4},
                                  {false, "b/e/3.txt", 4}, {true, "b/d", 8},
                                  {true, "b/e", 4},        {false, "b/4.txt", 8}};
  std::vector<tRow> reversed(rows.rbegin(), rows.rend());
  const tTreemapTree a = Built("b", rows), b = Built("b", reversed);
  ASSERT_EQ(a.Count(), b.Count());
  for (uint32_t entry = 0; entry < a.Count(); ++entry) {
    EXPECT_EQ(a[entry].Size, b[entry].Size);
    EXPECT_EQ(a[entry].Parent, b[entry].Parent);
    // The same row, counted from the other end.
    EXPECT_EQ(a[entry].Row < 0 ? -1 : int(rows.size()) + 1 - a[entry].Row, b[entry].Row);
  }
}

// On random listings: children follow one another, largest first; every folder is its
// children's total; each row leads to its entry.
TEST(TreemapTree, RandomListingsKeepTheTreesShape) {
  for (const uint64_t seed : {1, 2, 3}) {
    const tTreemapTree tree = tRandomListing(seed, 3000, 6).Tree();
    for (uint32_t entry = 0; entry < tree.Count(); ++entry) {
      uint64_t total = 0;
      for (uint32_t child = tree.ChildBegin(entry); child < tree.ChildEnd(entry); ++child) {
        EXPECT_EQ(tree[child].Parent, entry);
        if (child > tree.ChildBegin(entry)) {
          EXPECT_LE(tree[child].Size, tree[child - 1].Size);
        }
        total += tree[child].Size;
      }
      if (tree.IsFolder(entry)) {
        EXPECT_EQ(total, tree[entry].Size) << "entry " << entry;
      }
      // Entries flagged efFolderFiles share their folder's row, so EntryOfRow for that row is
      // expected to give the folder, and they are left out here.
      if (tree[entry].Row >= 0 && !(tree[entry].Flags & efFolderFiles)) {
        EXPECT_EQ(tree.EntryOfRow(tree[entry].Row), entry);
      }
    }
    // The tree must need no more than 32 bytes an entry.
    EXPECT_LE(tree.MemoryBytes(), tree.Count() * size_t{32});
  }
}

TEST(KindGroups, ExtensionsTellTheGroup) {
  const std::pair<const char*, tKindGroup> cases[] = {
      {"a/IMG_0412.JPG", kgImage}, {"film.mkv", kgVideo},      {"aria.flac", kgAudio},
      {"src.tar.gz", kgArchive},   {"thesis.pdf", kgDocument}, {"main.cpp", kgSource},
      {"libc.so", kgProgram},      {".bashrc", kgOther},       {"README", kgOther},
      {"trailing.", kgOther},      {"data.dat", kgOther},
  };
  // Cases cover an upper-case extension (JPG), only the last extension counting (.gz), a name that
  // starts with a dot, no extension, a trailing dot, and an unknown extension, the last four all
  // Other.
  for (const auto& [name, group] : cases) EXPECT_EQ(KindGroupOf(name), group) << name;
}

}  // namespace
}  // namespace quarv::test

// Deleting on Windows: the read-only, hidden and system bits protect an entry as the missing
// write permission and the leading dot do on Linux, and a junction goes as the link it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "TestSupport.h"
#include "entries/DeleteTree.h"
#include "windows/WindowsTestSupport.h"

namespace quarv {
namespace {

namespace fs = std::filesystem;

constexpr DeleteFlags kAllOptions = dfFile | dfFolder | dfReadOnly | dfRecursive;

DeleteFlags Delete(const std::string& path, DeleteFlags options) {
  return DeleteTree(SystemFileSystem(), path, options, nullptr);
}

TEST(WindowsDeleteTree, ProtectedFilesNeedTheReadOnlyOption) {
  tTempTree t;
  const struct {
    DWORD Attributes;
    DeleteFlags Options, Result;
  } cases[] = {{FILE_ATTRIBUTE_READONLY, dfFile, dfFile | dfReadOnly},
               {FILE_ATTRIBUTE_HIDDEN, dfFile, dfFile | dfReadOnly},
               {FILE_ATTRIBUTE_SYSTEM, dfFile, dfFile | dfReadOnly},
               {FILE_ATTRIBUTE_READONLY, dfFile | dfReadOnly, 0},
               {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, dfFile | dfReadOnly, 0}};
  for (const auto& c : cases) {
    t.File("f", 1);
    ASSERT_TRUE(SetAttributesOf(t.Path("f"), c.Attributes));
    EXPECT_EQ(Delete(t.Path("f"), c.Options), c.Result) << c.Attributes;
    const DWORD left = AttributesOf(t.Path("f"));
    if (c.Result == 0) {
      EXPECT_EQ(left, INVALID_FILE_ATTRIBUTES) << c.Attributes;
    } else {
      EXPECT_EQ(left & c.Attributes, c.Attributes);  // kept as it was
    }
    SetAttributesOf(t.Path("f"), 0);
  }
}

TEST(WindowsDeleteTree, ATreeWithProtectedEntriesGoesWhole) {
  tTempTree t;
  for (const char* file : {"top/a", "top/in/b", "top/in/deeper/c"}) t.File(file, 2);
  for (const char* entry : {"top/a", "top/in/b", "top/in/deeper", "top/in"})
    ASSERT_TRUE(SetAttributesOf(t.Path(entry), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(Delete(t.Path("top"), kAllOptions), 0);
  EXPECT_EQ(AttributesOf(t.Path("top")), INVALID_FILE_ATTRIBUTES);
}

// A junction inside a tree is removed as itself; a folder that becomes a junction while its
// entries are deleted is emptied where it was opened. The junctions' target keeps all.
TEST(WindowsDeleteTree, JunctionsGoAloneAndTheirTargetStays) {
  tTempTree t;
  t.File("target/keep", 4);
  t.File("tree/a", 1);
  if (const DWORD error = MakeJunction(t.Path("tree/junction"), t.Path("target")))
    GTEST_SKIP() << "no junction can be made here (FSCTL_SET_REPARSE_POINT: error " << error << ")";
  const auto target = Snapshot(t.Path("target"));
  EXPECT_EQ(Delete(t.Path("tree"), kAllOptions), 0);
  EXPECT_EQ(AttributesOf(t.Path("tree")), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(Snapshot(t.Path("target")), target);

  t.File("victim/a", 1);
  t.File("victim/b", 1);
  bool swapped = false;
  const DeleteFlags result =
      DeleteTree(SystemFileSystem(), t.Path("victim"), kAllOptions,
                 [&](const std::string& path, const std::string&) {
                   if (!swapped && path.starts_with(t.Path("victim\\"))) {
                     swapped = true;
                     fs::rename(t.Path("victim"), t.Path("moved"));
                     EXPECT_EQ(MakeJunction(t.Path("victim"), t.Path("target")), 0u);
                   }
                   return true;
                 });
  EXPECT_TRUE(swapped);
  EXPECT_EQ(result, dfFolder | dfDifferent);
  EXPECT_EQ(EntriesBelow(t.Path("moved")), std::set<std::string>{});
  EXPECT_EQ(Snapshot(t.Path("target")), target);
}

}  // namespace
}  // namespace quarv

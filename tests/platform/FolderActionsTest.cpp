// What a folder does to its entries, on every platform: it removes an entry only while the
// entry is the one listed. (Each platform's trash tests show the same for the trash.)
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestSupport.h"
#include "platform/ErrorCodes.h"
#include "platform/FileSystem.h"

namespace quarv {
namespace {

TEST(FolderActions, AnEntryThatIsNoLongerTheListedOneIsLeftAlone) {
  tTempTree t;
  t.File("file", 3);
  t.File("other", 3);
  t.File("folder/inside", 3);
  t.Dir("empty");
  int error = 0;
  const std::unique_ptr<tFolder> folder = SystemFileSystem().OpenFolderAt(t.Root, error);
  ASSERT_TRUE(folder) << error;
  tFindData other;
  ASSERT_EQ(folder->LookUp("other", other), 0);
  const auto before = Snapshot(t.Root);
  for (const char* name : {"file", "empty", "folder"}) {
    EXPECT_EQ(folder->DeleteFile(name, other.Id), kNotTheListedEntry) << name;
    EXPECT_EQ(folder->RemoveFolder(name, other.Id), kNotTheListedEntry) << name;
    EXPECT_EQ(Snapshot(t.Root), before) << name;
  }
}

}  // namespace
}  // namespace quarv

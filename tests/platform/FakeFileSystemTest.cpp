/*
 * Tests tFakeFileSystem over a real temporary tree. Calls reach the real file system unless a
 * failure keyed by full path is injected, and a hook can run when a folder opens. Reads, opens,
 * deletions and shell opens are recorded in its public members. Every test starts with a file "a"
 * of ten bytes and an empty file "b".
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "TestSupport.h"
#include "platform/FakeFileSystem.h"

namespace quarv {
namespace {

class FakeFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(Dir.Path("a"), "0123456789");
    WriteFile(Dir.Path("b"), "");
  }

  // Drains the search and sorts the names, since the order of entries is not fixed; "." and ".."
  // are kept.
  std::vector<std::string> Listing(tFolderSearch& search) {
    std::vector<std::string> names;
    tFolderEntry entry;
    while (search.Next(entry)) names.push_back(entry.Name);
    std::sort(names.begin(), names.end());
    return names;
  }

  tTempTree Dir;
  tFakeFileSystem Fs;
};

TEST_F(FakeFileSystemTest, PassesCallsToTheRealFileSystem) {
  int error = -1;
  auto search = Fs.OpenFolder(Dir.Root, error);
  ASSERT_TRUE(search);
  EXPECT_EQ(Listing(*search), (std::vector<std::string>{".", "..", "a", "b"}));
  EXPECT_EQ(search->EndError(), kNoMoreFiles);
  tFindData data;
  EXPECT_EQ(search->Details("a", data), 0);
  // Ten is the length of "0123456789" written in SetUp.
  EXPECT_EQ(data.FindSizeLow, 10u);
}

TEST_F(FakeFileSystemTest, InjectedSearchFailures) {
  // "x" is never created; the injected error is what OpenFolder reports.
  Fs.FailOpenFolder[Dir.Path("x")] = EACCES;
  int error = 0;
  EXPECT_FALSE(Fs.OpenFolder(Dir.Path("x"), error));
  EXPECT_EQ(error, EACCES);

  Fs.FailListingEnd[Dir.Root] = EIO;
  Fs.FailDetails[Dir.Path("a")] = EACCES;
  auto search = Fs.OpenFolder(Dir.Root, error);
  ASSERT_TRUE(search);
  // The listing still yields all four entries; the injected error shows only at its end.
  EXPECT_EQ(Listing(*search).size(), 4u);
  EXPECT_EQ(search->EndError(), EIO);
  tFindData data;
  EXPECT_EQ(search->Details("a", data), EACCES);
  EXPECT_EQ(search->Details("b", data), 0);
}

TEST_F(FakeFileSystemTest, HookRemovesAnEntryThatIsStillListed) {
  int calls = 0;
  Fs.OnOpenFolder[Dir.Root] = [&] {
    ++calls;
    std::filesystem::remove(Dir.Path("a"));
  };
  int error = 0;
  auto search = Fs.OpenFolder(Dir.Root, error);
  ASSERT_TRUE(search);
  // The hook runs when the folder opens, before the listing is read, yet "a" is still listed. Only
  // Details finds it gone.
  EXPECT_EQ(Listing(*search), (std::vector<std::string>{".", "..", "a", "b"}));
  tFindData data;
  EXPECT_EQ(search->Details("a", data), ENOENT);
  Fs.OpenFolder(Dir.Root, error);
  // A second open of the same folder does not run the hook again.
  EXPECT_EQ(calls, 1);
}

TEST_F(FakeFileSystemTest, CountsReadsAndFailsAfterTheGivenBytes) {
  char buffer[4];
  int error = 0;
  const std::unique_ptr<tFolder> folder = Fs.OpenFolderAt(Dir.Root, error);
  ASSERT_TRUE(folder);
  tFindData a, b;
  ASSERT_EQ(folder->LookUp("a", a), 0);
  ASSERT_EQ(folder->LookUp("b", b), 0);
  auto reader = folder->OpenFile("a", a.Id, error);
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->Read(buffer, 4), 4);
  Fs.FailReadAfter[Dir.Path("a")] = 6;
  // The limit is set after 4 bytes were read. A limit of 6 makes the next 4-byte read, which would
  // reach byte 8, fail whole, and the failed read adds nothing to BytesRead.
  EXPECT_EQ(reader->Read(buffer, 4), -1);
  EXPECT_EQ(Fs.BytesRead[Dir.Path("a")], 4);
  Fs.FailOpenRead[Dir.Path("b")] = EACCES;
  EXPECT_FALSE(folder->OpenFileBelow("b", b.Id, error));
  EXPECT_EQ(error, EACCES);
  // Each count is of open attempts, so the refused open of "b" counts too.
  EXPECT_EQ(Fs.OpenReadCount[Dir.Path("a")], 1);
  EXPECT_EQ(Fs.OpenReadCount[Dir.Path("b")], 1);
}

TEST_F(FakeFileSystemTest, RecordsDeletionsAndInjectedDeleteFailures) {
  Fs.FailDelete[Dir.Path("a")] = EBUSY;
  int error = 0;
  const std::unique_ptr<tFolder> folder = Fs.OpenFolderAt(Dir.Root, error);
  ASSERT_TRUE(folder);
  tFindData a, b;
  ASSERT_EQ(folder->LookUp("a", a), 0);
  ASSERT_EQ(folder->LookUp("b", b), 0);
  EXPECT_EQ(folder->DeleteFile("a", a.Id), EBUSY);
  EXPECT_TRUE(std::filesystem::exists(Dir.Path("a")));
  EXPECT_EQ(folder->DeleteFile("b", b.Id), 0);
  // Only the deletion that succeeded is recorded.
  EXPECT_EQ(Fs.Deleted, (std::set<std::string>{Dir.Path("b")}));
}

TEST_F(FakeFileSystemTest, ShellOpenIsRecordedNotStarted) {
  EXPECT_TRUE(Fs.ShellOpen("https://example.org"));
  EXPECT_EQ(Fs.ShellOpened, (std::set<std::string>{"https://example.org"}));
}

}  // namespace
}  // namespace quarv

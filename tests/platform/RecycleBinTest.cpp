// Moving entries into the Recycle Bin through the folder that holds them. Under Wine the shell
// moves them into the freedesktop.org trash of $XDG_DATA_HOME, which these tests point at a
// folder of their own before the first move (Wine keeps the place it found first); on
// Windows they go into the real Recycle Bin, and the tests only see them leave.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "TestSupport.h"
#include "platform/ErrorCodes.h"
#include "platform/FileSystem.h"
#include "platform/PlatformPaths.h"
#include "platform/Trash.h"
#include "windows/WindowsTestSupport.h"

namespace quarv {
namespace {

namespace fs = std::filesystem;

class RecycleBinTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WineData = new tTempTree;
    WineDataPath = UnixPathOf(WineData->Root);
    if (!WineDataPath.empty())
      SetEnvironmentVariableW(L"XDG_DATA_HOME", WideText(WineDataPath).c_str());
  }
  static void TearDownTestSuite() {
    SetEnvironmentVariableW(L"XDG_DATA_HOME", nullptr);
    delete WineData;
  }

  void SetUp() override {
    // Else Wine would move the entries into the user's own trash.
    if (UnderWine()) {
      ASSERT_FALSE(WineDataPath.empty());
    }
    int error = 0;
    Folder = SystemFileSystem().OpenFolderAt(T.Root, error);
    ASSERT_TRUE(Folder) << error;
  }

  int Trash(tFolder& folder, const std::string& name) {
    tFindData found;
    if (const int error = folder.LookUp(name, found)) return error;
    return folder.MoveToTrash(name, found.Id, tTrash::OfUser(0));
  }
  // What Wine's trash holds.
  static std::string WineTrash(const std::string& relative) {
    return WineData->Path("Trash/" + relative);
  }

  static tTempTree* WineData;
  static std::string WineDataPath;  // its Linux path
  tTempTree T;
  std::unique_ptr<tFolder> Folder;
};

tTempTree* RecycleBinTest::WineData = nullptr;
std::string RecycleBinTest::WineDataPath;

// A file, a read-only one, one with a name beyond ASCII and a folder with what it holds go
// as they are.
TEST_F(RecycleBinTest, TakesFilesAndFoldersAsTheyAre) {
  const std::string wide = "na\xC3\xAFve \xE2\x82\xAC.txt";  // "naïve €.txt"
  T.File("plain.txt", 3);
  T.File("locked.txt", 4);
  ASSERT_TRUE(SetAttributesOf(T.Path("locked.txt"), FILE_ATTRIBUTE_READONLY));
  std::ofstream(fs::path(WideText(PlatformPaths().JoinPath(T.Root, wide)))) << "wide";
  T.File("folder/inner/deep.txt", 5);
  T.File("folder/top.txt", 6);
  const auto folder = Snapshot(T.Path("folder"));
  for (const std::string& name :
       {std::string("plain.txt"), std::string("locked.txt"), wide, std::string("folder")})
    EXPECT_EQ(Trash(*Folder, name), 0) << name;
  EXPECT_EQ(EntriesBelow(T.Root), std::set<std::string>{});
  if (!UnderWine()) return;
  EXPECT_EQ(ReadFile(WineTrash("files/plain.txt")), "xxx");
  EXPECT_EQ(AttributesOf(WineTrash("files/locked.txt")) & FILE_ATTRIBUTE_READONLY,
            DWORD{FILE_ATTRIBUTE_READONLY});
  EXPECT_NE(AttributesOf(PlatformPaths().JoinPath(WineData->Path("Trash/files"), wide)),
            INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(Snapshot(WineTrash("files/folder")), folder);
  SetAttributesOf(WineTrash("files/locked.txt"), 0);
}

// A name that another entry has taken since the listing: nothing moves.
TEST_F(RecycleBinTest, AnEntryThatIsNoLongerTheListedOneStays) {
  T.File("listed.txt", 1);
  T.File("other.txt", 2);
  tFindData listed;
  ASSERT_EQ(Folder->LookUp("listed.txt", listed), 0);
  fs::rename(T.Path("other.txt"), T.Path("listed.txt"));
  EXPECT_EQ(Folder->MoveToTrash("listed.txt", listed.Id, tTrash::OfUser(0)), kNotTheListedEntry);
  EXPECT_EQ(ReadFile(T.Path("listed.txt")), "xx");
  if (UnderWine()) {
    EXPECT_FALSE(Exists(WineTrash("files/listed.txt")));
  }
}

// An entry of the Recycle Bin's own folder would be deleted for good, not moved.
TEST_F(RecycleBinTest, TheRecycleBinsOwnEntriesAreRefused) {
  const std::string bin =
      PlatformPaths().JoinPath(std::string(PlatformPaths().RootOf(T.Root)), "$RECYCLE.BIN");
  const std::string own = PlatformPaths().JoinPath(bin, fs::path(T.Root).filename().string());
  const bool madeBin = CreateDirectoryW(WideText(bin).c_str(), nullptr);
  if (!CreateDirectoryW(WideText(own).c_str(), nullptr))
    GTEST_SKIP() << "no folder can be made in " << bin << " (error " << GetLastError() << ")";
  WriteFile(PlatformPaths().JoinPath(own, "f"), "f");
  int error = 0;
  std::unique_ptr<tFolder> inside = SystemFileSystem().OpenFolderAt(own, error);
  std::unique_ptr<tFolder> top = SystemFileSystem().OpenFolderAt(bin, error);
  EXPECT_TRUE(inside && top) << error;
  if (inside && top) {
    EXPECT_EQ(Trash(*inside, "f"), kPartOfTheTrash);
    EXPECT_EQ(Trash(*top, fs::path(own).filename().string()), kPartOfTheTrash);
  }
  EXPECT_EQ(ReadFile(PlatformPaths().JoinPath(own, "f")), "f");
  inside.reset();
  top.reset();
  fs::remove_all(fs::path(WideText(madeBin ? bin : own)));
}

// Where the trash cannot take an entry the shell would delete it for good without asking;
// asked, it is told no (there is no one to answer), and the entry stays.
TEST_F(RecycleBinTest, AnEntryTheTrashCannotTakeStays) {
  if (!UnderWine()) GTEST_SKIP() << "only Wine's trash can be made to fail here";
  fs::create_directories(WineTrash("info"));
  fs::remove_all(WineTrash("files"));
  WriteFile(WineTrash("files"), "not a folder");
  T.File("kept.txt", 3);
  EXPECT_EQ(Trash(*Folder, "kept.txt"), ERROR_CANCELLED);
  EXPECT_EQ(ReadFile(T.Path("kept.txt")), "xxx");
  fs::remove(WineTrash("files"));
}

}  // namespace
}  // namespace quarv

// The Windows folders against a real tree: attribute bits set through SetFileAttributesW, entries
// deleted and read through handles of their own, junctions never followed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "TestSupport.h"
#include "platform/ErrorCodes.h"
#include "platform/FileAttributes.h"
#include "platform/FileSystem.h"
#include "platform/Trash.h"
#include "windows/WindowsTestSupport.h"

namespace quarv {
namespace {

namespace fs = std::filesystem;

// The code with which a junction or a link is refused where none may be.
constexpr int kStoppedOnLink = 681;

class WindowsFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    T.File("plain", 5);
    T.File("other", 1);
    for (const auto& [name, attributes] : Marked) {
      T.File(name, 1);
      ASSERT_TRUE(SetAttributesOf(T.Path(name), attributes)) << name;
    }
    std::ofstream(fs::path(WideText(T.Path(kWideName)))) << "wide";
    T.File("full/inside", 1);
    T.Dir("empty");
    int error = 0;
    Folder = SystemFileSystem().OpenFolderAt(T.Root, error);
    ASSERT_TRUE(Folder) << error;
  }
  void TearDown() override {
    // Read-only files would stay behind.
    for (const auto& [name, attributes] : Marked) SetAttributesOf(T.Path(name), 0);
  }

  tFindData Found(const std::string& name) {
    tFindData data;
    EXPECT_EQ(Folder->LookUp(name, data), 0) << name;
    return data;
  }
  tEntryId IdOf(const std::string& name) { return Found(name).Id; }

  static constexpr const char* kWideName = "na\xC3\xAFve \xE2\x82\xAC";  // "naïve €"
  const std::map<std::string, DWORD> Marked = {
      {"hidden", FILE_ATTRIBUTE_HIDDEN},
      {"system", FILE_ATTRIBUTE_SYSTEM},
      {"readonly", FILE_ATTRIBUTE_READONLY},
      {"readonly hidden", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN}};
  tTempTree T;
  std::unique_ptr<tFolder> Folder;
};

// The find data of an entry come from its own handle: the system's attribute bits, the size of a
// file, and the identity that the entry's folder has when it is opened.
TEST_F(WindowsFolderTest, LookUpGivesTheEntrysOwnFindData) {
  for (const char* name :
       {"plain", "hidden", "system", "readonly", "readonly hidden", "full", kWideName})
    EXPECT_EQ(Found(name).Attr, AttributesOf(T.Path(name))) << name;
  EXPECT_TRUE(Found("hidden").Attr & faHidden);
  EXPECT_TRUE(Found("full").Attr & faDirectory);
  EXPECT_EQ(Found("plain").FindSizeLow, 5u);
  EXPECT_EQ(Found(kWideName).FindSizeLow, 4u);
  EXPECT_NE(IdOf("plain"), IdOf("other"));
  int error = 0;
  const std::unique_ptr<tFolder> full = Folder->OpenFolder("full", error);
  ASSERT_TRUE(full) << error;
  tEntryId opened;
  ASSERT_EQ(full->Identity(opened), 0);
  EXPECT_EQ(opened, IdOf("full"));
  ASSERT_EQ(Folder->Identity(opened), 0);
  EXPECT_EQ(opened, IdOf("."));
  tFindData missing;
  EXPECT_EQ(Folder->LookUp("missing", missing), kFileNotFound);
}

// Only the read-only bit changes, and only on the entry listed. (Wine gives every file the
// archive bit, so that one is not looked at, and keeps no read-only bit on a folder.)
TEST_F(WindowsFolderTest, SetAttributesChangesOnlyTheReadOnlyBitOfTheListedEntry) {
  constexpr DWORD kRead = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                          FILE_ATTRIBUTE_DIRECTORY;
  const auto attributes = [&](const std::string& name) {
    return AttributesOf(T.Path(name)) & kRead;
  };
  const struct {
    const char* Name;
    uint32_t Attr;
    DWORD Before, After;
  } cases[] = {
      {"plain", faReadOnly | faHidden | faSysFile, 0, FILE_ATTRIBUTE_READONLY},
      {"readonly hidden", 0, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN,
       FILE_ATTRIBUTE_HIDDEN},
      {"empty", faReadOnly, FILE_ATTRIBUTE_DIRECTORY,
       FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY},
      {"empty", 0, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_DIRECTORY},
  };
  for (const auto& c : cases) {
    if (UnderWine() && c.Name == std::string("empty")) continue;
    ASSERT_EQ(attributes(c.Name), c.Before) << c.Name;
    EXPECT_EQ(Folder->SetAttributes(c.Name, IdOf("other"), c.Attr), kNotTheListedEntry) << c.Name;
    EXPECT_EQ(attributes(c.Name), c.Before) << c.Name;
    EXPECT_EQ(Folder->SetAttributes(c.Name, IdOf(c.Name), c.Attr), 0) << c.Name;
    EXPECT_EQ(attributes(c.Name), c.After) << c.Name;
  }
  SetAttributesOf(T.Path("plain"), 0);
}

// Each removal goes through the entry's own handle, as the system's own calls would: a read-only
// file stays until its bit is cleared, a folder is no file and a file no folder.
TEST_F(WindowsFolderTest, RemovalsGoThroughTheEntrysOwnHandle) {
  const struct {
    const char* Name;
    bool AsFolder;
    int Error;
  } cases[] = {{"readonly", false, ERROR_ACCESS_DENIED},
               {"full", false, ERROR_ACCESS_DENIED},
               {"plain", true, ERROR_DIRECTORY},
               {"full", true, kNotEmpty},
               {"plain", false, 0},
               {"hidden", false, 0},
               {"system", false, 0},
               {kWideName, false, 0},
               {"empty", true, 0}};
  for (const auto& c : cases) {
    const tEntryId id = IdOf(c.Name);
    EXPECT_EQ(c.AsFolder ? Folder->RemoveFolder(c.Name, id) : Folder->DeleteFile(c.Name, id),
              c.Error)
        << c.Name;
    EXPECT_EQ(AttributesOf(T.Path(c.Name)) != INVALID_FILE_ATTRIBUTES, c.Error != 0) << c.Name;
  }
  EXPECT_EQ(Folder->DeleteFile("plain", {}), kFileNotFound);
}

// With POSIX semantics the name goes at once, while another program still reads the file.
TEST_F(WindowsFolderTest, AFileOpenElsewhereLosesItsNameAtOnce) {
  if (UnderWine()) GTEST_SKIP() << "Wine deletes a file when its last handle closes";
  HANDLE reader = CreateFileW(WideText(T.Path("plain")).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Folder->DeleteFile("plain", IdOf("plain")), 0);
  EXPECT_EQ(AttributesOf(T.Path("plain")), INVALID_FILE_ATTRIBUTES);
  CloseHandle(reader);
}

// The reader reads the listed file to its end, in as many pieces as asked for; a folder or another
// file in its place is not read.
TEST_F(WindowsFolderTest, OpenFileReadsOnlyTheListedFile) {
  WriteFile(T.Path("plain"), "0123456789");
  int error = 0;
  const std::unique_ptr<tFileReader> reader = Folder->OpenFile("plain", IdOf("plain"), error);
  ASSERT_TRUE(reader) << error;
  EXPECT_EQ(reader->Size(), 10);
  char buffer[16] = {};
  EXPECT_EQ(reader->Read(buffer, 4), 4);
  EXPECT_EQ(reader->Read(buffer + 4, sizeof buffer - 4), 6);
  EXPECT_EQ(std::string(buffer), "0123456789");
  EXPECT_EQ(reader->Read(buffer, sizeof buffer), 0);
  EXPECT_FALSE(Folder->OpenFile("plain", IdOf("other"), error));
  EXPECT_EQ(error, kNotTheListedEntry);
  EXPECT_FALSE(Folder->OpenFile("full", IdOf("full"), error));
  EXPECT_EQ(error, kNotTheListedEntry);
}

// A held entry's path leads to it, and while it is held the entry cannot be renamed.
TEST_F(WindowsFolderTest, AHeldEntryKeepsItsPath) {
  int error = 0;
  std::unique_ptr<tHeldEntry> held = Folder->HoldEntry("plain", IdOf("plain"), error);
  ASSERT_TRUE(held) << error;
  EXPECT_TRUE(fs::equivalent(fs::path(WideText(held->Path())), fs::path(WideText(T.Path("plain")))))
      << held->Path();
  EXPECT_TRUE(held->Path().ends_with("\\plain")) << held->Path();
  EXPECT_FALSE(Folder->HoldEntry("plain", IdOf("other"), error));
  EXPECT_EQ(error, kNotTheListedEntry);
  if (UnderWine()) GTEST_SKIP() << "Wine renames an entry held without sharing its deletion";
  const std::wstring from = WideText(T.Path("plain")), to = WideText(T.Path("renamed"));
  EXPECT_FALSE(MoveFileExW(from.c_str(), to.c_str(), 0));
  held.reset();
  EXPECT_TRUE(MoveFileExW(from.c_str(), to.c_str(), 0)) << GetLastError();
}

// A folder listed, then swapped for a junction to another folder: every action refuses the
// junction as the listed entry, none enters it, and its target keeps what it holds. As itself
// the junction is a folder with nothing below it, and removed alone.
TEST_F(WindowsFolderTest, ANameSwappedForAJunctionIsNeverFollowed) {
  T.File("target/keep", 4);
  const tEntryId listed = IdOf("full");
  fs::rename(fs::path(T.Path("full")), fs::path(T.Path("moved")));
  if (const DWORD error = MakeJunction(T.Path("full"), T.Path("target")))
    GTEST_SKIP() << "no junction can be made here (FSCTL_SET_REPARSE_POINT: error " << error << ")";
  const auto target = Snapshot(T.Path("target"));
  const tFindData junction = Found("full");
  EXPECT_EQ(junction.Attr & (faDirectory | faReparsePoint), faDirectory | faReparsePoint);
  int error = 0;
  // Opened as itself it is a folder with nothing below it.
  const std::unique_ptr<tFolder> entered = Folder->OpenFolder("full", error);
  ASSERT_TRUE(entered) << error;
  tEntryId opened;
  EXPECT_EQ(entered->Identity(opened), 0);
  EXPECT_EQ(opened, junction.Id);
  const std::unique_ptr<tFolderSearch> search = entered->Search(error);
  tFolderEntry entry;
  EXPECT_FALSE(search && search->Next(entry));
  tFindData keep;
  ASSERT_EQ(SystemFileSystem().LookUp(T.Path("target\\keep"), keep), 0);
  EXPECT_FALSE(Folder->OpenFileBelow("full\\keep", keep.Id, error));
  EXPECT_FALSE(Folder->HoldEntry("full", junction.Id, error));
  EXPECT_EQ(error, kStoppedOnLink);
  EXPECT_EQ(Folder->DeleteFile("full", listed), kNotTheListedEntry);
  EXPECT_EQ(Folder->RemoveFolder("full", listed), kNotTheListedEntry);
  EXPECT_EQ(Folder->SetAttributes("full", listed, faReadOnly), kNotTheListedEntry);
  EXPECT_EQ(Folder->MoveToTrash("full", listed, tTrash::OfUser(0)), kNotTheListedEntry);
  EXPECT_EQ(Folder->SetAttributes("full", junction.Id, faReadOnly), 0);
  EXPECT_EQ(AttributesOf(T.Path("target")), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(Folder->DeleteFile("full", junction.Id), 0);
  EXPECT_EQ(AttributesOf(T.Path("full")), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(Snapshot(T.Path("target")), target);
}

}  // namespace
}  // namespace quarv

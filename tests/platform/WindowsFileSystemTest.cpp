// The walk's side of the Windows file system, on a real tree in the temporary folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>

#include "TestSupport.h"
#include "platform/FileAttributes.h"
#include "platform/FileSystem.h"
#include "platform/PlatformPaths.h"
#include "platform/windows/WideText.h"
#include "windows/WindowsTestSupport.h"

namespace quarv {
namespace {

// Joins with the platform's own path rules instead of a literal separator.
std::string Join(const std::string& folder, const std::string& name) {
  return PlatformPaths().JoinPath(folder, name);
}

// Writes size bytes of 'x', replacing any file already at path; the ASSERT returns from this
// helper only.
void MakeFile(const std::string& path, size_t size) {
  HANDLE file = CreateFileW(ApiPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  const std::string bytes(size, 'x');
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// Every entry of the folder but "." and "..", by name, with its details.
std::map<std::string, tFindData> Listed(tFolder& folder) {
  int error = -1;
  std::unique_ptr<tFolderSearch> search = folder.Search(error);
  EXPECT_TRUE(search) << error;
  std::map<std::string, tFindData> entries;
  tFolderEntry entry;
  // entries[...] adds the name even when Details fails, so a failing entry still appears in the
  // listing.
  while (search && search->Next(entry)) {
    if (entry.Name == "." || entry.Name == "..") continue;
    EXPECT_EQ(search->Details(entry.Name, entries[entry.Name]), 0) << entry.Name;
  }
  if (search) {
    // The search must end because the folder ran out of entries, not because of an error.
    EXPECT_EQ(search->EndError(), kNoMoreFiles);
  }
  return entries;
}

std::unique_ptr<tFolder> Opened(const std::string& path) {
  int error = -1;
  std::unique_ptr<tFolder> folder = SystemFileSystem().OpenFolderAt(path, error);
  EXPECT_TRUE(folder) << path << ": " << error;
  return folder;
}

// The listing of the folder at path; empty when it cannot be opened.
std::map<std::string, tFindData> ListedAt(const std::string& path) {
  std::unique_ptr<tFolder> folder = Opened(path);
  // A folder that cannot be opened gives an empty map; Opened has already reported the failure.
  return folder ? Listed(*folder) : std::map<std::string, tFindData>{};
}

// The bits a test sets; Wine marks every file for archiving.
constexpr uint32_t kSettable =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

TEST(WindowsFileSystem, AttributeWordIsTheBitsAndHiddenIsTheHiddenBit) {
  const struct {
    const char* Name;
    DWORD Set;
  } cases[] = {{"plain", 0},
               {"hidden", FILE_ATTRIBUTE_HIDDEN},
               {"system", FILE_ATTRIBUTE_SYSTEM},
               {"read-only", FILE_ATTRIBUTE_READONLY},
               {"all", kSettable}};
  tTempTree tree;
  for (const auto& c : cases) {
    MakeFile(Join(tree.Root, c.Name), 10);
    // FILE_ATTRIBUTE_NORMAL stands in for "no bits", since it is valid only on its own; the
    // listing then shows none of kSettable.
    const DWORD set = c.Set != 0 ? c.Set : FILE_ATTRIBUTE_NORMAL;
    ASSERT_TRUE(SetFileAttributesW(ApiPath(Join(tree.Root, c.Name)).c_str(), set)) << c.Name;
  }
  const auto entries = ListedAt(tree.Root);
  for (const auto& c : cases) {
    const tFindData& data = entries.at(c.Name);
    // Masking with kSettable ignores bits the system adds, such as the archive bit.
    EXPECT_EQ(data.Attr & kSettable, c.Set) << c.Name;
    // The whole listed word must equal what GetFileAttributesW reports for the same file.
    EXPECT_EQ(data.Attr, GetFileAttributesW(ApiPath(Join(tree.Root, c.Name)).c_str())) << c.Name;
    // faHidden follows the hidden bit alone; the system and read-only bits do not make an entry
    // hidden.
    EXPECT_EQ((data.Attr & faHidden) != 0, (c.Set & FILE_ATTRIBUTE_HIDDEN) != 0) << c.Name;
  }
}

TEST(WindowsFileSystem, SizesAndTimesAreTheFindRecordsOwn) {
  tTempTree tree;
  const std::string path = Join(tree.Root, "file");
  // 70000 bytes fit in the low 32 bits, so FindSizeHigh must be 0.
  MakeFile(path, 70000);
  HANDLE file = CreateFileW(ApiPath(path).c_str(), FILE_WRITE_ATTRIBUTES | FILE_READ_ATTRIBUTES, 0,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // 2011-06-24 12:00:00.1234567 UTC and a day later, in 100-ns units since 1601.
  const int64_t written = 129533328001234567, accessed = written + 864000000000;
  // A FILETIME splits the 64-bit count into low and high 32-bit halves.
  const FILETIME writeTime{static_cast<DWORD>(written), static_cast<DWORD>(written >> 32)};
  const FILETIME accessTime{static_cast<DWORD>(accessed), static_cast<DWORD>(accessed >> 32)};
  ASSERT_TRUE(SetFileTime(file, nullptr, &accessTime, &writeTime));
  FILETIME created;
  // The creation time is never set, so it is read back from the file for the comparison below.
  GetFileTime(file, &created, nullptr, nullptr);
  CloseHandle(file);

  const tFindData data = ListedAt(tree.Root).at("file");
  EXPECT_EQ(data.FindSizeHigh, 0u);
  EXPECT_EQ(data.FindSizeLow, 70000u);
  EXPECT_EQ(data.LastWriteTime, written);
  EXPECT_EQ(data.LastAccessTime, accessed);
  EXPECT_EQ(data.CreationTime,
            static_cast<int64_t>((uint64_t{created.dwHighDateTime} << 32) | created.dwLowDateTime));
  // The allocated space is at least the file's size.
  EXPECT_GE(data.Allocated, 70000);
  tFindData looked;
  // A lookup by path must give the same write time and identity as the listing.
  ASSERT_EQ(SystemFileSystem().LookUp(path, looked), 0);
  EXPECT_EQ(looked.LastWriteTime, written);
  EXPECT_EQ(looked.Id, data.Id);
}

TEST(WindowsFileSystem, NamesOfOneFileShareItsIdentity) {
  tTempTree tree;
  MakeFile(Join(tree.Root, "first"), 100);
  ASSERT_TRUE(CreateHardLinkW(ApiPath(Join(tree.Root, "second")).c_str(),
                              ApiPath(Join(tree.Root, "first")).c_str(), nullptr));
  MakeFile(Join(tree.Root, "other"), 100);
  const auto entries = ListedAt(tree.Root);
  // A hard link is a second name for one file, so both names share one Id and a link count of 2.
  EXPECT_EQ(entries.at("first").Id, entries.at("second").Id);
  EXPECT_EQ(entries.at("first").Links, 2u);
  // SameIndex compares the file part of the identity, and a different file on the same volume must
  // differ there.
  EXPECT_FALSE(entries.at("first").Id.SameIndex(entries.at("other").Id));
  DWORD serial = 0;
  const std::wstring volume = ApiPath(std::string(PlatformPaths().RootOf(tree.Root)));
  ASSERT_TRUE(
      GetVolumeInformationW(volume.c_str(), nullptr, 0, &serial, nullptr, nullptr, nullptr, 0));
  // The device part of the identity is the volume's serial number.
  EXPECT_EQ(entries.at("other").Id.Dev, serial);
}

TEST(WindowsFileSystem, ErrorsAreTheSystemsCodesWithItsTexts) {
  tTempTree tree;
  int error = 0;
  EXPECT_FALSE(SystemFileSystem().OpenFolderAt(Join(tree.Root, "missing"), error));
  EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
  // A missing parent folder gives ERROR_PATH_NOT_FOUND, while a missing last name gives
  // ERROR_FILE_NOT_FOUND.
  EXPECT_FALSE(SystemFileSystem().OpenFolderAt(Join(tree.Root, "missing\\below"), error));
  EXPECT_EQ(error, ERROR_PATH_NOT_FOUND);
  tFindData data;
  EXPECT_EQ(SystemFileSystem().LookUp(Join(tree.Root, "missing"), data), ERROR_FILE_NOT_FOUND);
  for (const DWORD code : {DWORD{ERROR_FILE_NOT_FOUND}, DWORD{ERROR_PATH_NOT_FOUND},
                           DWORD{ERROR_ACCESS_DENIED}, DWORD{ERROR_NO_MORE_FILES}}) {
    const std::string text = SystemFileSystem().ErrorText(static_cast<int>(code));
    EXPECT_FALSE(text.empty()) << code;
    EXPECT_EQ(text, SystemErrorText(code));
    // Texts come without a trailing newline or full stop.
    EXPECT_FALSE(text.ends_with('\n') || text.ends_with('.')) << text;
  }
}

// Folders nested past 260 characters, with a name of many scripts at the bottom: reached
// from the base one name at a time and by its whole path.
TEST(WindowsFileSystem, LongPathsAndNamesOfAnyScript) {
  tTempTree tree;
  const std::string name =
      "Gr\xC3\xB6\xC3\x9F"
      "e \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x93\x81.txt";
  const std::string part(60, 'd');
  std::string path = tree.Root;
  std::vector<std::string> parts;
  // 60-character parts are added until the path reaches 400 characters, well past the 260 of
  // MAX_PATH.
  while (path.size() < 400) {
    path = Join(path, part);
    parts.push_back(part);
    ASSERT_TRUE(CreateDirectoryW(ApiPath(path).c_str(), nullptr)) << GetLastError();
  }
  MakeFile(Join(path, name), 5);
  std::unique_ptr<tFolder> folder = Opened(tree.Root);
  ASSERT_TRUE(folder);
  for (const std::string& each : parts) {
    int error = -1;
    // Each reassignment opens one name below the last folder and releases the folder it replaces.
    folder = folder->OpenFolder(each, error);
    ASSERT_TRUE(folder) << error;
  }
  const auto entries = Listed(*folder);
  ASSERT_EQ(entries.count(name), 1u);
  EXPECT_EQ(entries.at(name).FindSizeLow, 5u);
  tFindData data;
  // The whole long path must also work for a lookup, and below for listing the bottom folder
  // directly.
  ASSERT_EQ(SystemFileSystem().LookUp(Join(path, name), data), 0);
  // Name holds only the last part of the path.
  EXPECT_EQ(data.Name, name);
  EXPECT_EQ(ListedAt(path).count(name), 1u);
}

TEST(WindowsFileSystem, DriveRootsAreBases) {
  const std::string root = "C:\\";
  tFindData data;
  ASSERT_EQ(SystemFileSystem().LookUp(root, data), 0);
  EXPECT_TRUE(data.Attr & faDirectory);
  std::unique_ptr<tFolder> folder = Opened(root);
  ASSERT_TRUE(folder);
  tFolderPlace place;
  // A drive root reports itself as the root of its volume.
  ASSERT_EQ(folder->Place(place), 0);
  EXPECT_TRUE(place.MountRoot);
  EXPECT_EQ(Listed(*folder).count("windows"), 1u);
}

TEST(WindowsFileSystem, JunctionsAreListedAndNeverFollowed) {
  tTempTree tree;
  ASSERT_TRUE(CreateDirectoryW(ApiPath(Join(tree.Root, "target")).c_str(), nullptr));
  MakeFile(Join(tree.Root, "target\\inside"), 10);
  // Where no junction can be made, MakeJunction returns a nonzero error and the test is skipped.
  if (const DWORD error = MakeJunction(Join(tree.Root, "junction"), Join(tree.Root, "target")))
    GTEST_SKIP() << "no junction can be made here (error " << error << ")";
  std::unique_ptr<tFolder> base = Opened(tree.Root);
  ASSERT_TRUE(base);
  const tFindData junction = Listed(*base).at("junction");
  // A junction lists as a folder that is also a reparse point.
  EXPECT_EQ(junction.Attr & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY),
            DWORD{FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY});
  int error = -1;
  std::unique_ptr<tFolder> entered = base->OpenFolder("junction", error);
  ASSERT_TRUE(entered) << error;
  // target holds "inside", so an empty listing shows that the junction was opened as itself and
  // not followed to its target.
  EXPECT_TRUE(Listed(*entered).empty());
}

}  // namespace
}  // namespace quarv

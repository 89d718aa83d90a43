// The trash as a file manager finds it afterwards: each entry under files/ beside an info
// file that says where it came from and when, in the home trash or, on another file system,
// in the trash at that file system's top.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

#include "PrivateMounts.h"
#include "TestSupport.h"
#include "platform/FileSystem.h"
#include "platform/posix/TrashSettings.h"

namespace quarv {
namespace {

namespace fs = std::filesystem;

// The trash is handed this fixed clock through Settings.Now, so every deletion date written in
// these tests is known in advance.
constexpr std::time_t kNow = 1700000000;  // 2023-11-14 22:13:20 UTC
// Deletion dates carry no zone suffix, so with TZ pinned to UTC this is the exact text each info
// file must hold.
constexpr const char* kNowInUtc = "2023-11-14T22:13:20";

// Turns each %XX escape back into the byte with that hex value. A % with fewer than two characters
// after it is copied as it stands: "a%2" stays "a%2", while "a%20b" becomes "a b".
std::string PercentDecoded(std::string_view text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      bytes += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

// True when every character of text is whole: a shortened name must not end in half of one.
bool IsUtf8(std::string_view text) {
  // pending counts the continuation bytes still owed to the last lead byte; a lead from 0xC0, 0xE0
  // or 0xF0 up owes one, two or three. Example: "\xc3\xa9" sets pending to 1 and then clears it,
  // while a lone "\xc3" at the end leaves it at 1, so the result is false.
  int pending = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (pending > 0) {
      if ((byte & 0xC0) != 0x80) return false;
      --pending;
    } else if (byte >= 0xF0) {
      pending = 3;
    } else if (byte >= 0xE0) {
      pending = 2;
    } else if (byte >= 0xC0) {
      pending = 1;
    } else if (byte >= 0x80) {
      // A byte from 0x80 to 0xBF with nothing pending is a continuation byte without a lead, so
      // the text is not whole.
      return false;
    }
  }
  return pending == 0;
}

struct tTrashInfo {
  std::string Path;  // decoded
  std::string DeletionDate;
};

// An info file read as a file manager reads it: the group line, then keys; the path must
// be written in the characters of an address only.
tTrashInfo ReadInfo(const fs::path& file) {
  // These are the unreserved address characters plus '/' and '%', so a blank or any byte from 0x80
  // up must reach the file as a %XX escape.
  static constexpr const char* kAddressCharacters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~/%";
  std::istringstream lines(ReadFile(file));
  std::string line;
  // The group header must come first; only after it are key lines read.
  std::getline(lines, line);
  EXPECT_EQ(line, "[Trash Info]") << file;
  tTrashInfo info;
  while (std::getline(lines, line)) {
    const size_t equals = line.find('=');
    // A line with no '=' gets npos from find, so its key is the whole line.
    const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
    if (key == "Path") {
      EXPECT_EQ(value.find_first_not_of(kAddressCharacters), std::string::npos) << value;
      info.Path = PercentDecoded(value);
    } else if (key == "DeletionDate") {
      info.DeletionDate = value;
    } else {
      // Only Path and DeletionDate may follow the header; any other line fails the test.
      ADD_FAILURE() << "unexpected line " << line << " in " << file;
    }
  }
  return info;
}

// The info files of a trash by the name of the entry they describe under files/.
std::map<std::string, tTrashInfo> InfoFiles(const std::string& trash) {
  static constexpr std::string_view kSuffix = ".trashinfo";
  std::map<std::string, tTrashInfo> infos;
  std::error_code missing;
  // With the error_code form, a trash that has no info folder yields an empty map instead of
  // throwing. The failure tests rely on this to check that no info file was written.
  for (const auto& file : fs::directory_iterator(trash + "/info", missing)) {
    const std::string name = file.path().filename().string();
    EXPECT_TRUE(name.ends_with(kSuffix)) << name;
    // Each info file must be readable and writable by its owner alone.
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // Stripping the suffix keys the map by the entry's name under files/. For example,
    // "plain.txt.trashinfo" is stored under "plain.txt".
    infos[name.substr(0, name.size() - kSuffix.size())] = ReadInfo(file.path());
  }
  return infos;
}

void ExpectPrivateFolder(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a symbolic link standing where the folder should be fails the
  // S_ISDIR check. The ASSERT returns from this helper only.
  ASSERT_EQ(lstat(path.c_str(), &st), 0) << path;
  EXPECT_TRUE(S_ISDIR(st.st_mode)) << path;
  // The 07777 mask keeps the setuid, setgid and sticky bits as well, so any of them set also fails
  // the 0700 check.
  EXPECT_EQ(st.st_mode & 07777, 0700u) << path;
  EXPECT_EQ(st.st_uid, getuid()) << path;
}

// The tree has a file at its top and one a level down, so a snapshot shows whether a move kept it
// whole.
void MakeFolderWithContent(const std::string& path) {
  fs::create_directories(path + "/inner");
  WriteFile(path + "/top.txt", "top");
  WriteFile(path + "/inner/deep.txt", "deep");
}

class TrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Deletion dates are local time; pinning TZ to UTC makes them equal kNowInUtc.
    Env.Set("TZ", "UTC");
    fs::create_directory(Work);
    WriteFile(Dir.Path("outside.txt"), "outside");
    MakeFolderWithContent(Dir.Path("outside"));
    // "data" is missing: the home trash makes its own way.
    Settings.HomeTrash = Dir.Path("data/Trash");
    // The trash checks ownership against this uid; a topdir trash owned by another uid is refused
    // below with EPERM.
    Settings.Uid = getuid();
    Settings.Now = kNow;
  }

  // Moves the entry through the folder that holds it, as Move to trash does.
  int Trash(const std::string& folder, const std::string& name) {
    int error = 0;
    const std::unique_ptr<tFolder> parent = SystemFileSystem().OpenFolderAt(folder, error);
    EXPECT_TRUE(parent) << folder;
    tFindData found;
    // An error from opening the folder or from looking up the name is returned as it is, and
    // nothing moves.
    if (!parent || (error = parent->LookUp(name, found)) != 0) return error;
    // The looked-up Id lets MoveToTrash refuse an entry that is no longer the one listed;
    // AnEntryThatIsNoLongerTheListedOneStays passes a different Id to show this.
    return parent->MoveToTrash(name, found.Id, tTrash(Settings));
  }

  // Dir must be declared before Work, because Work's initializer calls Dir.Path and members are
  // built in declaration order.
  tTempTree Dir;
  tScopedEnvironment Env;
  const std::string Work = Dir.Path("work");
  tTrash::tSettings Settings;
};

TEST(TrashSettings, HomeTrashComesFromTheDataHomeOrElseTheHome) {
  struct tCase {
    const char* DataHome;  // nullptr: unset
    const char* Home;
    std::string HomeTrash;
  };
  // A data home is used only when it is absolute, with any trailing slash dropped. An empty or
  // relative data home falls back to HOME plus .local/share/Trash, and a relative or unset HOME
  // leaves HomeTrash empty.
  const std::vector<tCase> cases = {
      {"/data", "/home/u", "/data/Trash"},
      {"/data/", "/home/u", "/data/Trash"},
      {"", "/home/u", "/home/u/.local/share/Trash"},
      {"relative", "/home/u/", "/home/u/.local/share/Trash"},
      {nullptr, "/home/u", "/home/u/.local/share/Trash"},
      {nullptr, "relative", ""},
      {nullptr, nullptr, ""},
  };
  for (const auto& [dataHome, home, homeTrash] : cases) {
    // A fresh scope for each case puts both variables back before the next case sets them.
    tScopedEnvironment env;
    env.Set("XDG_DATA_HOME", dataHome);
    env.Set("HOME", home);
    const tTrash::tSettings settings = TrashSettingsFromEnvironment(kNow);
    EXPECT_EQ(settings.HomeTrash, homeTrash)
        << (dataHome ? dataHome : "unset") << ", " << (home ? home : "unset");
    EXPECT_EQ(settings.Uid, getuid());
  }
}

TEST_F(TrashTest, HomeTrashHoldsEachEntryWithAnInfoFileThatLeadsBack) {
  // Each name comes with a maker that creates the entry at a path. Together they cover plain
  // files, a name that is not UTF-8, a folder tree, and links to a file, to a folder and to
  // nowhere.
  const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> entries = {
      {"plain.txt", [](const std::string& path) { WriteFile(path, "plain"); }},
      {"with blank", [](const std::string& path) { WriteFile(path, "blank"); }},
      {"byte \xff", [](const std::string& path) { WriteFile(path, "not UTF-8"); }},
      {"folder", MakeFolderWithContent},
      {"link to file",
       [&](const std::string& path) { fs::create_symlink(Dir.Path("outside.txt"), path); }},
      {"link to folder",
       [&](const std::string& path) { fs::create_directory_symlink(Dir.Path("outside"), path); }},
      {"dangling link", [](const std::string& path) { fs::create_symlink("nowhere", path); }},
  };
  // The info Path is compared with the canonical folder, because the temporary folder's path may
  // pass through symbolic links.
  const std::string work = fs::canonical(Work);
  // The link targets must come through unchanged, which shows the links themselves were moved and
  // were never followed.
  const auto outsideBefore = Snapshot(Dir.Path("outside"));
  std::map<std::string, std::map<std::string, std::string>> before;
  for (const auto& [name, make] : entries) {
    make(Work + "/" + name);
    before[name] = Snapshot(Work + "/" + name);
    ASSERT_EQ(Trash(Work, name), 0) << name;
    // symlink_status looks at the entry itself, so even the dangling link must be gone from Work.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Work + "/" + name))) << name;
  }

  const auto infos = InfoFiles(Settings.HomeTrash);
  EXPECT_EQ(infos.size(), entries.size());
  for (const auto& [name, make] : entries) {
    ASSERT_TRUE(infos.contains(name)) << name;
    // For "byte \xff" the file holds that byte as an escape, and PercentDecoded brings it back for
    // this comparison.
    EXPECT_EQ(infos.at(name).Path, work + "/" + name);
    EXPECT_EQ(infos.at(name).DeletionDate, kNowInUtc);
    EXPECT_EQ(Snapshot(Settings.HomeTrash + "/files/" + name), before[name]) << name;
  }
  EXPECT_EQ(Snapshot(Dir.Path("outside")), outsideBefore);
  EXPECT_EQ(ReadFile(Dir.Path("outside.txt")), "outside");
  // Every folder the home trash needed, including the missing "data" above it, must be private to
  // the user.
  for (const std::string& folder : {Dir.Path("data"), Settings.HomeTrash,
                                    Settings.HomeTrash + "/files", Settings.HomeTrash + "/info"})
    ExpectPrivateFolder(folder);
}

TEST_F(TrashTest, DeletionDateIsLocalTimeWithoutZone) {
  // POSIX TZ offsets count west as positive. "UTC-2" is two hours ahead, so 22:13:20 becomes
  // 00:13:20 the next day; "EST5" is five hours behind, giving 17:13:20.
  const std::vector<std::pair<const char*, const char*>> zones = {
      {"UTC", kNowInUtc}, {"UTC-2", "2023-11-15T00:13:20"}, {"EST5", "2023-11-14T17:13:20"}};
  for (const auto& [zone, date] : zones) {
    // Each Set of TZ saves another value, and the saved values are put back in reverse order, so
    // the value from before SetUp is restored last.
    Env.Set("TZ", zone);
    // The zone's name doubles as the file name, so every case has its own info file.
    WriteFile(Work + "/" + zone, "");
    ASSERT_EQ(Trash(Work, zone), 0) << zone;
    EXPECT_EQ(InfoFiles(Settings.HomeTrash)[zone].DeletionDate, date) << zone;
  }
}

TEST_F(TrashTest, TakenNamesGiveEachEntryItsOwnNameAndInfo) {
  const std::string home = Settings.HomeTrash;
  // The trash already holds a file with no info and an info file with no file. Trashing "orphan"
  // and "lone" must therefore choose names that disturb neither.
  fs::create_directories(home + "/files");
  fs::create_directories(home + "/info");
  WriteFile(home + "/files/orphan", "old orphan");  // no info file
  WriteFile(home + "/info/lone.trashinfo",          // no entry
            "[Trash Info]\nPath=/elsewhere/lone\nDeletionDate=2020-01-01T00:00:00\n");
  // These are the same owner-only permissions the trash writes, so the check in InfoFiles also
  // passes for this planted file.
  fs::permissions(home + "/info/lone.trashinfo", fs::perms::owner_read | fs::perms::owner_write);
  // Long enough that its info file's name must be cut, and cut inside a two-byte character.
  std::string longName;
  // 127 two-byte characters plus one byte make a 255-byte name. With the 10-byte ".trashinfo"
  // suffix, the info file's name would be 265 bytes.
  for (int i = 0; i < 127; ++i) longName += "\xc3\xa9";
  longName += "x";
  // "same" and the long name are each trashed twice, so the second of each must receive a
  // different trash name.
  const std::vector<std::pair<std::string, std::string>> trashed = {
      {"same", "first"},    {"same", "second"},       {"orphan", "new orphan"},
      {"lone", "new lone"}, {longName, "first long"}, {longName, "second long"}};
  for (const auto& [name, content] : trashed) {
    WriteFile(Work + "/" + name, content);
    ASSERT_EQ(Trash(Work, name), 0) << name;
  }

  const std::string work = fs::canonical(Work);
  // These are multisets because both "same" entries share one original path and differ only in
  // content. Matching pairs prove that each info file leads to its own file.
  std::multiset<std::pair<std::string, std::string>> expected, found;
  for (const auto& [name, content] : trashed) expected.emplace(work + "/" + name, content);
  std::set<std::string> trashNames;
  for (const auto& [trashName, info] : InfoFiles(home)) {
    // The planted info file describes no entry trashed here, so it is skipped.
    if (info.Path == "/elsewhere/lone") continue;
    found.emplace(info.Path, ReadFile(home + "/files/" + trashName));
    trashNames.insert(trashName);
    EXPECT_TRUE(IsUtf8(trashName)) << trashName;
  }
  EXPECT_EQ(found, expected);
  // Six entries must give six distinct trash names.
  EXPECT_EQ(trashNames.size(), trashed.size());
  EXPECT_EQ(ReadFile(home + "/files/orphan"), "old orphan");
  // "lone" must not become a name under files/, since its info name was already taken.
  EXPECT_FALSE(fs::exists(home + "/files/lone"));
}

TEST_F(TrashTest, FailureLeavesTheEntryInPlaceAndNoInfoFile) {
  MakeFolderWithContent(Work + "/holder");
  fs::create_directories(Work + "/holder/Trash/files");
  fs::create_directories(Work + "/holder/Trash/info");
  WriteFile(Work + "/file", "file");
  // ".." names the parent and "holder/top.txt" contains a slash, so neither is a single entry of
  // Work and both give EINVAL.
  const std::vector<std::tuple<std::string, std::string, int>> cases = {
      // home trash, entry, error
      {Work + "/holder/Trash", "holder", EINVAL},  // the entry would go inside itself
      {Settings.HomeTrash, "missing", ENOENT},
      {Settings.HomeTrash, "..", EINVAL},
      {Settings.HomeTrash, "holder/top.txt", EINVAL},
  };
  for (const auto& [homeTrash, name, error] : cases) {
    // The first case places the home trash inside holder, so trashing holder would move it into
    // itself.
    Settings.HomeTrash = homeTrash;
    const auto before = Snapshot(Work);
    EXPECT_EQ(Trash(Work, name), error) << name;
    // The snapshot covers the whole of Work, including the trash inside holder.
    EXPECT_EQ(Snapshot(Work), before) << name;
    EXPECT_TRUE(InfoFiles(homeTrash).empty()) << name;
  }
}

TEST_F(TrashTest, AnEntryThatIsNoLongerTheListedOneStays) {
  WriteFile(Work + "/file", "file");
  MakeFolderWithContent(Work + "/folder");
  int error = 0;
  const std::unique_ptr<tFolder> parent = SystemFileSystem().OpenFolderAt(Work, error);
  ASSERT_TRUE(parent);
  tFindData other;
  // The Id of "." is Work's own, so it matches neither "file" nor "folder".
  ASSERT_EQ(parent->LookUp(".", other), 0);
  const auto before = Snapshot(Work);
  for (const char* name : {"file", "folder"}) {
    EXPECT_EQ(parent->MoveToTrash(name, other.Id, tTrash(Settings)), kNotTheListedEntry) << name;
    EXPECT_EQ(Snapshot(Work), before) << name;
  }
  // The mismatch is caught before any trash folder is made; not even the home trash exists
  // afterwards.
  EXPECT_FALSE(Exists(Settings.HomeTrash));
}

// The trash and what lies in it would move into its own folders: refused, nothing moves.
TEST_F(TrashTest, TheTrashAndItsOwnEntriesAreRefused) {
  const std::string home = Settings.HomeTrash;
  fs::create_directories(home + "/files/folder");
  fs::create_directories(home + "/info");
  WriteFile(home + "/files/folder/inner", "inner");
  WriteFile(home + "/files/old", "old");
  WriteFile(home + "/info/old.trashinfo", "[Trash Info]\nPath=/x/old\n");
  // Each case gives kPartOfTheTrash: entries inside files/ and info/, a folder nested in files/,
  // both of those folders, and the trash itself seen from data.
  const std::pair<std::string, std::string> cases[] = {{home + "/files", "old"},
                                                       {home + "/info", "old.trashinfo"},
                                                       {home + "/files/folder", "inner"},
                                                       {home, "files"},
                                                       {home, "info"},
                                                       {Dir.Path("data"), "Trash"}};
  for (const auto& [folder, name] : cases) {
    // The snapshot covers all of data, so nothing inside the trash may change either.
    const auto before = Snapshot(Dir.Path("data"));
    EXPECT_EQ(Trash(folder, name), kPartOfTheTrash) << folder << " " << name;
    EXPECT_EQ(Snapshot(Dir.Path("data")), before) << folder << " " << name;
  }
}

// A file system mounted in a folder would go with it, and be emptied with the trash. The
// mount point's name has a blank, which the mount table writes as \040.
TEST_F(TrashTest, AFolderThatHoldsAMountPointIsRefused) {
  MakeFolderWithContent(Work + "/holder");
  const std::string point = Work + "/holder/inner/mount point";
  fs::create_directories(point);
  const int status = InPrivateMounts([&] {
    MountOrLeave("tmpfs", point, "tmpfs", 0);
    WriteFile(point + "/on tmpfs", "mounted");
    const auto before = Snapshot(Work);
    // Both holder and holder/inner contain the mount point, so both are refused.
    EXPECT_EQ(Trash(Work, "holder"), kHoldsMountPoint);
    EXPECT_EQ(Trash(Work + "/holder", "inner"), kHoldsMountPoint);
    EXPECT_EQ(Snapshot(Work), before);
    EXPECT_TRUE(InfoFiles(Settings.HomeTrash).empty());
    // Beside the mount point, entries go as ever.
    EXPECT_EQ(Trash(Work + "/holder", "top.txt"), 0);
  });
  // Where mounting is not allowed, the test is skipped rather than failed.
  if (status == kMountingRefused) GTEST_SKIP() << "mounting is refused here";
  EXPECT_EQ(status, 0) << "the child's failures are printed above";
}

// A tmpfs of the test's own under mnt/, a file system apart from the home trash's.
class TrashOnOtherMountTest : public TrashTest {
 protected:
  void SetUp() override {
    TrashTest::SetUp();
    fs::create_directory(Mount);
    // Mounting needs privilege. If it fails, GTEST_SKIP returns before the mount is recorded, so
    // TearDown has nothing to detach.
    if (mount("tmpfs", Mount.c_str(), "tmpfs", 0, "size=4m") != 0)
      GTEST_SKIP() << "mounting a tmpfs is refused here: " << std::strerror(errno);
    Mounts.push_back(Mount);
    fs::create_directory(Mount + "/sub");
    WriteFile(Mount + "/sub/a file", "on tmpfs");
  }
  void TearDown() override {
    // Later mounts are detached first, and MNT_DETACH unmounts lazily so a busy mount is not left
    // behind. TearDown runs before the members are destroyed, so Dir then removes an unmounted
    // tree.
    for (auto it = Mounts.rbegin(); it != Mounts.rend(); ++it) umount2(it->c_str(), MNT_DETACH);
  }

  const std::string Mount = Dir.Path("mnt");
  const std::string UidTrash = ".Trash-" + std::to_string(getuid());
  std::vector<std::string> Mounts;
};

TEST_F(TrashOnOtherMountTest, TopdirTrashTakesTheEntryWithAPathRelativeToTheTop) {
  // The entry lies on the tmpfs, so it goes to the trash at that file system's top rather than to
  // the home trash.
  ASSERT_EQ(Trash(Mount + "/sub", "a file"), 0);
  const std::string trash = Mount + "/" + UidTrash;
  ExpectPrivateFolder(trash);
  ExpectPrivateFolder(trash + "/files");
  ExpectPrivateFolder(trash + "/info");
  const auto infos = InfoFiles(trash);
  ASSERT_EQ(infos.size(), 1u);
  // The Path is relative to the file system's top, not absolute.
  EXPECT_EQ(infos.at("a file").Path, "sub/a file");
  EXPECT_EQ(infos.at("a file").DeletionDate, kNowInUtc);
  EXPECT_EQ(ReadFile(trash + "/files/a file"), "on tmpfs");
  EXPECT_FALSE(fs::exists(Mount + "/sub/a file"));
  // The home trash is not even created for an entry on another file system.
  EXPECT_FALSE(fs::exists(Dir.Path("data")));
}

TEST_F(TrashOnOtherMountTest, UnfitTopdirTrashIsRefusedAndNothingMoves) {
  const std::string trash = Mount + "/" + UidTrash;
  const std::vector<std::tuple<const char*, std::function<void()>, int>> cases = {
      {"link to a trash elsewhere",
       [&] {
         fs::create_directories(Dir.Path("outside/files"));
         fs::create_directories(Dir.Path("outside/info"));
         // A link to a folder shaped like a trash is still refused with ENOTDIR, and nothing is
         // written through it.
         fs::create_directory_symlink(Dir.Path("outside"), trash);
       },
       ENOTDIR},
      {"file", [&] { WriteFile(trash, ""); }, ENOTDIR},
      {"folder of another user",
       [&] {
         fs::create_directory(trash);
         // Handing the folder to another uid needs privilege, and the ASSERT ends only this
         // lambda. A trash not owned by Settings.Uid gives EPERM.
         ASSERT_EQ(chown(trash.c_str(), getuid() + 1, getgid()), 0);
       },
       EPERM},
  };
  for (const auto& [what, make, error] : cases) {
    make();
    const auto outsideBefore = Snapshot(Dir.Path("outside"));
    const auto mountBefore = Snapshot(Mount);
    EXPECT_EQ(Trash(Mount + "/sub", "a file"), error) << what;
    EXPECT_EQ(Snapshot(Mount), mountBefore) << what;
    EXPECT_EQ(Snapshot(Dir.Path("outside")), outsideBefore) << what;
    EXPECT_FALSE(fs::exists(Dir.Path("data"))) << what;
    // remove_all removes the link rather than outside, clearing the name for the next case.
    fs::remove_all(trash);
  }
}

// A bind mount shares the home trash's device, yet a rename cannot leave it: the entry
// goes to the trash at the bind mount's top, and the home trash keeps no info file.
TEST_F(TrashOnOtherMountTest, BindMountOnTheHomeDeviceFallsBackToItsTopdirTrash) {
  const std::string source = Dir.Path("source"), bound = Dir.Path("bound");
  fs::create_directories(source + "/sub");
  fs::create_directory(bound);
  // bound now shows source's tree on the home trash's file system. A rename out of it still cannot
  // cross the mount, so the trash at bound's top must be used.
  ASSERT_EQ(mount(source.c_str(), bound.c_str(), nullptr, MS_BIND, nullptr), 0)
      << std::strerror(errno);
  // Recorded so that TearDown detaches it before the tmpfs mounted in SetUp.
  Mounts.push_back(bound);
  const std::string trash = bound + "/" + UidTrash;
  const std::vector<std::tuple<const char*, std::function<void()>, int>> cases = {
      {"usable topdir trash", [] {}, 0},
      {"topdir trash is a file", [&] { WriteFile(trash, ""); }, ENOTDIR},
  };
  for (const auto& [what, make, error] : cases) {
    make();
    // The file's content is the case name, so the cases can be told apart in the trash.
    WriteFile(bound + "/sub/file", what);
    EXPECT_EQ(Trash(bound + "/sub", "file"), error) << what;
    EXPECT_TRUE(InfoFiles(Settings.HomeTrash).empty()) << what;
    if (error == 0) {
      EXPECT_EQ(InfoFiles(trash).at("file").Path, "sub/file") << what;
      EXPECT_EQ(ReadFile(trash + "/files/file"), what);
    } else {
      // On failure the file stays where it was, with its content.
      EXPECT_EQ(ReadFile(bound + "/sub/file"), what);
    }
    fs::remove_all(trash);
  }
}

}  // namespace
}  // namespace quarv

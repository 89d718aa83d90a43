/*
 * Checks the POSIX file system against real entries made in a temporary tree. It covers the
 * attribute word and name that look-ups and listings report, times and sizes, folder identities,
 * attribute changes, removal of links and folders, reading, and reaching files below an opened
 * folder without following links. PosixFileSystemTest builds one entry of each kind in SetUp and
 * maps each name to the word it must get. ReachBelowTest keeps an opened base folder and the
 * look-up of d/swap/f, then swaps parts of that path between calls to OpenError. Calls that change
 * or open an entry by name take the Id of an earlier look-up, and fail with kNotTheListedEntry
 * when the name now leads to another entry.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "TestSupport.h"
#include "platform/FileAttributes.h"
#include "platform/FileSystem.h"

namespace quarv {
namespace {

// One entry of every kind the attribute word tells apart, with the word it must get.
class PosixFileSystemTest : public ::testing::Test {
 protected:
  // Each name gets one kind: .hidden by its leading dot, readonly by mode 0444, sparse by its
  // unwritten length, link as a symlink, and fifo by mkfifo.
  void SetUp() override {
    WriteFile(Dir.Path(".hidden"), "x");
    WriteFile(Dir.Path("readonly"), "x");
    chmod((Dir.Path("readonly")).c_str(), 0444);
    WriteFile(Dir.Path("plain"), "hello");
    WriteFile(Dir.Path("empty"), "");
    WriteFile(Dir.Path("sparse"), "");
    // Growing the empty file to 1 << 20 = 1048576 bytes with truncate writes no data, so the whole
    // length stays unwritten and must be reported as sparse.
    ASSERT_EQ(truncate((Dir.Path("sparse")).c_str(), 1 << 20), 0);
    mkdir((Dir.Path("folder")).c_str(), 0755);
    // The target is relative, so the link resolves inside the tree; a look-up must report the link
    // itself (faReparsePoint), not the folder it leads to.
    ASSERT_EQ(symlink("folder", (Dir.Path("link")).c_str()), 0);
    ASSERT_EQ(mkfifo((Dir.Path("fifo")).c_str(), 0644), 0);
  }

  // Holds . and .. because a listing returns them too. The listing test compares its whole result
  // with this map, so any extra or missing entry fails. Both empty and plain give faNormal, so
  // size does not change the word.
  const std::map<std::string, uint32_t> Expected = {
      {".hidden", faHidden},    {"readonly", faReadOnly}, {"plain", faNormal},
      {"empty", faNormal},      {"sparse", faSparseFile}, {"folder", faDirectory},
      {"link", faReparsePoint}, {"fifo", faDevice},       {".", faDirectory},
      {"..", faDirectory}};
  tTempTree Dir;
  tFileSystem& Fs = SystemFileSystem();
};

// LookUp by full path must give the word from Expected and the last part of the path as the name,
// so for "." and ".." the name stays as given.
TEST_F(PosixFileSystemTest, LookUpGivesTheAttributeWordOfEachKind) {
  for (const auto& [name, attr] : Expected) {
    tFindData data;
    ASSERT_EQ(Fs.LookUp(Dir.Path(name), data), 0) << name;
    EXPECT_EQ(data.Attr, attr) << name;
    EXPECT_EQ(data.Name, name);
  }
}

// Walks a listing of the root: Next gives each name and kind, and Details then looks that name up
// inside the listed folder. Where the kind is known, it must agree with the faDirectory bit.
// Unknown is allowed.
TEST_F(PosixFileSystemTest, SearchListsEveryEntryWithKindAndDetails) {
  // Starts at -1, so the check below shows that OpenFolder set it to 0 on success.
  int error = -1;
  auto search = Fs.OpenFolder(Dir.Root, error);
  ASSERT_TRUE(search);
  EXPECT_EQ(error, 0);
  std::map<std::string, uint32_t> listed;
  tFolderEntry entry;
  while (search->Next(entry)) {
    tFindData data;
    ASSERT_EQ(search->Details(entry.Name, data), 0) << entry.Name;
    EXPECT_EQ(data.Name, entry.Name);
    listed[entry.Name] = data.Attr;
    if (entry.Kind != tEntryKind::Unknown) {
      EXPECT_EQ(entry.Kind == tEntryKind::Directory, (data.Attr & faDirectory) != 0) << entry.Name;
    }
  }
  // After Next returns false, EndError must be kNoMoreFiles, which marks a normal end rather than
  // a failed read.
  EXPECT_EQ(search->EndError(), kNoMoreFiles);
  EXPECT_EQ(listed, Expected);
  tFindData data;
  // Details on a name not in the folder gives the system code ENOENT, whereas LookUp by path gives
  // kFileNotFound.
  EXPECT_EQ(search->Details("missing", data), ENOENT);
}

TEST_F(PosixFileSystemTest, TimesAndSizeComeFromTheEntryItself) {
  const std::string path = Dir.Path("plain");
  // The length (5 << 32) + 7 = 21474836487 bytes is written without data, and its size needs both
  // 32-bit halves: high 5, low 7.
  ASSERT_EQ(truncate(path.c_str(), (int64_t{5} << 32) + 7), 0);
  // Nanoseconds become 100-ns units by truncation: 123456789 gives 1234567 and 500 gives 5.
  const timespec times[2] = {{1600000000, 500}, {1700000000, 123456789}};  // access, write
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  tFindData data;
  ASSERT_EQ(Fs.LookUp(path, data), 0);
  // Both times are shifted by the same offset in seconds before being scaled by 10000000 units per
  // second.
  EXPECT_EQ(data.LastWriteTime, (1700000000 + 11644473600) * 10000000 + 1234567);
  EXPECT_EQ(data.LastAccessTime, (1600000000 + 11644473600) * 10000000 + 5);
  // Creation is the birth time where the file system keeps one, else 0 (unknown).
  EXPECT_TRUE(data.CreationTime == 0 || data.CreationTime > data.LastAccessTime);
  EXPECT_EQ(data.FindSizeHigh, 5u);
  EXPECT_EQ(data.FindSizeLow, 7u);
}

// The name is the last path part, with trailing separators ignored; a path of separators only, "/"
// or "//", names the root as "/".
TEST_F(PosixFileSystemTest, LookUpNamesTheLastPartAndReportsMissingItems) {
  const std::pair<std::string, std::string> cases[] = {
      {"/", "/"}, {Dir.Path("plain"), "plain"}, {Dir.Path("folder/"), "folder"}, {"//", "/"}};
  for (const auto& [path, name] : cases) {
    tFindData data;
    ASSERT_EQ(Fs.LookUp(path, data), 0) << path;
    EXPECT_EQ(data.Name, name);
  }
  tFindData data;
  EXPECT_EQ(Fs.LookUp(Dir.Path("missing"), data), kFileNotFound);
  // An empty path counts as missing, not as the current folder.
  EXPECT_EQ(Fs.LookUp("", data), kFileNotFound);
}

// A listing keeps either: the identity of an opened folder, or of its look-up by name.
TEST_F(PosixFileSystemTest, AnOpenedFolderHasTheIdentityOfItsLookUp) {
  // For both the root and a folder inside it, the identity read from the open handle must equal
  // the Id that a look-up by name reports.
  for (const std::string& path : {Dir.Root, Dir.Path("folder")}) {
    int error = 0;
    const std::unique_ptr<tFolder> folder = Fs.OpenFolderAt(path, error);
    ASSERT_TRUE(folder) << path;
    tEntryId opened;
    ASSERT_EQ(folder->Identity(opened), 0);
    tFindData data;
    ASSERT_EQ(Fs.LookUp(path, data), 0);
    EXPECT_EQ(opened, data.Id) << path;
    // Shows that Identity filled in the inode rather than leaving it zero.
    EXPECT_NE(opened.Ino, 0u);
  }
}

// Failures come back as raw errno values: ENOENT for a missing path, and ENOTDIR for a regular
// file.
TEST_F(PosixFileSystemTest, OpenFolderFailsWithTheSystemCode) {
  int error = 0;
  EXPECT_FALSE(Fs.OpenFolder(Dir.Path("missing"), error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_FALSE(Fs.OpenFolder(Dir.Path("plain"), error));
  EXPECT_EQ(error, ENOTDIR);
}

// IsFolder follows the symlink, so link counts as a folder, whereas LookUp reports faReparsePoint
// for it; a missing path gives false.
TEST_F(PosixFileSystemTest, IsFolderFollowsLinks) {
  EXPECT_TRUE(Fs.IsFolder(Dir.Path("folder")));
  EXPECT_TRUE(Fs.IsFolder(Dir.Path("link")));
  EXPECT_FALSE(Fs.IsFolder(Dir.Path("plain")));
  EXPECT_FALSE(Fs.IsFolder(Dir.Path("missing")));
}

// Of the requested bits, only faReadOnly takes effect: asking for faReadOnly | faHidden leaves
// just faReadOnly, because hidden comes from the name.
TEST_F(PosixFileSystemTest, SetAttributesChangesOnlyTheReadOnlyBitOfTheListedEntry) {
  int error = 0;
  const std::unique_ptr<tFolder> folder = Fs.OpenFolderAt(Dir.Root, error);
  ASSERT_TRUE(folder);
  // Both lambdas look the entry up again in the opened folder on each call, so they see the state
  // after each SetAttributes.
  const auto idOf = [&](const std::string& name) {
    tFindData data;
    EXPECT_EQ(folder->LookUp(name, data), 0) << name;
    return data.Id;
  };
  const auto attrOf = [&](const std::string& name) {
    tFindData data;
    EXPECT_EQ(folder->LookUp(name, data), 0) << name;
    return data.Attr;
  };
  ASSERT_EQ(folder->SetAttributes("plain", idOf("plain"), faReadOnly | faHidden), 0);
  EXPECT_EQ(attrOf("plain"), faReadOnly);
  // Clearing read-only on the 0444 file yields faNormal.
  ASSERT_EQ(folder->SetAttributes("readonly", idOf("readonly"), 0), 0);
  EXPECT_EQ(attrOf("readonly"), faNormal);
  // A link, its target and a FIFO are left alone.
  EXPECT_EQ(folder->SetAttributes("link", idOf("link"), faReadOnly), 0);
  // The call on link returned 0 but must not reach folder through it, so folder keeps faDirectory.
  EXPECT_EQ(attrOf("folder"), faDirectory);
  // The FIFO call also returns 0; lstat then shows its mode is still 0644.
  EXPECT_EQ(folder->SetAttributes("fifo", idOf("fifo"), faReadOnly), 0);
  struct stat st;
  ASSERT_EQ(lstat(Dir.Path("fifo").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  // Another entry than the one listed, or none.
  EXPECT_EQ(folder->SetAttributes("plain", idOf("empty"), 0), kNotTheListedEntry);
  // The Id of empty was refused for plain, so plain keeps the read-only bit set above.
  EXPECT_EQ(attrOf("plain"), faReadOnly);
  // A missing name gives ENOENT even when a valid Id is passed.
  EXPECT_EQ(folder->SetAttributes("missing", idOf("plain"), 0), ENOENT);
}

// Through an opened folder, a link is only a name: OpenFolder on it fails, RemoveFolder gives
// ENOTDIR, and DeleteFile removes the link while folder/inside survives.
TEST_F(PosixFileSystemTest, FolderRemovesALinkButNeverEntersOrRemovesItsTarget) {
  WriteFile(Dir.Path("folder/inside"), "x");
  int error = 0;
  const std::unique_ptr<tFolder> top = Fs.OpenFolderAt(Dir.Root, error);
  ASSERT_TRUE(top);
  tFindData link, folder, inside;
  ASSERT_EQ(top->LookUp("link", link), 0);
  ASSERT_EQ(top->LookUp("folder", folder), 0);
  EXPECT_FALSE(top->OpenFolder("link", error));
  EXPECT_TRUE(error == ELOOP || error == ENOTDIR) << error;
  EXPECT_EQ(top->RemoveFolder("link", link.Id), ENOTDIR);
  EXPECT_EQ(top->DeleteFile("link", link.Id), 0);
  // symlink_status does not follow the link, so this checks that the link itself is gone.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Dir.Path("link"))));
  EXPECT_TRUE(std::filesystem::exists(Dir.Path("folder/inside")));
  // A second delete with the same Id finds nothing and gives ENOENT.
  EXPECT_EQ(top->DeleteFile("link", link.Id), ENOENT);
  // RemoveFolder does not empty a folder; it fails with ENOTEMPTY until inside has been deleted.
  EXPECT_EQ(top->RemoveFolder("folder", folder.Id), ENOTEMPTY);
  const std::unique_ptr<tFolder> inner = top->OpenFolder("folder", error);
  ASSERT_TRUE(inner);
  const std::unique_ptr<tFolderSearch> search = inner->Search(error);
  ASSERT_TRUE(search);
  std::set<std::string> names;
  for (tFolderEntry entry; search->Next(entry);) names.insert(entry.Name);
  EXPECT_EQ(names, (std::set<std::string>{".", "..", "inside"}));
  ASSERT_EQ(inner->LookUp("inside", inside), 0);
  EXPECT_EQ(inner->DeleteFile("inside", inside.Id), 0);
  EXPECT_EQ(top->RemoveFolder("folder", folder.Id), 0);
}

// Read returns as much as it can up to the request: 100000 bytes read 65536 at a time give 65536,
// then 34464, then 0 at the end.
TEST_F(PosixFileSystemTest, ReadFillsTheBufferUntilTheEnd) {
  const std::string content(100000, 'q');
  WriteFile(Dir.Path("big"), content);
  int error = -1;
  const std::unique_ptr<tFolder> folder = Fs.OpenFolderAt(Dir.Root, error);
  ASSERT_TRUE(folder);
  tFindData data;
  ASSERT_EQ(folder->LookUp("big", data), 0);
  auto reader = folder->OpenFile("big", data.Id, error);
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->Size(), 100000);
  std::string buffer(65536, '\0');
  EXPECT_EQ(reader->Read(buffer.data(), 65536), 65536);
  EXPECT_EQ(reader->Read(buffer.data(), 65536), 100000 - 65536);
  EXPECT_EQ(reader->Read(buffer.data(), 65536), 0);
  // The Id of big is passed with a missing name, and the missing name gives ENOENT.
  EXPECT_FALSE(folder->OpenFile("missing", data.Id, error));
  EXPECT_EQ(error, ENOENT);
}

// Folder "d" holds "f"; "d/swap" is a folder the test turns into a link or another folder.
class ReachBelowTest : public ::testing::Test {
 protected:
  // Makes d/swap/f holding "listed" and a separate out/f. Base is the root opened as a folder, and
  // Listed is the look-up of d/swap/f made before any swap.
  void SetUp() override {
    std::filesystem::create_directories(Dir.Path("d/swap"));
    WriteFile(Dir.Path("d/swap/f"), "listed");
    std::filesystem::create_directories(Dir.Path("out"));
    WriteFile(Dir.Path("out/f"), "outside");
    int error = 0;
    Base = Fs.OpenFolderAt(Dir.Root, error);
    ASSERT_TRUE(Base);
    ASSERT_EQ(Fs.LookUp(Dir.Path("d/swap/f"), Listed), 0);
  }

  // Opens d/swap/f as the listed file, whole and folder by folder.
  int OpenError() {
    // Opens the file two ways, whole and through the folder d/swap. Both ways must agree on
    // success, and the error of the folder-by-folder way is returned. If d/swap cannot be opened,
    // byFolder keeps the error of that open.
    int whole = 0, byFolder = 0;
    const bool wholeOpened = Base->OpenFileBelow("d/swap/f", Listed.Id, whole) != nullptr;
    std::unique_ptr<tFolder> folder = Base->OpenFolderBelow("d/swap", byFolder);
    if (folder) folder->OpenFile("f", Listed.Id, byFolder);
    EXPECT_EQ(wholeOpened, whole == 0);
    EXPECT_EQ(whole == 0, byFolder == 0);
    return byFolder;
  }

  tTempTree Dir;
  tFileSystem& Fs = SystemFileSystem();
  std::unique_ptr<tFolder> Base;
  tFindData Listed;
};

// Each swap builds on the previous one: d/swap moves to d/old and becomes a link to out, then a
// fresh folder holding another f. After that, f becomes a link to d/old/f and finally a FIFO.
TEST_F(ReachBelowTest, OpensOnlyTheListedFileAndFollowsNoLink) {
  EXPECT_EQ(OpenError(), 0);
  // A folder on the way swapped for a link: never followed.
  std::filesystem::rename(Dir.Path("d/swap"), Dir.Path("d/old"));
  std::filesystem::create_directory_symlink(Dir.Path("out"), Dir.Path("d/swap"));
  // Only a nonzero error is required, since the refusal may come from the link on the way.
  EXPECT_NE(OpenError(), 0);
  // Another folder with a file of the same name: not the listed entry.
  std::filesystem::remove(Dir.Path("d/swap"));
  std::filesystem::create_directories(Dir.Path("d/swap"));
  WriteFile(Dir.Path("d/swap/f"), "other");
  // A new f has an Id other than Listed, so a matching name alone is refused.
  EXPECT_EQ(OpenError(), kNotTheListedEntry);
  // The file itself swapped for a link to the listed file, or for a FIFO: refused at once.
  std::filesystem::remove(Dir.Path("d/swap/f"));
  std::filesystem::create_symlink(Dir.Path("d/old/f"), Dir.Path("d/swap/f"));
  // The link leads to the listed bytes in d/old/f, but f is not followed, so the entry found is
  // the link and does not match.
  EXPECT_EQ(OpenError(), kNotTheListedEntry);
  std::filesystem::remove(Dir.Path("d/swap/f"));
  ASSERT_EQ(mkfifo((Dir.Path("d/swap/f")).c_str(), 0644), 0);
  EXPECT_EQ(OpenError(), kNotTheListedEntry);
  int error = 0;
  // A path whose .. parts climb above Base must not open.
  EXPECT_FALSE(Base->OpenFolderBelow("d/../..", error));
}

// A FIFO that stands where the listed file was is never opened to read, whichever way the
// file is reached: a writer that waits for a reader to open the other end still waits
// afterwards. A signal then ends its wait with EINTR; once a reader had opened the FIFO, even
// for a moment, its open would succeed instead.
TEST_F(ReachBelowTest, AFifoInPlaceOfTheListedFileIsNeverOpened) {
  const std::string fifo = Dir.Path("d/swap/f");
  std::filesystem::remove(fifo);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  // The handler does nothing; it only makes SIGUSR1 end the writer's blocked open.
  struct sigaction interrupt {
  }, before{};
  interrupt.sa_handler = [](int) {};  // no SA_RESTART: the open returns
  // before keeps the old action, so it can be restored after the writer is joined.
  ASSERT_EQ(sigaction(SIGUSR1, &interrupt, &before), 0);
  std::atomic<pid_t> writerId = 0;
  int opened = 0, openError = 0;
  // The writer's open for writing blocks until some reader opens the FIFO.
  std::thread writer([&] {
    writerId = gettid();
    opened = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    openError = errno;
    if (opened >= 0) close(opened);
  });
  // The writer is inside its open, waiting.
  const std::string inOpen = std::to_string(SYS_openat) + " ";
  // Polls /proc/self/task/<tid>/syscall until it starts with the openat number and a space, which
  // means the writer waits inside open. Only then does OpenError run, so any read-side open of the
  // FIFO would release the writer.
  while (writerId == 0 ||
         !ReadFile("/proc/self/task/" + std::to_string(writerId) + "/syscall").starts_with(inOpen))
    std::this_thread::yield();
  EXPECT_EQ(OpenError(), kNotTheListedEntry);
  // Ends the writer's wait. Had a reader opened the FIFO, opened would hold a valid descriptor
  // instead.
  pthread_kill(writer.native_handle(), SIGUSR1);
  writer.join();
  sigaction(SIGUSR1, &before, nullptr);
  EXPECT_LT(opened, 0) << "a reader opened the FIFO";
  EXPECT_EQ(openError, EINTR);
}

// Builds 30 nested folders with 200-character names, giving 6029 characters, well over the usual
// 4096-byte PATH_MAX on Linux. Each level is made and opened relative to the one above.
TEST_F(ReachBelowTest, PathsLongerThanTheSystemTakesAreReachedFolderByFolder) {
  const std::string name(200, 'n');
  std::string below;
  int folder = open(Dir.Root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (int level = 0; level < 30; ++level) {
    below += (below.empty() ? "" : "/") + name;
    ASSERT_EQ(mkdirat(folder, name.c_str(), 0755), 0);
    // Each level is opened from its parent and the parent is then closed, so only one descriptor
    // is held at a time.
    const int inner = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY);
    close(folder);
    folder = inner;
  }
  const int fd = openat(folder, "f", O_CREAT | O_WRONLY, 0644);
  close(folder);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "deep", 4), 4);
  close(fd);
  int error = 0;
  const std::unique_ptr<tFolder> deepest = Base->OpenFolderBelow(below, error);
  ASSERT_TRUE(deepest);
  tFindData data;
  ASSERT_EQ(deepest->LookUp("f", data), 0);
  // The whole long path works only if OpenFileBelow walks it folder by folder.
  const auto reader = Base->OpenFileBelow(below + "/f", data.Id, error);
  ASSERT_TRUE(reader) << error;
  EXPECT_EQ(reader->Size(), 4);
}

// The expected strings assume the C library's English messages.
TEST(PosixErrorText, IsTheSystemMessage) {
  EXPECT_EQ(SystemFileSystem().ErrorText(ENOENT), "No such file or directory");
  EXPECT_EQ(SystemFileSystem().ErrorText(EACCES), "Permission denied");
}

}  // namespace
}  // namespace quarv

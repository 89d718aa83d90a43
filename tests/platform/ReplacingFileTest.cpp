#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <string>

#include "TestSupport.h"
#include "platform/ReplacingFile.h"

namespace quarv {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// Sets the umask for the life of the object.
class tScopedUmask {
 public:
  explicit tScopedUmask(mode_t mask) : Old_(umask(mask)) {}
  ~tScopedUmask() { umask(Old_); }
  tScopedUmask(const tScopedUmask&) = delete;
  tScopedUmask& operator=(const tScopedUmask&) = delete;

 private:
  mode_t Old_;
};

struct stat StatOf(const std::string& path) {
  struct stat seen {};
  EXPECT_EQ(stat(path.c_str(), &seen), 0) << path;
  return seen;
}

// The names in folder that are new files of a replacement.
std::set<std::string> NewFilesIn(const std::string& folder) {
  std::set<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".quarv-") != std::string::npos) found.insert(name);
  }
  return found;
}

// Every kind of name a report may have that a new file can replace: the new file appears
// beside the file the name leads to, the name keeps its file until Commit (and when the new
// one is dropped), and then holds the new bytes with the old permission bits and owner, or
// those of a plain create. Links stay links.
TEST(ReplacingFile, ReplacesTheFileTheNameLeadsTo) {
  const tScopedUmask mask(027);
  tTempTree t;
  t.Dir("elsewhere");
  t.File("kept.txt", 3);
  chmod(t.Path("kept.txt").c_str(), 0604);  // the umask would take the bit others read by
  t.File("elsewhere/target.txt", 3);
  chmod(t.Path("elsewhere/target.txt").c_str(), 0600);
  ASSERT_EQ(symlink("elsewhere/target.txt", t.Path("link.txt").c_str()), 0);
  ASSERT_EQ(symlink("link.txt", t.Path("link-to-link.txt").c_str()), 0);
  ASSERT_EQ(symlink(t.Path("elsewhere/created.txt").c_str(), t.Path("dangling.txt").c_str()), 0);
  t.File("theirs.txt", 3);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(t.Path("theirs.txt").c_str(), kNobody, kNobody), 0);
  }
  const std::string longName(255, 'n');
  const struct {
    std::string Name, File;  // the name given, the file it leads to
    mode_t Mode;
  } cases[] = {
      {t.Path("new.txt"), t.Path("new.txt"), 0640},
      {t.Path(longName), t.Path(longName), 0640},
      {t.Path("kept.txt"), t.Path("kept.txt"), 0604},
      {t.Path("link.txt"), t.Path("elsewhere/target.txt"), 0600},
      {t.Path("link-to-link.txt"), t.Path("elsewhere/target.txt"), 0600},
      {t.Path("dangling.txt"), t.Path("elsewhere/created.txt"), 0640},
      {t.Path("theirs.txt"), t.Path("theirs.txt"), 0640},
  };
  for (const auto& c : cases) {
    const bool existed = Exists(c.File);
    const std::string before = ReadFile(c.File);
    const uid_t owner = existed ? StatOf(c.File).st_uid : geteuid();
    const std::string folder = fs::path(c.File).parent_path().string();
    for (const bool commit : {false, true}) {
      int error = -1;
      std::unique_ptr<tReplacingFile> file = tReplacingFile::Open(c.Name, error);
      ASSERT_TRUE(file) << c.Name << ": " << error;
      EXPECT_EQ(error, 0);
      EXPECT_TRUE(file->Replaces());
      EXPECT_TRUE(file->Write("new bytes"));
      const std::set<std::string> beside = NewFilesIn(folder);
      ASSERT_EQ(beside.size(), 1u) << c.Name;
      const std::string name = fs::path(c.File).filename().string();
      const std::regex expected("\\." + name.substr(0, 241) + "\\.quarv-[A-Za-z0-9]{6}");
      EXPECT_TRUE(std::regex_match(*beside.begin(), expected)) << *beside.begin();
      EXPECT_EQ(Exists(c.File), existed);
      EXPECT_EQ(ReadFile(c.File), before);
      if (commit) {
        EXPECT_TRUE(file->Commit()) << c.Name;
        EXPECT_EQ(file->Error(), 0);
      }
      file.reset();
      EXPECT_EQ(NewFilesIn(folder), std::set<std::string>{}) << c.Name;
      EXPECT_EQ(ReadFile(c.File), commit ? "new bytes" : before) << c.Name;
    }
    const struct stat now = StatOf(c.File);
    EXPECT_EQ(now.st_mode & 07777, c.Mode) << c.Name;
    EXPECT_EQ(now.st_uid, owner) << c.Name;
    EXPECT_TRUE(S_ISREG(now.st_mode));
  }
  EXPECT_EQ(fs::read_symlink(t.Path("link.txt")), "elsewhere/target.txt");
  EXPECT_EQ(fs::read_symlink(t.Path("dangling.txt")), t.Path("elsewhere/created.txt"));
}

// Nothing takes the place of a device or a FIFO: the bytes go to it, and it stays what it was.
TEST(ReplacingFile, WritesStraightToDevicesAndFifos) {
  tTempTree t;
  ASSERT_EQ(mkfifo(t.Path("fifo").c_str(), 0600), 0);
  const int reader = open(t.Path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  for (const std::string& name : {std::string("/dev/null"), t.Path("fifo")}) {
    int error = -1;
    std::unique_ptr<tReplacingFile> file = tReplacingFile::Open(name, error);
    ASSERT_TRUE(file) << name << ": " << error;
    EXPECT_FALSE(file->Replaces());
    EXPECT_TRUE(file->Write("bytes"));
    EXPECT_TRUE(file->Commit());
    EXPECT_FALSE(S_ISREG(StatOf(name).st_mode)) << name;
  }
  char buffer[16] = {};
  EXPECT_EQ(read(reader, buffer, sizeof buffer), 5);
  EXPECT_EQ(std::string(buffer), "bytes");
  close(reader);
  EXPECT_EQ(NewFilesIn(t.Root), std::set<std::string>{});
}

// The check before a run says what opening would say, and leaves nothing behind; a FIFO
// without a reader does not hold it up.
TEST(ReplacingFile, CanOpenSaysWhatOpenWould) {
  tTempTree t;
  t.File("file", 1);
  ASSERT_EQ(mkfifo(t.Path("fifo").c_str(), 0600), 0);
  const struct {
    std::string Name;
    int Error;
  } cases[] = {{t.Path("new.txt"), 0},
               {t.Path("file"), 0},
               {t.Path("fifo"), 0},
               {"/dev/full", 0},
               {"-", 0},
               {t.Path("missing/r.txt"), ENOENT},
               {t.Root, EISDIR},
               {t.Path("new/"), EISDIR},
               {t.Path("file/r.txt"), ENOTDIR}};
  const auto before = EntriesBelow(t.Root);
  for (const auto& c : cases) {
    int error = -1;
    EXPECT_EQ(tReplacingFile::CanOpen(c.Name, error), c.Error == 0) << c.Name;
    EXPECT_EQ(error, c.Error) << c.Name;
    EXPECT_EQ(EntriesBelow(t.Root), before) << c.Name;
    EXPECT_EQ(ReadFile(t.Path("file")), "x") << c.Name;
    if (c.Error == 0 || c.Name == t.Path("fifo")) continue;
    EXPECT_FALSE(tReplacingFile::Open(c.Name, error)) << c.Name;
    EXPECT_EQ(error, c.Error) << c.Name;
  }
}

// A failure on the way leaves the name's file as it was: here the new file vanished before
// Commit, as a signal handler removes it.
TEST(ReplacingFile, TheUnfinishedFileCanBeRemovedFromASignalHandler) {
  tTempTree t;
  WriteFile(t.Path("r.txt"), "earlier");
  int error = -1;
  std::unique_ptr<tReplacingFile> file = tReplacingFile::Open(t.Path("r.txt"), error);
  ASSERT_TRUE(file);
  file->Write("new");
  EXPECT_EQ(NewFilesIn(t.Root).size(), 1u);
  RemoveUnfinishedReplacement();
  EXPECT_EQ(NewFilesIn(t.Root), std::set<std::string>{});
  EXPECT_FALSE(file->Commit());
  EXPECT_EQ(file->Error(), ENOENT);
  EXPECT_EQ(ReadFile(t.Path("r.txt")), "earlier");
}

// The exit code of action run as a user who owns nothing here (as root: in a child process
// of user nobody; otherwise as this user).
int AsAnotherUser(const std::function<int()>& action) {
  if (geteuid() != 0) return action();
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(99);
    _exit(action());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// A writable file that its folder lets no one else replace (no write permission, or the
// sticky bit on a file of another owner) is written in place, as before; one the writer may
// not write is refused.
TEST(ReplacingFile, AFileThatCannotBeReplacedIsWrittenInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a second user";
  tTempTree t;
  chmod(t.Root.c_str(), 0755);
  const struct {
    mode_t Folder, File;
    bool Replaced;
    int Error;
  } cases[] = {{0555, 0666, false, 0},
               {01777, 0666, false, 0},
               {0777, 0666, true, 0},
               {0555, 0644, false, EACCES}};
  for (const auto& c : cases) {
    const std::string folder = t.Path("folder");
    fs::remove_all(folder);
    t.File("folder/r.txt", 7, 'e');
    chmod(folder.c_str(), c.Folder);
    chmod((folder + "/r.txt").c_str(), c.File);
    const int result = AsAnotherUser([&] {
      int error = -1;
      std::unique_ptr<tReplacingFile> file = tReplacingFile::Open(folder + "/r.txt", error);
      if (!file) return error == c.Error ? 0 : 1;
      if (file->Replaces() != c.Replaced) return 2;
      return file->Write("new") && file->Commit() ? 0 : 3;
    });
    const std::string at = std::to_string(c.Folder) + " " + std::to_string(c.File);
    EXPECT_EQ(result, 0) << at;
    EXPECT_EQ(ReadFile(folder + "/r.txt"), c.Error ? "eeeeeee" : "new") << at;
    EXPECT_EQ(StatOf(folder + "/r.txt").st_uid, c.Replaced ? kNobody : 0u) << at;
    EXPECT_EQ(NewFilesIn(folder), std::set<std::string>{}) << at;
  }
}

}  // namespace
}  // namespace quarv

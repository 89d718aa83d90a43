#include "platform/ReplacingFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

#include "platform/PlatformPaths.h"
#include "platform/posix/DescriptorWriter.h"

namespace quarv {

enum class tWay { Stream, Straight, Replace };

// Where a report's name leads, and how it is written there.
struct tReplacement {
  tWay Way = tWay::Replace;
  std::string Path;  // Straight: the name to open; Replace: the file to replace, links followed
  bool Exists = false;
  struct stat Seen {};  // the file that exists
};

namespace {

// The new file of the replacement in progress, for a signal handler to remove.
std::atomic<int> gUnfinishedFolder{-1};
char gUnfinishedName[NAME_MAX + 1];

constexpr int kMostLinks = 40;  // as many as the kernel follows

bool SameEntry(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Replacing the file behind standard output or error would leave the stream writing to a
// file that no longer has a name.
bool IsStandardStream(const struct stat& seen) {
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat stream {};
    if (fstat(fd, &stream) == 0 && SameEntry(stream, seen)) return true;
  }
  return false;
}

// The folder to open for the path's last part.
std::string FolderOf(const std::string& path) {
  const std::string_view parent = PlatformPaths().ParentPath(path);
  return parent.empty() ? "." : std::string(parent);
}

// The path a name's last part leads to through links, as an open follows them; a dangling
// link leads to the file an open would create.
std::string FollowLinks(std::string path) {
  for (int hop = 0; hop < kMostLinks; ++hop) {
    struct stat entry {};
    if (lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) return path;
    char target[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), target, sizeof target);
    if (length <= 0 || static_cast<size_t>(length) == sizeof target) return path;
    const std::string next(target, static_cast<size_t>(length));
    path = PlatformPaths().RootLength(next) > 0 ? next : FolderOf(path) + "/" + next;
  }
  return path;
}

bool Resolve(const std::string& name, tReplacement& target, int& error) {
  if (name == "-") {
    target.Way = tWay::Stream;
    return true;
  }
  struct stat seen {};
  if (stat(name.c_str(), &seen) != 0) {
    if (errno != ENOENT) {
      error = errno;
      return false;
    }
    target.Path = FollowLinks(name);
    return true;
  }
  if (S_ISDIR(seen.st_mode)) {
    error = EISDIR;
    return false;
  }
  target.Way = tWay::Straight;
  target.Path = name;
  target.Exists = true;
  target.Seen = seen;
  if (!S_ISREG(seen.st_mode) || IsStandardStream(seen)) return true;
  // A link that the kernel resolves otherwise than its text reads (/proc/self/fd/N) is
  // written through, as before.
  const std::string file = FollowLinks(name);
  struct stat at {};
  if (lstat(file.c_str(), &at) != 0 || !SameEntry(at, seen)) return true;
  // Replacing needs only the folder's permission; the file must allow writing, as before.
  if (faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) {
    error = errno;
    return false;
  }
  target.Way = tWay::Replace;
  target.Path = file;
  return true;
}

// In a folder with the sticky bit only the owner of a file or of the folder may replace it.
bool StickyKeepsOthersOut(int folder, const struct stat& file) {
  struct stat own {};
  const uid_t me = geteuid();
  return fstat(folder, &own) == 0 && (own.st_mode & S_ISVTX) != 0 && me != 0 && file.st_uid != me &&
         own.st_uid != me;
}

// Creates ".name.quarv-XXXXXX" in folder, a name no other file has; -1 with error set when
// the folder takes no new file.
int CreateBeside(int folder, const std::string& name, mode_t mode, std::string& created,
                 int& error) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr size_t kSuffix = 6;
  std::string stem = ".";
  stem.append(name, 0, NAME_MAX - kSuffix - 8).append(".quarv-");
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    created = stem;
    for (size_t i = 0; i < kSuffix; ++i) created += kLetters[random() % (sizeof kLetters - 1)];
    const int fd = openat(folder, created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  error = errno;
  return -1;
}

// The new file gets the owner and group of the one it replaces where that is allowed (as
// root; a group of the writer's), and exactly its permission bits, which the umask may have
// narrowed.
void KeepOwnerAndMode(int fd, const struct stat& old) {
  if (fchown(fd, old.st_uid, old.st_gid) != 0 &&
      fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    // Not allowed: the new file stays the writer's, as a new file would.
  }
  fchmod(fd, old.st_mode & 0777);
}

void SetUnfinished(int folder, const std::string& name) {
  gUnfinishedFolder = -1;
  std::strncpy(gUnfinishedName, name.c_str(), NAME_MAX);
  gUnfinishedFolder = folder;
}

}  // namespace

std::unique_ptr<tReplacingFile> tReplacingFile::Open(const std::string& name, int& error) {
  error = 0;
  tReplacement target;
  if (!Resolve(name, target, error)) return nullptr;
  std::unique_ptr<tReplacingFile> file(new tReplacingFile);
  if (target.Way == tWay::Replace && file->Stage(target, error)) return file;
  if (error != 0) return nullptr;
  if (target.Way == tWay::Stream) {
    file->Out_ = WriterOnDescriptor(STDOUT_FILENO, false);
    return file;
  }
  const int fd =
      open(target.Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  file->Out_ = WriterOnDescriptor(fd, true);
  return file;
}

bool tReplacingFile::CanOpen(const std::string& name, int& error) {
  error = 0;
  tReplacement target;
  if (!Resolve(name, target, error)) return false;
  if (target.Way == tWay::Replace) {
    tReplacingFile probe;
    if (probe.Stage(target, error)) return true;
    if (error != 0) return false;
  }
  if (target.Way == tWay::Stream) {
    const int flags = fcntl(STDOUT_FILENO, F_GETFL);
    error = flags < 0 || (flags & O_ACCMODE) == O_RDONLY ? EBADF : 0;
  } else if (faccessat(AT_FDCWD, target.Path.c_str(), W_OK, AT_EACCESS) != 0) {
    error = errno;
  }
  return error == 0;
}

bool tReplacingFile::Stage(const tReplacement& target, int& error) {
  Name_ = PlatformPaths().LastPart(target.Path);
  if (Name_.empty()) {
    error = EISDIR;
    return false;
  }
  Folder_ = open(FolderOf(target.Path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (Folder_ < 0) {
    error = errno;
    return false;
  }
  if (target.Exists && StickyKeepsOthersOut(Folder_, target.Seen)) return false;
  std::string created;
  const int fd = CreateBeside(Folder_, Name_, target.Exists ? target.Seen.st_mode & 0777 : 0666,
                              created, error);
  if (fd < 0) {
    // A folder that takes no new file while its file may be written: written straight.
    if (target.Exists && (error == EACCES || error == EPERM)) error = 0;
    return false;
  }
  if (target.Exists) KeepOwnerAndMode(fd, target.Seen);
  NewName_ = created;
  SetUnfinished(Folder_, NewName_);
  Out_ = WriterOnDescriptor(fd, true);
  return true;
}

bool tReplacingFile::Commit() {
  if (!Out_->Close()) Error_ = Out_->Error();
  if (Error_ == 0 && Replaces()) {
    if (renameat(Folder_, NewName_.c_str(), Folder_, Name_.c_str()) == 0)
      Settle();
    else
      Error_ = errno;
  }
  Discard();
  return Error_ == 0;
}

void tReplacingFile::Discard() {
  if (Out_) Out_->Close();
  if (!Replaces()) return;
  unlinkat(Folder_, NewName_.c_str(), 0);
  Settle();
}

void tReplacingFile::Settle() {
  NewName_.clear();
  gUnfinishedFolder = -1;
}

tReplacingFile::~tReplacingFile() {
  Discard();
  if (Folder_ >= 0) close(Folder_);
}

void RemoveUnfinishedReplacement() {
  const int folder = gUnfinishedFolder.load();
  if (folder >= 0) unlinkat(folder, gUnfinishedName, 0);
}

}  // namespace quarv

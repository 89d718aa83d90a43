// The real file system through POSIX calls. A folder search keeps its directory open and
// reads each entry's details relative to it: that is the hot path of a walk.
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileAttributes.h"
#include "platform/FileSystem.h"
#include "platform/FillBuffer.h"
#include "platform/PlatformPaths.h"
#include "platform/RefusalText.h"
#include "platform/posix/KernelFileSystems.h"
#include "platform/posix/Opener.h"
#include "platform/posix/OwnedFd.h"
#include "platform/posix/StatxFindData.h"
#include "platform/posix/TrashSettings.h"

namespace quarv {

namespace {

tEntryKind KindFromDirentType(unsigned char type) {
  switch (type) {
    case DT_UNKNOWN:
      return tEntryKind::Unknown;
    case DT_DIR:
      return tEntryKind::Directory;
    default:
      return tEntryKind::Other;
  }
}

constexpr size_t kListingBufferBytes = size_t{32} * 1024;

// Listing buffers that searches on this thread have finished with. Taking a fresh 32 KiB
// block for every folder made the allocator tidy up its small blocks each time.
thread_local std::vector<std::unique_ptr<char[]>> tSpareListingBuffers;

std::unique_ptr<char[]> TakeListingBuffer() {
  if (tSpareListingBuffers.empty())
    return std::make_unique_for_overwrite<char[]>(kListingBufferBytes);
  std::unique_ptr<char[]> buffer = std::move(tSpareListingBuffers.back());
  tSpareListingBuffers.pop_back();
  return buffer;
}

void ReturnListingBuffer(std::unique_ptr<char[]> buffer) {
  constexpr size_t kMostSpare = 4;
  if (tSpareListingBuffers.size() < kMostSpare) tSpareListingBuffers.push_back(std::move(buffer));
}

// Reads the directory with getdents64 into a buffer of its own: a DIR stream would cost an
// fcntl and an fstat per folder, which a walk of many small folders feels.
class tPosixFolderSearch : public tFolderSearch {
 public:
  // ownsFd: the search closes fd at its end; otherwise fd belongs to the folder it searches.
  tPosixFolderSearch(int fd, bool ownsFd)
      : Fd_(fd), OwnsFd_(ownsFd), Buffer_(TakeListingBuffer()) {}
  ~tPosixFolderSearch() override {
    if (OwnsFd_) close(Fd_);
    ReturnListingBuffer(std::move(Buffer_));
  }
  tPosixFolderSearch(const tPosixFolderSearch&) = delete;
  tPosixFolderSearch& operator=(const tPosixFolderSearch&) = delete;

  bool Next(tFolderEntry& entry) override {
    while (Position_ == Filled_) {
      const ssize_t got = getdents64(Fd_, Buffer_.get(), kListingBufferBytes);
      if (got <= 0) {
        if (got < 0 && errno == EINTR) continue;
        EndError_ = got < 0 ? errno : kNoMoreFiles;
        Position_ = Filled_ = 0;
        return false;
      }
      Filled_ = static_cast<size_t>(got);
      Position_ = 0;
    }
    const auto* found = reinterpret_cast<const dirent64*>(Buffer_.get() + Position_);
    Position_ += found->d_reclen;
    entry.Name.assign(found->d_name);
    entry.Kind = KindFromDirentType(found->d_type);
    return true;
  }

  int EndError() const override { return EndError_; }

  int Details(const std::string& name, tFindData& data) override {
    struct statx st;
    if (statx(Fd_, name.c_str(), kStatxFlags, kStatxMask, &st) != 0) return errno;
    FindDataFromStatx(name, st, data);
    return 0;
  }

 private:
  int Fd_;
  bool OwnsFd_;
  std::unique_ptr<char[]> Buffer_;  // new[] aligns it for dirent64
  size_t Filled_ = 0, Position_ = 0;
  int EndError_ = 0;
};

// A search that owns the folder descriptor fd just opened (-1: the open failed, see errno).
std::unique_ptr<tFolderSearch> SearchOwning(int fd, int& error) {
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  error = 0;
  return std::make_unique<tPosixFolderSearch>(fd, true);
}

class tPosixFileReader : public tFileReader {
 public:
  tPosixFileReader(int fd, int64_t size) : Fd_(fd), Size_(size) {}
  ~tPosixFileReader() override { close(Fd_); }
  tPosixFileReader(const tPosixFileReader&) = delete;
  tPosixFileReader& operator=(const tPosixFileReader&) = delete;

  int64_t Read(void* buffer, int64_t count) override {
    return FillBuffer(buffer, count, [this](char* at, int64_t most) -> int64_t {
      ssize_t got;
      do {
        got = read(Fd_, at, static_cast<size_t>(most));
      } while (got < 0 && errno == EINTR);
      return got;
    });
  }

  int64_t Size() const override { return Size_; }

 private:
  int Fd_;
  int64_t Size_;
};

// The stats of the entry open as fd, as a look-up by name gives them.
int StatxOfOpen(int fd, struct statx& st) {
  return statx(fd, "", AT_EMPTY_PATH | kStatxFlags, kStatxMask, &st) == 0 ? 0 : errno;
}

// The path through which the open entry fd itself is reached, whatever its names are now.
std::string OwnDescriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Opening an entry as a path only has no effect on what it is: a FIFO or a device, unlike
// when opened to read (a tape rewinds, a terminal may become the controlling one).
constexpr int kPathFlags = O_PATH | O_NOFOLLOW | O_CLOEXEC;
// A regular file, checked before, opened to read. O_NONBLOCK: an open that would wait for
// another's lease on the file to be broken fails instead.
constexpr int kReadFlags = O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;

// 0 when fd is the regular file id, else an error code; st: what it gave.
int ListedFileError(int fd, const tEntryId& id, struct statx& st) {
  if (const int error = StatxOfOpen(fd, st)) return error;
  return S_ISREG(st.stx_mode) && EntryIdFromStatx(st) == id ? 0 : kNotTheListedEntry;
}

// The reader of the listed regular file, or nullptr with error set. pathFd is the entry
// opened with kPathFlags (-1: that failed, see errno); only once it has been checked is that
// very file opened to read, through /proc. Without /proc, openByName opens the name again,
// and the file it gives is checked once more.
std::unique_ptr<tFileReader> ReaderOfListedFile(int pathFd, const tEntryId& id, int& error,
                                                const std::function<int(int flags)>& openByName) {
  if (pathFd < 0) {
    error = errno == ELOOP ? kNotTheListedEntry : errno;
    return nullptr;
  }
  struct statx st;
  error = ListedFileError(pathFd, id, st);
  int fd = -1;
  if (error == 0) {
    fd = open(OwnDescriptorPath(pathFd).c_str(), kReadFlags);
    if (fd < 0 && errno == ENOENT) {
      fd = openByName(kReadFlags | O_NOFOLLOW);
      if (fd >= 0) error = ListedFileError(fd, id, st);
    }
    if (fd < 0) error = errno == ELOOP ? kNotTheListedEntry : errno;
  }
  close(pathFd);
  if (error != 0) {
    if (fd >= 0) close(fd);
    return nullptr;
  }
  return std::make_unique<tPosixFileReader>(fd, static_cast<int64_t>(st.stx_size));
}

// The entry name of the folder dirFd, opened as a place only (a link as the link itself)
// and checked to be the entry id; st gets its stats.
int OpenListedEntry(int dirFd, const std::string& name, const tEntryId& id, tOwnedFd& entry,
                    struct statx& st) {
  entry = tOwnedFd(openat(dirFd, name.c_str(), kPathFlags));
  if (!entry.Valid()) return errno;
  if (const int error = StatxOfOpen(entry.Get(), st)) return error;
  return EntryIdFromStatx(st) == id ? 0 : kNotTheListedEntry;
}

// Kept until the kernel turns out to lack openat2; then every path goes one name at a time.
std::atomic<bool> tOpenat2Missing = false;

// Opens a relative path below dirFd in one call, following no link at any level and never
// leaving dirFd; -1 with errno set. ENOSYS: the kernel cannot, the caller goes name by name.
int OpenBeneath(int dirFd, std::string_view below, int flags) {
  if (tOpenat2Missing) {
    errno = ENOSYS;
    return -1;
  }
  struct open_how how {};
  how.flags = static_cast<uint64_t>(flags);
  how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS | RESOLVE_BENEATH;
  const std::string path(below);
  const long fd = syscall(SYS_openat2, dirFd, path.c_str(), &how, sizeof how);
  if (fd < 0 && errno == ENOSYS) tOpenat2Missing = true;
  return static_cast<int>(fd);
}

// What openat2 leaves to the walk name by name: a kernel without it, or a path longer than
// it takes.
bool GoByName(int error) { return error == ENOSYS || error == ENAMETOOLONG || error == E2BIG; }

std::unique_ptr<tFolder> FolderOwning(int fd, int& error);

class tPosixFolder : public tFolder {
 public:
  explicit tPosixFolder(int fd) : Fd_(fd) {}
  ~tPosixFolder() override { close(Fd_); }
  tPosixFolder(const tPosixFolder&) = delete;
  tPosixFolder& operator=(const tPosixFolder&) = delete;

  int Identity(tEntryId& id) override {
    struct statx st;
    if (const int error = StatxOfOpen(Fd_, st)) return error;
    id = EntryIdFromStatx(st);
    return 0;
  }

  int Place(tFolderPlace& place) override {
    struct statx st;
    if (const int error = StatxOfOpen(Fd_, st)) return error;
    place.Id = EntryIdFromStatx(st);
    place.MountRoot = !(st.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) ||
                      (st.stx_attributes & STATX_ATTR_MOUNT_ROOT);
    return 0;
  }

  bool OnKernelFileSystem() override { return quarv::OnKernelFileSystem(Fd_); }

  int LookUp(const std::string& name, tFindData& data) override {
    struct statx st;
    if (statx(Fd_, name.c_str(), kStatxFlags, kStatxMask, &st) != 0) return errno;
    FindDataFromStatx(name, st, data);
    return 0;
  }

  std::unique_ptr<tFolder> OpenFolder(const std::string& name, int& error) override {
    return FolderOwning(openat(Fd_, name.c_str(), kFolderFlags), error);
  }

  std::unique_ptr<tFolder> OpenFolderBelow(std::string_view below, int& error) override {
    const int fd = OpenBeneath(Fd_, below, kFolderFlags);
    if (fd < 0 && GoByName(errno)) return tFolder::OpenFolderBelow(below, error);
    return FolderOwning(fd, error);
  }

  std::unique_ptr<tFileReader> OpenFile(const std::string& name, const tEntryId& id,
                                        int& error) override {
    const auto open = [this, &name](int flags) { return openat(Fd_, name.c_str(), flags); };
    return ReaderOfListedFile(open(kPathFlags), id, error, open);
  }

  std::unique_ptr<tFileReader> OpenFileBelow(std::string_view below, const tEntryId& id,
                                             int& error) override {
    const auto open = [this, &below](int flags) { return OpenBeneath(Fd_, below, flags); };
    const int fd = open(kPathFlags);
    if (fd < 0 && GoByName(errno)) return tFolder::OpenFileBelow(below, id, error);
    return ReaderOfListedFile(fd, id, error, open);
  }

  // The first search reads through the folder's own descriptor, still at the start of the
  // listing, which saves an open and a close per folder of a walk; a later one would find it
  // moved and opens the folder again.
  std::unique_ptr<tFolderSearch> Search(int& error) override {
    if (!Searched_.exchange(true)) {
      error = 0;
      return std::make_unique<tPosixFolderSearch>(Fd_, false);
    }
    return SearchOwning(openat(Fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC), error);
  }

  std::unique_ptr<tHeldEntry> HoldEntry(const std::string& name, const tEntryId& id,
                                        int& error) override {
    tOwnedFd entry;
    struct statx st;
    error = OpenListedEntry(Fd_, name, id, entry, st);
    if (error == 0 && S_ISLNK(st.stx_mode)) error = ELOOP;
    if (error != 0) return nullptr;
    return HoldForOpener(std::move(entry), name, error);
  }

  int SetAttributes(const std::string& name, const tEntryId& id, uint32_t attr) override {
    tOwnedFd entry;
    struct statx st;
    if (const int error = OpenListedEntry(Fd_, name, id, entry, st)) return error;
    if (!S_ISREG(st.stx_mode) && !S_ISDIR(st.stx_mode)) return 0;
    const mode_t mode = st.stx_mode & 07777;
    mode_t wanted = mode;
    if (attr & faReadOnly) {
      wanted &= ~(S_IWUSR | S_IWGRP | S_IWOTH);
    } else {
      wanted |= S_IWUSR;
    }
    if (wanted == mode) return 0;
    // The descriptor's own path leads to the entry it holds and never through a link.
    return chmod(OwnDescriptorPath(entry.Get()).c_str(), wanted) == 0 ? 0 : errno;
  }

  int DeleteFile(const std::string& name, const tEntryId& id) override {
    return RemoveListed(name, id, 0);
  }

  int RemoveFolder(const std::string& name, const tEntryId& id) override {
    return RemoveListed(name, id, AT_REMOVEDIR);
  }

  int MoveToTrash(const std::string& name, const tEntryId& id, const tTrash& trash) override {
    if (const int error = CheckListed(name, id)) return error;
    return quarv::MoveToTrash(Fd_, name, trash.Settings());
  }

 private:
  // POSIX removes and renames by name only: the entry is checked just before.
  int CheckListed(const std::string& name, const tEntryId& id) {
    tOwnedFd entry;
    struct statx st;
    return OpenListedEntry(Fd_, name, id, entry, st);
  }

  int RemoveListed(const std::string& name, const tEntryId& id, int flags) {
    if (const int error = CheckListed(name, id)) return error;
    return unlinkat(Fd_, name.c_str(), flags) == 0 ? 0 : errno;
  }

  static constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  int Fd_;
  std::atomic<bool> Searched_ = false;
};

std::unique_ptr<tFolder> FolderOwning(int fd, int& error) {
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  error = 0;
  return std::make_unique<tPosixFolder>(fd);
}

class tPosixFileSystem : public tFileSystem {
 public:
  int LookUp(const std::string& path, tFindData& data) override {
    struct statx st;
    if (statx(AT_FDCWD, path.c_str(), kStatxFlags, kStatxMask, &st) != 0) return errno;
    FindDataFromStatx(PlatformPaths().EntryName(path), st, data);
    return 0;
  }

  bool IsFolder(const std::string& path) override {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }

  std::unique_ptr<tFolderSearch> OpenFolder(const std::string& path, int& error) override {
    return SearchOwning(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), error);
  }

  std::unique_ptr<tFolder> OpenFolderAt(const std::string& path, int& error) override {
    return FolderOwning(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), error);
  }

  std::string AbsolutePath(const std::string& path) override {
    if (path.starts_with('/')) return path;
    // glibc allocates a buffer as long as the working folder's path needs.
    const std::unique_ptr<char, decltype(&free)> cwd(getcwd(nullptr, 0), &free);
    std::string folder = cwd ? cwd.get() : ".";
    if (path.empty() || path == ".") return folder;
    const std::string_view rest = path.starts_with("./") ? std::string_view(path).substr(2) : path;
    if (!folder.ends_with('/')) folder += '/';
    return folder.append(rest);
  }

  std::string ErrorText(int code) override {
    if (std::string refusal = RefusalText(code); !refusal.empty()) return refusal;
    char buffer[256];
    return strerror_r(code, buffer, sizeof buffer);
  }

  bool ShellOpen(const std::string& target) override { return StartOpener(target); }
};

}  // namespace

tFileSystem& SystemFileSystem() {
  static tPosixFileSystem fileSystem;
  return fileSystem;
}

}  // namespace quarv

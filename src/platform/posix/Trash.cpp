// Trashing claims a name by creating its info file first (O_EXCL), then renames the entry
// into files/ under that name; whoever trashes at the same time gets another name. Every
// folder of a trash is opened without following links and used through its descriptor, so
// a link planted in a trash cannot send an entry or an info file elsewhere.
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/FileSystem.h"
#include "platform/PlatformPaths.h"
#include "platform/posix/MountPoints.h"
#include "platform/posix/OwnedFd.h"
#include "platform/posix/TrashSettings.h"
#include "util/Addresses.h"
#include "util/Utf8.h"

namespace quarv {

namespace {

// Folders are opened for use as a place only: that needs no read permission on them.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr std::string_view kInfoSuffix = ".trashinfo";
// Beyond this many taken variants of a name the trash is taken to be unusable.
constexpr int kMostNameVariants = 100000;

// The entry being trashed and the date its info file gives.
struct tTrashedEntry {
  int ParentFd;
  const std::string& Name;
  std::string Path;  // absolute
  std::string DeletionDate;
};

// The two folders of a trash.
struct tOpenTrash {
  tOwnedFd Files;
  tOwnedFd Info;
};

const tPathRules& Paths() { return PlatformPaths(); }

// The variable's path with below joined to it, when it is absolute.
std::optional<std::string> BelowPathVariable(const char* name, std::string_view below) {
  const char* value = getenv(name);
  if (value == nullptr || Paths().RootLength(value) == 0) return std::nullopt;
  return Paths().JoinPath(Paths().WithoutTrailingSeparators(value), below);
}

// The physical path of an open folder, as the kernel keeps it.
int FolderPath(int fd, std::string& path) {
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  char buffer[PATH_MAX];
  const ssize_t length = readlink(link.c_str(), buffer, sizeof buffer);
  if (length < 0) return errno;
  if (static_cast<size_t>(length) == sizeof buffer) return ENAMETOOLONG;
  path.assign(buffer, static_cast<size_t>(length));
  return Paths().RootLength(path) > 0 ? 0 : ENOENT;
}

int DeletionDate(std::time_t now, std::string& date) {
  // localtime_r need not look at TZ again by itself.
  tzset();
  std::tm local{};
  char text[64];
  if (localtime_r(&now, &local) == nullptr ||
      strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local) == 0)
    return EOVERFLOW;
  date = text;
  return 0;
}

std::string InfoText(std::string_view path, const std::string& deletionDate) {
  return "[Trash Info]\nPath=" + PercentEncodedPath(path) + "\nDeletionDate=" + deletionDate + "\n";
}

// The entry's name in the trash: its own for number 1, "name.2" for 2 and so on, cut short
// so that the info file's name stays within NAME_MAX.
std::string TrashName(const std::string& name, int number) {
  std::string suffix;
  if (number > 1) suffix.append(".").append(std::to_string(number));
  const size_t room = NAME_MAX - kInfoSuffix.size() - suffix.size();
  size_t keep = std::min(name.size(), room);
  // A UTF-8 character is never longer than four bytes: do not cut one in two.
  for (int backed = 0; backed < 3 && keep < name.size() && IsUtf8Continuation(name[keep]); ++backed)
    --keep;
  return name.substr(0, keep) + suffix;
}

// 0 when the folder has no entry of that name, EEXIST when it has, or why it is not known.
int CheckNameFree(int folderFd, const std::string& name) {
  struct stat st;
  if (fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  return errno == ENOENT ? 0 : errno;
}

int WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

// Creates the info file, failing with EEXIST when the name is taken; a file that cannot be
// written whole is removed again.
int WriteInfoFile(int infoFd, const std::string& infoName, std::string_view text) {
  const int fd =
      openat(infoFd, infoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  int error = WriteAll(fd, text);
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) unlinkat(infoFd, infoName.c_str(), 0);
  return error;
}

int RenameNoReplace(int fromFd, const std::string& from, int toFd, const std::string& to) {
  if (renameat2(fromFd, from.c_str(), toFd, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system does not offer the flag. The info file already holds the name against
  // anyone else who trashes, so a check just before the rename is enough.
  if (const int error = CheckNameFree(toFd, to)) return error;
  return renameat(fromFd, from.c_str(), toFd, to.c_str()) == 0 ? 0 : errno;
}

int MoveInto(const tOpenTrash& trash, const tTrashedEntry& entry, const std::string& infoText) {
  for (int number = 1; number <= kMostNameVariants; ++number) {
    const std::string trashName = TrashName(entry.Name, number);
    const std::string infoName = trashName + std::string(kInfoSuffix);
    int error = CheckNameFree(trash.Files.Get(), trashName);
    if (error == 0) error = WriteInfoFile(trash.Info.Get(), infoName, infoText);
    if (error == EEXIST) continue;
    if (error != 0) return error;
    error = RenameNoReplace(entry.ParentFd, entry.Name, trash.Files.Get(), trashName);
    if (error == 0) return 0;
    unlinkat(trash.Info.Get(), infoName.c_str(), 0);
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

// Opens the folder name of folderFd, making it with mode 0700 when missing. A link fails
// (ENOTDIR), and so does a folder of another owner than the one given (EPERM).
int OpenTrashFolder(int folderFd, const std::string& name, std::optional<uint32_t> owner,
                    tOwnedFd& folder) {
  if (mkdirat(folderFd, name.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  folder = tOwnedFd(openat(folderFd, name.c_str(), kFolderFlags));
  if (!folder.Valid()) return errno;
  struct stat st;
  if (fstat(folder.Get(), &st) != 0) return errno;
  return owner && st.st_uid != *owner ? EPERM : 0;
}

// Refuses the entry at path when it is the trash open as top or lies in it: it would be
// moved into the trash's own folders.
int RefuseOwnEntry(const tOwnedFd& top, const std::string& path) {
  std::string topPath;
  if (const int error = FolderPath(top.Get(), topPath)) return error;
  return Paths().PathBelow(topPath, path) ? kPartOfTheTrash : 0;
}

int OpenTrash(int folderFd, const std::string& name, std::optional<uint32_t> owner,
              const tTrashedEntry& entry, tOpenTrash& trash) {
  tOwnedFd top;
  if (const int error = OpenTrashFolder(folderFd, name, owner, top)) return error;
  if (const int error = RefuseOwnEntry(top, entry.Path)) return error;
  if (const int error = OpenTrashFolder(top.Get(), "files", std::nullopt, trash.Files))
    return error;
  return OpenTrashFolder(top.Get(), "info", std::nullopt, trash.Info);
}

// The device of the home trash, or of its nearest existing ancestor while it is missing.
std::optional<dev_t> HomeTrashDevice(const std::string& homeTrash) {
  struct stat st;
  std::string path = homeTrash;
  while (stat(path.c_str(), &st) != 0) {
    if (errno != ENOENT || Paths().IsRoot(path)) return std::nullopt;
    path = Paths().ParentPath(path);
  }
  return st.st_dev;
}

// Makes the missing folders above the last part of path with mode 0700. They are the
// user's own way to the trash, so links among them are followed.
int MakeFoldersAbove(const std::string& path) {
  const char separator = Paths().Separator();
  for (size_t at = path.find(separator, Paths().RootLength(path)); at != std::string::npos;
       at = path.find(separator, at + 1)) {
    if (mkdir(path.substr(0, at).c_str(), 0700) != 0 && errno != EEXIST) return errno;
  }
  return 0;
}

int MoveToHomeTrash(const tTrashedEntry& entry, const std::string& homeTrash) {
  if (const int error = MakeFoldersAbove(homeTrash)) return error;
  const std::string parentPath(Paths().ParentPath(homeTrash));
  const tOwnedFd parent(open(parentPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!parent.Valid()) return errno;
  const std::string name(Paths().LastPart(homeTrash));
  tOpenTrash trash;
  if (const int error = OpenTrash(parent.Get(), name, std::nullopt, entry, trash)) return error;
  return MoveInto(trash, entry, InfoText(entry.Path, entry.DeletionDate));
}

int StatxOf(int fd, struct statx& st) {
  return statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO, &st) == 0
             ? 0
             : errno;
}

bool OnSameDevice(const struct statx& a, const struct statx& b) {
  return a.stx_dev_major == b.stx_dev_major && a.stx_dev_minor == b.stx_dev_minor;
}

// Opens the root of the mount that holds the folder fd, walking up through "..". Without
// the mount-root attribute a bind mount cannot be told from its file system: the walk then
// stops only where the device changes.
int OpenMountRoot(int fd, tOwnedFd& root) {
  root = tOwnedFd(openat(fd, ".", kFolderFlags));
  if (!root.Valid()) return errno;
  struct statx here;
  if (const int error = StatxOf(root.Get(), here)) return error;
  for (;;) {
    const bool attributeOffered = (here.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0;
    if (attributeOffered && (here.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0) return 0;
    tOwnedFd parent(openat(root.Get(), "..", kFolderFlags));
    if (!parent.Valid()) return errno;
    struct statx above;
    if (const int error = StatxOf(parent.Get(), above)) return error;
    const bool isTop = OnSameDevice(here, above) && here.stx_ino == above.stx_ino;
    if (isTop || (!attributeOffered && !OnSameDevice(here, above))) return 0;
    root = std::move(parent);
    here = above;
  }
}

int MoveToTopdirTrash(const tTrashedEntry& entry, uint32_t uid) {
  tOwnedFd topdir;
  if (const int error = OpenMountRoot(entry.ParentFd, topdir)) return error;
  std::string topdirPath;
  if (const int error = FolderPath(topdir.Get(), topdirPath)) return error;
  const std::optional<std::string_view> relativePath = Paths().PathBelow(topdirPath, entry.Path);
  if (!relativePath || relativePath->empty()) return ENOENT;
  tOpenTrash trash;
  if (const int error = OpenTrash(topdir.Get(), ".Trash-" + std::to_string(uid), uid, entry, trash))
    return error;
  return MoveInto(trash, entry, InfoText(*relativePath, entry.DeletionDate));
}

int MoveToTrashOrFail(int parentFd, const std::string& name, const tTrash::tSettings& settings) {
  if (!Paths().IsEntryName(name)) return EINVAL;
  struct stat st;
  if (fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  std::string folder;
  if (const int error = FolderPath(parentFd, folder)) return error;
  tTrashedEntry entry{parentFd, name, Paths().JoinPath(folder, name), {}};
  if (const int error = DeletionDate(settings.Now, entry.DeletionDate)) return error;
  // A file system mounted below a folder would move with it, and go when the trash is
  // emptied.
  bool mounted = false;
  if (S_ISDIR(st.st_mode)) {
    if (const int error = MountPointBelow(entry.Path, mounted)) return error;
  }
  if (mounted) return kHoldsMountPoint;
  if (Paths().RootLength(settings.HomeTrash) > 0 &&
      HomeTrashDevice(settings.HomeTrash) == st.st_dev) {
    // Another mount of the same file system, such as a bind mount, cannot take the rename.
    if (const int error = MoveToHomeTrash(entry, settings.HomeTrash); error != EXDEV) return error;
  }
  return MoveToTopdirTrash(entry, settings.Uid);
}

}  // namespace

tTrash::tSettings TrashSettingsFromEnvironment(std::time_t now) {
  tTrash::tSettings settings;
  settings.Uid = getuid();
  settings.Now = now;
  if (const auto dataHome = BelowPathVariable("XDG_DATA_HOME", "Trash")) {
    settings.HomeTrash = *dataHome;
  } else if (const auto home = BelowPathVariable("HOME", ".local/share/Trash")) {
    settings.HomeTrash = *home;
  }
  return settings;
}

int MoveToTrash(int parentFd, const std::string& name, const tTrash::tSettings& settings) {
  // Nothing is allocated between making an info file and moving the entry or removing the
  // file again, so running out of memory leaves no stray info file.
  try {
    return MoveToTrashOrFail(parentFd, name, settings);
  } catch (const std::bad_alloc&) {
    return ENOMEM;
  }
}

tTrash tTrash::OfUser(std::time_t now) { return tTrash(TrashSettingsFromEnvironment(now)); }

tTrash::tTrash(const tSettings& settings) : Settings_(std::make_unique<tSettings>(settings)) {}

tTrash::~tTrash() = default;

}  // namespace quarv

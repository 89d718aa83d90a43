#pragma once
// The one place where Quarv meets the file system. Everything goes through tFileSystem so
// that tests can put a fake in front of the real disk (tests run as root, where chmod does
// not make anything unreadable).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ErrorCodes.h"
#include "util/EntryId.h"

namespace quarv {

// Calls answer 0 or an error code of the platform (ErrorCodes.h).

// A directory entry as a search returns it. Times are 100-ns units since 1601-01-01 UTC;
// 0 means unknown (no birth time on this file system).
struct tFindData {
  std::string Name;
  uint32_t Attr = 0;
  uint32_t FindSizeHigh = 0;
  uint32_t FindSizeLow = 0;
  int64_t CreationTime = 0;
  int64_t LastAccessTime = 0;
  int64_t LastWriteTime = 0;
  tEntryId Id;
  uint32_t Links = 1;      // names of the entry (hard links)
  bool MountRoot = false;  // the root of a mount: a mount point seen from its folder
  int64_t Allocated = 0;   // bytes allocated on disk
};

enum class tEntryKind : uint8_t { Unknown, Directory, Other };

// One entry of a folder listing, before its details are read.
struct tFolderEntry {
  std::string Name;
  tEntryKind Kind = tEntryKind::Unknown;  // from the listing itself, without a stat
};

// An open folder search. Returns every entry, "." and ".." included.
class tFolderSearch {
 public:
  virtual ~tFolderSearch() = default;
  // False at the end; EndError() then tells kNoMoreFiles from a failure.
  virtual bool Next(tFolderEntry& entry) = 0;
  virtual int EndError() const = 0;
  // The find data of an entry of this folder, never following a symbolic link; 0 or an
  // error code (the entry may have vanished since it was listed).
  virtual int Details(const std::string& name, tFindData& data) = 0;
};

// Where an open folder lies, for a walk that must not count a folder twice.
struct tFolderPlace {
  tEntryId Id;            // as a look-up of the folder gives it
  bool MountRoot = true;  // the root of a mount; also where the system cannot tell
};

// An entry held open for another program, such as the desktop's opener, which resolves a
// path later and in another process: Path() leads to this very entry while the object lives
// (and this process runs), whatever is renamed or swapped on the way meanwhile. It ends in
// the entry's own name, so that the program can tell its type by it.
class tHeldEntry {
 public:
  virtual ~tHeldEntry() = default;
  virtual const std::string& Path() const = 0;
};

// A folder held open. Its entries are looked up, opened and removed relative to it and
// symbolic links are never followed, so a folder that is swapped for a link after it was
// looked up is never entered. Deletion and the trash work through it.
class tFileReader;
class tTrash;

class tFolder {
 public:
  virtual ~tFolder() = default;
  // The folder's own identity.
  virtual int Identity(tEntryId& id) = 0;
  // Where the folder lies; 0 or an error code.
  virtual int Place(tFolderPlace& place) = 0;
  // True when the folder lies on one of the kernel's own file systems (proc, sysfs, cgroup,
  // debugfs, ...), which show the kernel's state rather than files.
  virtual bool OnKernelFileSystem() = 0;
  // The entry's own find data (a link's own); 0 or an error code.
  virtual int LookUp(const std::string& name, tFindData& data) = 0;
  // Opens the subfolder name; a symbolic link, or anything but a folder, fails.
  virtual std::unique_ptr<tFolder> OpenFolder(const std::string& name, int& error) = 0;
  // Opens the folder at below, a relative path of folder names, without following a link at
  // any level; the path may be of any length.
  virtual std::unique_ptr<tFolder> OpenFolderBelow(std::string_view below, int& error);
  // Opens the regular file name for reading when it is still the entry id: a link is never
  // followed, and a FIFO or device is never opened to read (that alone can have effects);
  // kNotTheListedEntry when anything else stands there now.
  virtual std::unique_ptr<tFileReader> OpenFile(const std::string& name, const tEntryId& id,
                                                int& error) = 0;
  // The same for a file at a relative path below this folder.
  virtual std::unique_ptr<tFileReader> OpenFileBelow(std::string_view below, const tEntryId& id,
                                                     int& error);
  // A search over this folder's entries; it must end before the folder is closed.
  virtual std::unique_ptr<tFolderSearch> Search(int& error) = 0;
  // Holds the entry name for another program while it is still the entry id; a symbolic
  // link is refused (with the system's code for a link met), anything else there now gives
  // kNotTheListedEntry.
  virtual std::unique_ptr<tHeldEntry> HoldEntry(const std::string& name, const tEntryId& id,
                                                int& error) = 0;
  // Applies the read-only bit of attr to the entry (the others cannot be set here) while it
  // is still the entry id, else kNotTheListedEntry. Only a regular file or a folder is
  // changed, through a descriptor of its own: a symbolic link, or whatever a name leads to,
  // never.
  virtual int SetAttributes(const std::string& name, const tEntryId& id, uint32_t attr) = 0;
  // Removes a file or a symbolic link (never its target) while it is still the entry id,
  // else kNotTheListedEntry; so do RemoveFolder and MoveToTrash.
  virtual int DeleteFile(const std::string& name, const tEntryId& id) = 0;
  virtual int RemoveFolder(const std::string& name, const tEntryId& id) = 0;
  // Moves the entry name into the trash as it is (a symbolic link as the link), never
  // copied; on failure it stays where it was. Where emptying the trash would reach into a
  // mount (POSIX), a folder that holds a mount point is refused (kHoldsMountPoint); the trash
  // itself or an entry in it is refused everywhere (kPartOfTheTrash).
  virtual int MoveToTrash(const std::string& name, const tEntryId& id, const tTrash& trash) = 0;
};

class tFileReader {
 public:
  virtual ~tFileReader() = default;
  // Bytes read (fewer at the end of the file), or -1 on error.
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  // The size when the file was opened.
  virtual int64_t Size() const = 0;
};

class tFileSystem {
 public:
  virtual ~tFileSystem() = default;
  // The item's own entry (lstat); 0 or an error code. The name is the path's last part.
  virtual int LookUp(const std::string& path, tFindData& data) = 0;
  // True when the path names a folder, following symbolic links.
  virtual bool IsFolder(const std::string& path) = 0;
  // Opens a folder search; nullptr with error set when it cannot be opened.
  virtual std::unique_ptr<tFolderSearch> OpenFolder(const std::string& path, int& error) = 0;
  // Opens the folder at path, following symbolic links on the way there (the path is the
  // user's own way to it); nullptr with error set when it cannot be opened.
  virtual std::unique_ptr<tFolder> OpenFolderAt(const std::string& path, int& error) = 0;
  // The path made absolute against the working folder; links are left as they are.
  virtual std::string AbsolutePath(const std::string& path) = 0;
  // The system's message text for an error code; for a refusal of our own, its words.
  virtual std::string ErrorText(int code) = 0;
  // Opens an address (IsOpenableAddress) with the desktop's opener (xdg-open; on Windows the
  // shell's "open"), passing it as one argument and never through a shell's command line; true
  // when the opener could be started.
  virtual bool ShellOpen(const std::string& target) = 0;
};

// The real file system of the platform the program runs on.
tFileSystem& SystemFileSystem();

}  // namespace quarv

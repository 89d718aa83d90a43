// Folders held open as handles. The walk lists a folder by its path (WindowsFolderSearch);
// every entry is reached from its folder's handle by its name alone, checked through a handle
// of its own and read, changed or deleted through that very handle: a name swapped for a
// junction or a link since the listing is never followed.
#include "platform/windows/WindowsFolder.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "platform/ErrorCodes.h"
#include "platform/FileAttributes.h"
#include "platform/FillBuffer.h"
#include "platform/PlatformPaths.h"
#include "platform/windows/EntryHandle.h"
#include "platform/windows/FindRecord.h"
#include "platform/windows/OwnedHandle.h"
#include "platform/windows/TrashMove.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsFolderSearch.h"

// windows.h makes it DeleteFileW; here it is the folder's own call.
#undef DeleteFile

namespace quarv {

namespace {

// Enough to search the folder, reach its entries and tell what it is.
constexpr ACCESS_MASK kFolderAccess = FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES;
// The headers name this class only for a later _WIN32_WINNT than they otherwise need.
constexpr auto kFileDispositionInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
// What SetAttributes may hand to the file system; the others are only read.
constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                      FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                                      FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

int LastError() { return static_cast<int>(GetLastError()); }

// Deletes the entry open as entry (with DELETE access), which goes when the handle closes.
int DeleteThrough(HANDLE entry) {
  // POSIX semantics: the name goes at once, also while others still hold the entry open.
  FILE_DISPOSITION_INFO_EX posix{FILE_DISPOSITION_FLAG_DELETE |
                                 FILE_DISPOSITION_FLAG_POSIX_SEMANTICS};
  if (SetFileInformationByHandle(entry, kFileDispositionInfoEx, &posix, sizeof posix)) return 0;
  const DWORD error = GetLastError();
  // Windows before 10 1709 and file systems without them (FAT) do not know the class.
  if (error != ERROR_INVALID_PARAMETER && error != ERROR_NOT_SUPPORTED &&
      error != ERROR_INVALID_FUNCTION)
    return static_cast<int>(error);
  FILE_DISPOSITION_INFO plain{TRUE};
  return SetFileInformationByHandle(entry, FileDispositionInfo, &plain, sizeof plain) ? 0
                                                                                      : LastError();
}

// The listing of a junction or a link opened as itself, which is never followed.
class tNoEntries : public tFolderSearch {
 public:
  bool Next(tFolderEntry&) override { return false; }
  int EndError() const override { return kNoMoreFiles; }
  int Details(const std::string&, tFindData&) override { return ERROR_FILE_NOT_FOUND; }
};

class tWindowsFileReader : public tFileReader {
 public:
  tWindowsFileReader(tOwnedHandle file, int64_t size) : File_(std::move(file)), Size_(size) {}

  int64_t Read(void* buffer, int64_t count) override {
    return FillBuffer(buffer, count, [this](char* at, int64_t most) -> int64_t {
      DWORD got = 0;
      const auto chunk = static_cast<DWORD>(std::min<int64_t>(most, int64_t{1} << 30));
      return ReadFile(File_.Get(), at, chunk, &got, nullptr) ? got : -1;
    });
  }

  int64_t Size() const override { return Size_; }

 private:
  tOwnedHandle File_;
  int64_t Size_;
};

// The entry is held without sharing deletion: neither it nor, on NTFS, a folder above it
// can be renamed or removed meanwhile, so its path keeps leading to it.
class tWindowsHeldEntry : public tHeldEntry {
 public:
  tWindowsHeldEntry(tOwnedHandle entry, std::string path)
      : Entry_(std::move(entry)), Path_(std::move(path)) {}
  const std::string& Path() const override { return Path_; }

 private:
  tOwnedHandle Entry_;
  std::string Path_;
};

class tWindowsFolder : public tFolder {
 public:
  // link: a junction or link opened as itself, with no entries.
  tWindowsFolder(std::string path, tOwnedHandle handle, bool link)
      : Path_(std::move(path)), Handle_(std::move(handle)), Link_(link) {}

  int Identity(tEntryId& id) override {
    tFindData data;
    if (!AddHandleFacts(Handle_.Get(), data)) return LastError();
    id = data.Id;
    return 0;
  }

  // Only a volume's root begins a file system: reparse points, volume mount points among
  // them, are never followed.
  int Place(tFolderPlace& place) override {
    if (const int error = Identity(place.Id)) return error;
    place.MountRoot = PlatformPaths().IsRoot(Path_);
    return 0;
  }

  bool OnKernelFileSystem() override { return false; }

  int LookUp(const std::string& name, tFindData& data) override {
    if (Link_) return ERROR_FILE_NOT_FOUND;
    tOwnedHandle entry;
    tEntryFacts facts;
    if (const int error = OpenEntry(Handle_.Get(), name, FILE_READ_ATTRIBUTES, 0, kShareAll, entry))
      return error;
    if (const int error = ReadFacts(entry.Get(), facts)) return error;
    FindDataFromFacts(name, facts, data);
    return 0;
  }

  std::unique_ptr<tFolder> OpenFolder(const std::string& name, int& error) override {
    if (Link_) {
      error = ERROR_PATH_NOT_FOUND;
      return nullptr;
    }
    // The walk opens every folder so: one query tells whether it is a link.
    tOwnedHandle folder;
    bool link = false;
    error = OpenEntry(Handle_.Get(), name, kFolderAccess, FILE_DIRECTORY_FILE, kShareAll, folder);
    if (error == 0) error = ReadIsLink(folder.Get(), link);
    if (error != 0) return nullptr;
    return std::make_unique<tWindowsFolder>(PathOf(name), std::move(folder), link);
  }

  std::unique_ptr<tFileReader> OpenFile(const std::string& name, const tEntryId& id,
                                        int& error) override {
    tOwnedHandle file;
    tEntryFacts facts;
    // FILE_SEQUENTIAL_ONLY: the system reads ahead as for FILE_FLAG_SEQUENTIAL_SCAN.
    error = OpenListedEntry(Handle_.Get(), name, id, FILE_READ_DATA, FILE_SEQUENTIAL_ONLY,
                            kShareAll, file, facts);
    if (error == 0 && (facts.Standard.Directory || facts.IsLink())) error = kNotTheListedEntry;
    if (error != 0) return nullptr;
    return std::make_unique<tWindowsFileReader>(std::move(file), facts.Standard.EndOfFile.QuadPart);
  }

  std::unique_ptr<tFolderSearch> Search(int& error) override {
    if (!Link_) return SearchFolder(Path_, error);
    error = 0;
    return std::make_unique<tNoEntries>();
  }

  std::unique_ptr<tHeldEntry> HoldEntry(const std::string& name, const tEntryId& id,
                                        int& error) override {
    tOwnedHandle entry;
    tEntryFacts facts;
    error = OpenListedEntry(Handle_.Get(), name, id, 0, 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            entry, facts);
    if (error == 0 && facts.IsLink()) error = kStoppedOnLink;
    std::string path;
    if (error == 0) error = PathOfHandle(entry.Get(), path);
    if (error != 0) return nullptr;
    return std::make_unique<tWindowsHeldEntry>(std::move(entry), std::move(path));
  }

  int SetAttributes(const std::string& name, const tEntryId& id, uint32_t attr) override {
    tOwnedHandle entry;
    tEntryFacts facts;
    if (const int error = OpenListedEntry(Handle_.Get(), name, id, FILE_WRITE_ATTRIBUTES, 0,
                                          kShareAll, entry, facts))
      return error;
    if (facts.IsLink()) return 0;
    const DWORD now = facts.Basic.FileAttributes;
    const DWORD wanted = (now & ~FILE_ATTRIBUTE_READONLY) | (attr & faReadOnly);
    if (wanted == now) return 0;
    // Times of 0 stay as they are; so would attributes of 0, which NORMAL clears.
    FILE_BASIC_INFO change{};
    change.FileAttributes = wanted & kSettableAttributes;
    if (change.FileAttributes == 0) change.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(entry.Get(), FileBasicInfo, &change, sizeof change)
               ? 0
               : LastError();
  }

  // A folder of its own is refused, as by DeleteFileW.
  int DeleteFile(const std::string& name, const tEntryId& id) override {
    return DeleteListed(name, id, ERROR_ACCESS_DENIED,
                        [](const tEntryFacts& facts) { return !facts.IsFolder(); });
  }

  // A junction or a link to a folder is removed as RemoveDirectoryW removes it: the link
  // alone.
  int RemoveFolder(const std::string& name, const tEntryId& id) override {
    return DeleteListed(name, id, ERROR_DIRECTORY,
                        [](const tEntryFacts& facts) { return facts.Standard.Directory != 0; });
  }

  int MoveToTrash(const std::string& name, const tEntryId& id, const tTrash&) override {
    return MoveToRecycleBin(Handle_.Get(), name, id);
  }

 private:
  std::string PathOf(const std::string& name) const {
    return name == "." ? Path_ : PlatformPaths().JoinPath(Path_, name);
  }

  template <typename tFits>
  int DeleteListed(const std::string& name, const tEntryId& id, int unfit, tFits fits) {
    tOwnedHandle entry;
    tEntryFacts facts;
    if (const int error =
            OpenListedEntry(Handle_.Get(), name, id, DELETE, 0, kShareAll, entry, facts))
      return error;
    return fits(facts) ? DeleteThrough(entry.Get()) : unfit;
  }

  std::string Path_;
  tOwnedHandle Handle_;
  bool Link_;
};

}  // namespace

std::unique_ptr<tFolder> OpenWindowsFolder(const std::string& folderPath, int& error) {
  // Backup semantics open a folder; without FILE_FLAG_OPEN_REPARSE_POINT the path's links
  // are followed, its last part's too.
  tOwnedHandle folder(CreateFileW(ApiPath(folderPath).c_str(), kFolderAccess | SYNCHRONIZE,
                                  kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                  nullptr));
  if (!folder.Valid()) {
    error = LastError();
    return nullptr;
  }
  tEntryFacts facts;
  error = ReadFacts(folder.Get(), facts);
  if (error == 0 && !facts.Standard.Directory) error = ERROR_DIRECTORY;
  if (error != 0) return nullptr;
  return std::make_unique<tWindowsFolder>(folderPath, std::move(folder), false);
}

}  // namespace quarv

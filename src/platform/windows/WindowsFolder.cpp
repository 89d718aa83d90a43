// The folder operations of the walk: identity, place, look-ups, subfolders and searches.
// Reaching, reading, holding, deleting and trashing entries through the folder's handle are
// not implemented yet and fail with kNotImplementedYet.
#include "platform/windows/WindowsFolder.h"

#include "platform/PlatformPaths.h"
#include "platform/windows/FindRecord.h"
#include "platform/windows/NotImplemented.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsFolderSearch.h"

namespace quarv {

namespace {

// The listing of a reparse point that is not followed.
class tNoEntries : public tFolderSearch {
 public:
  bool Next(tFolderEntry&) override { return false; }
  int EndError() const override { return kNoMoreFiles; }
  int Details(const std::string&, tFindData&) override { return ERROR_FILE_NOT_FOUND; }
};

class tWindowsFolder : public tFolder {
 public:
  tWindowsFolder(std::string path, HANDLE handle, bool reparsePoint)
      : Path_(std::move(path)), Handle_(handle), ReparsePoint_(reparsePoint) {}
  ~tWindowsFolder() override { CloseHandle(Handle_); }
  tWindowsFolder(const tWindowsFolder&) = delete;
  tWindowsFolder& operator=(const tWindowsFolder&) = delete;

  int Identity(tEntryId& id) override {
    tFindData data;
    if (!AddHandleFacts(Handle_, data)) return static_cast<int>(GetLastError());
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
    if (ReparsePoint_) return ERROR_FILE_NOT_FOUND;
    return LookUpPath(PathOf(name), data);
  }

  std::unique_ptr<tFolder> OpenFolder(const std::string& name, int& error) override {
    if (ReparsePoint_) {
      error = ERROR_PATH_NOT_FOUND;
      return nullptr;
    }
    return OpenWindowsFolder(PathOf(name), tReparse::Stop, error);
  }

  std::unique_ptr<tFolderSearch> Search(int& error) override {
    if (!ReparsePoint_) return SearchFolder(Path_, error);
    error = 0;
    return std::make_unique<tNoEntries>();
  }

  std::unique_ptr<tFileReader> OpenFile(const std::string&, const tEntryId&, int& error) override {
    error = kNotImplementedYet;
    return nullptr;
  }

  std::unique_ptr<tHeldEntry> HoldEntry(const std::string&, const tEntryId&, int& error) override {
    error = kNotImplementedYet;
    return nullptr;
  }

  int SetAttributes(const std::string&, const tEntryId&, uint32_t) override {
    return kNotImplementedYet;
  }
  int DeleteFile(const std::string&) override { return kNotImplementedYet; }
  int RemoveFolder(const std::string&) override { return kNotImplementedYet; }
  int MoveToTrash(const std::string&, const tTrash&) override { return kNotImplementedYet; }

 private:
  std::string PathOf(const std::string& name) const {
    return name == "." ? Path_ : PlatformPaths().JoinPath(Path_, name);
  }

  std::string Path_;
  HANDLE Handle_;
  bool ReparsePoint_;
};

}  // namespace

std::unique_ptr<tFolder> OpenWindowsFolder(const std::string& folderPath, tReparse reparse,
                                           int& error) {
  const std::wstring api = ApiPath(folderPath);
  HANDLE handle = reparse == tReparse::Stop
                      ? OpenEntryItself(api, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES)
                      : CreateFileW(api.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = static_cast<int>(GetLastError());
    return nullptr;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  const bool read = GetFileInformationByHandle(handle, &info);
  if (!read || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    error = read ? ERROR_DIRECTORY : static_cast<int>(GetLastError());
    CloseHandle(handle);
    return nullptr;
  }
  error = 0;
  const bool reparsePoint = info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
  return std::make_unique<tWindowsFolder>(folderPath, handle, reparsePoint);
}

}  // namespace quarv

#include "platform/windows/FindRecord.h"

#include "platform/PlatformPaths.h"
#include "platform/windows/WideText.h"

namespace quarv {

namespace {

int64_t Ticks(const FILETIME& time) {
  return static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) |
                              time.dwLowDateTime);
}

// The fields that a find record and a file's attribute data share.
template <class tRecord>
void CopyCommonFields(const tRecord& record, tFindData& data) {
  data.Attr = record.dwFileAttributes;
  data.FindSizeHigh = record.nFileSizeHigh;
  data.FindSizeLow = record.nFileSizeLow;
  data.CreationTime = Ticks(record.ftCreationTime);
  data.LastAccessTime = Ticks(record.ftLastAccessTime);
  data.LastWriteTime = Ticks(record.ftLastWriteTime);
}

// A root ("C:\", "\\server\share\") is found by no search: its attributes stand in.
int LookUpRoot(const std::string& path, tFindData& data) {
  WIN32_FILE_ATTRIBUTE_DATA found;
  if (!GetFileAttributesExW(ApiPath(path).c_str(), GetFileExInfoStandard, &found))
    return static_cast<int>(GetLastError());
  data.Name = path;
  CopyCommonFields(found, data);
  return 0;
}

}  // namespace

void FindDataFromRecord(const WIN32_FIND_DATAW& record, tFindData& data) {
  data.Name = Utf8Text(record.cFileName);
  CopyCommonFields(record, data);
}

HANDLE OpenEntryItself(const std::wstring& apiPath, DWORD access) {
  return CreateFileW(apiPath.c_str(), access,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

bool AddHandleFacts(HANDLE entry, tFindData& data) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(entry, &info)) return false;
  data.Id.Dev = info.dwVolumeSerialNumber;
  data.Id.Ino = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  // A folder's creation time may move with each entry added or removed where the file system
  // keeps no time of its own for it (Wine gives the last write time): a folder is told by its
  // file ID alone, as on Linux without birth times.
  const bool folder = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
  data.Id.Stamp = folder ? 0 : StampOfTime(static_cast<uint64_t>(Ticks(info.ftCreationTime)));
  data.Links = info.nNumberOfLinks;
  FILE_STANDARD_INFO standard;
  if (GetFileInformationByHandleEx(entry, FileStandardInfo, &standard, sizeof standard))
    data.Allocated = standard.AllocationSize.QuadPart;
  return true;
}

int LookUpPath(const std::string& path, tFindData& data) {
  const tPathRules& paths = PlatformPaths();
  const std::wstring api = ApiPath(path);
  int error = 0;
  if (paths.IsRoot(path)) {
    error = LookUpRoot(path, data);
  } else {
    WIN32_FIND_DATAW record;
    HANDLE search =
        FindFirstFileExW(api.c_str(), FindExInfoBasic, &record, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return static_cast<int>(GetLastError());
    FindClose(search);
    FindDataFromRecord(record, data);
  }
  if (error != 0) return error;
  HANDLE entry = OpenEntryItself(api);
  if (entry != INVALID_HANDLE_VALUE) {
    AddHandleFacts(entry, data);
    CloseHandle(entry);
  }
  return 0;
}

}  // namespace quarv

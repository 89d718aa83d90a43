#include "platform/windows/WindowsFolderSearch.h"

#include <windows.h>

#include "platform/PlatformPaths.h"
#include "platform/windows/FindRecord.h"
#include "platform/windows/WideText.h"

namespace quarv {

namespace {

// Every entry comes with its whole find record, so the listing names no kind: the walk asks
// for each entry's details, which the record already holds, and hidden stays the attribute
// bit.
class tWindowsFolderSearch : public tFolderSearch {
 public:
  tWindowsFolderSearch(std::string folderPath, HANDLE search, const WIN32_FIND_DATAW& first)
      : Folder_(std::move(folderPath)), Search_(search), Record_(first) {}
  ~tWindowsFolderSearch() override {
    if (Search_ != INVALID_HANDLE_VALUE) FindClose(Search_);
  }
  tWindowsFolderSearch(const tWindowsFolderSearch&) = delete;
  tWindowsFolderSearch& operator=(const tWindowsFolderSearch&) = delete;

  bool Next(tFolderEntry& entry) override {
    if (Search_ == INVALID_HANDLE_VALUE) return false;
    if (Started_ && !FindNextFileW(Search_, &Record_)) {
      const DWORD code = GetLastError();
      EndError_ = code == ERROR_NO_MORE_FILES ? kNoMoreFiles : static_cast<int>(code);
      return false;
    }
    Started_ = true;
    Name_ = Utf8Text(Record_.cFileName);
    entry.Name = Name_;
    entry.Kind = tEntryKind::Unknown;
    return true;
  }

  int EndError() const override { return EndError_; }

  int Details(const std::string& name, tFindData& data) override {
    const std::string path = PlatformPaths().JoinPath(Folder_, name);
    if (!Started_ || name != Name_) return LookUpPath(path, data);
    FindDataFromRecord(Record_, data);
    // The record has no file ID: the entry itself tells it. One that cannot be opened (in
    // use without sharing) keeps its record, without an identity.
    HANDLE entry = OpenEntryItself(ApiPath(path));
    if (entry != INVALID_HANDLE_VALUE) {
      AddHandleFacts(entry, data);
      CloseHandle(entry);
    }
    return 0;
  }

 private:
  std::string Folder_;
  HANDLE Search_;
  WIN32_FIND_DATAW Record_;
  std::string Name_;
  bool Started_ = false;
  int EndError_ = kNoMoreFiles;
};

}  // namespace

std::unique_ptr<tFolderSearch> SearchFolder(const std::string& folderPath, int& error) {
  const std::wstring pattern = ApiPath(PlatformPaths().JoinPath(folderPath, "*"));
  WIN32_FIND_DATAW first{};
  HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &first, FindExSearchNameMatch,
                                   nullptr, FIND_FIRST_EX_LARGE_FETCH);
  error = 0;
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    if (code != ERROR_FILE_NOT_FOUND) {
      error = static_cast<int>(code);
      return nullptr;
    }
  }
  return std::make_unique<tWindowsFolderSearch>(folderPath, search, first);
}

}  // namespace quarv

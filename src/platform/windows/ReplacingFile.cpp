// A report written as a whole on Windows: a new file beside the name takes its place when
// committed, through ReplaceFileW, which keeps the replaced file's attributes and security.
#include "platform/ReplacingFile.h"

#include <windows.h>

#include <atomic>
#include <cwchar>
#include <random>

#include "platform/PlatformPaths.h"
#include "platform/windows/HandleWriter.h"
#include "platform/windows/WideText.h"

namespace quarv {

enum class tWay { Stream, Straight, Replace };

struct tReplacement {
  tWay Way = tWay::Replace;
  std::string Path;
  bool Exists = false;
};

namespace {

// The new file of the replacement in progress, for the Ctrl-C handler to remove.
constexpr size_t kMostPath = 32768;
std::atomic<bool> gUnfinished{false};
wchar_t gUnfinishedPath[kMostPath];

bool Resolve(const std::string& name, tReplacement& target, int& error) {
  if (name == "-") {
    target.Way = tWay::Stream;
    return true;
  }
  target.Path = name;
  const DWORD attributes = GetFileAttributesW(ApiPath(name).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND) return true;
    error = static_cast<int>(code);
    return false;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    error = ERROR_DIRECTORY;
    return false;
  }
  target.Exists = true;
  return true;
}

std::string NewNameBeside(const std::string& path) {
  static const char kDigits[] = "0123456789abcdef";
  std::random_device random;
  std::string suffix = ".quarv-";
  for (int i = 0; i < 6; ++i) suffix += kDigits[random() % 16];
  const tPathRules& paths = PlatformPaths();
  // Appended rather than added up: GCC 12 sees a false overlap in the sum (its bug 105651).
  std::string name = ".";
  name.append(paths.LastPart(path)).append(suffix);
  return paths.JoinPath(paths.ParentPath(path), name);
}

void SetUnfinished(const std::wstring& path) {
  gUnfinished = false;
  std::wcsncpy(gUnfinishedPath, path.c_str(), kMostPath - 1);
  gUnfinished = true;
}

}  // namespace

std::unique_ptr<tReplacingFile> tReplacingFile::Open(const std::string& name, int& error) {
  error = 0;
  tReplacement target;
  if (!Resolve(name, target, error)) return nullptr;
  std::unique_ptr<tReplacingFile> file(new tReplacingFile);
  if (target.Way == tWay::Stream) {
    file->Out_ = WriterOnHandle(GetStdHandle(STD_OUTPUT_HANDLE), false);
    return file;
  }
  if (file->Stage(target, error)) return file;
  if (error != 0) return nullptr;
  HANDLE handle = CreateForWriting(target.Path);
  if (handle == INVALID_HANDLE_VALUE) {
    error = static_cast<int>(GetLastError());
    return nullptr;
  }
  file->Out_ = WriterOnHandle(handle, true);
  return file;
}

bool tReplacingFile::CanOpen(const std::string& name, int& error) {
  error = 0;
  tReplacement target;
  if (!Resolve(name, target, error)) return false;
  if (target.Way == tWay::Stream) return true;
  tReplacingFile probe;
  if (probe.Stage(target, error)) return true;
  if (error != 0) return false;
  // Written straight: the file must take writing.
  HANDLE handle = CreateFileW(ApiPath(target.Path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = static_cast<int>(GetLastError());
    return false;
  }
  CloseHandle(handle);
  return true;
}

bool tReplacingFile::Stage(const tReplacement& target, int& error) {
  Name_ = target.Path;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string created = NewNameBeside(Name_);
    HANDLE handle = CreateFileW(ApiPath(created).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      NewName_ = created;
      SetUnfinished(ApiPath(NewName_));
      Out_ = WriterOnHandle(handle, true);
      return true;
    }
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_EXISTS) continue;
    // A folder that takes no new file while its file may be written: written straight.
    error = target.Exists && code == ERROR_ACCESS_DENIED ? 0 : static_cast<int>(code);
    return false;
  }
  error = ERROR_FILE_EXISTS;
  return false;
}

bool tReplacingFile::Commit() {
  if (!Out_->Close()) Error_ = Out_->Error();
  if (Error_ == 0 && Replaces()) {
    const std::wstring from = ApiPath(NewName_), to = ApiPath(Name_);
    // ReplaceFileW needs a file to replace; a new name is a plain move.
    if (ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr) ||
        (GetLastError() == ERROR_FILE_NOT_FOUND && MoveFileExW(from.c_str(), to.c_str(), 0)))
      Settle();
    else
      Error_ = static_cast<int>(GetLastError());
  }
  Discard();
  return Error_ == 0;
}

void tReplacingFile::Discard() {
  if (Out_) Out_->Close();
  if (!Replaces()) return;
  DeleteFileW(ApiPath(NewName_).c_str());
  Settle();
}

void tReplacingFile::Settle() {
  NewName_.clear();
  gUnfinished = false;
}

tReplacingFile::~tReplacingFile() { Discard(); }

void RemoveUnfinishedReplacement() {
  if (gUnfinished.load()) DeleteFileW(gUnfinishedPath);
}

}  // namespace quarv

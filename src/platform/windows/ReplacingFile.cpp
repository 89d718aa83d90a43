// A report written as a whole on Windows: a new file beside the name takes its place when
// committed, through ReplaceFileW, which keeps the replaced file's attributes and security.
#include "platform/ReplacingFile.h"

#include <windows.h>

#include <atomic>
#include <cwchar>
#include <random>

#include "platform/PlatformPaths.h"
#include "platform/windows/EntryHandle.h"
#include "platform/windows/HandleWriter.h"
#include "platform/windows/OwnedHandle.h"
#include "platform/windows/WideText.h"

namespace quarv {

enum class tWay { Stream, Straight, Replace };

// Where a report's name leads, and how it is written there.
struct tReplacement {
  tWay Way = tWay::Replace;
  std::string Path;  // Replace: the file to replace, links followed
  bool Exists = false;
};

namespace {

// The new file of the replacement in progress, for the Ctrl-C handler to remove.
constexpr size_t kMostPath = 32768;
std::atomic<bool> gUnfinished{false};
wchar_t gUnfinishedPath[kMostPath];

// Replacing the file behind standard output or error would leave the stream writing to a
// file that no longer has a name.
bool IsStandardStream(const BY_HANDLE_FILE_INFORMATION& file) {
  for (const DWORD stream : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    BY_HANDLE_FILE_INFORMATION own;
    if (GetFileInformationByHandle(GetStdHandle(stream), &own) &&
        own.dwVolumeSerialNumber == file.dwVolumeSerialNumber &&
        own.nFileIndexHigh == file.nFileIndexHigh && own.nFileIndexLow == file.nFileIndexLow)
      return true;
  }
  return false;
}

// The file the existing entry open as entry is written as.
bool ResolveOpen(HANDLE entry, tReplacement& target, int& error) {
  target.Exists = true;
  BY_HANDLE_FILE_INFORMATION file;
  // A device (NUL, CON, a serial port) or a pipe is written straight.
  if (GetFileType(entry) != FILE_TYPE_DISK || !GetFileInformationByHandle(entry, &file) ||
      IsStandardStream(file)) {
    target.Way = tWay::Straight;
    return true;
  }
  if (file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    error = ERROR_DIRECTORY;
    return false;
  }
  // Replacing needs only the folder's permission; the file must allow writing, as before.
  if (file.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
    error = ERROR_ACCESS_DENIED;
    return false;
  }
  // The new file goes beside the file that the name's links lead to, which stay.
  error = PathOfHandle(entry, target.Path);
  return error == 0;
}

bool Resolve(const std::string& name, tReplacement& target, int& error) {
  if (name == "-") {
    target.Way = tWay::Stream;
    return true;
  }
  target.Path = name;
  // For its attributes only: opening a device to write can have effects of its own.
  const tOwnedHandle entry(CreateFileW(ApiPath(name).c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                       nullptr));
  if (entry.Valid()) return ResolveOpen(entry.Get(), target, error);
  const DWORD code = GetLastError();
  if (code == ERROR_FILE_NOT_FOUND) return true;
  error = static_cast<int>(code);
  return false;
}

// ".name.quarv-" and six digits beside path; the name is cut short where the whole would be
// longer than a name may be (255 UTF-16 units).
std::string NewNameBeside(const std::string& path) {
  static const char kDigits[] = "0123456789abcdef";
  constexpr size_t kMostStem = 255 - 1 - 13;
  std::random_device random;
  std::string suffix = ".quarv-";
  for (int i = 0; i < 6; ++i) suffix += kDigits[random() % 16];
  const tPathRules& paths = PlatformPaths();
  std::wstring stem = WideText(paths.LastPart(path));
  if (stem.size() > kMostStem) {
    stem.resize(kMostStem);
    if (IS_HIGH_SURROGATE(stem.back())) stem.pop_back();
  }
  // Appended rather than added up: GCC 12 sees a false overlap in the sum (its bug 105651).
  std::string name = ".";
  name.append(Utf8Text(stem)).append(suffix);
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
  // Written straight: the file must take writing, as CreateForWriting shares it.
  HANDLE handle =
      CreateFileW(ApiPath(target.Path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = static_cast<int>(GetLastError());
    return false;
  }
  CloseHandle(handle);
  return true;
}

bool tReplacingFile::Stage(const tReplacement& target, int& error) {
  if (target.Way == tWay::Straight) return false;
  Name_ = target.Path;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string created = NewNameBeside(Name_);
    // Shared for deletion: the Ctrl-C handler removes it while it is written.
    HANDLE handle = CreateFileW(ApiPath(created).c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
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

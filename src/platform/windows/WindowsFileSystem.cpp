// The real file system on Windows: folders are listed with FindFirstFileExW (WindowsFolder,
// WindowsFolderSearch), entries are told by their find record and file ID (FindRecord).
#include <windows.h>

#include <string>

#include "platform/FileSystem.h"
#include "platform/PlatformPaths.h"
#include "platform/RefusalText.h"
#include "platform/windows/FindRecord.h"
#include "platform/windows/Opener.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsFolder.h"
#include "platform/windows/WindowsFolderSearch.h"

namespace quarv {

namespace {

// Paths that begin at a root of their own ("C:\", "\\server\share\", the long forms); not
// "C:" nor "\", which lean on a current folder.
bool IsFullPath(std::string_view path) {
  const size_t root = PlatformPaths().RootLength(path);
  return root > 2 && (path[root - 1] == '\\' || path.starts_with("\\\\"));
}

std::string FullPathName(const std::string& path) {
  const std::wstring wide = WideText(path);
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return path;
    if (length < full.size()) {
      full.resize(length);
      return Utf8Text(full);
    }
    full.resize(length);
  }
}

// The full path of an entry the user named, without a trailing separator past a root: the
// search and the long form need it so.
std::string EntryPath(const std::string& path) {
  std::string full = FullPathName(path.empty() ? "." : path);
  const tPathRules& paths = PlatformPaths();
  while (full.size() > paths.RootLength(full) && full.ends_with(paths.Separator())) full.pop_back();
  return full;
}

class tWindowsFileSystem : public tFileSystem {
 public:
  int LookUp(const std::string& path, tFindData& data) override {
    const int error = LookUpPath(EntryPath(path), data);
    if (error == 0) data.Name = PlatformPaths().EntryName(path);
    return error;
  }

  bool IsFolder(const std::string& path) override {
    const DWORD attributes = GetFileAttributesW(ApiPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  }

  std::unique_ptr<tFolderSearch> OpenFolder(const std::string& path, int& error) override {
    return SearchFolder(EntryPath(path), error);
  }

  std::unique_ptr<tFolder> OpenFolderAt(const std::string& path, int& error) override {
    return OpenWindowsFolder(EntryPath(path), error);
  }

  std::string AbsolutePath(const std::string& path) override {
    if (IsFullPath(path)) return path;
    if (PlatformPaths().RootLength(path) > 0) return FullPathName(path);
    // As on POSIX: the working folder and the path as it is, ".." and links left alone.
    std::string folder = FullPathName(".");
    if (path.empty() || path == ".") return folder;
    const std::string_view rest =
        path.starts_with(".\\") ? std::string_view(path).substr(2) : std::string_view(path);
    return PlatformPaths().JoinPath(folder, rest);
  }

  std::string ErrorText(int code) override {
    if (std::string refusal = RefusalText(code); !refusal.empty()) return refusal;
    return SystemErrorText(static_cast<DWORD>(code));
  }

  bool ShellOpen(const std::string& target) override { return StartOpener(target); }
};

}  // namespace

tFileSystem& SystemFileSystem() {
  static tWindowsFileSystem fileSystem;
  return fileSystem;
}

}  // namespace quarv

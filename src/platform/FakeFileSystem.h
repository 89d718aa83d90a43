#pragma once
// A file system for tests: passes every call to the real one, except for the failures a
// test injects, and counts what was read and removed.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/FileSystem.h"

namespace quarv {

class tFakeFileSystem : public tFileSystem {
 public:
  explicit tFakeFileSystem(tFileSystem& real = PosixFileSystem()) : Real_(real) {}

  // Injected failures, keyed by the exact path given to the call.
  std::map<std::string, int> FailOpenFolder;  // opening the folder fails with this code
  std::map<std::string, int> FailListingEnd;  // the search ends with this code
  std::map<std::string, int> FailDetails;     // Details of folder + "/" + name fails
  std::map<std::string, int> FailOpenRead;    // OpenRead fails with this code
  // A read fails when it would carry the position in the opened file past this count, as
  // at a bad spot of the disk; every open of the path meets it again.
  std::map<std::string, int64_t> FailReadAfter;
  std::map<std::string, int> FailDelete;  // a folder's DeleteFile / RemoveFolder fail
  // A search reads its whole listing when it is opened; then the hook of its path runs,
  // once, so that it can remove an entry that the listing still returns.
  std::map<std::string, std::function<void()>> OnOpenFolder;

  // What happened.
  std::map<std::string, int> OpenReadCount;
  std::map<std::string, int64_t> BytesRead;
  std::set<std::string> Deleted;      // paths that a folder's DeleteFile or RemoveFolder removed
  std::set<std::string> ShellOpened;  // ShellOpen records the target and starts nothing

  int LookUp(const std::string& path, tFindData& data) override;
  bool IsFolder(const std::string& path) override;
  std::unique_ptr<tFolderSearch> OpenFolder(const std::string& path, int& error) override;
  std::unique_ptr<tFolder> OpenFolderAt(const std::string& path, int& error) override;
  std::unique_ptr<tFileReader> OpenRead(const std::string& path, int& error) override;
  std::string ErrorText(int code) override;
  bool ShellOpen(const std::string& target) override;

 private:
  tFileSystem& Real_;
};

}  // namespace quarv

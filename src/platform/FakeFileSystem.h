#pragma once
// A file system for tests: passes every call to the real one, except for the failures a
// test injects, and counts what was read and removed. Helper threads that read ahead may
// call it at the same time: the injections are set before a run and only read during it,
// the records are kept under a lock.
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "platform/FileSystem.h"

namespace quarv {

class tFakeFileSystem : public tFileSystem {
 public:
  explicit tFakeFileSystem(tFileSystem& real = SystemFileSystem()) : Real_(real) {}

  // Injected failures, keyed by the exact path given to the call.
  std::map<std::string, int> FailOpenFolder;  // opening the folder fails with this code
  std::map<std::string, int> FailListingEnd;  // the search ends with this code
  std::map<std::string, int> FailDetails;     // Details of folder + "/" + name fails
  std::map<std::string, int> FailOpenRead;    // opening the file to read fails with this code
  // A read fails when it would carry the position in the opened file past this count, as
  // at a bad spot of the disk; every open of the path meets it again.
  std::map<std::string, int64_t> FailReadAfter;
  std::map<std::string, int> FailDelete;  // a folder's DeleteFile / RemoveFolder fail
  // A search reads its whole listing when it is opened; then the hook of its path runs,
  // once, so that it can remove an entry that the listing still returns.
  std::map<std::string, std::function<void()>> OnOpenFolder;
  // Run, in whichever thread opened it, whenever a folder is opened through a tFolder, and
  // whenever a file is opened to be read (after the open: the reader keeps that file).
  std::function<void(const std::string& path)> OnFolderOpened;
  std::function<void(const std::string& path)> OnFileOpened;
  // Place of these folders gives this (another device, or the identity of a folder above),
  // and these folders lie on a kernel file system: what a test cannot mount.
  std::map<std::string, tFolderPlace> Places;
  std::set<std::string> KernelFileSystems;
  // Run, in the reading thread, after each read of an opened file and before the read
  // returns; a test can hold it there, as a hung network volume holds a read.
  std::function<void(const std::string& path)> OnRead;
  // Details of these entries give this creation time (a file time), which a test cannot
  // set on a real file.
  std::map<std::string, int64_t> CreationTimes;
  // The entries at these paths and below them give this device in their look-ups, details
  // and identities, as on a file system mounted there (the real calls that check an entry's
  // identity find them changed); the entries of MountRoots say they are roots of mounts.
  std::map<std::string, uint64_t> Devices;
  std::set<std::string> MountRoots;

  // What happened.
  std::map<std::string, int> OpenReadCount;
  std::map<std::string, int64_t> BytesRead;
  std::set<std::string> Deleted;      // paths that a folder's DeleteFile or RemoveFolder removed
  std::set<std::string> ShellOpened;  // ShellOpen records the target and starts nothing

  int LookUp(const std::string& path, tFindData& data) override;
  bool IsFolder(const std::string& path) override;
  std::unique_ptr<tFolderSearch> OpenFolder(const std::string& path, int& error) override;
  std::unique_ptr<tFolder> OpenFolderAt(const std::string& path, int& error) override;
  std::string AbsolutePath(const std::string& path) override;
  std::string ErrorText(int code) override;
  bool ShellOpen(const std::string& target) override;

  // For the fake's own searches, folders and readers.
  std::function<void()> TakeOpenFolderHook(const std::string& path);
  void RecordOpenRead(const std::string& path);
  void RecordRead(const std::string& path, int64_t bytes);
  void RecordDeleted(const std::string& path);
  void FolderOpened(const std::string& path) const {
    if (OnFolderOpened) OnFolderOpened(path);
  }
  // The device and mount root injected for the entry at path, on what the real call found.
  void InjectMount(const std::string& path, tFindData& data) const;
  void InjectDevice(const std::string& path, tEntryId& id) const;

 private:
  tFileSystem& Real_;
  std::mutex RecordMutex_;
};

}  // namespace quarv

/*
 * Test doubles for the file system's searches, folders and readers: each wraps the object the real
 * call returned, checks the injection maps of its tFakeFileSystem by the entry's full path, and
 * passes records of opens, reads and deletes back to it. A folder opened through a fake folder is
 * itself wrapped, so failures injected anywhere below a folder opened with OpenFolderAt are met on
 * the way down. A search reads its whole listing as it is built, which is what lets the one-shot
 * open hook remove an entry the listing will still return.
 */
#include "platform/FakeFileSystem.h"

#include <vector>

#include "platform/PlatformPaths.h"

namespace quarv {

namespace {

// Looks a path up in an injection map.
template <typename tValue>
const tValue* Injected(const std::map<std::string, tValue>& failures, const std::string& path) {
  // The pointer leads into the map itself, so it stays valid only while that map is left unchanged
  // during the run.
  const auto found = failures.find(path);
  return found == failures.end() ? nullptr : &found->second;
}

// True, with error set, when a failure is injected for path.
bool InjectedFailure(const std::map<std::string, int>& failures, const std::string& path,
                     int& error) {
  const int* code = Injected(failures, path);
  if (code != nullptr) error = *code;
  return code != nullptr;
}

// The fake in front of what the real call opened; nullptr when that failed.
template <typename tWrapper, typename tReal>
std::unique_ptr<tWrapper> Wrapped(tFakeFileSystem& fake, const std::string& path,
                                  std::unique_ptr<tReal> real) {
  // When the real call failed, nullptr is returned and error keeps the code the real call set.
  return real ? std::make_unique<tWrapper>(fake, path, std::move(real)) : nullptr;
}

std::string Joined(const std::string& folder, const std::string& name) {
  return PlatformPaths().JoinPath(folder, name);
}

// A listing read in full when the search is opened; details come from the real search.
class tFakeFolderSearch : public tFolderSearch {
 public:
  // Order matters: the listing is read in full first, then the end code is taken (and replaced by
  // an injected one), and only then the hook runs, so any entry it removes is still returned by
  // Next.
  tFakeFolderSearch(tFakeFileSystem& fake, std::string path, std::unique_ptr<tFolderSearch> real)
      : Fake_(fake), Path_(std::move(path)), Real_(std::move(real)) {
    tFolderEntry entry;
    while (Real_->Next(entry)) Entries_.push_back(entry);
    EndError_ = Real_->EndError();
    if (const int* code = Injected(Fake_.FailListingEnd, Path_)) EndError_ = *code;
    if (const std::function<void()> hook = Fake_.TakeOpenFolderHook(Path_)) hook();
  }

  bool Next(tFolderEntry& entry) override {
    if (Position_ == Entries_.size()) return false;
    entry = Entries_[Position_++];
    return true;
  }

  // An end code, real or injected, is reported only once every entry has been returned; before
  // that it is 0.
  int EndError() const override { return Position_ == Entries_.size() ? EndError_ : 0; }

  // Details keys its injections by the joined path; an injected failure skips the real call, while
  // the creation time and mount are only applied on top of a successful real result.
  int Details(const std::string& name, tFindData& data) override {
    const std::string key = Joined(Path_, name);
    if (const int* code = Injected(Fake_.FailDetails, key)) return *code;
    const int result = Real_->Details(name, data);
    if (result != 0) return result;
    if (const int64_t* time = Injected(Fake_.CreationTimes, key)) data.CreationTime = *time;
    Fake_.InjectMount(key, data);
    return 0;
  }

 private:
  tFakeFileSystem& Fake_;
  std::string Path_;
  std::unique_ptr<tFolderSearch> Real_;
  std::vector<tFolderEntry> Entries_;
  size_t Position_ = 0;
  int EndError_ = 0;
};

class tFakeFileReader : public tFileReader {
 public:
  tFakeFileReader(tFakeFileSystem& fake, std::string path, std::unique_ptr<tFileReader> real)
      : Fake_(fake), Path_(std::move(path)), Real_(std::move(real)) {}

  int64_t Size() const override { return Real_->Size(); }

  // The injected limit compares the position after this read: with limit 100, position 64 and 64
  // bytes got, 128 exceeds 100, so -1 comes back and the position is not advanced.
  int64_t Read(void* buffer, int64_t count) override {
    const int64_t got = Real_->Read(buffer, count);
    if (got < 0) return got;
    if (const int64_t* limit = Injected(Fake_.FailReadAfter, Path_);
        limit && Position_ + got > *limit) {
      return -1;
    }
    Position_ += got;
    // Bytes are recorded and OnRead runs before the count is returned, so a test holding OnRead
    // holds the reader inside Read.
    Fake_.RecordRead(Path_, got);
    if (Fake_.OnRead) Fake_.OnRead(Path_);
    return got;
  }

 private:
  tFakeFileSystem& Fake_;
  std::string Path_;
  std::unique_ptr<tFileReader> Real_;
  int64_t Position_ = 0;
};

// An open folder whose calls meet the failures injected for the paths below it. Paths below
// it are reached one name at a time, so that a failure injected on the way is met.
class tFakeFolder : public tFolder {
 public:
  tFakeFolder(tFakeFileSystem& fake, std::string path, std::unique_ptr<tFolder> real)
      : Fake_(fake), Path_(std::move(path)), Real_(std::move(real)) {}

  // The injected device is laid over the identity only when the real call succeeded.
  int Identity(tEntryId& id) override {
    const int result = Real_->Identity(id);
    if (result == 0) Fake_.InjectDevice(Path_, id);
    return result;
  }

  // An injected place is returned without asking the real folder.
  int Place(tFolderPlace& place) override {
    if (const tFolderPlace* injected = Injected(Fake_.Places, Path_)) {
      place = *injected;
      return 0;
    }
    return Real_->Place(place);
  }

  bool OnKernelFileSystem() override {
    return Fake_.KernelFileSystems.contains(Path_) || Real_->OnKernelFileSystem();
  }

  int LookUp(const std::string& name, tFindData& data) override {
    const int result = Real_->LookUp(name, data);
    if (result == 0) Fake_.InjectMount(Joined(Path_, name), data);
    return result;
  }

  // The open is counted before any injected failure, so OpenReadCount includes opens that failed;
  // OnFileOpened runs only when a reader exists.
  std::unique_ptr<tFileReader> OpenFile(const std::string& name, const tEntryId& id,
                                        int& error) override {
    const std::string path = Joined(Path_, name);
    Fake_.RecordOpenRead(path);
    if (InjectedFailure(Fake_.FailOpenRead, path, error)) return nullptr;
    auto reader = Wrapped<tFakeFileReader>(Fake_, path, Real_->OpenFile(name, id, error));
    if (reader && Fake_.OnFileOpened) Fake_.OnFileOpened(path);
    return reader;
  }

  // Wrapping the subfolder as a fake folder keeps the injections in force one level further down.
  std::unique_ptr<tFolder> OpenFolder(const std::string& name, int& error) override {
    const std::string path = Joined(Path_, name);
    if (InjectedFailure(Fake_.FailOpenFolder, path, error)) return nullptr;
    auto folder = Wrapped<tFakeFolder>(Fake_, path, Real_->OpenFolder(name, error));
    if (folder) Fake_.FolderOpened(path);
    return folder;
  }

  // The search is keyed by this folder's own path, the same key FailListingEnd and OnOpenFolder
  // use.
  std::unique_ptr<tFolderSearch> Search(int& error) override {
    return Wrapped<tFakeFolderSearch>(Fake_, Path_, Real_->Search(error));
  }

  // HoldEntry, SetAttributes and MoveToTrash go straight to the real folder with no injection or
  // record; a move to the trash is not added to Deleted.
  std::unique_ptr<tHeldEntry> HoldEntry(const std::string& name, const tEntryId& id,
                                        int& error) override {
    return Real_->HoldEntry(name, id, error);
  }

  int SetAttributes(const std::string& name, const tEntryId& id, uint32_t attr) override {
    return Real_->SetAttributes(name, id, attr);
  }

  int DeleteFile(const std::string& name, const tEntryId& id) override {
    return Removed(name, id, &tFolder::DeleteFile);
  }

  int RemoveFolder(const std::string& name, const tEntryId& id) override {
    return Removed(name, id, &tFolder::RemoveFolder);
  }

  int MoveToTrash(const std::string& name, const tEntryId& id, const tTrash& trash) override {
    return Real_->MoveToTrash(name, id, trash);
  }

 private:
  // Runs the real removal unless a failure is injected for the entry's path.
  int Removed(const std::string& name, const tEntryId& id,
              int (tFolder::*remove)(const std::string&, const tEntryId&)) {
    // An injected code is returned without touching the entry, and Deleted gains the path only
    // when the real removal returned 0.
    const std::string path = Joined(Path_, name);
    if (const int* code = Injected(Fake_.FailDelete, path)) return *code;
    const int result = (Real_.get()->*remove)(name, id);
    if (result == 0) Fake_.RecordDeleted(path);
    return result;
  }

  tFakeFileSystem& Fake_;
  std::string Path_;
  std::unique_ptr<tFolder> Real_;
};

}  // namespace

// The device and mount root are laid over the real result only on success.
int tFakeFileSystem::LookUp(const std::string& path, tFindData& data) {
  const int result = Real_.LookUp(path, data);
  if (result == 0) InjectMount(path, data);
  return result;
}

bool tFakeFileSystem::IsFolder(const std::string& path) { return Real_.IsFolder(path); }

// Unlike OpenFolderAt, this returns a bare search, so OnFolderOpened is not run here.
std::unique_ptr<tFolderSearch> tFakeFileSystem::OpenFolder(const std::string& path, int& error) {
  if (InjectedFailure(FailOpenFolder, path, error)) return nullptr;
  return Wrapped<tFakeFolderSearch>(*this, path, Real_.OpenFolder(path, error));
}

std::unique_ptr<tFolder> tFakeFileSystem::OpenFolderAt(const std::string& path, int& error) {
  if (InjectedFailure(FailOpenFolder, path, error)) return nullptr;
  auto folder = Wrapped<tFakeFolder>(*this, path, Real_.OpenFolderAt(path, error));
  if (folder) FolderOpened(path);
  return folder;
}

std::string tFakeFileSystem::AbsolutePath(const std::string& path) {
  return Real_.AbsolutePath(path);
}

std::string tFakeFileSystem::ErrorText(int code) { return Real_.ErrorText(code); }

// Nothing is started; the target is only recorded and the call always reports success.
bool tFakeFileSystem::ShellOpen(const std::string& target) {
  std::lock_guard lock(RecordMutex_);
  ShellOpened.insert(target);
  return true;
}

// MountRoot is only ever set to true here, never cleared, so a real mount root stays one.
void tFakeFileSystem::InjectMount(const std::string& path, tFindData& data) const {
  InjectDevice(path, data.Id);
  if (MountRoots.contains(path)) data.MountRoot = true;
}

void tFakeFileSystem::InjectDevice(const std::string& path, tEntryId& id) const {
  // The nearest mount above or at path: the last key that is path or a folder above it.
  for (auto at = Devices.upper_bound(path); at != Devices.begin();) {
    --at;
    const std::string& top = at->first;
    if (PlatformPaths().PathBelow(top, path)) {
      id.Dev = at->second;
      return;
    }
  }
}

// The hook is moved out and erased under the lock so that it runs only once, and the caller runs
// it after the lock is released.
std::function<void()> tFakeFileSystem::TakeOpenFolderHook(const std::string& path) {
  std::lock_guard lock(RecordMutex_);
  const auto hook = OnOpenFolder.find(path);
  if (hook == OnOpenFolder.end()) return nullptr;
  std::function<void()> run = std::move(hook->second);
  OnOpenFolder.erase(hook);
  return run;
}

// Records are kept under RecordMutex_ because helper threads that read ahead may call these at the
// same time.
void tFakeFileSystem::RecordOpenRead(const std::string& path) {
  std::lock_guard lock(RecordMutex_);
  ++OpenReadCount[path];
}

void tFakeFileSystem::RecordRead(const std::string& path, int64_t bytes) {
  std::lock_guard lock(RecordMutex_);
  BytesRead[path] += bytes;
}

void tFakeFileSystem::RecordDeleted(const std::string& path) {
  std::lock_guard lock(RecordMutex_);
  Deleted.insert(path);
}

}  // namespace quarv

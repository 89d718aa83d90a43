#include "platform/FakeFileSystem.h"

#include <vector>

namespace quarv {

namespace {

// Looks a path up in an injection map.
template <typename tValue>
const tValue* Injected(const std::map<std::string, tValue>& failures, const std::string& path) {
  const auto found = failures.find(path);
  return found == failures.end() ? nullptr : &found->second;
}

// A listing read in full when the search is opened; details come from the real search.
class tFakeFolderSearch : public tFolderSearch {
 public:
  tFakeFolderSearch(tFakeFileSystem& fake, std::string path, std::unique_ptr<tFolderSearch> real)
      : Fake_(fake), Path_(std::move(path)), Real_(std::move(real)) {
    tFolderEntry entry;
    while (Real_->Next(entry)) Entries_.push_back(entry);
    EndError_ = Real_->EndError();
    if (const int* code = Injected(Fake_.FailListingEnd, Path_)) EndError_ = *code;
  }

  bool Next(tFolderEntry& entry) override {
    if (Position_ == Entries_.size()) return false;
    entry = Entries_[Position_++];
    return true;
  }

  int EndError() const override { return Position_ == Entries_.size() ? EndError_ : 0; }

  int Details(const std::string& name, tFindData& data) override {
    const std::string key = Path_.ends_with('/') ? Path_ + name : Path_ + "/" + name;
    if (const int* code = Injected(Fake_.FailDetails, key)) return *code;
    const int result = Real_->Details(name, data);
    if (const int64_t* time = Injected(Fake_.CreationTimes, key); time && result == 0)
      data.CreationTime = *time;
    return result;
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

  int64_t Read(void* buffer, int64_t count) override {
    const int64_t got = Real_->Read(buffer, count);
    if (got < 0) return got;
    if (const int64_t* limit = Injected(Fake_.FailReadAfter, Path_);
        limit && Position_ + got > *limit) {
      return -1;
    }
    Position_ += got;
    Fake_.BytesRead[Path_] += got;
    return got;
  }

 private:
  tFakeFileSystem& Fake_;
  std::string Path_;
  std::unique_ptr<tFileReader> Real_;
  int64_t Position_ = 0;
};

}  // namespace

int tFakeFileSystem::LookUp(const std::string& path, tFindData& data) {
  return Real_.LookUp(path, data);
}

bool tFakeFileSystem::IsFolder(const std::string& path) { return Real_.IsFolder(path); }

std::unique_ptr<tFolderSearch> tFakeFileSystem::OpenFolder(const std::string& path, int& error) {
  if (const int* code = Injected(FailOpenFolder, path)) {
    error = *code;
    return nullptr;
  }
  auto real = Real_.OpenFolder(path, error);
  if (!real) return nullptr;
  auto search = std::make_unique<tFakeFolderSearch>(*this, path, std::move(real));
  if (const auto hook = OnOpenFolder.find(path); hook != OnOpenFolder.end()) {
    const std::function<void()> run = std::move(hook->second);
    OnOpenFolder.erase(hook);
    run();
  }
  return search;
}

int tFakeFileSystem::SetAttributes(const std::string& path, uint32_t attr) {
  return Real_.SetAttributes(path, attr);
}

int tFakeFileSystem::DeleteFile(const std::string& path) {
  if (const int* code = Injected(FailDelete, path)) return *code;
  const int result = Real_.DeleteFile(path);
  if (result == 0) Deleted.insert(path);
  return result;
}

int tFakeFileSystem::RemoveFolder(const std::string& path) {
  if (const int* code = Injected(FailDelete, path)) return *code;
  const int result = Real_.RemoveFolder(path);
  if (result == 0) Deleted.insert(path);
  return result;
}

std::unique_ptr<tFileReader> tFakeFileSystem::OpenRead(const std::string& path, int& error) {
  ++OpenReadCount[path];
  if (const int* code = Injected(FailOpenRead, path)) {
    error = *code;
    return nullptr;
  }
  auto real = Real_.OpenRead(path, error);
  if (!real) return nullptr;
  return std::make_unique<tFakeFileReader>(*this, path, std::move(real));
}

std::string tFakeFileSystem::ErrorText(int code) { return Real_.ErrorText(code); }

bool tFakeFileSystem::ShellOpen(const std::string& target) {
  ShellOpened.insert(target);
  return true;
}

}  // namespace quarv

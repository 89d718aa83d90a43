#include "platform/posix/Opener.h"

#include <limits.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/PlatformPaths.h"
#include "util/Addresses.h"

extern char** environ;

namespace quarv {

namespace {

class tOpenerHold : public tHeldEntry {
 public:
  tOpenerHold(tOwnedFd entry, std::string folder, std::string path)
      : Entry_(std::move(entry)), Folder_(std::move(folder)), Path_(std::move(path)) {}
  ~tOpenerHold() override {
    unlink(Path_.c_str());
    rmdir(Folder_.c_str());
  }
  tOpenerHold(const tOpenerHold&) = delete;
  tOpenerHold& operator=(const tOpenerHold&) = delete;

  const std::string& Path() const override { return Path_; }

 private:
  tOwnedFd Entry_;
  std::string Folder_, Path_;
};

// The user's runtime folder (private, removed at logout), else the temporary folder.
std::string FolderForHolds() {
  for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* value = getenv(variable);
    if (value != nullptr && value[0] == '/') return value;
  }
  return "/tmp";
}

// The name the link gets: the entry's own, or for "." and ".." the last part of the path
// that the held folder has now ("root" for the root).
std::string LinkName(const std::string& name, int fd) {
  if (PlatformPaths().IsEntryName(name)) return name;
  char path[PATH_MAX];
  const ssize_t length =
      readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
  const std::string_view physical(path, length > 0 ? static_cast<size_t>(length) : 0);
  const std::string_view last = PlatformPaths().LastPart(physical);
  return last.empty() ? "root" : std::string(last);
}

}  // namespace

bool StartOpener(const std::string& target) {
  // Only an address: a bare name might be read as an option or guessed at.
  if (!IsOpenableAddress(target)) return false;
  char program[] = "xdg-open";
  char* const argv[] = {program, const_cast<char*>(target.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

std::unique_ptr<tHeldEntry> HoldForOpener(tOwnedFd entry, const std::string& name, int& error) {
  std::string folder = FolderForHolds() + "/quarv-open-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) {
    error = errno;
    return nullptr;
  }
  const std::string path = PlatformPaths().JoinPath(folder, LinkName(name, entry.Get()));
  const std::string target =
      "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(entry.Get());
  if (symlink(target.c_str(), path.c_str()) != 0) {
    error = errno;
    rmdir(folder.c_str());
    return nullptr;
  }
  error = 0;
  return std::make_unique<tOpenerHold>(std::move(entry), std::move(folder), path);
}

}  // namespace quarv

#include "platform/Opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "util/Addresses.h"

extern char** environ;

namespace quarv {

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

}  // namespace quarv

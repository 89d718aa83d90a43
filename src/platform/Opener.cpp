#include "platform/Opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace quarv {

bool StartOpener(const std::string& target) {
  // xdg-open reads an argument that begins with "-" as an option; such a name is a path.
  const std::string argument = target.starts_with('-') ? "./" + target : target;
  char program[] = "xdg-open";
  char* const argv[] = {program, const_cast<char*>(argument.c_str()), nullptr};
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

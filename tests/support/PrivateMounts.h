#pragma once
// Runs part of a test in a child process with a mount namespace of its own, everything in it
// mounted private: what the child mounts is gone with it, also when the test fails, and
// nobody else ever sees it.
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace quarv {

struct tPrivateRun {
  bool Mounted = false;  // the child could mount (else the test has nothing to check)
  bool Ended = false;    // and ended normally
  std::string Text;      // what the body gave
};

// In a forked child: mount (true when its mounts worked), then body, whose text comes back.
// The child ends with _exit, so nothing of the parent's is torn down twice.
inline tPrivateRun InPrivateMounts(const std::function<bool()>& mount,
                                   const std::function<std::string()>& body) {
  constexpr int kNotMounted = 77;
  tPrivateRun run;
  int ends[2];
  if (pipe(ends) != 0) return run;
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    if (unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 || !mount())
      _exit(kNotMounted);
    const std::string text = body();
    for (size_t done = 0; done < text.size();) {
      const ssize_t wrote = write(ends[1], text.data() + done, text.size() - done);
      if (wrote <= 0) _exit(1);
      done += static_cast<size_t>(wrote);
    }
    _exit(0);
  }
  close(ends[1]);
  char buffer[4096];
  for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) run.Text.append(buffer, got);
  close(ends[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return run;
  run.Mounted = !WIFEXITED(status) || WEXITSTATUS(status) != kNotMounted;
  run.Ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

}  // namespace quarv

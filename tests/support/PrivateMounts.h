#pragma once
// Tests that mount run their body in a child process with a mount namespace of its own,
// everything in it mounted private: what the child mounts is gone with it, also when the test
// fails, and nobody else ever sees it. The child reports through its exit code and, where the
// body gives one, a text; its test failures are printed where the parent's are.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace quarv {

// The exit code of a child that may not mount here.
constexpr int kMountingRefused = 77;

// Mounts in the child, or ends it as one that may not mount.
inline void MountOrLeave(const char* source, const std::string& target, const char* type,
                         unsigned long flags) {
  if (mount(source, target.c_str(), type, flags, nullptr) == 0) return;
  std::fprintf(stderr, "mounting on %s is refused: %s\n", target.c_str(), std::strerror(errno));
  std::fflush(stderr);
  _exit(kMountingRefused);
}

struct tPrivateRun {
  int Code = -1;         // the child's exit code: 0 when it failed no expectation
  bool Mounted = false;  // the child could mount (else the test has nothing to check)
  bool Ended = false;    // and ended normally, failing nothing
  std::string Text;      // what the body gave
};

// Runs body in the child, whose text comes back. The child ends with _exit, so nothing of the
// parent's is torn down twice.
inline tPrivateRun InPrivateChild(const std::function<std::string()>& body) {
  tPrivateRun run;
  int ends[2];
  if (pipe(ends) != 0) return run;
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    // Mounts made below must not spread back to the parent's namespace.
    if (unshare(CLONE_NEWNS) != 0) _exit(kMountingRefused);
    MountOrLeave(nullptr, "/", nullptr, MS_REC | MS_PRIVATE);
    const std::string text = body();
    for (size_t done = 0; done < text.size();) {
      const ssize_t wrote = write(ends[1], text.data() + done, text.size() - done);
      if (wrote <= 0) _exit(1);
      done += static_cast<size_t>(wrote);
    }
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  close(ends[1]);
  char buffer[4096];
  for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) run.Text.append(buffer, got);
  close(ends[0]);
  int status = 0;
  if (child < 0) return run;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return run;
  }
  run.Code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.Mounted = run.Code != kMountingRefused;
  run.Ended = run.Code == 0;
  return run;
}

// Runs body, which mounts with MountOrLeave, in the child: 0 when it failed no expectation,
// kMountingRefused (the test then skips), or another code.
inline int InPrivateMounts(const std::function<void()>& body) {
  return InPrivateChild([&] {
           body();
           return std::string();
         })
      .Code;
}

// In the child: mount (true when its mounts worked), then body, whose text comes back.
inline tPrivateRun InPrivateMounts(const std::function<bool()>& mount,
                                   const std::function<std::string()>& body) {
  return InPrivateChild([&] {
    if (!mount()) _exit(kMountingRefused);
    return body();
  });
}

}  // namespace quarv

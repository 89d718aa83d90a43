#pragma once
// Tests that mount run their body in a child process with a mount namespace of its own: what
// it mounts goes when the child ends, whatever happens in it. The child reports through its
// exit code; its test failures are printed where the parent's are.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Runs body in the child: 0 when it failed no expectation, kMountingRefused (the test then
// skips), or another code.
inline int InPrivateMounts(const std::function<void()>& body) {
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    // Mounts made below must not spread back to the parent's namespace.
    if (unshare(CLONE_NEWNS) != 0) _exit(kMountingRefused);
    MountOrLeave(nullptr, "/", nullptr, MS_REC | MS_PRIVATE);
    body();
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace quarv

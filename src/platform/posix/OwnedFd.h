#pragma once
// A file descriptor closed at the end of its scope.
#include <unistd.h>

#include <utility>

namespace quarv {

class tOwnedFd {
 public:
  explicit tOwnedFd(int fd = -1) : Fd_(fd) {}
  ~tOwnedFd() {
    if (Fd_ >= 0) close(Fd_);
  }
  tOwnedFd(const tOwnedFd&) = delete;
  tOwnedFd(tOwnedFd&& other) noexcept : Fd_(std::exchange(other.Fd_, -1)) {}
  tOwnedFd& operator=(tOwnedFd&& other) noexcept {
    std::swap(Fd_, other.Fd_);
    return *this;
  }

  int Get() const { return Fd_; }
  bool Valid() const { return Fd_ >= 0; }

 private:
  int Fd_;
};

}  // namespace quarv

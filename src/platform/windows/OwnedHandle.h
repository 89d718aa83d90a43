#pragma once
// A handle closed at the end of its scope.
#include <windows.h>

#include <utility>

namespace quarv {

class tOwnedHandle {
 public:
  // INVALID_HANDLE_VALUE, as CreateFileW fails, holds nothing.
  explicit tOwnedHandle(HANDLE handle = nullptr)
      : Handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  ~tOwnedHandle() {
    if (Handle_ != nullptr) CloseHandle(Handle_);
  }
  tOwnedHandle(const tOwnedHandle&) = delete;
  tOwnedHandle(tOwnedHandle&& other) noexcept : Handle_(std::exchange(other.Handle_, nullptr)) {}
  tOwnedHandle& operator=(tOwnedHandle&& other) noexcept {
    std::swap(Handle_, other.Handle_);
    return *this;
  }

  HANDLE Get() const { return Handle_; }
  bool Valid() const { return Handle_ != nullptr; }

 private:
  HANDLE Handle_;
};

}  // namespace quarv

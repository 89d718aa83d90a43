/*
 * Buffered writer over a POSIX descriptor: bytes collect in a buffer that goes out once it holds
 * 64 KiB, or on Close. The first error sticks and later writes are refused. Create truncates a
 * path, or wraps standard output for "-" without owning it.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/DescriptorWriter.h"

namespace quarv {

namespace {

constexpr size_t kBufferSize = 1 << 16;

class tDescriptorWriter : public tFileWriter {
 public:
  tDescriptorWriter(int fd, bool owned) : Fd_(fd), Owned_(owned) {}
  ~tDescriptorWriter() override { Close(); }
  tDescriptorWriter(const tDescriptorWriter&) = delete;
  tDescriptorWriter& operator=(const tDescriptorWriter&) = delete;

  bool Write(std::string_view bytes) override {
    if (Error_ != 0) return false;
    Buffer_.append(bytes);
    return Buffer_.size() < kBufferSize || Flush();
  }

  bool Close() override {
    if (Fd_ < 0) return Error_ == 0;
    Flush();
    // A descriptor not owned, such as standard output, is flushed but left open; Fd_ of -1 makes
    // later Close calls only report the error.
    if (Owned_ && ::close(Fd_) != 0) Fail(errno);
    Fd_ = -1;
    return Error_ == 0;
  }

  int Error() const override { return Error_; }

 private:
  bool Flush() {
    size_t done = 0;
    while (Error_ == 0 && done < Buffer_.size()) {
      ssize_t n = ::write(Fd_, Buffer_.data() + done, Buffer_.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0)
        Fail(errno);
      else if (n == 0)
        Fail(EIO);
      else
        done += static_cast<size_t>(n);
    }
    // Cleared even after a failure: with Error_ set, Write refuses further bytes, so what was
    // unwritten is dropped.
    Buffer_.clear();
    return Error_ == 0;
  }

  void Fail(int error) {
    if (Error_ == 0) Error_ = error;
  }

  int Fd_;
  bool Owned_;
  int Error_ = 0;
  std::string Buffer_;
};

}  // namespace

std::unique_ptr<tFileWriter> WriterOnDescriptor(int fd, bool owned) {
  return std::make_unique<tDescriptorWriter>(fd, owned);
}

std::unique_ptr<tFileWriter> tFileWriter::Create(const std::string& path, int& error) {
  error = 0;
  if (path == "-") return WriterOnDescriptor(STDOUT_FILENO, false);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  return WriterOnDescriptor(fd, true);
}

}  // namespace quarv

/*
 * Writes a file or standard output through a descriptor, gathering bytes in a buffer that is
 * written out once it reaches 64 KiB. The first failure is kept, and every later Write answers
 * false without buffering anything.
 */
#include "platform/FileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quarv {

namespace {
constexpr size_t kBufferSize = 1 << 16;
}

std::unique_ptr<tFileWriter> tFileWriter::Create(const std::string& path, int& error) {
  error = 0;
  // Standard output is not owned, so Close leaves it open.
  if (path == "-") return OnDescriptor(STDOUT_FILENO, false);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  return OnDescriptor(fd, true);
}

std::unique_ptr<tFileWriter> tFileWriter::OnDescriptor(int fd, bool owned) {
  return std::unique_ptr<tFileWriter>(new tFileWriter(fd, owned));
}

tFileWriter::~tFileWriter() { Close(); }

void tFileWriter::Fail(int error) {
  if (Error_ == 0) Error_ = error;
}

bool tFileWriter::Write(std::string_view bytes) {
  if (Error_ != 0) return false;
  Buffer_.append(bytes);
  // Answers true at once while the buffer holds under 64 KiB.
  return Buffer_.size() < kBufferSize || Flush();
}

bool tFileWriter::Flush() {
  size_t done = 0;
  while (Error_ == 0 && done < Buffer_.size()) {
    ssize_t n = ::write(Fd_, Buffer_.data() + done, Buffer_.size() - done);
    // An interrupted write is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      Fail(errno);
    else if (n == 0)
      Fail(EIO);
    else
      done += static_cast<size_t>(n);
  }
  // Cleared even after a failure: the bytes not written are dropped.
  Buffer_.clear();
  return Error_ == 0;
}

bool tFileWriter::Close() {
  // A second Close only repeats the stored result.
  if (Fd_ < 0) return Error_ == 0;
  Flush();
  if (Owned_ && ::close(Fd_) != 0) Fail(errno);
  Fd_ = -1;
  return Error_ == 0;
}

}  // namespace quarv

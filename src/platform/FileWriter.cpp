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
  if (path == "-") return std::unique_ptr<tFileWriter>(new tFileWriter(STDOUT_FILENO, false));
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  return std::unique_ptr<tFileWriter>(new tFileWriter(fd, true));
}

tFileWriter::~tFileWriter() { Close(); }

bool tFileWriter::Write(std::string_view bytes) {
  if (Failed_) return false;
  Buffer_.append(bytes);
  return Buffer_.size() < kBufferSize || Flush();
}

bool tFileWriter::Flush() {
  size_t done = 0;
  while (!Failed_ && done < Buffer_.size()) {
    ssize_t n = ::write(Fd_, Buffer_.data() + done, Buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      Failed_ = true;
    else
      done += static_cast<size_t>(n);
  }
  Buffer_.clear();
  return !Failed_;
}

bool tFileWriter::Close() {
  if (Fd_ < 0) return !Failed_;
  Flush();
  if (Owned_ && ::close(Fd_) != 0) Failed_ = true;
  Fd_ = -1;
  return !Failed_;
}

}  // namespace quarv

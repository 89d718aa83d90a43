/*
 * Reads a whole file, or standard input for "-", into memory, stopping one byte past the limit so
 * callers can tell an oversized file. On failure the text is emptied and the error's message is
 * filled in.
 */
#include "platform/FileReader.h"

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace quarv {

namespace {

constexpr size_t kChunk = 1 << 16;

int ReadUpTo(int fd, size_t limit, std::string& text) {
  while (text.size() <= limit) {
    const size_t at = text.size();
    // Caps the total at limit + 1: with limit 10, reading stops once 11 bytes are held, and the
    // loop condition then ends.
    text.resize(at + std::min(kChunk, limit + 1 - at));
    const ssize_t n = ::read(fd, text.data() + at, text.size() - at);
    text.resize(at + std::max<ssize_t>(n, 0));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
  }
  return 0;
}

}  // namespace

tWholeFile ReadWholeFile(const std::string& path, size_t limit) {
  tWholeFile file;
  const bool input = path == "-";
  const int fd = input ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  file.Error = fd < 0 ? errno : ReadUpTo(fd, limit, file.Text);
  if (fd >= 0 && !input) ::close(fd);
  if (file.Error != 0) {
    char buffer[256];
    file.ErrorText = strerror_r(file.Error, buffer, sizeof buffer);
    file.Text.clear();
  }
  return file;
}

}  // namespace quarv

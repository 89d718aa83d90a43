#pragma once
// Creating and writing a file, buffered. "-" names standard output.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace quarv {

class tFileWriter {
 public:
  // Creates or truncates the file; nullptr with error set when that fails.
  static std::unique_ptr<tFileWriter> Create(const std::string& path, int& error);
  ~tFileWriter();
  tFileWriter(const tFileWriter&) = delete;
  tFileWriter& operator=(const tFileWriter&) = delete;

  // False once a write has failed (disk full); later writes are dropped.
  bool Write(std::string_view bytes);
  // Flushes and closes; false when anything could not be written.
  bool Close();

 private:
  explicit tFileWriter(int fd, bool owned) : Fd_(fd), Owned_(owned) {}
  bool Flush();
  int Fd_;
  bool Owned_;
  bool Failed_ = false;
  std::string Buffer_;
};

}  // namespace quarv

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
  // Writes to a descriptor opened elsewhere; Close closes it when owned.
  static std::unique_ptr<tFileWriter> OnDescriptor(int fd, bool owned);
  ~tFileWriter();
  tFileWriter(const tFileWriter&) = delete;
  tFileWriter& operator=(const tFileWriter&) = delete;

  // False once a write has failed (disk full); later writes are dropped.
  bool Write(std::string_view bytes);
  // Flushes and closes; false when anything could not be written.
  bool Close();
  // The system's error code of the first failure, 0 while there was none.
  int Error() const { return Error_; }

 private:
  explicit tFileWriter(int fd, bool owned) : Fd_(fd), Owned_(owned) {}
  bool Flush();
  void Fail(int error);
  int Fd_;
  bool Owned_;
  int Error_ = 0;
  std::string Buffer_;
};

}  // namespace quarv

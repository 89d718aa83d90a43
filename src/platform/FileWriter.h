#pragma once
// Creating and writing a file, buffered. "-" names standard output.
#include <memory>
#include <string>
#include <string_view>

namespace quarv {

class tFileWriter {
 public:
  // Creates or truncates the file; nullptr with error set when that fails.
  static std::unique_ptr<tFileWriter> Create(const std::string& path, int& error);
  virtual ~tFileWriter() = default;

  // False once a write has failed (disk full); later writes are dropped.
  virtual bool Write(std::string_view bytes) = 0;
  // Flushes and closes; false when anything could not be written.
  virtual bool Close() = 0;
  // The system's error code of the first failure, 0 while there was none.
  virtual int Error() const = 0;
};

}  // namespace quarv

#pragma once
// The lines of a report file, read in blocks: whatever the file holds (binary junk, one
// endless line, gigabytes), the memory taken stays within a line's limit and a block.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace quarv {

class tReportLines {
 public:
  // No report line is this long: the walk's paths are long only in trees no report lists.
  static constexpr size_t kMostLineBytes = size_t{1} << 20;

  explicit tReportLines(tFileReader& reader) : Reader_(reader) {}

  // The next line without its line end (LF, or CR LF); valid until the next call. False at
  // the end of the file, or when a line cannot be read: Problem() then says why.
  bool Next(std::string_view& line);
  // The number of the line last given (1 for the first).
  int64_t Number() const { return Number_; }
  // Why the reading stopped before the end ("line 3 ends without a line end"), or "".
  const std::string& Problem() const { return Problem_; }

 private:
  bool Fail(const std::string& what);
  // Appends the next block of the file; false at its end or a failure.
  bool ReadBlock();

  tFileReader& Reader_;
  std::string Buffer_;
  size_t Start_ = 0;    // of the next line in Buffer_
  size_t Scanned_ = 0;  // bytes of it known to hold no line end
  bool AtEnd_ = false;
  int64_t Number_ = 0;
  std::string Problem_;
};

}  // namespace quarv

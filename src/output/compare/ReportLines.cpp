/*
 * Splits a file into lines through one growing buffer. Next looks for a line end past the bytes
 * already scanned, hands out a view into the buffer and moves Start_ past it. Only when no line
 * end is left does ReadBlock drop the lines already given and append the next 64 KiB block. So
 * views from Next die at the next call, and once a problem is set every later call returns false.
 */
#include "output/compare/ReportLines.h"

#include <cstring>

namespace quarv {

namespace {

constexpr size_t kBlockBytes = size_t{1} << 16;

bool HoldsNul(std::string_view text) { return std::memchr(text.data(), 0, text.size()); }

}  // namespace

bool tReportLines::Fail(const std::string& what) {
  Problem_ = "line " + std::to_string(Number_ + 1) + " " + what;
  return false;
}

bool tReportLines::ReadBlock() {
  // What was given before goes, so that the buffer never holds more than a line and a block.
  Buffer_.erase(0, Start_);
  Scanned_ -= Start_;
  Start_ = 0;
  const size_t had = Buffer_.size();
  Buffer_.resize(had + kBlockBytes);
  const int64_t n = Reader_.Read(Buffer_.data() + had, static_cast<int64_t>(kBlockBytes));
  Buffer_.resize(had + static_cast<size_t>(n > 0 ? n : 0));
  if (n < 0) {
    Fail("cannot be read");
    AtEnd_ = true;
    return false;
  }
  AtEnd_ = n == 0;
  return !AtEnd_;
}

bool tReportLines::Next(std::string_view& line) {
  if (!Problem_.empty()) return false;
  for (;;) {
    const std::string_view rest = std::string_view(Buffer_).substr(Start_);
    // The search starts at Scanned_, so a long line that arrives over many blocks is searched
    // once, not again with each new block.
    const void* end =
        std::memchr(rest.data() + (Scanned_ - Start_), '\n', rest.size() - (Scanned_ - Start_));
    if (end) {
      line = rest.substr(0, static_cast<size_t>(static_cast<const char*>(end) - rest.data()));
      Start_ += line.size() + 1;
      Scanned_ = Start_;
      if (line.ends_with('\r')) line.remove_suffix(1);
      if (HoldsNul(line)) return Fail("holds a NUL byte: binary data, not a report");
      ++Number_;
      return true;
    }
    Scanned_ = Buffer_.size();
    if (HoldsNul(rest)) return Fail("holds a NUL byte: binary data, not a report");
    // The check comes before the next block is read, so the buffer stays below the limit plus one
    // block.
    if (rest.size() > kMostLineBytes) return Fail("is longer than 1 MiB: not a report");
    if (AtEnd_ || !ReadBlock()) {
      if (!Problem_.empty()) return false;
      // The file ended right after a line end: a clean end, not a problem.
      if (Start_ == Buffer_.size()) return false;
      return Fail("ends without a line end: the report is cut short");
    }
  }
}

}  // namespace quarv

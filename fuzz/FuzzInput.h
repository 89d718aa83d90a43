#pragma once
// What the fuzz targets share: reading a fuzzer's bytes piece by piece, and a check that
// ends the run with the failing input saved.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace quarv::fuzz {

// The input, consumed from the front. Every read succeeds: past the end it yields zeros
// and empty texts, so any input is a valid one.
class tFuzzInput {
 public:
  tFuzzInput(const uint8_t* data, size_t size) : Rest_(reinterpret_cast<const char*>(data), size) {}

  uint8_t Byte() {
    if (Rest_.empty()) return 0;
    const auto byte = static_cast<uint8_t>(Rest_.front());
    Rest_.remove_prefix(1);
    return byte;
  }
  // A value in 0..count-1.
  uint32_t Choice(uint32_t count) { return Byte() % count; }
  bool Flag() { return Byte() & 1; }
  // The text up to the next separator byte (which is dropped), or all that is left.
  std::string Text(char separator = '\0') {
    const size_t end = Rest_.find(separator);
    const std::string text(Rest_.substr(0, end));
    Rest_.remove_prefix(end == std::string_view::npos ? Rest_.size() : end + 1);
    return text;
  }
  std::string Rest() {
    const std::string text(Rest_);
    Rest_ = {};
    return text;
  }
  bool Empty() const { return Rest_.empty(); }

 private:
  std::string_view Rest_;
};

// A failed check is a finding: libFuzzer saves the input when the target aborts.
inline void Check(bool condition, const std::string& what) {
  if (condition) return;
  std::fprintf(stderr, "check failed: %s\n", what.c_str());
  std::abort();
}

}  // namespace quarv::fuzz

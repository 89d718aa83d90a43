#include "platform/ReadAheadSetting.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace quarv {

int ReadAheadHelpers() {
  // Four: with cold caches, helpers waiting for the disk leave the cores to the others
  // (a cold walk takes 0.85x the time of two helpers); warm, they cost about 5% more.
  constexpr int kDefault = 4, kMost = 8;
  const char* text = std::getenv("QUARV_READ_AHEAD");
  if (text == nullptr || *text == '\0') return kDefault;
  const std::string_view value(text);
  int helpers = kDefault;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), helpers);
  if (error != std::errc() || end != value.data() + value.size() || helpers < 0) return kDefault;
  return helpers < kMost ? helpers : kMost;
}

}  // namespace quarv

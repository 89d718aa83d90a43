#pragma once
// Text for a man page: "-" must stay a hyphen-minus there, so that options can be copied.
#include <string>

namespace quarv {

inline std::string RoffText(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}

}  // namespace quarv

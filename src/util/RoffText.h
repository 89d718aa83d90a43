#pragma once
// Text for a man page: "-" must stay a hyphen-minus there, so that options can be copied,
// and a "\" is no escape.
#include <string>

namespace quarv {

inline std::string RoffText(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '-')
      out += "\\-";
    else if (c == '\\')
      out += "\\e";
    else
      out += c;
  }
  return out;
}

}  // namespace quarv

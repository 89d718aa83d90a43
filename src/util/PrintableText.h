#pragma once
// Names may hold any byte but "/" and NUL. Where a name is shown (a cell, the report, a
// terminal) a control character would break a line or a field, or act on the terminal, so
// it is shown as "?".
#include <string>
#include <string_view>

namespace quarv {

inline bool IsControlCharacter(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

inline bool HasControlCharacter(std::string_view text) {
  for (char c : text)
    if (IsControlCharacter(c)) return true;
  return false;
}

inline std::string PrintableText(std::string_view text) {
  std::string shown(text);
  for (char& c : shown)
    if (IsControlCharacter(c)) c = '?';
  return shown;
}

}  // namespace quarv

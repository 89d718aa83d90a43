#pragma once
// The order in which a folder's entries are listed: ascending by the name upper-cased by
// the locale's rules and compared as bytes; among equal keys the one found later first.
#include <string>
#include <string_view>

namespace quarv {

// The name upper-cased by the C library's locale (setlocale); bytes that begin no
// character stay as they are.
std::string UpperKey(std::string_view name);

// Negative, 0 or positive as the keys of a and b compare; builds no key for ASCII names.
int CompareNameKeys(std::string_view a, std::string_view b);

// Whether name a, the foundA-th of its folder's listing, stands before name b.
inline bool ListedBefore(std::string_view a, size_t foundA, std::string_view b, size_t foundB) {
  const int c = CompareNameKeys(a, b);
  return c != 0 ? c < 0 : foundA > foundB;
}

}  // namespace quarv

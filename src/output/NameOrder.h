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

}  // namespace quarv

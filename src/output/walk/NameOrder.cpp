/*
 * Orders names by a case-folded key. ASCII letters are upper-cased byte by byte; other characters
 * go through the C locale's mbrtowc, towupper and wcrtomb. CompareNameKeys walks ASCII bytes
 * without building keys and builds both full keys only at the first position where either name has
 * a byte of 0x80 or more.
 */
#include "output/walk/NameOrder.h"

#include <climits>
#include <cwchar>
#include <cwctype>

namespace quarv {

namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

std::string UpperKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = UpperAscii(c);
  // An ASCII name's key is just this upper-cased copy, with no locale calls.
  if (IsAscii(name)) return key;
  std::mbstate_t in{}, out{};
  std::string upper;
  char buffer[MB_LEN_MAX];
  for (size_t i = 0; i < name.size();) {
    wchar_t wc;
    const size_t used = std::mbrtowc(&wc, name.data() + i, name.size() - i, &in);
    // A used of 0 means a null character. The error results (size_t)-1 and -2 exceed the bytes
    // left, so an invalid or cut-off sequence keeps one byte and restarts the decoder state.
    if (used == 0 || used > name.size() - i) {  // not a character here: keep the byte
      upper.push_back(key[i++]);
      in = std::mbstate_t{};
      continue;
    }
    const size_t written = std::wcrtomb(buffer, static_cast<wchar_t>(std::towupper(wc)), &out);
    // An upper-case form the locale cannot encode leaves the character's original bytes.
    if (written == static_cast<size_t>(-1))
      upper.append(name.substr(i, used));
    else
      upper.append(buffer, written);
    i += used;
  }
  return upper;
}

int CompareNameKeys(std::string_view a, std::string_view b) {
  const size_t common = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if ((x | y) >= 0x80) return UpperKey(a).compare(UpperKey(b));
    if (x == y) continue;
    const auto upperX = static_cast<unsigned char>(UpperAscii(a[i]));
    const auto upperY = static_cast<unsigned char>(UpperAscii(b[i]));
    // Case is folded before comparing. For example, "apple" and "Banana" give 'A' < 'B', so -1,
    // although the byte 'a' is above 'B'.
    if (upperX != upperY) return upperX < upperY ? -1 : 1;
  }
  // One name is the start of the other; every further character adds to its key.
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace quarv

#pragma once
// Stepping through UTF-8 text. Names on disk need not be UTF-8, so every caller says what a
// byte that begins no well-formed character means to it.
#include <cstddef>
#include <string>
#include <string_view>

namespace quarv {

inline bool IsUtf8Continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The length of the well-formed character at text[at] (1 for ASCII) with its code point, or
// 0 where the bytes there form none: a stray or cut-short sequence, an overlong form, a
// surrogate or a value past U+10FFFF.
size_t DecodeUtf8(std::string_view text, size_t at, char32_t& code);

// True when text is well-formed UTF-8 throughout.
bool IsValidUtf8(std::string_view text);

// The first character: its lead byte and the continuation bytes that follow it.
inline std::string_view FirstUtf8Character(std::string_view text) {
  size_t length = text.empty() ? 0 : 1;
  while (length < text.size() && IsUtf8Continuation(text[length])) ++length;
  return text.substr(0, length);
}

// The text in UTF-16. A byte that begins no well-formed character counts as a character of
// its own, U+DC80 + (byte - 0x80) (the "surrogate escape"), so that any name converts and two
// names that differ only in such a byte never convert alike.
void ToUtf16(std::string_view utf8, std::u16string& out);

// The UTF-8 of a UTF-16 text; the inverse of ToUtf16: an unpaired U+DC80 to U+DCFF becomes
// the byte it stands for, any other unpaired surrogate U+FFFD.
std::string FromUtf16(std::u16string_view utf16);

}  // namespace quarv

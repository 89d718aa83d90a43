/*
 * Decodes and checks UTF-8 one character at a time, and converts between UTF-8 and UTF-16. ToUtf16
 * turns each undecodable byte into a lone low surrogate U+DC80..U+DCFF, and FromUtf16 turns such a
 * unit back into that byte, so any byte string survives the round trip.
 */
#include "util/Utf8.h"

namespace quarv {

size_t DecodeUtf8(std::string_view text, size_t at, char32_t& code) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  size_t length = 0;
  // Narrowing these bounds for the lead bytes E0, ED, F0 and F4 rejects overlong forms, surrogates
  // and values past U+10FFFF by the second byte alone.
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    // C0 and C1 could only begin overlong two-byte forms, and F5 to FF values past U+10FFFF.
    return 0;
  }
  // The length is checked against the text before any byte after the lead is read.
  if (at + length > text.size() || byte(1) < low || byte(1) > high) return 0;
  for (size_t k = 1; k < length; ++k) {
    if (!IsUtf8Continuation(static_cast<char>(byte(k)))) return 0;
    code = code << 6 | (byte(k) & 0x3F);
  }
  return length;
}

bool IsValidUtf8(std::string_view text) {
  char32_t code = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t length = DecodeUtf8(text, at, code);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

void ToUtf16(std::string_view utf8, std::u16string& out) {
  out.clear();
  for (size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    char32_t code = byte;
    // ASCII bytes never reach the decoder, so a length of 0 means a byte of 0x80 or above, which
    // the escape maps into U+DC80..U+DCFF.
    const size_t length = byte < 0x80 ? 1 : DecodeUtf8(utf8, i, code);
    if (length == 0) {
      out.push_back(static_cast<char16_t>(0xDC00 + byte));
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      // 0xD7C0 is 0xD800 - (0x10000 >> 10): for U+1F600 this gives 0xD7C0 + 0x7D = 0xD83D, then
      // 0xDC00 | 0x200 = 0xDE00.
      out.push_back(static_cast<char16_t>(0xD7C0 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 | (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
    i += length;
  }
}

namespace {

void AppendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string FromUtf16(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
      AppendUtf8(0x10000 + ((char32_t{unit} - 0xD800) << 10) + (utf16[++i] - 0xDC00), out);
    } else if (unit >= 0xDC80 && unit <= 0xDCFF) {
      out += static_cast<char>(unit - 0xDC00);
    } else {
      AppendUtf8(IsHighSurrogate(unit) || IsLowSurrogate(unit) ? 0xFFFD : unit, out);
    }
  }
  return out;
}

}  // namespace quarv

/*
 * Builds a percent-encoded path one byte at a time with uppercase hex digits, and recognises
 * address schemes by ASCII prefixes in any case.
 */
#include "util/Addresses.h"

#include "util/AsciiText.h"

namespace quarv {

namespace {

bool KeptAsItIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string PercentEncodedPath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(path.size());
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    // Every other byte becomes three characters: a blank becomes "%20", and a byte 0xC3 becomes
    // "%C3".
    if (KeptAsItIs(byte)) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0xF];
    }
  }
  return encoded;
}

bool IsWebAddress(std::string_view text) {
  return StartsWithIgnoringCase(text, "http://") || StartsWithIgnoringCase(text, "https://");
}

bool IsOpenableAddress(std::string_view text) {
  return IsWebAddress(text) || StartsWithIgnoringCase(text, "mailto:") ||
         StartsWithIgnoringCase(text, "file://");
}

}  // namespace quarv

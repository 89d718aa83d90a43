#include "sortgrid/TextCollation.h"

#include <cstring>
#include <cwchar>
#include <cwctype>

namespace quarv {
namespace {

inline unsigned char FoldAscii(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// Makes a locale the calling thread's for the lifetime of the object.
class tThreadLocale {
 public:
  explicit tThreadLocale(locale_t locale) : Previous_(uselocale(locale)) {}
  ~tThreadLocale() { uselocale(Previous_); }

 private:
  locale_t Previous_;
};

}  // namespace

int CompareFoldedBytes(std::string_view a, std::string_view b) {
  const size_t common = a.size() < b.size() ? a.size() : b.size();
  size_t i = 0;
  while (i < common) {
    // Texts of one listing share long prefixes (paths): skip equal bytes a word at a time.
    while (i + 8 <= common && std::memcmp(a.data() + i, b.data() + i, 8) == 0) i += 8;
    const size_t end = i + 8 < common ? i + 8 : common;
    for (; i < end; ++i) {
      if (a[i] == b[i]) continue;
      const unsigned char ca = FoldAscii(static_cast<unsigned char>(a[i]));
      const unsigned char cb = FoldAscii(static_cast<unsigned char>(b[i]));
      if (ca != cb) return ca < cb ? -1 : 1;
    }
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

tTextCollation::tTextCollation(const std::string& localeName) {
  if (!localeName.empty()) {
    Locale_ = newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK, localeName.c_str(), nullptr);
  }
  if (Locale_ == nullptr) return;
  const tThreadLocale scope(Locale_);
  for (wint_t c = 0; c < 128; ++c) AsciiLower_[c] = static_cast<wchar_t>(std::towlower(c));
}

tTextCollation::~tTextCollation() {
  if (Locale_ != nullptr) freelocale(Locale_);
}

void tTextCollation::FoldInto(std::string_view text, std::wstring& folded) {
  folded.resize(text.size());  // never more characters than bytes
  size_t length = 0;
  for (size_t i = 0; i < text.size();) {
    // Most names are ASCII: fold those bytes from a table, without the locale's conversions.
    // A complete character or a failed one leaves the conversion state initial, so an ASCII
    // byte always starts a character here.
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      folded[length++] = AsciiLower_[byte];
      ++i;
      continue;
    }
    std::mbstate_t state{};
    wchar_t wc = 0;
    const size_t used = std::mbrtowc(&wc, text.data() + i, text.size() - i, &state);
    if (used == 0 || used > text.size() - i) {
      // A byte that is no character of the locale keeps its place as a code of its own
      // (the range of lone surrogates, which no valid text contains).
      wc = static_cast<wchar_t>(0xDC00 + byte);
      i += 1;
    } else {
      i += used;
    }
    folded[length++] = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(wc)));
  }
  folded.resize(length);
}

int tTextCollation::Compare(std::string_view a, std::string_view b) {
  if (Locale_ == nullptr) return CompareFoldedBytes(a, b);
  const tThreadLocale scope(Locale_);
  FoldInto(a, FoldedA_);
  FoldInto(b, FoldedB_);
  return std::wcscoll(FoldedA_.c_str(), FoldedB_.c_str());
}

}  // namespace quarv

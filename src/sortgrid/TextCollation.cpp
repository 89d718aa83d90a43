/*
 * Orders and keys texts for sorting. CompareFoldedBytes compares two byte strings with the ASCII
 * capitals folded to lower case. tTextCollation builds primary keys through a collator it opens
 * for any locale not named as the C locale, and otherwise folds ASCII itself, appending the
 * platform path separator.
 */
#include "sortgrid/TextCollation.h"

#include <cstring>

#include "platform/PlatformPaths.h"
#include "util/LocaleSettings.h"

namespace quarv {
namespace {

inline unsigned char FoldAscii(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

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
      // Bytes are compared as unsigned after folding, so "B" against "a" becomes 'b' against 'a'
      // and gives 1. Bytes outside A–Z stay as they are.
      const unsigned char ca = FoldAscii(static_cast<unsigned char>(a[i]));
      const unsigned char cb = FoldAscii(static_cast<unsigned char>(b[i]));
      if (ca != cb) return ca < cb ? -1 : 1;
    }
  }
  // When one text is a prefix of the other, the shorter comes first, so "ab" sorts before "abc".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

tTextCollation::tTextCollation(const std::string& localeName)
    : Separator_(PlatformPaths().Separator()) {
  if (!IsCLocaleName(localeName)) Collator_ = OpenCollator(localeName, Separator_);
}

bool tTextCollation::PrimaryKey(std::string_view piece, bool separatorFollows, std::string& key) {
  if (Collator_) return Collator_->PrimaryKey(piece, separatorFollows, key);
  key.clear();
  for (char c : piece) key += static_cast<char>(FoldAscii(static_cast<unsigned char>(c)));
  if (separatorFollows) key += Separator_;
  return true;
}

}  // namespace quarv

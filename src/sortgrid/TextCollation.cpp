#include "sortgrid/TextCollation.h"

#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uset.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/PlatformPaths.h"
#include "util/LocaleSettings.h"
#include "util/Utf8.h"

namespace quarv {
namespace {

inline unsigned char FoldAscii(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// Characters of the root collation whose elements carry the primary weight of the path
// separator: of "/", and of "\".
constexpr int32_t kRootSlashLike[] = {0x2100, 0x2101, 0x2105, 0x2106, 0x214D, 0xFF0F};
constexpr int32_t kRootBackslashLike[] = {0xFE68, 0xFF3C};

UCollator* OpenCollator(const std::string& icuLocale, UColAttributeValue strength) {
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = ucol_open(icuLocale.c_str(), &status);
  ucol_setAttribute(collator, UCOL_STRENGTH, strength, &status);
  ucol_setAttribute(collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
  ucol_setAttribute(collator, UCOL_CASE_LEVEL, UCOL_OFF, &status);
  if (U_FAILURE(status)) {
    ucol_close(collator);
    return nullptr;
  }
  return collator;
}

uint32_t PrimaryOf(UCollationElements* elements, UChar code) {
  UErrorCode status = U_ZERO_ERROR;
  ucol_setText(elements, &code, 1, &status);
  return ucol_primaryOrder(ucol_next(elements, &status));
}

bool HasPrimary(UCollationElements* elements, const UChar* text, int32_t length, uint32_t primary) {
  UErrorCode status = U_ZERO_ERROR;
  ucol_setText(elements, text, length, &status);
  for (int32_t element; (element = ucol_next(elements, &status)) != UCOL_NULLORDER;) {
    if (U_FAILURE(status)) return false;
    if (static_cast<uint32_t>(ucol_primaryOrder(element)) == primary) return true;
  }
  return false;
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
      const unsigned char ca = FoldAscii(static_cast<unsigned char>(a[i]));
      const unsigned char cb = FoldAscii(static_cast<unsigned char>(b[i]));
      if (ca != cb) return ca < cb ? -1 : 1;
    }
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::string IcuLocaleOf(std::string_view localeName) {
  std::string_view modifier;
  if (const size_t at = localeName.find('@'); at != std::string_view::npos) {
    modifier = localeName.substr(at + 1);
    localeName = localeName.substr(0, at);
  }
  localeName = localeName.substr(0, localeName.find('.'));
  // The C library names a script by a modifier; ICU puts it after the language.
  static constexpr std::pair<std::string_view, std::string_view> kScripts[] = {
      {"latin", "Latn"}, {"cyrillic", "Cyrl"}, {"devanagari", "Deva"}, {"iqtelif", "Latn"}};
  const size_t underscore = localeName.find('_');
  std::string icu(localeName.substr(0, underscore));
  for (const auto& [name, script] : kScripts) {
    if (modifier == name) icu.append("_").append(script);
  }
  if (underscore != std::string_view::npos) icu.append(localeName.substr(underscore));
  return icu;
}

void ToUtf16(std::string_view utf8, std::u16string& out) {
  out.clear();
  for (size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    char32_t code = byte;
    const size_t length = byte < 0x80 ? 1 : DecodeUtf8(utf8, i, code);
    if (length == 0) {
      out.push_back(static_cast<char16_t>(0xDC00 + byte));
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD7C0 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 | (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
    i += length;
  }
}

tTextCollation::tTextCollation(const std::string& localeName)
    : Separator_(static_cast<unsigned char>(PlatformPaths().Separator())) {
  if (IsCLocaleName(localeName)) return;
  const std::string icuLocale = IcuLocaleOf(localeName);
  Collator_ = OpenCollator(icuLocale, UCOL_SECONDARY);
  PrimaryCollator_ = OpenCollator(icuLocale, UCOL_PRIMARY);
  if (Collator_ == nullptr || PrimaryCollator_ == nullptr) {
    ucol_close(Collator_);
    ucol_close(PrimaryCollator_);
    Collator_ = PrimaryCollator_ = nullptr;
    return;
  }
  FindSeparatorLikeCharacters();
}

tTextCollation::~tTextCollation() {
  ucol_close(Collator_);
  ucol_close(PrimaryCollator_);
}

// The root's characters are known; a locale's tailoring may add some, or a contraction
// that reaches across the separator.
void tTextCollation::FindSeparatorLikeCharacters() {
  const std::span<const int32_t> root =
      Separator_ == u'/' ? std::span<const int32_t>(kRootSlashLike) : kRootBackslashLike;
  SeparatorLike_.assign(root.begin(), root.end());
  UErrorCode status = U_ZERO_ERROR;
  UCollationElements* elements = ucol_openElements(Collator_, nullptr, 0, &status);
  USet* tailored = ucol_getTailoredSet(Collator_, &status);
  if (U_FAILURE(status)) {
    SeparatorSplits_ = false;
  } else {
    const uint32_t separator = PrimaryOf(elements, Separator_);
    for (int32_t item = 0; item < uset_getItemCount(tailored); ++item) {
      UChar32 first = 0, last = 0;
      UChar string[64];
      UErrorCode itemStatus = U_ZERO_ERROR;
      const int32_t length = uset_getItem(tailored, item, &first, &last, string, 64, &itemStatus);
      if (length > 0 || U_FAILURE(itemStatus)) {  // a contraction
        const std::u16string_view contraction(reinterpret_cast<const char16_t*>(string),
                                              U_FAILURE(itemStatus) ? 0 : length);
        if (U_FAILURE(itemStatus) || contraction.find(Separator_) != std::u16string_view::npos ||
            HasPrimary(elements, string, length, separator)) {
          SeparatorSplits_ = false;
        }
        continue;
      }
      for (UChar32 code = first; code <= last; ++code) {
        UChar units[2];
        int32_t count = 0;
        U16_APPEND_UNSAFE(units, count, code);
        if (code != Separator_ && HasPrimary(elements, units, count, separator))
          SeparatorLike_.push_back(code);
      }
    }
  }
  uset_close(tailored);
  ucol_closeElements(elements);
  std::sort(SeparatorLike_.begin(), SeparatorLike_.end());
}

int tTextCollation::Compare(std::string_view a, std::string_view b) {
  if (Collator_ == nullptr) return CompareFoldedBytes(a, b);
  ToUtf16(a, TextA_);
  ToUtf16(b, TextB_);
  const auto* unitsA = reinterpret_cast<const UChar*>(TextA_.data());
  const auto* unitsB = reinterpret_cast<const UChar*>(TextB_.data());
  return ucol_strcoll(Collator_, unitsA, static_cast<int32_t>(TextA_.size()), unitsB,
                      static_cast<int32_t>(TextB_.size()));
}

bool tTextCollation::PrimaryKey(std::string_view piece, bool separatorFollows, std::string& key) {
  key.clear();
  if (Collator_ == nullptr) {
    for (char c : piece) key += static_cast<char>(FoldAscii(static_cast<unsigned char>(c)));
    if (separatorFollows) key += static_cast<char>(Separator_);
    return true;
  }
  if (!SeparatorSplits_) return false;
  ToUtf16(piece, TextA_);
  const auto* units = reinterpret_cast<const UChar*>(TextA_.data());
  auto length = static_cast<int32_t>(TextA_.size());
  for (int32_t i = 0; i < length;) {
    UChar32 code = 0;
    U16_NEXT(units, i, length, code);
    if (code >= SeparatorLike_.front() &&
        std::binary_search(SeparatorLike_.begin(), SeparatorLike_.end(), code))
      return false;
  }
  if (separatorFollows) {
    TextA_ += Separator_;
    units = reinterpret_cast<const UChar*>(TextA_.data());
    ++length;
  }
  if (KeyBuffer_.size() < 64) KeyBuffer_.resize(256);
  auto needed = ucol_getSortKey(PrimaryCollator_, units, length, KeyBuffer_.data(),
                                static_cast<int32_t>(KeyBuffer_.size()));
  if (static_cast<size_t>(needed) > KeyBuffer_.size()) {
    KeyBuffer_.resize(needed);
    needed = ucol_getSortKey(PrimaryCollator_, units, length, KeyBuffer_.data(), needed);
  }
  // Without its terminating zero byte, which no other byte of a key equals.
  key.assign(reinterpret_cast<const char*>(KeyBuffer_.data()), needed > 0 ? needed - 1 : 0);
  return true;
}

}  // namespace quarv

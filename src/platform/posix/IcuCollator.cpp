// The text order of a locale through ICU collators: secondary strength for the order
// itself, primary strength for the keys of path pieces. ICU weighs the escaped invalid bytes
// (U+DC80 and above) by value, after the letters of every script.
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uset.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <span>
#include <vector>

#include "platform/Collator.h"
#include "platform/posix/IcuLocale.h"
#include "util/Utf8.h"

namespace quarv {
namespace {

// Characters of the root collation whose elements carry the primary weight of the path
// separator: of "/", and of "\".
constexpr int32_t kRootSlashLike[] = {0x2100, 0x2101, 0x2105, 0x2106, 0x214D, 0xFF0F};
constexpr int32_t kRootBackslashLike[] = {0xFE68, 0xFF3C};

UCollator* OpenIcuCollator(const std::string& icuLocale, UColAttributeValue strength) {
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

class tIcuCollator : public tCollator {
 public:
  tIcuCollator(UCollator* collator, UCollator* primary, char16_t separator)
      : Separator_(separator), Collator_(collator), PrimaryCollator_(primary) {
    FindSeparatorLikeCharacters();
  }
  ~tIcuCollator() override {
    ucol_close(Collator_);
    ucol_close(PrimaryCollator_);
  }
  tIcuCollator(const tIcuCollator&) = delete;
  tIcuCollator& operator=(const tIcuCollator&) = delete;

  int Compare(std::string_view a, std::string_view b) override {
    ToUtf16(a, TextA_);
    ToUtf16(b, TextB_);
    const auto* unitsA = reinterpret_cast<const UChar*>(TextA_.data());
    const auto* unitsB = reinterpret_cast<const UChar*>(TextB_.data());
    return ucol_strcoll(Collator_, unitsA, static_cast<int32_t>(TextA_.size()), unitsB,
                        static_cast<int32_t>(TextB_.size()));
  }

  bool PrimaryKey(std::string_view piece, bool separatorFollows, std::string& key) override;

 private:
  void FindSeparatorLikeCharacters();

  const char16_t Separator_;
  UCollator* Collator_;                 // secondary strength: the order itself
  UCollator* PrimaryCollator_;          // primary strength: the keys of pieces
  std::vector<int32_t> SeparatorLike_;  // sorted code points besides it with its weight
  bool SeparatorSplits_ = true;         // no contraction of the locale involves it
  std::u16string TextA_, TextB_;        // reused so that comparisons rarely allocate
  std::vector<uint8_t> KeyBuffer_;
};

// The root's characters are known; a locale's tailoring may add some, or a contraction
// that reaches across the separator.
void tIcuCollator::FindSeparatorLikeCharacters() {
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

bool tIcuCollator::PrimaryKey(std::string_view piece, bool separatorFollows, std::string& key) {
  key.clear();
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

}  // namespace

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

std::unique_ptr<tCollator> OpenCollator(const std::string& localeName, char separator) {
  const std::string icuLocale = IcuLocaleOf(localeName);
  UCollator* collator = OpenIcuCollator(icuLocale, UCOL_SECONDARY);
  UCollator* primary = OpenIcuCollator(icuLocale, UCOL_PRIMARY);
  if (collator == nullptr || primary == nullptr) {
    ucol_close(collator);
    ucol_close(primary);
    return nullptr;
  }
  return std::make_unique<tIcuCollator>(collator, primary, static_cast<unsigned char>(separator));
}

}  // namespace quarv

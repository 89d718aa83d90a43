// The text order of a locale through the system's sorting: CompareStringEx for the order
// itself, the primary part of LCMapStringEx's sort keys for the keys of path pieces. The
// comparison and the keys take the same flags, so that a key's order is the comparison's.
#include "platform/Collator.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/windows/WideText.h"
#include "util/Utf8.h"

namespace quarv {
namespace {

// Case is ignored, and so are width and kana type, which the system weighs with case;
// accents count. Punctuation, blanks and the separator are weighed as symbols instead of
// being passed over.
constexpr DWORD kOrderFlags =
    NORM_IGNORECASE | NORM_IGNOREWIDTH | NORM_IGNOREKANATYPE | SORT_STRINGSORT;

// A sort key holds the primary weights, then the accents, the case and special weights,
// each part ended by this byte, which no weight holds.
constexpr char kEndOfWeights = 1;

const wchar_t* Units(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.data());
}

class tSystemCollator : public tCollator {
 public:
  tSystemCollator(std::wstring locale, char16_t separator)
      : Locale_(std::move(locale)), Separator_(separator) {
    SeparatorSplits_ = PrimaryWeights(std::u16string(1, separator), SeparatorWeights_) &&
                       !SeparatorWeights_.empty();
  }

  int Compare(std::string_view a, std::string_view b) override {
    ToUtf16(a, TextA_);
    ToUtf16(b, TextB_);
    const int result = CompareStringEx(Locale_.c_str(), kOrderFlags, Units(TextA_),
                                       static_cast<int>(TextA_.size()), Units(TextB_),
                                       static_cast<int>(TextB_.size()), nullptr, nullptr, 0);
    // Only texts too long for the call fail; they order by their units, the same every time.
    if (result == 0) return TextA_.compare(TextB_);
    return result - CSTR_EQUAL;
  }

  bool PrimaryKey(std::string_view piece, bool separatorFollows, std::string& key) override {
    key.clear();
    if (!SeparatorSplits_) return false;
    ToUtf16(piece, TextA_);
    // A character that weighs like the separator (a fullwidth one) breaks the pieces' order.
    // The search may also meet the weights across two characters: the texts are then only
    // compared instead of ranked.
    if (!PrimaryWeights(TextA_, key) || key.find(SeparatorWeights_) != std::string::npos)
      return false;
    if (!separatorFollows) return true;
    TextA_ += Separator_;
    // The locale's rules must not join the piece's end with the separator.
    if (!PrimaryWeights(TextA_, Joined_) || Joined_ != key + SeparatorWeights_) return false;
    key.swap(Joined_);
    return true;
  }

 private:
  bool PrimaryWeights(const std::u16string& text, std::string& weights) {
    weights.clear();
    if (text.empty()) return true;
    // With LCMAP_SORTKEY the output is bytes, and its size is counted in bytes.
    const auto map = [&](char* out, size_t size) {
      return LCMapStringEx(Locale_.c_str(), LCMAP_SORTKEY | kOrderFlags, Units(text),
                           static_cast<int>(text.size()), reinterpret_cast<wchar_t*>(out),
                           static_cast<int>(size), nullptr, nullptr, 0);
    };
    int bytes = map(Key_.data(), Key_.size());
    if (bytes == 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
      Key_.resize(map(nullptr, 0));
      bytes = map(Key_.data(), Key_.size());
    }
    if (bytes == 0) return false;
    const char* end = std::find(Key_.data(), Key_.data() + bytes, kEndOfWeights);
    weights.assign(Key_.data(), static_cast<size_t>(end - Key_.data()));
    return true;
  }

  const std::wstring Locale_;
  const char16_t Separator_;
  std::string SeparatorWeights_;
  bool SeparatorSplits_ = false;
  std::u16string TextA_, TextB_;  // reused so that comparisons rarely allocate
  std::string Joined_;
  std::vector<char> Key_ = std::vector<char>(256);
};

}  // namespace

std::unique_ptr<tCollator> OpenCollator(const std::string& localeName, char separator) {
  const std::wstring locale = WideText(localeName);
  if (!IsValidLocaleName(locale.c_str())) return nullptr;
  return std::make_unique<tSystemCollator>(locale, static_cast<unsigned char>(separator));
}

}  // namespace quarv

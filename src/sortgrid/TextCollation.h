#pragma once
// Case-insensitive order of texts in the user's collation locale. Without a locale (or one
// the system does not know) texts are ordered by their ASCII-case-folded bytes, which
// needs no allocation; with one, case-folded wide copies are collated in that locale.
#include <locale.h>

#include <string>
#include <string_view>

namespace quarv {

class tTextCollation {
 public:
  explicit tTextCollation(const std::string& localeName);
  ~tTextCollation();
  tTextCollation(const tTextCollation&) = delete;
  tTextCollation& operator=(const tTextCollation&) = delete;

  // Negative, 0 or positive.
  int Compare(std::string_view a, std::string_view b);
  // True when Compare is CompareFoldedBytes.
  bool IsFoldedByteOrder() const { return Locale_ == nullptr; }

 private:
  void FoldInto(std::string_view text, std::wstring& folded);

  locale_t Locale_ = nullptr;
  wchar_t AsciiLower_[128] = {};    // the locale's lower case of each ASCII character
  std::wstring FoldedA_, FoldedB_;  // reused so that comparisons do not allocate
};

// ASCII letters folded to lower case, then unsigned byte order; a prefix is smaller.
int CompareFoldedBytes(std::string_view a, std::string_view b);

}  // namespace quarv

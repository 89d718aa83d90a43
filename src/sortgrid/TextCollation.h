#pragma once
// Case-insensitive order of texts in the user's collation locale. In the C and POSIX
// locales (an empty name), and where the platform has no order for the locale, texts are
// ordered by their ASCII-case-folded bytes; otherwise by the platform's collator
// (platform/Collator.h) for the platform's path separator.
#include <memory>
#include <string>
#include <string_view>

#include "platform/Collator.h"

namespace quarv {

// ASCII letters folded to lower case, then unsigned byte order; a prefix is smaller.
int CompareFoldedBytes(std::string_view a, std::string_view b);

class tTextCollation {
 public:
  explicit tTextCollation(const std::string& localeName);

  // Negative, 0 or positive.
  int Compare(std::string_view a, std::string_view b) {
    return Collator_ ? Collator_->Compare(a, b) : CompareFoldedBytes(a, b);
  }
  bool IsFoldedByteOrder() const { return Collator_ == nullptr; }

  // The key of a piece of a path-like text, as tCollator::PrimaryKey gives it; in the folded
  // byte order the folded bytes, with the separator when one follows.
  bool PrimaryKey(std::string_view piece, bool separatorFollows, std::string& key);

 private:
  const char Separator_;
  std::unique_ptr<tCollator> Collator_;
};

}  // namespace quarv

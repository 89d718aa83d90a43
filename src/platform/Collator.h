#pragma once
// The case-insensitive text order of a collation locale, as the platform's own services
// give it (ICU on POSIX, the system's sort keys on Windows). Texts are UTF-8; a byte that
// begins no well-formed character counts as a character of its own (ToUtf16), so any text
// compares without failing, the same way every time.
#include <memory>
#include <string>
#include <string_view>

namespace quarv {

class tCollator {
 public:
  virtual ~tCollator() = default;
  // Negative, 0 or positive: case is ignored, accents count, and punctuation, blanks and
  // the path separator are not ignorable, so that the rows of one folder stand together.
  virtual int Compare(std::string_view a, std::string_view b) = 0;
  // Path-like texts can be ordered piece by piece: at the primary level a text orders as
  // the sequence of its pieces between path separators, each piece compared with the
  // separator that follows it (or with the end of the text). PrimaryKey gives a piece's key
  // for that, compared byte by byte; false when the piece holds a character whose
  // collation elements include the separator's primary weight (for "/": U+FF0F, U+2100,
  // ...), or the locale's rules join the separator with what stands next to it, which
  // breaks the rule. Texts that are equal at the primary level are then ordered by Compare.
  virtual bool PrimaryKey(std::string_view piece, bool separatorFollows, std::string& key) = 0;
};

// The order of the locale (as the environment names it, LocaleSettings' CollationLocale)
// for texts whose path separator is separator; nullptr where the platform has none for
// it, and the texts order by their case-folded bytes.
std::unique_ptr<tCollator> OpenCollator(const std::string& localeName, char separator);

}  // namespace quarv

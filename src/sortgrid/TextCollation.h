#pragma once
// Case-insensitive order of texts in the user's collation locale. In the C and POSIX
// locales (an empty name) texts are ordered by their ASCII-case-folded bytes. Otherwise an
// ICU collator of the locale orders them at the secondary strength (case ignored, accents
// count) with punctuation, blanks and the path separator ("/") not ignorable, so that the
// rows of one folder stand together.
//
// Bytes that are not valid UTF-8 each count as a character of their own, U+DC80 + (byte -
// 0x80) (the "surrogate escape"); ICU weighs these unassigned code points by value, after
// the letters of every script. So any name compares without failing, the same way every
// time, and two names that differ only in an invalid byte never compare equal.
#include <string>
#include <string_view>
#include <vector>

struct UCollator;

namespace quarv {

class tTextCollation {
 public:
  explicit tTextCollation(const std::string& localeName);
  ~tTextCollation();
  tTextCollation(const tTextCollation&) = delete;
  tTextCollation& operator=(const tTextCollation&) = delete;

  // Negative, 0 or positive.
  int Compare(std::string_view a, std::string_view b);
  bool IsFoldedByteOrder() const { return Collator_ == nullptr; }

  // Path-like texts can be ordered piece by piece: at the primary level a text orders as
  // the sequence of its pieces between the platform's path separators, each piece compared
  // with the separator that follows it (or with the end of the text). PrimaryKey gives a
  // piece's key for that, compared byte by byte; false when the piece holds a character
  // whose collation elements include the separator's primary weight (for "/": U+FF0F,
  // U+2100, ...), which breaks the rule. Texts that are equal at the primary level are then
  // ordered by Compare.
  bool PrimaryKey(std::string_view piece, bool separatorFollows, std::string& key);

 private:
  void FindSeparatorLikeCharacters();

  const char16_t Separator_;
  UCollator* Collator_ = nullptr;         // secondary strength: the order itself
  UCollator* PrimaryCollator_ = nullptr;  // primary strength: the keys of pieces
  std::vector<int32_t> SeparatorLike_;    // sorted code points besides it with its weight
  bool SeparatorSplits_ = true;           // no contraction of the locale involves it
  std::u16string TextA_, TextB_;          // reused so that comparisons rarely allocate
  std::vector<uint8_t> KeyBuffer_;
};

// ASCII letters folded to lower case, then unsigned byte order; a prefix is smaller.
int CompareFoldedBytes(std::string_view a, std::string_view b);

// The ICU locale of a C library locale name: de_DE.UTF-8 gives de_DE, sr_RS.UTF-8@latin
// gives sr_Latn_RS.
std::string IcuLocaleOf(std::string_view localeName);

// The text in UTF-16, invalid bytes escaped as described above.
void ToUtf16(std::string_view utf8, std::u16string& out);

}  // namespace quarv

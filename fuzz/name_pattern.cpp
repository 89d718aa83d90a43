// The name pattern matchers against a reference that reads the pattern into tokens first and
// then tries every way to split the name: "*" takes any run of characters, "?" one
// character, every other pattern character is literal. Exclude patterns add classes and
// "\" escapes. In a UTF-8 locale the characters of a valid UTF-8 name are its whole
// sequences, and so are those of the pattern, a byte that begins none being one of its own.
#include <cctype>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "FuzzInput.h"
#include "output/walk/NamePattern.h"
#include "util/Utf8.h"

namespace quarv::fuzz {
namespace {

// The characters of a text: whole sequences where they are well-formed and whole is set,
// else bytes.
std::vector<std::string> Characters(const std::string& text, bool whole) {
  std::vector<std::string> characters;
  for (size_t i = 0; i < text.size();) {
    char32_t code = 0;
    const size_t length = whole ? std::max<size_t>(DecodeUtf8(text, i, code), 1) : 1;
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

// A character's number for a class: its code point when it is a whole sequence of more than
// one byte or ASCII, else its byte; a stray byte of a UTF-8 text is told apart from every
// code point.
uint32_t Number(const std::string& character, bool whole) {
  char32_t code = static_cast<unsigned char>(character[0]);
  if (!whole) return code;
  return DecodeUtf8(character, 0, code) == character.size() ? code : 0x200000 + code;
}

bool InNamedClass(const std::string& name, uint32_t c) {
  if (c > 0x7F) return false;
  const int ascii = static_cast<int>(c);
  if (name == "alnum") return std::isalnum(ascii);
  if (name == "alpha") return std::isalpha(ascii);
  if (name == "blank") return std::isblank(ascii);
  if (name == "cntrl") return std::iscntrl(ascii);
  if (name == "digit") return std::isdigit(ascii);
  if (name == "graph") return std::isgraph(ascii);
  if (name == "lower") return std::islower(ascii);
  if (name == "print") return std::isprint(ascii);
  if (name == "punct") return std::ispunct(ascii);
  if (name == "space") return std::isspace(ascii);
  if (name == "upper") return std::isupper(ascii);
  return name == "xdigit" && std::isxdigit(ascii);
}

bool IsNamedClass(const std::string& name) {
  for (const char* known : {"alnum", "alpha", "blank", "cntrl", "digit", "graph", "lower", "print",
                            "punct", "space", "upper", "xdigit"})
    if (name == known) return true;
  return false;
}

struct tToken {
  enum { Star, Any, Literal, Class } Kind = Literal;
  std::string Text;  // a literal character
  bool Negated = false;
  std::vector<std::pair<uint32_t, uint32_t>> Ranges;
  std::vector<std::string> Named;

  bool Takes(const std::string& character, bool whole) const {
    if (Kind == Any) return true;
    if (Kind == Literal) return Text == character;
    const uint32_t c = Number(character, whole);
    bool in = false;
    for (const auto& [low, high] : Ranges) in = in || (low <= c && c <= high);
    for (const std::string& named : Named) in = in || InNamedClass(named, c);
    return in != Negated;
  }
};

// The class whose "[" is pattern[0] of the characters, as a token with the number of
// characters it spans; 0 when no "]" closes it.
size_t ReadClass(const std::vector<std::string>& pattern, size_t at, bool whole, tToken& token) {
  token = tToken();
  token.Kind = tToken::Class;
  size_t i = at + 1;
  if (i < pattern.size() && (pattern[i] == "!" || pattern[i] == "^")) {
    token.Negated = true;
    ++i;
  }
  const size_t first = i;
  const auto member = [&]() {
    if (pattern[i] == "\\" && i + 1 < pattern.size()) ++i;
    return Number(pattern[i++], whole);
  };
  while (i < pattern.size()) {
    if (pattern[i] == "]" && i > first) return i + 1 - at;
    if (pattern[i] == "[" && i + 1 < pattern.size() && pattern[i + 1] == ":") {
      std::string name;
      size_t end = i + 2;
      while (end + 1 < pattern.size() && !(pattern[end] == ":" && pattern[end + 1] == "]"))
        name += pattern[end++];
      if (end + 1 < pattern.size() && IsNamedClass(name)) {
        token.Named.push_back(name);
        i = end + 2;
        continue;
      }
    }
    const uint32_t low = member();
    uint32_t high = low;
    if (i + 1 < pattern.size() && pattern[i] == "-" && pattern[i + 1] != "]") {
      ++i;
      high = member();
    }
    token.Ranges.emplace_back(low, high);
  }
  return 0;
}

std::vector<tToken> Tokens(const std::string& text, bool exclude, bool whole) {
  const std::vector<std::string> pattern = Characters(text, whole);
  std::vector<tToken> tokens;
  for (size_t i = 0; i < pattern.size();) {
    tToken token;
    size_t span = 0;
    if (pattern[i] == "*") {
      token.Kind = tToken::Star;
    } else if (pattern[i] == "?") {
      token.Kind = tToken::Any;
    } else if (exclude && pattern[i] == "[") {
      span = ReadClass(pattern, i, whole, token);
    } else if (exclude && pattern[i] == "\\" && i + 1 < pattern.size()) {
      ++i;
    }
    if (span == 0) {
      if (token.Kind == tToken::Class) token = {};
      if (token.Kind == tToken::Literal) token.Text = pattern[i];
      span = 1;
    }
    tokens.push_back(token);
    i += span;
  }
  return tokens;
}

// Remembers what was decided for each (character, token), so that many stars cost no
// exponential time.
class tReference {
 public:
  tReference(std::vector<std::string> name, std::vector<tToken> tokens, bool whole)
      : Name_(std::move(name)),
        Tokens_(std::move(tokens)),
        Whole_(whole),
        Known_((Name_.size() + 1) * (Tokens_.size() + 1), kUnknown) {}

  bool Match(size_t n = 0, size_t t = 0) {
    int8_t& known = Known_[n * (Tokens_.size() + 1) + t];
    if (known == kUnknown) known = Decide(n, t);
    return known == 1;
  }

 private:
  static constexpr int8_t kUnknown = -1;

  bool Decide(size_t n, size_t t) {
    if (t == Tokens_.size()) return n == Name_.size();
    if (Tokens_[t].Kind == tToken::Star)
      return Match(n, t + 1) || (n < Name_.size() && Match(n + 1, t));
    return n < Name_.size() && Tokens_[t].Takes(Name_[n], Whole_) && Match(n + 1, t + 1);
  }

  std::vector<std::string> Name_;
  std::vector<tToken> Tokens_;
  bool Whole_;
  std::vector<int8_t> Known_;
};

}  // namespace
}  // namespace quarv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quarv::fuzz;
  tFuzzInput input(data, size);
  const uint8_t mode = input.Byte();
  const bool utf8 = mode & 1, exclude = mode & 2;
  const std::string pattern = input.Text('\0');
  const std::string name = input.Rest();
  const bool got = exclude ? quarv::MatchesExcludePattern(name, pattern, utf8)
                           : quarv::MatchesPattern(name, pattern, utf8);
  const bool whole = utf8 && quarv::IsValidUtf8(name);
  tReference reference(Characters(name, whole), Tokens(pattern, exclude, whole), whole);
  Check(got == reference.Match(), got ? "matched" : "did not match");
  if (exclude && (!whole || quarv::IsValidUtf8(pattern))) {
    // The parts put back together, literals escaped, are the same pattern (where no escape
    // parts a character's bytes).
    std::string joined;
    for (const quarv::tPatternPart& part : quarv::ExcludePatternParts(pattern)) {
      if (part.Wildcard) {
        joined += part.Text;
        continue;
      }
      for (char c : part.Text)
        joined += std::string(c == '\\' || c == '*' || c == '?' || c == '[' ? "\\" : "") + c;
    }
    Check(quarv::MatchesExcludePattern(name, joined, utf8) == got, "parts");
  }
  return 0;
}

// The file-name pattern matcher against a reference that tries every way to split the name:
// "*" takes any run of characters, "?" one character, every other pattern byte is literal.
// In a UTF-8 locale the characters of a valid UTF-8 name are its whole sequences.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "FuzzInput.h"
#include "output/walk/NamePattern.h"
#include "util/Utf8.h"

namespace quarv::fuzz {
namespace {

std::vector<std::string> Characters(const std::string& name, bool utf8) {
  std::vector<std::string> characters;
  const bool whole = utf8 && IsValidUtf8(name);
  for (size_t i = 0; i < name.size();) {
    size_t length = 1;
    while (whole && i + length < name.size() && (name[i + length] & 0xC0) == 0x80) ++length;
    characters.push_back(name.substr(i, length));
    i += length;
  }
  return characters;
}

// Remembers what was decided for each (character, pattern position), so that many stars
// cost no exponential time.
class tReference {
 public:
  tReference(std::vector<std::string> name, std::string pattern)
      : Name_(std::move(name)),
        Pattern_(std::move(pattern)),
        Known_((Name_.size() + 1) * (Pattern_.size() + 1), kUnknown) {}

  bool Match(size_t n = 0, size_t p = 0) {
    int8_t& known = Known_[n * (Pattern_.size() + 1) + p];
    if (known == kUnknown) known = Decide(n, p);
    return known == 1;
  }

 private:
  static constexpr int8_t kUnknown = -1;

  bool Decide(size_t n, size_t p) {
    if (p == Pattern_.size()) return n == Name_.size();
    if (Pattern_[p] == '*') return Match(n, p + 1) || (n < Name_.size() && Match(n + 1, p));
    if (n == Name_.size()) return false;
    if (Pattern_[p] == '?') return Match(n + 1, p + 1);
    const std::string& character = Name_[n];
    return Pattern_.compare(p, character.size(), character) == 0 &&
           Match(n + 1, p + character.size());
  }

  std::vector<std::string> Name_;
  std::string Pattern_;
  std::vector<int8_t> Known_;
};

}  // namespace
}  // namespace quarv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quarv::fuzz;
  tFuzzInput input(data, size);
  const bool utf8 = input.Flag();
  const std::string pattern = input.Text('\0');
  const std::string name = input.Rest();
  const bool got = quarv::MatchesPattern(name, pattern, utf8);
  tReference reference(Characters(name, utf8), pattern);
  Check(got == reference.Match(), got ? "matched" : "did not match");
  return 0;
}

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "output/walk/NamePattern.h"
#include "util/Utf8.h"

namespace quarv {
namespace {

TEST(NamePattern, Cases) {
  const std::tuple<const char*, const char*, bool, bool> cases[] = {
      // name, pattern, in a UTF-8 locale, matches
      {"a.txt", "*.txt", false, true},
      {".hidden", "*", false, true},
      {"a.TXT", "*.txt", false, false},
      {"abc", "a?c", false, true},
      {"ac", "a?c", false, false},
      {"a*b", "a*b", false, true},
      {"noext", "*.*", false, false},
      {"x", "", false, false},
      {"aXbXc", "a*b*c", false, true},
      // a "*" in a name is an ordinary character, matched by "*" like any other
      {"*notes.txt", "*", false, true},
      {"*notes.txt", "*.txt", false, true},
      {"**", "*", false, true},
      {"**", "*.txt", false, false},
      {"a*", "a?", false, true},
      {"a?", "a*", false, true},
      // classes and escapes are the exclude patterns' only: here "[" and "\\" are literal
      {"a[1].txt", "a[1].txt", false, true},
      {"a1.txt", "a[1].txt", false, false},
      {"a\\*b", "a\\*b", false, true},
      {"a*b", "a\\*b", false, false},
      // "?" takes one character of a UTF-8 name, one byte of anything else
      {"\xC3\xA9.txt", "?.txt", true, true},
      {"\xC3\xA9.txt", "??.txt", true, false},
      {"\xC3\xA9.txt", "?.txt", false, false},
      {"\xC3\xA9.txt", "??.txt", false, true},
      {"\xE2\x82\xAC\xF0\x9F\x98\x80", "??", true, true},
      {"\xE2\x82\xAC\xF0\x9F\x98\x80", "*?", true, true},
      {"\xE2\x82\xAC\xF0\x9F\x98\x80", "*??", true, true},
      {"\xE2\x82\xAC\xF0\x9F\x98\x80", "*???", true, false},
      {"\xFF\xFE.txt", "??.txt", true, true},  // not UTF-8: byte by byte
      {"\xC3.txt", "?.txt", true, true},
      // a pattern byte that is not UTF-8 never matches a part of a character (found by fuzzing)
      {"\xF3\x8B\x8B\x9E&", "*\xF3\x8B*", true, false},
      {"\xC3\xA9", "\xC3?", true, false},
      {"\xC3\xA9", "\xC3?", false, true},
  };
  for (auto [name, pattern, utf8, matches] : cases)
    EXPECT_EQ(MatchesPattern(name, pattern, utf8), matches)
        << name << " " << pattern << " " << utf8;
}

TEST(NamePattern, ValidUtf8) {
  const std::pair<const char*, bool> cases[] = {
      {"plain", true},         {"\xC3\xA9", true},          {"\xF4\x8F\xBF\xBF", true},
      {"\xC3", false},         {"\xC0\xAF", false},         {"\xE0\x80\xAF", false},
      {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false}, {"\xA9", false},
      {"\xE2\x82", false}};
  for (auto [text, valid] : cases) EXPECT_EQ(IsValidUtf8(text), valid) << text;
}

// The characters of a name: whole UTF-8 sequences when it is valid UTF-8, else bytes.
std::vector<std::string> Characters(const std::string& name, bool utf8) {
  std::vector<std::string> chars;
  const bool whole = utf8 && IsValidUtf8(name);
  for (size_t i = 0; i < name.size();) {
    size_t length = 1;
    if (whole) {
      while (i + length < name.size() && (name[i + length] & 0xC0) == 0x80) ++length;
    }
    chars.push_back(name.substr(i, length));
    i += length;
  }
  return chars;
}

// A reference matcher that tries every split: slow, but plainly right.
bool ReferenceMatch(const std::vector<std::string>& name, size_t n, const std::string& pattern,
                    size_t p) {
  if (p == pattern.size()) return n == name.size();
  if (pattern[p] == '*')
    return ReferenceMatch(name, n, pattern, p + 1) ||
           (n < name.size() && ReferenceMatch(name, n + 1, pattern, p));
  if (n == name.size()) return false;
  if (pattern[p] == '?') return ReferenceMatch(name, n + 1, pattern, p + 1);
  return pattern.compare(p, name[n].size(), name[n]) == 0 &&
         ReferenceMatch(name, n + 1, pattern, p + name[n].size());
}

// Every text of up to maxLength symbols of the alphabet.
std::vector<std::string> AllTexts(const std::vector<std::string>& alphabet, size_t maxLength) {
  std::vector<std::string> texts = {""};
  for (size_t begin = 0, length = 0; length < maxLength; ++length) {
    const size_t end = texts.size();
    for (size_t i = begin; i < end; ++i)
      for (const std::string& symbol : alphabet) texts.push_back(texts[i] + symbol);
    begin = end;
  }
  return texts;
}

TEST(NamePattern, AgreesWithAReferenceMatcher) {
  const std::vector<std::string> ascii = {"a", "b", "*", "?", "."};
  const std::vector<std::string> texts = AllTexts(ascii, 4);
  for (const std::string& name : texts) {
    const std::vector<std::string> chars = Characters(name, false);
    for (const std::string& pattern : texts)
      ASSERT_EQ(MatchesPattern(name, pattern), ReferenceMatch(chars, 0, pattern, 0))
          << "'" << name << "' '" << pattern << "'";
  }
  // Multi-byte characters, a lone continuation byte and an invalid byte in names.
  const std::vector<std::string> names =
      AllTexts({"a", "*", "\xC3\xA9", "\xF0\x9F\x98\x80", "\xA9", "\xFF"}, 4);
  const std::vector<std::string> patterns = AllTexts({"a", "*", "?", "\xC3\xA9"}, 4);
  for (bool utf8 : {false, true}) {
    for (const std::string& name : names) {
      const std::vector<std::string> chars = Characters(name, utf8);
      for (const std::string& pattern : patterns)
        ASSERT_EQ(MatchesPattern(name, pattern, utf8), ReferenceMatch(chars, 0, pattern, 0))
            << "'" << name << "' '" << pattern << "' " << utf8;
    }
  }
}

}  // namespace
}  // namespace quarv

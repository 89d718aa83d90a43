// UTF-8 to UTF-16 for the system's text services, with the bytes that form no character kept.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "util/Utf8.h"

namespace quarv {
namespace {

TEST(Utf16, InvalidBytesBecomeCharactersOfTheirOwn) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"a\xFF", u"a\xDCFF"},
      {"\xC3\xA4", u"\u00E4"},
      {"\xC3", u"\xDCC3"},
      {"\xE2\x82", u"\xDCE2\xDC82"},
      {"\xE2\x82\xAC", u"\u20AC"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xC0\xAF", u"\xDCC0\xDCAF"},                      // overlong
      {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},            // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},  // above U+10FFFF
      {"\xC3\x28", u"\xDCC3("},
  };
  std::u16string out;
  for (const auto& [utf8, utf16] : cases) {
    ToUtf16(utf8, out);
    EXPECT_EQ(out, utf16) << utf8;
  }
}

TEST(Utf16, BackToUtf8GivesTheBytesAgain) {
  for (const std::string text : {"a\xFF", "\xC3\xA4", "\xC3", "\xE2\x82", "\xF0\x9F\x98\x80",
                                 "\xED\xA0\x80", "\xC3\x28", "plain/name.txt"}) {
    std::u16string wide;
    ToUtf16(text, wide);
    EXPECT_EQ(FromUtf16(wide), text) << text;
  }
  // Surrogates that no byte stands for, unpaired.
  EXPECT_EQ(FromUtf16(u"a\xD800"
                      u"b\xDC20"),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
}

}  // namespace
}  // namespace quarv

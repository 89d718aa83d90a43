#include <gtest/gtest.h>

#include <utility>

#include "util/Addresses.h"

namespace quarv {
namespace {

TEST(Addresses, EveryByteOutsideTheUnreservedOnesStandsAlone) {
  const struct {
    std::string Path, Encoded;
  } cases[] = {
      {"/home/u/a-b_c.d~e", "/home/u/a-b_c.d~e"},
      {"/a b/%/#?", "/a%20b/%25/%23%3F"},
      {"/\xff\xfe.txt", "/%FF%FE.txt"},     // not UTF-8: each byte on its own
      {"/\xc3\xa4", "/%C3%A4"},             // UTF-8 "ä": its two bytes
      {std::string("/n\0l", 4), "/n%00l"},  // a zero byte is a byte too
      {"/new\nline;'$(x)", "/new%0Aline%3B%27%24%28x%29"},
  };
  for (const auto& c : cases) EXPECT_EQ(PercentEncodedPath(c.Path), c.Encoded) << c.Encoded;
  EXPECT_EQ(FileUrl("/\xff\xfe.txt"), "file:///%FF%FE.txt");
}

TEST(Addresses, OnlyWebMailAndFileAddressesAreOpenable) {
  const std::pair<const char*, bool> cases[] = {
      {"http://x", true},  {"HTTPS://x", true},    {"mailto:a@b", true}, {"file:///tmp", true},
      {"/tmp", false},     {"-x", false},          {"ftp://x", false},   {"javascript:x", false},
      {"relative", false}, {"mailto:a@b?x", true},
  };
  // Plain paths, a leading dash and other schemes are all refused, while query text after mailto
  // is allowed.
  for (const auto& [text, openable] : cases) EXPECT_EQ(IsOpenableAddress(text), openable) << text;
}

}  // namespace
}  // namespace quarv

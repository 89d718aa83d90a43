// The split of a command line into arguments, as Windows hands the program its whole line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ProgramArguments.h"

namespace quarv {
namespace {

TEST(CommandLineSplit, BlanksSeparateAndDoubleQuotesGroup) {
  const struct {
    const char* Line;
    std::vector<std::string> Arguments;
  } cases[] = {
      {"quarv.exe /FE /W:report.txt C:\\dir", {"quarv.exe", "/FE", "/W:report.txt", "C:\\dir"}},
      {"  a \t b  ", {"a", "b"}},
      {"\"C:\\Program Files\\quarv.exe\" \"/W:my report.txt\"",
       {"C:\\Program Files\\quarv.exe", "/W:my report.txt"}},
      {"a\" b \"c d", {"a b c", "d"}},
      {"\"\" x", {"", "x"}},
      {"\"unclosed quote", {"unclosed quote"}},
      {"C:\\dir\\ \"\\\\server\\share\\\"", {"C:\\dir\\", "\\\\server\\share\\"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.Line), c.Arguments) << c.Line;
}

}  // namespace
}  // namespace quarv

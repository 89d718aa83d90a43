// Reading a small file whole: what it holds, or why not, and never more than asked for.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "TestSupport.h"
#include "platform/FileReader.h"

namespace quarv {
namespace {

// One call to ReadWholeFile and what it must give: the text, an errno value and that error's
// message.
struct tReadCase {
  std::string Path;
  size_t Limit;
  std::string Text;
  int Error;
  std::string ErrorText;
};

TEST(FileReader, ReadsUpToOneByteMoreThanTheLimitOrSaysWhyNot) {
  tTempTree t;
  WriteFile(t.Path("list"), "a\nb\n");
  // With limit 3 all four bytes come back, and with limit 2 three bytes, so a longer text shows as
  // Limit + 1 bytes. /dev/zero never ends and stops at 200001 bytes the same way.
  const tReadCase cases[] = {
      {t.Path("list"), 100, "a\nb\n", 0, ""},
      {t.Path("list"), 4, "a\nb\n", 0, ""},
      {t.Path("list"), 3, "a\nb\n", 0, ""},
      {t.Path("list"), 2, "a\nb", 0, ""},
      {"/dev/zero", 200000, std::string(200001, '\0'), 0, ""},
      {t.Root, 100, "", EISDIR, "Is a directory"},
      {t.Path("missing"), 100, "", ENOENT, "No such file or directory"},
      {"/proc/self/mem", 100, "", EIO, "Input/output error"},
  };
  for (const tReadCase& c : cases) {
    const tWholeFile file = ReadWholeFile(c.Path, c.Limit);
    EXPECT_EQ(file.Text, c.Text) << c.Path << " " << c.Limit;
    EXPECT_EQ(file.Error, c.Error) << c.Path;
    EXPECT_EQ(file.ErrorText, c.ErrorText) << c.Path;
  }
}

TEST(FileReader, AHyphenReadsStandardInputAndLeavesItOpen) {
  tTempTree t;
  WriteFile(t.Path("input"), "*.o\n");
  const int saved = dup(STDIN_FILENO);
  const int input = open(t.Path("input").c_str(), O_RDONLY);
  ASSERT_GE(input, 0);
  dup2(input, STDIN_FILENO);
  close(input);
  const tWholeFile file = ReadWholeFile("-", 100);
  // Checked before the saved descriptor is put back, since dup2 would make descriptor 0 valid
  // again anyway.
  const bool stillOpen = fcntl(STDIN_FILENO, F_GETFD) >= 0;
  dup2(saved, STDIN_FILENO);
  close(saved);
  EXPECT_EQ(file.Text, "*.o\n");
  EXPECT_EQ(file.Error, 0);
  EXPECT_TRUE(stillOpen);
}

}  // namespace
}  // namespace quarv

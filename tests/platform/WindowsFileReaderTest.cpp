// Reading a small file whole on Windows: what it holds, or why not, and never more than asked
// for.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "platform/FileReader.h"
#include "windows/WindowsTestSupport.h"

namespace quarv {
namespace {

// A limit of 5 still reads the 6-byte file whole, while a limit of 2 gives only "a\r\n", 3 bytes.
// So the read stops one byte past the limit. A folder gives ERROR_ACCESS_DENIED.
TEST(WindowsFileReader, ReadsUpToOneByteMoreThanTheLimitOrSaysWhyNot) {
  tTempTree t;
  WriteFile(t.Path("list"), "a\r\nb\r\n");
  const struct {
    std::string Path;
    size_t Limit;
    std::string Text;
    int Error;
  } cases[] = {{t.Path("list"), 100, "a\r\nb\r\n", 0},
               {t.Path("list"), 5, "a\r\nb\r\n", 0},
               {t.Path("list"), 2, "a\r\n", 0},
               {t.Root, 100, "", ERROR_ACCESS_DENIED},
               {t.Path("missing"), 100, "", ERROR_FILE_NOT_FOUND}};
  for (const auto& c : cases) {
    const tWholeFile file = ReadWholeFile(c.Path, c.Limit);
    EXPECT_EQ(file.Text, c.Text) << c.Path << " " << c.Limit;
    EXPECT_EQ(file.Error, c.Error) << c.Path;
    // A successful read carries an empty ErrorText; a failed read carries the system's text for
    // its code.
    EXPECT_EQ(file.ErrorText, c.Error == 0 ? "" : SystemErrorText(c.Error)) << c.Path;
  }
}

TEST(WindowsFileReader, AHyphenReadsStandardInputAndLeavesItOpen) {
  tTempTree t;
  WriteFile(t.Path("input"), "*.o\n");
  HANDLE input = CreateFileW(WideText(t.Path("input")).c_str(), GENERIC_READ, FILE_SHARE_READ,
                             nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(input, INVALID_HANDLE_VALUE);
  const HANDLE standard = GetStdHandle(STD_INPUT_HANDLE);
  // "-" reads the standard input handle, which is swapped here for the file.
  SetStdHandle(STD_INPUT_HANDLE, input);
  const tWholeFile file = ReadWholeFile("-", 100);
  DWORD flags = 0;
  // This is checked before CloseHandle: the reader must not close the handle it was given.
  const bool stillOpen = GetHandleInformation(input, &flags);
  SetStdHandle(STD_INPUT_HANDLE, standard);
  CloseHandle(input);
  EXPECT_EQ(file.Text, "*.o\n");
  EXPECT_EQ(file.Error, 0);
  EXPECT_TRUE(stillOpen);
}

}  // namespace
}  // namespace quarv

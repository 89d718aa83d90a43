// The shell's "open" on Windows: what it is handed, and failures that stay quiet.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/FileSystem.h"
#include "platform/windows/Opener.h"
#include "util/Addresses.h"

namespace quarv {
namespace {

// ShellTarget turns file addresses into Windows paths, matching the scheme case-insensitively and
// undoing percent escapes, while keeping invalid ones such as %zz. Other addresses keep their
// text, but spaces, quotes and tabs are escaped so each stays one argument.
TEST(ShellExecute, FileAddressesBecomePathsAndOthersStayOneArgument) {
  const std::pair<std::string, std::wstring> cases[] = {
      {FileUrl("C:\\Daten\\x y & \xC3\xA4 \xE2\x82\xAC.txt"),
       L"C:\\Daten\\x y & \u00e4 \u20ac.txt"},
      {FileUrl("\\\\server\\share\\a%b"), L"\\\\server\\share\\a%b"},
      {"file:///C:/dir/a%25b", L"C:\\dir\\a%b"},
      {"FILE://C%3a%5cx%zz", L"C:\\x%zz"},
      {"https://example.org/a b\"c\td", L"https://example.org/a%20b%22c%09d"},
      {"https://example.org/?q=%22&x=\xC3\xA4", L"https://example.org/?q=%22&x=\u00e4"},
      {"mailto:info@example.org?subject=Quarv", L"mailto:info@example.org?subject=Quarv"},
  };
  for (const auto& [address, target] : cases) EXPECT_EQ(ShellTarget(address), target) << address;
}

// Options, plain paths and empty text are not addresses, so ShellOpen returns false for them.
TEST(ShellExecute, ANameThatIsNoAddressIsNeverHandedOver) {
  for (const char* name : {"--help", "C:\\Windows", "relative", ""})
    EXPECT_FALSE(SystemFileSystem().ShellOpen(name)) << name;
}

// Without the shell's message boxes, which would wait for a click.
TEST(ShellExecute, AFileThatCannotBeOpenedFailsQuietly) {
  // Both a missing file and a file of a kind no program opens must make ShellOpen return false.
  tTempTree dir;
  dir.File("no program opens this.quarv-test-kind", 3);
  for (const std::string& path :
       {dir.Path("missing.txt"), dir.Path("no program opens this.quarv-test-kind")})
    EXPECT_FALSE(SystemFileSystem().ShellOpen(FileUrl(path))) << path;
}

}  // namespace
}  // namespace quarv

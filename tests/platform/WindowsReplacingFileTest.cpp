// Writing a report as a whole on Windows: the new file beside the name takes its place on
// Commit only, and devices and the program's own output are written straight.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "TestSupport.h"
#include "platform/ReplacingFile.h"
#include "windows/WindowsTestSupport.h"

namespace quarv {
namespace {

namespace fs = std::filesystem;

// The names in folder that are new files of a replacement.
std::set<std::string> NewFilesIn(const std::string& folder) {
  std::set<std::string> found;
  for (const auto& entry : fs::directory_iterator(fs::path(WideText(folder)))) {
    const std::string name = Utf8Text(entry.path().filename().wstring());
    if (name.find(".quarv-") != std::string::npos) found.insert(name);
  }
  return found;
}

// What the file at the UTF-8 path holds.
std::string ReadWide(const std::string& path) {
  std::ifstream in(fs::path(WideText(path)), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A new file appears beside the name, which keeps its file until Commit (and when the new one
// is dropped), and then holds the new bytes.
TEST(WindowsReplacingFile, ReplacesTheFileOfTheName) {
  tTempTree t;
  t.File("kept.txt", 3);
  const std::string wide = "na\xC3\xAFve \xE2\x82\xAC.txt";  // "naïve €.txt"
  const std::string longName(255, 'n');
  for (const std::string& name :
       {std::string("new.txt"), longName, std::string("kept.txt"), wide}) {
    const std::string path = t.Path(name);
    const bool existed = AttributesOf(path) != INVALID_FILE_ATTRIBUTES;
    const std::string before = existed ? ReadWide(path) : "";
    for (const bool commit : {false, true}) {
      int error = -1;
      std::unique_ptr<tReplacingFile> file = tReplacingFile::Open(path, error);
      ASSERT_TRUE(file) << name.substr(0, 20) << ": " << error;
      EXPECT_TRUE(file->Replaces());
      EXPECT_TRUE(file->Write("new bytes"));
      const std::set<std::string> beside = NewFilesIn(t.Root);
      ASSERT_EQ(beside.size(), 1u) << name.substr(0, 20);
      const std::regex expected("\\." + name.substr(0, 241) + "\\.quarv-[A-Za-z0-9]{6}");
      EXPECT_TRUE(std::regex_match(*beside.begin(), expected)) << *beside.begin();
      EXPECT_EQ(AttributesOf(path) != INVALID_FILE_ATTRIBUTES, existed);
      if (existed) {
        EXPECT_EQ(ReadWide(path), before);
      }
      if (commit) {
        EXPECT_TRUE(file->Commit()) << name.substr(0, 20);
        EXPECT_EQ(file->Error(), 0);
      }
      file.reset();
      EXPECT_EQ(NewFilesIn(t.Root), std::set<std::string>{}) << name.substr(0, 20);
      if (commit || existed) {
        EXPECT_EQ(ReadWide(path), commit ? "new bytes" : before) << name.substr(0, 20);
      }
    }
  }
}

TEST(WindowsReplacingFile, TheNewFileKeepsTheAttributesOfTheOneItReplaces) {
  if (UnderWine()) GTEST_SKIP() << "Wine's ReplaceFileW keeps no attributes";
  tTempTree t;
  t.File("kept.txt", 3);
  ASSERT_TRUE(SetAttributesOf(t.Path("kept.txt"), FILE_ATTRIBUTE_HIDDEN));
  int error = -1;
  std::unique_ptr<tReplacingFile> file = tReplacingFile::Open(t.Path("kept.txt"), error);
  ASSERT_TRUE(file) << error;
  EXPECT_TRUE(file->Write("new") && file->Commit());
  EXPECT_TRUE(AttributesOf(t.Path("kept.txt")) & FILE_ATTRIBUTE_HIDDEN);
  SetAttributesOf(t.Path("kept.txt"), 0);
}

// Nothing takes the place of a device or of the file the program's output goes to: the bytes
// go to it.
TEST(WindowsReplacingFile, WritesStraightToDevicesAndItsOwnOutput) {
  tTempTree t;
  const tWorkingFolder here(t.Root);
  t.File("out.txt", 0);
  HANDLE out = CreateFileW(WideText(t.Path("out.txt")).c_str(), GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(out, INVALID_HANDLE_VALUE);
  const HANDLE standard = GetStdHandle(STD_OUTPUT_HANDLE);
  SetStdHandle(STD_OUTPUT_HANDLE, out);
  for (const std::string& name : {std::string("NUL"), t.Path("out.txt")}) {
    int error = -1;
    EXPECT_TRUE(tReplacingFile::CanOpen(name, error)) << name << ": " << error;
    std::unique_ptr<tReplacingFile> file = tReplacingFile::Open(name, error);
    ASSERT_TRUE(file) << name << ": " << error;
    EXPECT_FALSE(file->Replaces()) << name;
    EXPECT_TRUE(file->Write("bytes"));
    EXPECT_TRUE(file->Commit()) << name;
  }
  SetStdHandle(STD_OUTPUT_HANDLE, standard);
  CloseHandle(out);
  EXPECT_EQ(ReadFile(t.Path("out.txt")), "bytes");
  EXPECT_EQ(NewFilesIn(t.Root), std::set<std::string>{});
}

// The check before a run says what opening would say, and leaves nothing behind.
TEST(WindowsReplacingFile, CanOpenSaysWhatOpenWould) {
  tTempTree t;
  t.File("file", 1);
  t.File("locked", 1);
  ASSERT_TRUE(SetAttributesOf(t.Path("locked"), FILE_ATTRIBUTE_READONLY));
  const struct {
    std::string Name;
    int Error;
  } cases[] = {{t.Path("new.txt"), 0},
               {t.Path("file"), 0},
               {"NUL", 0},
               {"-", 0},
               {t.Path("missing\\r.txt"), ERROR_PATH_NOT_FOUND},
               {t.Root, ERROR_DIRECTORY},
               {t.Path("locked"), ERROR_ACCESS_DENIED}};
  const auto before = EntriesBelow(t.Root);
  for (const auto& c : cases) {
    int error = -1;
    EXPECT_EQ(tReplacingFile::CanOpen(c.Name, error), c.Error == 0) << c.Name;
    EXPECT_EQ(error, c.Error) << c.Name;
    EXPECT_EQ(EntriesBelow(t.Root), before) << c.Name;
    if (c.Error == 0) continue;
    EXPECT_FALSE(tReplacingFile::Open(c.Name, error)) << c.Name;
    EXPECT_EQ(error, c.Error) << c.Name;
    EXPECT_EQ(EntriesBelow(t.Root), before) << c.Name;
  }
  SetAttributesOf(t.Path("locked"), 0);
}

// The Ctrl-C handler removes the new file while it is still being written: Commit fails, the
// name keeps its file, and the new one is gone once closed.
TEST(WindowsReplacingFile, TheUnfinishedFileCanBeRemovedByTheInterruptHandler) {
  tTempTree t;
  WriteFile(t.Path("r.txt"), "earlier");
  int error = -1;
  std::unique_ptr<tReplacingFile> file = tReplacingFile::Open(t.Path("r.txt"), error);
  ASSERT_TRUE(file) << error;
  file->Write("new");
  EXPECT_EQ(NewFilesIn(t.Root).size(), 1u);
  RemoveUnfinishedReplacement();
  EXPECT_FALSE(file->Commit());
  EXPECT_EQ(file->Error(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(NewFilesIn(t.Root), std::set<std::string>{});
  EXPECT_EQ(ReadFile(t.Path("r.txt")), "earlier");
}

}  // namespace
}  // namespace quarv

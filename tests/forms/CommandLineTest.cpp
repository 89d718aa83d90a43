/*
 * Builds the windows from a command line and checks what the parameter window makes of it. Each
 * tCase lists the expected state: which switch check boxes are on, the sort items and the selected
 * one, the details mode and levels, the output file and the path pattern. The checks read only the
 * controls, so every case is one argument list against one expected state.
 */
#include "Harness.h"
#include "platform/PlatformPaths.h"
#include "platform/SwitchCharacter.h"
#include "settings/SortItems.h"

namespace quarv::test {
namespace {

// Mode, Levels and OutputFile default to none, and Path to "*", the pattern expected when no path
// argument is given.
struct tCase {
  std::vector<std::string> Args;
  std::string On;  // switch letters whose check box is on
  std::vector<std::string> Items;
  std::string Selected;
  int Mode = 0;
  int Levels = 0;
  std::string OutputFile;
  std::string Path = "*";
};

// Takes the fields in declaration order, with the same defaults, so each case in the table below
// fits on one line.
tCase Case(std::vector<std::string> args, std::string on, std::vector<std::string> items,
           std::string selected, int mode = 0, int levels = 0, std::string outputFile = "",
           std::string path = "*") {
  return {std::move(args), std::move(on),         std::move(items), std::move(selected), mode,
          levels,          std::move(outputFile), std::move(path)};
}

// GoogleTest prints a failing case with this, showing each argument in quotes so that "b c" reads
// as one argument.
void PrintTo(const tCase& c, std::ostream* os) {
  for (const auto& a : c.Args) *os << "'" << a << "' ";
}

const std::vector<std::string> kBase = {kSortNone, kSortSize, kSortPath};
// A path from the root, which never begins a switch group: "/data" on POSIX, "\data" on
// Windows.
const std::string kRootData = PlatformPaths().Separator() + std::string("data");
// Appends to kBase in the order given. For example, With({kSortModified}) gives none, size, path,
// modified.
std::vector<std::string> With(std::initializer_list<const char*> more) {
  std::vector<std::string> items = kBase;
  items.insert(items.end(), more.begin(), more.end());
  return items;
}

class CommandLineTest : public testing::TestWithParam<tCase> {};

TEST_P(CommandLineTest, SetsTheControls) {
  const tCase& c = GetParam();
  tWindows w(c.Args);
  TParamForm& p = *w.Param;
  const std::pair<char, tCheckBox*> boxes[] = {
      {'B', &p.CheckBoxB}, {'C', &p.CheckBoxC}, {'E', &p.CheckBoxE}, {'F', &p.CheckBoxF},
      {'G', &p.CheckBoxG}, {'L', &p.CheckBoxL}, {'N', &p.CheckBoxN}, {'Q', &p.CheckBoxQ},
      {'T', &p.CheckBoxT}, {'W', &p.CheckBoxW}};
  // A letter missing from On means its box must be off, so a switch that also turns on a box it
  // shouldn't fails here.
  for (auto [letter, box] : boxes)
    EXPECT_EQ(box->Checked(), c.On.find(letter) != std::string::npos) << letter;
  EXPECT_EQ(p.SortGroup.Items(), c.Items);
  EXPECT_EQ(p.SortKey(), c.Selected);
  EXPECT_EQ(p.DetailsMode(), c.Mode);
  EXPECT_EQ(p.DetailsLevels(), c.Levels);
  EXPECT_EQ(p.OutputFile(), c.OutputFile);
  // An immediate start is expected exactly when an output file was named. "-W" and "-W:" with
  // nothing after them give neither, and leave W off.
  EXPECT_EQ(p.ImmediateStart, !c.OutputFile.empty());
  EXPECT_EQ(p.PathPattern(), c.Path);
}

// The expected values show that "-W:outF" keeps its text whole, with the F not read as a switch.
// They also show that "-S3" and "-3S" differ in mode, that "-99999" is held to 32767 levels, and
// that of the paths "a" and "b c" the last becomes the pattern.
INSTANTIATE_TEST_SUITE_P(
    Grammar, CommandLineTest,
    testing::Values(
        Case({}, "EFL", With({kSortSame}), kSortNone),
        Case({kRootData}, "", kBase, kSortNone, 0, 0, "", kRootData),
        Case({"-m"}, "T", With({kSortModified}), kSortModified),
        Case({"-z", "-i"}, "EFL", With({kSortSame}), kSortSize),
        Case({"-W:report.txt"}, "W", kBase, kSortNone, 0, 0, "report.txt"),
        Case({"-Wreport.txt"}, "W", kBase, kSortNone, 0, 0, "report.txt"),
        Case({"-W"}, "", kBase, kSortNone), Case({"-W:"}, "", kBase, kSortNone),
        Case({"-FW:out.txt"}, "FW", kBase, kSortNone, 0, 0, "out.txt"),
        Case({"-W:outF"}, "W", kBase, kSortNone, 0, 0, "outF"),
        Case({"-W:my report.txt"}, "W", kBase, kSortNone, 0, 0, "my report.txt"),
        Case({"-S3"}, "", kBase, kSortNone, 2, 3), Case({"-3S"}, "", kBase, kSortNone, 1, 3),
        Case({"-3FE"}, "EF", kBase, kSortNone, 2, 3), Case({"-XB"}, "", kBase, kSortNone, 2, 11),
        Case({"-$1f"}, "", kBase, kSortNone, 2, 31),
        Case({"-99999"}, "", kBase, kSortNone, 2, 32767), Case({"--5"}, "", kBase, kSortNone, 2, 0),
        Case({"-adhoruv"}, "", kBase, kSortNone), Case({"-"}, "", kBase, kSortNone),
        Case({"-tq", "-j"}, "QT", With({kSortModified, kSortCreated}), kSortCreated),
        Case({"-ky"}, "BG", With({kSortAccessed, kSortAttributes}), kSortAttributes),
        Case({"-pcn"}, "CN", kBase, kSortPath),
        Case({"a", "b c"}, "", kBase, kSortNone, 0, 0, "", "b c")));

TEST(CommandLine, CountsPathArguments) {
  // The switch group between the two paths is not counted. The pattern comes from the last path.
  tWindows w({"a", "-F", kRootData});
  EXPECT_EQ(w.Param->PathArguments, 2);
  EXPECT_EQ(w.Param->PathPattern(), kRootData);
}

// On POSIX the two are one; on Windows "/" begins a group as "-" does.
TEST(CommandLine, TheSwitchCharacterAndTheDashBeginGroups) {
  // On POSIX both strings are "-", so the same check simply runs twice.
  for (const std::string& begin : {std::string(1, kSwitchCharacter), std::string("-")}) {
    tWindows w({begin + "fe", begin + "W:out.txt"});
    EXPECT_TRUE(w.Param->CheckBoxF.Checked() && w.Param->CheckBoxE.Checked()) << begin;
    EXPECT_EQ(w.Param->OutputFile(), "out.txt") << begin;
  }
}

}  // namespace
}  // namespace quarv::test

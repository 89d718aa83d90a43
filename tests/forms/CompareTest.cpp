// A run compared with an earlier report: the Change cells, the gone rows and the summary lines,
// against a model of the tree before and after that knows nothing of how Quarv compares.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <set>

#include "Harness.h"
#include "output/compare/GroupedNumber.h"
#include "output/report/ColumnTitles.h"
#include "settings/SortItems.h"
#include "util/TestLocales.h"

namespace quarv::test {
namespace {

// Paths below the listed folder and their sizes; a file whose name begins with "." is hidden.
using tFiles = std::map<std::string, int64_t>;

// Every entry kind a comparison meets: grown, shrunk, unchanged, new, gone, renamed, a folder
// gone with its files and a folder below it, a file replaced by a folder of its name, hidden
// files.
const tFiles kBefore = {{"a/grown.dat", 1000},   {"a/shrunk.dat", 3000}, {"a/same.dat", 700},
                        {"a/gone.dat", 1536},    {"r/old-name", 4096},   {"gonedir/x", 100},
                        {"gonedir/sub/y", 2200}, {"swap", 600},          {".hidden", 10},
                        {"keep/k", 512}};
const tFiles kAfter = {{"a/grown.dat", 5000}, {"a/shrunk.dat", 100}, {"a/same.dat", 700},
                       {"b/new.dat", 2500},   {"r/new-name", 4096},  {"swap/inner", 900},
                       {".hidden", 1030},     {"keep/k", 512},       {"b/.new-hidden", 3}};

// 2026-12-01 10:00 UTC.
constexpr time_t kReportWritten = 1796119200;

std::set<std::string> FoldersOf(const tFiles& files) {
  std::set<std::string> folders{""};
  for (const auto& [path, size] : files)
    for (size_t slash = path.find('/'); slash != path.npos; slash = path.find('/', slash + 1))
      folders.insert(path.substr(0, slash));
  return folders;
}

int64_t BytesBelow(const tFiles& files, const std::string& folder) {
  int64_t bytes = 0;
  for (const auto& [path, size] : files)
    if (folder.empty() || path.starts_with(folder + "/")) bytes += size;
  return bytes;
}

std::string Grouped(int64_t value, const std::string& separator) {
  std::string digits = std::to_string(value < 0 ? -value : value), text;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += separator;
    text += digits[i];
  }
  return (value < 0 ? "-" : value > 0 ? "+" : "") + text;
}

struct tSide {
  bool Files = false, Bytes = false;
  tLocaleSettings Locale;
  std::vector<std::string> Switches() const {
    std::string letters = "-";
    if (Files) letters += "F";
    if (Bytes) letters += "E";
    return letters == "-" ? std::vector<std::string>{} : std::vector<std::string>{letters};
  }
};

struct tCase {
  tSide Before, Now;
  bool LineFeedsOnly = false;  // the report's lines end with LF instead of CR LF
  bool Elsewhere = false;      // the report lists the tree under another folder
};

// What the listing of a comparison shows, by path.
struct tShown {
  std::map<std::string, std::string> Changes;  // of file and folder rows
  std::map<std::string, std::string> Gone;     // rows of entries gone since
  std::vector<std::string> Summary;            // the comparison's lines: "change<TAB>path"
};

tShown Expected(const tCase& c, const std::string& root) {
  const bool kbytes = !c.Before.Bytes || !c.Now.Bytes;
  const auto unit = [kbytes](int64_t bytes) { return kbytes ? (bytes + 512) / 1024 : bytes; };
  const std::string& separator = c.Now.Locale.ThousandSeparator;
  const std::set<std::string> before = FoldersOf(kBefore), now = FoldersOf(kAfter);
  const auto folderPath = [&](const std::string& f) {
    return root + (f.empty() ? "" : "/" + f) + "/*";
  };
  tShown shown;
  for (const std::string& f : now) {
    const int64_t old = before.contains(f) ? unit(BytesBelow(kBefore, f)) : 0;
    shown.Changes[folderPath(f)] = Grouped(unit(BytesBelow(kAfter, f)) - old, separator);
  }
  for (const std::string& f : before) {
    const bool upGone = f.find('/') != f.npos && !now.contains(f.substr(0, f.rfind('/')));
    if (!now.contains(f) && !upGone)
      shown.Gone[folderPath(f)] = Grouped(-unit(BytesBelow(kBefore, f)), separator);
  }
  int64_t newFiles = 0, newBytes = 0, goneFiles = 0, goneBytes = 0;
  for (const auto& [path, size] : kAfter) {
    if (!c.Now.Files) continue;
    const auto old = kBefore.find(path);
    std::string change;
    if (c.Before.Files)
      change = Grouped(unit(size) - (old != kBefore.end() ? unit(old->second) : 0), separator);
    if (c.Before.Files && old == kBefore.end()) {
      ++newFiles;
      newBytes += unit(size);
    }
    shown.Changes[root + "/" + path] = change;
  }
  for (const auto& [path, size] : kBefore) {
    if (!c.Now.Files || !c.Before.Files || kAfter.contains(path)) continue;
    shown.Gone[root + "/" + path] = Grouped(-unit(size), separator);
    ++goneFiles;
    goneBytes += unit(size);
  }
  const auto total = [&](const tFiles& files) {
    int64_t visible = 0, hidden = 0;
    for (const auto& [path, size] : files)
      (path.substr(path.rfind('/') + 1).starts_with('.') ? hidden : visible) += size;
    return unit(visible) + unit(hidden);
  };
  const std::string word = kbytes ? "KByte" : "Byte";
  const std::string date = c.Now.Locale.German ? "01.12.2026 10:00" : "2026-12-01 10:00";
  shown.Summary.push_back(Grouped(total(kAfter) - total(kBefore), separator) + "\t" + word +
                          " since " + date);
  if (c.Before.Files && c.Now.Files) {
    const auto files = [](int64_t n, const std::string& what) {
      return std::to_string(n) + " " + what + (n == 1 ? " file" : " files");
    };
    shown.Summary.push_back(Grouped(newBytes, separator) + "\t" + word + " in " +
                            files(newFiles, "new"));
    shown.Summary.push_back(Grouped(-goneBytes, separator) + "\t" + word + " in " +
                            files(goneFiles, "gone"));
  }
  return shown;
}

tShown Shown(const tWindows& w) {
  const tListing& listing = w.Output->Listing;
  const tSortGrid& grid = listing.Grid;
  const int32_t size = listing.ColumnIndex(listing.SizeText(false, 0));
  const int32_t change = listing.ColumnIndex(kTitleChange);
  const int32_t path = listing.ColumnIndex(kTitlePath);
  tShown shown;
  for (int32_t row = 1; row < grid.RowCount() - 1; ++row) {
    const std::string text = grid.GetCellText(path, row);
    if (row > listing.LastBodyRow) {
      if (!grid.Cell(change, row).empty())
        shown.Summary.push_back(grid.GetCellText(change, row) + "\t" + text);
    } else if (grid.RowKind(row) == rkGone) {
      EXPECT_EQ(grid.Cell(size, row), "") << text;
      shown.Gone[text] = grid.GetCellText(change, row);
    } else {
      shown.Changes[text] = grid.GetCellText(change, row);
    }
  }
  return shown;
}

void MakeTree(const tTempTree& tree, const tFiles& files) {
  std::filesystem::remove_all(tree.Path("t"));
  tree.Dir("t");
  for (const auto& [path, size] : files) tree.File("t/" + path, static_cast<size_t>(size));
}

std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

// Compares the tree after with a report of the tree before, as the case writes and reads it.
void RunCase(const tCase& c) {
  tTempTree before, after, out;
  const tTempTree& now = c.Elsewhere ? after : before;
  const std::string report = out.Path("before.txt");
  MakeTree(before, kBefore);
  std::vector<std::string> args = c.Before.Switches();
  args.insert(args.end(), {"-W:" + report, before.Path("t")});
  tWindows(args, c.Before.Locale).Output->FormPaint();
  if (c.LineFeedsOnly) WriteFile(report, WithoutCarriageReturns(ReadFile(report)));
  const timespec written[2] = {{kReportWritten, 0}, {kReportWritten, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, report.c_str(), written, 0), 0);
  MakeTree(now, kAfter);

  args = c.Now.Switches();
  args.insert(args.end(), {"--compare=" + report, now.Path("t")});
  tWindows w(args, c.Now.Locale);
  w.Run();
  const tShown expected = Expected(c, now.Path("t")), shown = Shown(w);
  EXPECT_EQ(shown.Changes, expected.Changes);
  EXPECT_EQ(shown.Gone, expected.Gone);
  EXPECT_EQ(shown.Summary, expected.Summary);
}

TEST(Compare, EveryChangeCellGoneRowAndSummaryLineAsTheModelSays) {
  tScopedEnvironment environment;
  environment.Set("TZ", "UTC");
  const tLocaleSettings locales[] = {CLocaleSettings(), GermanLocale()};
  // Files and bytes on either side in every combination; the line ends, locales and places
  // of the report vary along.
  for (int i = 0; i < 16; ++i) {
    tCase c;
    c.Before = {(i & 1) != 0, (i & 2) != 0, locales[i % 3 == 0]};
    c.Now = {(i & 4) != 0, (i & 8) != 0, locales[i % 5 == 0]};
    c.LineFeedsOnly = i % 2 == 0;
    c.Elsewhere = i % 7 < 3;
    SCOPED_TRACE("case " + std::to_string(i));
    RunCase(c);
  }
}

// A report's numbers as the locales group them: a comma, a full stop, a no-break space (two
// bytes, or three for the narrow one), an apostrophe, none; anything else is no number.
TEST(Compare, SizesAreReadAsAnyLocaleGroupsThem) {
  const struct {
    const char* Text;
    bool Read;
    int64_t Value;
  } cases[] = {
      {"1,234,567", true, 1234567},
      {"1.234.567", true, 1234567},
      {"1\u00a0234\u00a0567", true, 1234567},
      {"-1\u202f234", true, -1234},
      {"12'345", true, 12345},
      {"+1234567", true, 1234567},
      {"0", true, 0},
      {"9223372036854775807", true, INT64_MAX},
      {"1,23", false, 0},
      {"1,234.567", false, 0},
      {"1234,567", false, 0},
      {"1,234,", false, 0},
      {"", false, 0},
      {"9223372036854775808", false, 0},
      {"12 KB", false, 0},
      {"1.5", false, 0},
  };
  for (const auto& c : cases) {
    int64_t value = 0;
    EXPECT_EQ(ReadGroupedNumber(c.Text, value), c.Read) << c.Text;
    EXPECT_EQ(value, c.Value) << c.Text;
  }
}

// The report of a comparison carries its Change column, gone rows and summary lines, and a
// later run compares with it as with any report: its gone rows and lines are none of its
// entries.
TEST(Compare, TheReportOfAComparisonIsComparedWithInTurn) {
  tTempTree t, out;
  const std::string first = out.Path("first.txt"), second = out.Path("second.txt");
  MakeTree(t, kBefore);
  tWindows({"-FE", "-W:" + first, t.Path("t")}).Output->FormPaint();
  MakeTree(t, kAfter);
  tWindows({"-FE", "--compare=" + first, "-W:" + second, t.Path("t")}).Output->FormPaint();
  const std::string report = ReadFile(second);
  EXPECT_TRUE(report.starts_with("Byte\tChange\tPath\r\n")) << report;
  for (const std::string& line :
       {"14,841\t+1,087\t" + t.Path("t/*"), "\t-1,536\t" + t.Path("t/a/gone.dat"),
        "\t-2,300\t" + t.Path("t/gonedir/*"), "5,000\t+4,000\t" + t.Path("t/a/grown.dat"),
        std::string("\t+1,087\tByte since ")})
    EXPECT_NE(report.find(line), std::string::npos) << line;

  tWindows again({"-FE", "--compare=" + second, t.Path("t")});
  again.Run();
  const tShown shown = Shown(again);
  EXPECT_EQ(shown.Changes.size(), 15u);
  for (const auto& [path, change] : shown.Changes) EXPECT_EQ(change, "0") << path;
  EXPECT_EQ(shown.Gone, (std::map<std::string, std::string>{}));
  ASSERT_EQ(shown.Summary.size(), 3u);
  EXPECT_TRUE(shown.Summary[0].starts_with("0\tByte since ")) << shown.Summary[0];
  EXPECT_EQ(shown.Summary[1], "0\tByte in 0 new files");
  EXPECT_EQ(shown.Summary[2], "0\tByte in 0 gone files");
}

// The paths of the body rows and their changes, in the listing's order.
std::vector<std::string> BodyChanges(const tWindows& w, const std::string& root) {
  const tListing& listing = w.Output->Listing;
  const int32_t change = listing.ColumnIndex(kTitleChange);
  const int32_t path = listing.ColumnIndex(kTitlePath);
  std::vector<std::string> rows;
  for (int32_t row = 1; row <= listing.LastBodyRow; ++row)
    rows.push_back(listing.Grid.GetCellText(change, row) + " " +
                   listing.Grid.GetCellText(path, row).substr(root.size() + 1));
  return rows;
}

// Largest growth first; rows of equal change keep the order they had: the walk's after a
// run, the size's after a sort by size. The item is there only while a comparison is on.
TEST(Compare, SortedByChangeTheLargestGrowthComesFirst) {
  tTempTree t, out;
  const std::string report = out.Path("before.txt");
  MakeTree(t, {{"p/a", 100}, {"p/b", 100}, {"q/c", 100}, {"big", 10000}, {"r/z", 50}});
  tWindows({"-FE", "-W:" + report, t.Path("t")}).Output->FormPaint();
  MakeTree(t, {{"p/a", 400}, {"p/b", 100}, {"q/c", 400}, {"big", 10000}, {"new", 300}});
  tWindows w({"-FE", "--compare=" + report, "--sort=change", t.Path("t")});
  EXPECT_EQ(w.Param->SortKey(), kSortChange);
  EXPECT_TRUE(w.Output->MnuChangeSorting.Checked && w.Output->MnuChangeSorting.Enabled);
  w.Run();
  EXPECT_EQ(BodyChanges(w, t.Path("t")),
            (std::vector<std::string>{"+850 *", "+300 new", "+300 p/a", "+300 p/*", "+300 q/c",
                                      "+300 q/*", "0 big", "0 p/b", "-50 r/z", "-50 r/*"}));

  // As every sort, a second one by change turns the order round.
  w.Output->MnuSizeSorting.Click();
  w.Output->MnuChangeSorting.Click();
  const tListing& listing = w.Output->Listing;
  const int32_t size = listing.ColumnIndex(listing.SizeText(false, 0));
  const int32_t change = listing.ColumnIndex(kTitleChange);
  for (int32_t row = 2; row <= listing.LastBodyRow; ++row) {
    double above = 0, here = 0;
    listing.Grid.CellNumber(change, row - 1, above);
    listing.Grid.CellNumber(change, row, here);
    EXPECT_LE(above, here) << row;
    if (above != here) continue;
    listing.Grid.CellNumber(size, row - 1, above);
    listing.Grid.CellNumber(size, row, here);
    EXPECT_GE(above, here) << row << ": ties in the order of the sort by size";
  }

  // A double click on its title sorts by it, as on any other.
  w.Output->GridMouseUp(PointOf(*w.Output, change, 0).X, PointOf(*w.Output, change, 0).Y);
  w.Output->GridDblClick();
  EXPECT_EQ(BodyChanges(w, t.Path("t")).front(), "+850 *");

  tWindows plain({"-FE", "--sort=change", t.Path("t")});
  EXPECT_EQ(plain.Param->SortKey(), kSortNone);
  EXPECT_FALSE(plain.Output->MnuChangeSorting.Enabled);
  EXPECT_EQ(plain.Output->Listing.ColumnIndex(kTitleChange), -1);
}

// A run that lists fewer levels than the report did says nothing of the entries below them:
// they are neither gone nor changed, and the folders it lists hold them as before.
TEST(Compare, EntriesBelowTheLevelsTheRunListsAreNotGone) {
  tTempTree t, out;
  const std::string report = out.Path("before.txt");
  MakeTree(t, {{"a/b/c/deep", 1000}, {"a/b/mid", 100}, {"a/top", 10}});
  tWindows({"-FE", "-W:" + report, t.Path("t")}).Output->FormPaint();
  tWindows w({"-FE1", "--compare=" + report, t.Path("t")});
  w.Run();
  const tShown shown = Shown(w);
  EXPECT_EQ(shown.Gone, (std::map<std::string, std::string>{}));
  EXPECT_EQ(shown.Changes,
            (std::map<std::string, std::string>{
                {t.Path("t/*"), "0"}, {t.Path("t/a/*"), "0"}, {t.Path("t/a/top"), "0"}}));
}

// A report replaced after it was read before the walk is not read again as another: the run
// says so, and lists no changes from the other.
TEST(Compare, AReportReplacedDuringTheRunIsSaid) {
  tTempTree t, out;
  const std::string report = out.Path("before.txt");
  MakeTree(t, kBefore);
  tWindows({"-FE", "-W:" + report, t.Path("t")}).Output->FormPaint();
  tWindows w({"-FE", "--compare=" + report, t.Path("t")});
  bool replaced = false;
  w.App.OnProcessMessages = [&] {
    if (replaced || !w.Param->Running) return;
    replaced = true;
    WriteFile(out.Path("new.txt"), ReadFile(report));
    std::filesystem::rename(out.Path("new.txt"), report);
  };
  w.Run();
  ASSERT_TRUE(replaced);
  const std::vector<std::string> rows = w.Rows();
  const std::string said = "\t\t" + report + ": Error ";
  const auto message = std::find_if(rows.begin(), rows.end(),
                                    [&](const std::string& row) { return row.starts_with(said); });
  ASSERT_NE(message, rows.end());
  EXPECT_TRUE(message->ends_with("; the changes are not all listed")) << *message;
  EXPECT_EQ(Shown(w).Gone, (std::map<std::string, std::string>{}));
}

// Stop while the report is read before the walk ends the run as any stopped run, unwalked.
TEST(Compare, AStopWhileTheReportIsReadEndsTheRunUnwalked) {
  tTempTree t, out;
  const std::string report = out.Path("before.txt");
  MakeTree(t, kBefore);
  tWindows({"-FE", "-W:" + report, t.Path("t")}).Output->FormPaint();
  tWindows w({"-FE", "--compare=" + report, t.Path("t")});
  w.App.OnProcessMessages = [&] {
    if (w.Param->Running) w.Output->ToggleRun();
  };
  w.Run();
  EXPECT_EQ(w.Rows(), (std::vector<std::string>{"Byte\tChange\tPath", "\t\tcanceled!"}));
  EXPECT_TRUE(w.App.MessageBoxes.empty());
}

// The output window's Options menu chooses the report through the front end's file chooser
// and takes the comparison away again: the parameter window's note says which report, the
// sort item and the Change column follow, and a report that is none to compare with is said
// at once, in a message box.
TEST(Compare, TheMenuChoosesTheReportAndTakesItAway) {
  tTempTree t, out;
  MakeTree(t, kBefore);
  const std::string report = out.Path("before.txt"), headless = out.Path("headless.txt");
  tWindows({"-FE", "-W:" + report, t.Path("t")}).Output->FormPaint();
  WriteFile(headless, "1,500\t/x\r\n");
  MakeTree(t, kAfter);
  tWindows w({"-FE", t.Path("t")});
  TOutputForm& o = *w.Output;
  EXPECT_FALSE(o.MnuCompareNothing.Enabled || o.MnuChangeSorting.Enabled);
  w.App.DialogAnswers = {std::nullopt, headless, report};
  o.MnuCompareWith.Click();
  o.MnuCompareWith.Click();
  EXPECT_EQ(w.Param->Counting.Compare, "");
  ASSERT_EQ(w.App.MessageBoxes.size(), 1u);
  EXPECT_EQ(w.App.MessageBoxes[0].Text,
            headless +
                ": line 1 has no column titles: a report written with -N has none, and cannot "
                "be compared");
  EXPECT_EQ(w.App.MessageBoxes[0].Caption, "Quarv output");

  o.MnuCompareWith.Click();
  EXPECT_EQ(w.App.DialogCount, 3);
  EXPECT_EQ(w.Param->Counting.Compare, report);
  EXPECT_EQ(w.Param->LblOptions.Caption, "also: --compare=" + report);
  EXPECT_TRUE(o.MnuCompareNothing.Enabled && o.MnuChangeSorting.Enabled);
  EXPECT_GE(w.Param->SortGroup.IndexOf(kSortChange), 0);
  EXPECT_EQ(w.Rows(), std::vector<std::string>{"Byte\tChange\tPath"});
  w.Run();
  EXPECT_EQ(Shown(w).Gone.at(t.Path("t/a/gone.dat")), "-1,536");
  o.MnuChangeSorting.Click();
  EXPECT_EQ(w.Param->SortKey(), kSortChange);
  EXPECT_EQ(w.RowText(1), "4,096\t+4,096\t" + t.Path("t/r/new-name"));

  o.MnuCompareNothing.Click();
  EXPECT_EQ(w.Param->Counting.Compare, "");
  EXPECT_EQ(w.Param->LblOptions.Caption, "");
  EXPECT_FALSE(o.MnuCompareNothing.Enabled || o.MnuChangeSorting.Enabled);
  EXPECT_LT(w.Param->SortGroup.IndexOf(kSortChange), 0);
  EXPECT_EQ(w.Param->SortKey(), kSortNone);
  EXPECT_EQ(w.Rows(), std::vector<std::string>{"Byte\tPath"});
}

// A run whose report is none to compare with walks nothing and says why in a message box and
// in a row of the listing.
TEST(Compare, ARunWithoutItsReportWalksNothing) {
  tTempTree t;
  t.File("a", 10);
  const std::string missing = t.Path("missing.txt");
  tWindows w({"-FE", "--compare=" + missing, t.Root});
  w.Run();
  const std::string message = missing + ": Error 2: No such file or directory";
  ASSERT_EQ(w.App.MessageBoxes.size(), 1u);
  EXPECT_EQ(w.App.MessageBoxes[0].Text, message);
  EXPECT_EQ(w.Rows(), (std::vector<std::string>{"Byte\tChange\tPath", "\t\t" + message}));
  EXPECT_FALSE(w.Param->Running);
  EXPECT_EQ(w.Param->BtnStartStop.Caption, "Sta&rt");
}

// The pixel of the map at a point where the status names the tile of path, found by moving
// the mouse over the map.
struct tTilePixel {
  int32_t X = -1, Y = -1;
  std::string Hover;
};
tTilePixel TileOf(TTreemapForm& map, const std::string& path, int32_t side) {
  for (int32_t y = side / 10; y < side; y += side / 10)
    for (int32_t x = side / 10; x < side; x += side / 10) {
      map.MapMouseMove(x, y);
      if (map.StatusText().starts_with(path + ":")) return {x, y, map.StatusText()};
    }
  return {};
}

// The channels of a pixel, 0xFFRRGGBB.
int Red(uint32_t p) { return p >> 16 & 0xFF; }
int Green(uint32_t p) { return p >> 8 & 0xFF; }
int Blue(uint32_t p) { return p & 0xFF; }

// Coloured by change, grown tiles are red, shrunk ones blue, unchanged ones grey and new ones
// striped; the status adds the change, the legend the scale. Without a comparison the item
// is not offered.
TEST(Compare, TheTreemapColoursItsTilesByChange) {
  constexpr int32_t kSide = 200;
  tTempTree t, out;
  const std::string report = out.Path("before.txt");
  MakeTree(t, {{"a.jpg", 6000}, {"b.txt", 3000}, {"c.zip", 1000}, {"d", 500}});
  tWindows({"-FE", "-W:" + report, t.Path("t")}).Output->FormPaint();
  MakeTree(t, {{"a.jpg", 9000}, {"b.txt", 1000}, {"c.zip", 1000}, {"e.new", 1000}});
  tWindows w({"-FE", "--compare=" + report, t.Path("t")});
  w.Run();
  TTreemapForm& map = w.Output->Treemap;
  map.Open();
  map.MapResized(kSide, kSide);
  map.WaitForPicture();
  EXPECT_TRUE(map.MnuColourByChange.Enabled);
  EXPECT_EQ(map.Legend().front().Name, std::string("Images"));
  map.MnuColourByChange.Click();
  map.WaitForPicture();
  EXPECT_TRUE(map.MnuColourByChange.Checked);
  std::vector<std::string> legend;
  for (const tKindGroupLook& look : map.Legend()) legend.push_back(look.Name);
  EXPECT_EQ(legend,
            (std::vector<std::string>{"unchanged", "grown: 0.1%", "10%", "all of the growth",
                                      "shrunk: 0.1%", "10%", "all of the shrinking", "new"}));

  const auto pixel = [&](const tTilePixel& tile, int32_t dx = 0) {
    return map.Picture().Pixels[static_cast<size_t>(tile.Y) * kSide + tile.X + dx];
  };
  const tTilePixel grown = TileOf(map, t.Path("t/a.jpg"), kSide);
  EXPECT_EQ(grown.Hover, t.Path("t/a.jpg") + ": 9,000 bytes, change: +3,000 Byte");
  EXPECT_GT(Red(pixel(grown)), Blue(pixel(grown)) + 40);
  EXPECT_GT(Red(pixel(grown)), Green(pixel(grown)) + 40);
  const tTilePixel shrunk = TileOf(map, t.Path("t/b.txt"), kSide);
  EXPECT_EQ(shrunk.Hover, t.Path("t/b.txt") + ": 1,000 bytes, change: -2,000 Byte");
  EXPECT_GT(Blue(pixel(shrunk)), Red(pixel(shrunk)) + 40);
  const tTilePixel same = TileOf(map, t.Path("t/c.zip"), kSide);
  EXPECT_EQ(same.Hover, t.Path("t/c.zip") + ": 1,000 bytes, change: 0 Byte");
  EXPECT_TRUE(Red(pixel(same)) == Green(pixel(same)) && Green(pixel(same)) == Blue(pixel(same)));
  const tTilePixel added = TileOf(map, t.Path("t/e.new"), kSide);
  EXPECT_EQ(added.Hover, t.Path("t/e.new") + ": 1,000 bytes, new: +1,000 Byte");
  // One stripe red, the next pale.
  std::set<bool> stripes;
  for (int32_t dx = 0; dx < 2 * tKindGroupLook::kStripeWidth; ++dx)
    stripes.insert(Red(pixel(added, dx)) - Green(pixel(added, dx)) > 60);
  EXPECT_EQ(stripes, (std::set<bool>{false, true}));

  map.MnuColourByChange.Click();
  map.WaitForPicture();
  EXPECT_EQ(map.Legend().front().Name, std::string("Images"));
  tWindows plain({"-FE", t.Path("t")});
  plain.Run();
  plain.Output->Treemap.Open();
  EXPECT_FALSE(plain.Output->Treemap.MnuColourByChange.Enabled);
}

}  // namespace
}  // namespace quarv::test

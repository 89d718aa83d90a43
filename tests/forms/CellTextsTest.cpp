// The grid keeps paths as a folder's number and a name and times as numbers: every way a
// cell is read (the report, the clipboard, a sort) gives the text of the entry it stands for.
#include <fcntl.h>
#include <sys/stat.h>

#include "Harness.h"
#include "output/report/ColumnTitles.h"
#include "util/PrintableText.h"

namespace quarv::test {
namespace {

int64_t FileTimeOf(const struct timespec& time) {
  constexpr int64_t kUnixEpochIn1601Seconds = 11644473600;
  return (time.tv_sec + kUnixEpochIn1601Seconds) * 10000000 + time.tv_nsec / 100;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

TEST(CellTexts, EveryColumnCombinationReadsBackTheTextsOfItsEntries) {
  tScopedEnvironment environment;
  environment.Set("TZ", "Europe/Berlin");
  tTempTree t;
  const std::string folder = "a folder with a long name/and below it/";
  const char* names[] = {"x.txt", "y", "z\x01z", "big", "deeper/w.dat"};
  for (const char* name : names) t.File(folder + name, 3);
  t.File("top", 1);
  truncate(t.Path(folder + "big").c_str(), 12'345'678'901);  // a size text of 14 bytes
  // Times a second apart and within one second, set on every entry. Access times lie ahead:
  // reading a folder then leaves its access time alone.
  const int64_t ahead = time(nullptr) + 86'400;
  int64_t seconds = 1'700'000'000, ticks = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(t.Root)) {
    seconds += entry.is_directory() ? 1 : 0;
    ticks = (ticks + 123'456'789) % 1'000'000'000;
    const struct timespec times[2] = {{ahead + seconds % 100, 999'999'999 - ticks},
                                      {seconds, ticks}};
    utimensat(AT_FDCWD, entry.path().c_str(), times, AT_SYMLINK_NOFOLLOW);
  }
  const struct timespec rootTimes[2] = {{ahead, 0}, {seconds, 0}};
  utimensat(AT_FDCWD, t.Root.c_str(), rootTimes, 0);
  const std::string report =
      t.Path("../" + std::filesystem::path(t.Root).filename().string() + ".report");
  for (const char* switches :
       {"-FE", "-FETQGB", "-FTQG", "-EB", "-FEMTQ", "-FEK", "-FEPTG", "-FEJI"}) {
    SCOPED_TRACE(switches);
    tWindows w({switches, "-W:" + report, t.Root});
    w.Run();
    TOutputForm& o = *w.Output;
    const tSortGrid& g = o.Grid;
    const std::vector<std::string> lines = Lines(ReadFile(report));
    const int32_t last = o.Listing.LastBodyRow;
    ASSERT_EQ(last, std::string(switches).find('F') != std::string::npos ? 10 : 4);
    const int32_t modified = o.Listing.ColumnIndex(kTitleModified);
    const int32_t accessed = o.Listing.ColumnIndex(kTitleAccessed);
    const int32_t path = o.Listing.ColumnIndex("Path");
    for (int32_t row = 1; row <= last; ++row) {
      SCOPED_TRACE(row);
      ASSERT_EQ(lines[row], w.RowText(row));
      o.Grid.SetSelection({0, row, g.ColCount() - 1, row});
      o.GridKeyUp();
      o.MnuCopyToClipboardClick();
      EXPECT_EQ(w.App.Clipboard, lines[row]);
      struct stat entry {};
      ASSERT_EQ(lstat(std::string(g.RowPath(row)).c_str(), &entry), 0);
      const bool directory = S_ISDIR(entry.st_mode);
      EXPECT_EQ(g.Cell(path, row),
                directory ? std::string(g.RowPath(row)) + "/*" : PrintableText(g.RowPath(row)));
      if (modified >= 0) {
        EXPECT_EQ(g.Cell(modified, row), o.Listing.TimeText(FileTimeOf(entry.st_mtim), false));
      }
      if (accessed >= 0) {
        EXPECT_EQ(g.Cell(accessed, row), o.Listing.TimeText(FileTimeOf(entry.st_atim), false));
      }
    }
    // A time sort follows the instants, newest first, to the tick.
    const int32_t sorted = std::string(switches).find('M') != std::string::npos   ? modified
                           : std::string(switches).find('K') != std::string::npos ? accessed
                                                                                  : -1;
    for (int32_t row = 2; sorted >= 0 && row <= last; ++row) {
      double newer = 0, older = 0;
      ASSERT_TRUE(g.CellNumber(sorted, row - 1, newer) && g.CellNumber(sorted, row, older));
      EXPECT_GT(newer, older) << row;
    }
  }
  std::filesystem::remove(report);
}

}  // namespace
}  // namespace quarv::test

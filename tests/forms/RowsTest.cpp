/*
 * Checks how the listing turns sizes, attributes, times and totals into cell text, how it finds
 * columns by title, and how a path splits into folder and pattern. Each test puts a tListing over
 * a tSortGrid, writes rows through the listing and reads the cells back, so the expected strings
 * fix exact spacing and separators.
 */
#include "Harness.h"
#include "output/report/Listing.h"
#include "output/walk/Walk.h"
#include "platform/FileAttributes.h"

namespace quarv::test {
namespace {

TEST(Rows, SizeTexts) {
  tSortGrid grid(tLocaleSettings{});
  tLocaleSettings locale;
  tListing listing(grid, locale);
  // KByte sizes round to the nearest unit, a half rounding up: 511 gives 0, 512 gives 1, 1536
  // gives 2, and 7340032000 / 1024 is 7,168,000 with locale commas. SizeText(false, 0) gives the
  // column title instead.
  const std::pair<int64_t, const char*> kbytes[] = {
      {511, "0"}, {512, "1"}, {1535, "1"}, {1536, "2"}, {INT64_C(7340032000), "7,168,000"}};
  for (auto [bytes, text] : kbytes) EXPECT_EQ(listing.SizeText(true, bytes), text) << bytes;
  EXPECT_EQ(listing.SizeText(false, 0), "KByte");
  listing.Options.ShowBytes = true;
  EXPECT_EQ(listing.SizeText(true, 511), "511");
  EXPECT_EQ(listing.SizeText(false, 0), "Byte");
}

TEST(Rows, AttributeTexts) {
  // Sixteen places, one letter each: faDirectory sits 11 places in, faArchive 10 and faReadOnly
  // last; the set bit 0x8000 shows no letter.
  const std::pair<uint32_t, std::string> cases[] = {
      {0xFFFFFFFF, "vEIOCrsTNdADVSHR"},
      {faDirectory, std::string(11, ' ') + "D" + std::string(4, ' ')},
      {faArchive | faReadOnly, std::string(10, ' ') + "A" + std::string(4, ' ') + "R"},
      {0, std::string(16, ' ')},
      {0x8000, std::string(16, ' ')}};
  for (const auto& [attr, text] : cases) EXPECT_EQ(tListing::AttributeText(attr), text) << attr;
}

TEST(Rows, TimeTextsAndTheWorkedExampleRow) {
  tLocaleSettings locale = CLocaleSettings();
  locale.ShortDateFormat = "dd/MM/yyyy";
  locale.DateSeparator = ".";
  tScopedEnvironment environment;
  environment.Set("TZ", "UTC");
  tSortGrid grid(locale);
  tListing listing(grid, locale);
  listing.Options = {false, true, true, true, true};
  grid.SetGridColCount(6);
  grid.SetGridRowCount(1);
  // 2010-03-05 17:42:10 UTC in 100-ns units since 1601.
  const int64_t modified = (INT64_C(1267810930) + INT64_C(11644473600)) * 10000000;
  // Created is two seconds earlier, so column 2 shows 17:42:08, and the zero time leaves column 3
  // empty; with TZ at UTC the shown time equals UTC, and the format's '/' becomes the '.'
  // separator.
  listing.AddFileRow(2048, faArchive, modified, modified - 20000000, 0, "/T/sub/c.dat");
  EXPECT_EQ(grid.GetCellText(0, 0), "2");
  EXPECT_EQ(grid.GetCellText(1, 0), "05.03.2010 17:42:10");
  EXPECT_EQ(grid.GetCellText(2, 0), "05.03.2010 17:42:08");
  EXPECT_EQ(grid.GetCellText(3, 0), "");  // unknown time
  EXPECT_EQ(grid.GetCellText(4, 0), std::string(10, ' ') + "A" + std::string(5, ' '));
  EXPECT_EQ(grid.GetCellText(5, 0), "/T/sub/c.dat");
}

TEST(Rows, SummaryRowsAndCountWords) {
  tSortGrid grid(tLocaleSettings{});
  tLocaleSettings locale;
  tListing listing(grid, locale);
  grid.SetGridColCount(2);
  grid.SetGridRowCount(1);
  // 1536 hidden bytes round to 2 KByte; a zero count of directories or hidden files adds no row, a
  // zero file count still does, and a count of one takes the singular.
  tDirTotals totals{INT64_C(7340032000), 1536, 35812, 1203, 3};
  listing.AddTotalsRows("", totals, 0, 0, 0, 0, false, -1);
  tDirTotals one{5, 0, 1, 1, 0};
  listing.AddTotalsRows("", one, 0, 0, 0, 0, false, -1);
  tDirTotals none{};
  listing.AddTotalsRows("", none, 0, 0, 0, 0, false, -1);
  listing.AddTotalsRows("/x", none, 0, 0, 0, 0, false, 0);  // depth 0: nothing
  std::vector<std::string> rows;
  for (int32_t r = 0; r < grid.RowCount() - 1; ++r)
    rows.push_back(grid.GetCellText(0, r) + "|" + grid.GetCellText(1, r));
  EXPECT_EQ(rows, (std::vector<std::string>{"|1,203 directories", "7,168,000|KByte in 35,812 files",
                                            "2|KByte in 3 hidden files", "|1 directory",
                                            "0|KByte in 1 file", "0|KByte in 0 files"}));
}

TEST(Rows, ColumnIndexAndSameColumn) {
  tWindows w({"x"});
  tSortGrid& g = w.Output->Grid;
  EXPECT_EQ(w.Output->Listing.ColumnIndex("Path"), 1);
  EXPECT_EQ(w.Output->Listing.ColumnIndex("path"), -1);
  g.InsertCols(0, 1);
  g.SetCellText(0, 0, "Path");
  // Titles match case-sensitively, and with two Path columns the right-hand one is found.
  EXPECT_EQ(w.Output->Listing.ColumnIndex("Path"), 2);  // the right-hand one
  g.SetCellText(0, 0, "Same");
  w.Output->Listing.AddMessageRow("hello");
  EXPECT_EQ(w.RowText(1), "\t\thello");
}

TEST(Rows, SplitPathPattern) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"/data/*.txt", "/data", "*.txt"},
      {"/*", "/", "*"},
      {"*.txt", "", "*.txt"},
      {"/data/", "/data", ""},
      {"a/b", "a", "b"}};
  // Splits at the last slash: a lone leading slash stays as the folder, no slash leaves the folder
  // empty, a trailing slash leaves the pattern empty.
  for (auto [text, dir, pattern] : cases) {
    std::string d, p;
    SplitPathPattern(text, d, p);
    EXPECT_EQ(d, dir) << text;
    EXPECT_EQ(p, pattern) << text;
  }
}

}  // namespace
}  // namespace quarv::test

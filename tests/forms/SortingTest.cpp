#include <fcntl.h>
#include <sys/stat.h>

#include "CompiledLocales.h"
#include "Harness.h"
#include "settings/SortItems.h"

namespace quarv::test {
namespace {

void DoubleClick(TOutputForm& o, int32_t col, int32_t row) {
  tPoint p = PointOf(o, col, row);
  o.GridMouseUp(p.X, p.Y);
  o.GridDblClick();
}

// The path column's texts of the body, relative to root.
std::vector<std::string> BodyPaths(const tWindows& w, const std::string& root) {
  std::vector<std::string> paths;
  const int32_t path = w.Output->Listing.ColumnIndex("Path");
  for (int32_t row = 1; row <= w.Output->Listing.LastBodyRow; ++row)
    paths.push_back(w.Output->Grid.GetCellText(path, row).substr(root.size() + 1));
  return paths;
}

class SortingTest : public testing::Test {
 protected:
  void SetUp() override {
    t.File("b.txt", 3000);
    t.File("A.txt", 1000);
    t.File("c.txt", 2000);
  }
  tTempTree t;
};

TEST_F(SortingTest, HeaderDoubleClickFlipsTheOrder) {
  tWindows w({"-FEIL", t.Root});
  w.Run();
  EXPECT_EQ(BodyPaths(w, t.Root), (std::vector<std::string>{"b.txt", "c.txt", "A.txt"}));
  DoubleClick(*w.Output, 0, 0);
  EXPECT_EQ(BodyPaths(w, t.Root), (std::vector<std::string>{"A.txt", "c.txt", "b.txt"}));
  w.Output->MnuSizeSorting.Click();  // already the key: sorts nothing
  EXPECT_EQ(BodyPaths(w, t.Root), (std::vector<std::string>{"A.txt", "c.txt", "b.txt"}));
  DoubleClick(*w.Output, 0, 0);
  EXPECT_EQ(BodyPaths(w, t.Root), (std::vector<std::string>{"b.txt", "c.txt", "A.txt"}));
  EXPECT_EQ(w.Rows().back(), "6,000\tByte in 3 files");  // the summary stays below
  EXPECT_TRUE(w.Output->Grid.SortValid());
}

TEST_F(SortingTest, PathSortAndCaseSensitivity) {
  tWindows w({"-FEPL", t.Root});
  w.Run();
  EXPECT_EQ(BodyPaths(w, t.Root), (std::vector<std::string>{"A.txt", "b.txt", "c.txt"}));
  w.Output->MnuCase.Click();  // sorts again, now by bytes, and in the other direction
  EXPECT_TRUE(w.Param->CheckBoxC.Checked());
  EXPECT_EQ(BodyPaths(w, t.Root), (std::vector<std::string>{"c.txt", "b.txt", "A.txt"}));
}

TEST_F(SortingTest, PopupSortChoosesTheKeyEverywhere) {
  const std::pair<const char*, int64_t> times[] = {
      {"b.txt", 1000000000}, {"A.txt", 1300000000}, {"c.txt", 1200000000}};
  for (auto [name, seconds] : times) {
    struct timespec ts[2] = {{seconds, 0}, {seconds, 0}};
    utimensat(AT_FDCWD, t.Path(name).c_str(), ts, 0);
  }
  tWindows w({"-FETL", t.Root});
  w.Run();
  tPoint p = PointOf(*w.Output, 1, 0);
  w.Output->GridContextPopup(p.X, p.Y);
  ASSERT_TRUE(w.Output->PopupSort.Visible);
  w.Output->PopupSort.Click();
  EXPECT_EQ(BodyPaths(w, t.Root), (std::vector<std::string>{"A.txt", "c.txt", "b.txt"}));
  EXPECT_TRUE(w.Output->MnuModifiedTimeSorting.Checked);
  EXPECT_EQ(w.Param->SortKey(), kSortModified);
  w.Param->SortGroup.Click(w.Param->SortGroup.IndexOf(kSortPath));
  EXPECT_TRUE(w.Output->MnuPathSorting.Checked && !w.Output->MnuModifiedTimeSorting.Checked);
  EXPECT_EQ(BodyPaths(w, t.Root), (std::vector<std::string>{"A.txt", "b.txt", "c.txt"}));
}

TEST_F(SortingTest, MenuKeyThatTheListDoesNotOffer) {
  tWindows w({"-FIL", t.Root});  // /E is off: "sort by same" is not offered
  w.Output->MnuSameSorting.Click();
  EXPECT_EQ(w.Param->SortGroup.ItemIndex(), -1);
  EXPECT_TRUE(w.Output->MnuSizeSorting.Checked);  // the menu keeps its check mark
  w.Run();
  EXPECT_EQ(BodyPaths(w, t.Root), (std::vector<std::string>{"b.txt", "c.txt", "A.txt"}));
}

TEST_F(SortingTest, EmptyBodyIsNeverSorted) {
  tWindows w({"-IL", t.Root});
  w.Run();
  EXPECT_EQ(w.Output->Listing.LastBodyRow, 0);
  EXPECT_EQ(w.Output->Grid.SortColCount(), 0);
  EXPECT_EQ(w.Output->SortedTitle, "");
}

TEST(Sorting, StopDuringASort) {
  tTempTree t;
  for (int i = 0; i < 300; ++i) t.File("f" + std::to_string(i), (i * 7919) % 1000);
  tWindows w({"-FEL", t.Root});
  w.Run();
  int calls = 0;
  w.App.OnProcessMessages = [&] {
    if (++calls == 50) w.Output->MnuStartStop.Click();
  };
  w.Output->MnuSizeSorting.Click();
  EXPECT_TRUE(w.Output->MnuNoSorting.Checked);
  EXPECT_FALSE(w.Output->MnuSizeSorting.Checked);
  EXPECT_EQ(w.Param->SortKey(), kSortNone);
  EXPECT_FALSE(w.Output->Grid.SortValid());
  EXPECT_FALSE(w.Param->Running);
  EXPECT_EQ(w.Output->MnuStartStop.Caption, "Sta&rt");
}

// -M, -J and -K sort the batch report newest first by the time they name, in the C locale
// and in every tested one, over times from 1970 to 2100: two-digit years would put 2071
// before 2069, and a clock that cannot tell AM from PM would mix the times of one day.
TEST(Sorting, TimeSwitchesSortNewestFirstInEveryLocale) {
  ASSERT_TRUE(ProvideLocales(kTestedLocales)) << "the tested locales cannot be had";
  const int64_t seconds[] = {5130900,    946684799,  946686600, 3140125200,
                             3140168400, 3187335600, 4133939400};  // 1970-03-01 09:15 ...
  constexpr int kCount = 7;
  const auto fileTime = [](int64_t unix) { return (unix + 11644473600) * 10000000; };
  tTempTree t, out;
  // File i has the i-th time as modified, another as accessed and a third as created, so
  // that only the named column gives the expected order.
  const auto modified = [](int i) { return i; };
  const auto accessed = [](int i) { return kCount - 1 - i; };
  const auto created = [](int i) { return (i + 3) % kCount; };
  for (int i = 0; i < kCount; ++i) {
    t.File("f" + std::to_string(i), 1);
    struct timespec ts[2] = {{seconds[accessed(i)], 0}, {seconds[modified(i)], 0}};
    utimensat(AT_FDCWD, t.Path("f" + std::to_string(i)).c_str(), ts, 0);
  }
  std::vector<std::string> locales = kTestedLocales;
  locales.insert(locales.begin(), "C");
  for (const std::string& locale : locales) {
    const tLocaleSettings settings = SettingsOf(locale);
    for (auto [sw, timeOf] : {std::pair<std::string, int (*)(int)>{"-FELM", modified},
                              {"-FELK", accessed},
                              {"-FELJ", created}}) {
      tWindows w({sw, "-W:" + out.Path("r.txt"), t.Root}, settings);
      for (int i = 0; i < kCount; ++i)
        w.Fake.CreationTimes[t.Path("f" + std::to_string(i))] = fileTime(seconds[created(i)]);
      w.Output->FormPaint();
      std::string order, expected;
      for (int32_t row = 1; row <= w.Output->Listing.LastBodyRow; ++row)
        order += std::string(w.Output->Grid.RowPath(row)).substr(t.Root.size() + 1) + ",";
      for (int rank = kCount - 1; rank >= 0; --rank) {
        for (int i = 0; i < kCount; ++i)
          if (timeOf(i) == rank) expected += "f" + std::to_string(i) + ",";
      }
      EXPECT_EQ(order, expected) << locale << " " << sw;
    }
  }
}

// Each sort switch orders the report; summary rows stay last.
TEST(Sorting, SwitchesOrderTheReport) {
  tTempTree t, out;
  t.File("b", 3000);
  t.File("a", 1000);
  t.File("sub/c", 2000);
  t.File("sub/d", 100);
  chmod(t.Path("a").c_str(), 0444);
  const std::string report = out.Path("r.txt");
  auto bodyOf = [&](const std::string& sw) {
    tWindows w({sw, "-W:" + report, t.Root});
    w.Output->FormPaint();
    std::vector<std::string> lines;
    std::string text = ReadFile(report);
    for (size_t at = 0; (at = text.find(t.Root, at)) != std::string::npos;) {
      size_t end = text.find("\r\n", at);
      lines.push_back(text.substr(at + t.Root.size() + 1, end - at - t.Root.size() - 1));
      at = end;
    }
    EXPECT_NE(text.find("Byte in 4 files\r\n"), std::string::npos) << sw;
    EXPECT_EQ(text.substr(text.size() - 17), "Byte in 4 files\r\n") << sw;
    return lines;
  };
  using tLines = std::vector<std::string>;
  EXPECT_EQ(bodyOf("-FEI"), (tLines{"*", "b", "sub/*", "sub/c", "a", "sub/d"}));
  EXPECT_EQ(bodyOf("-FEP"), (tLines{"*", "a", "b", "sub/*", "sub/c", "sub/d"}));
  EXPECT_EQ(bodyOf("-FEPC"), (tLines{"*", "a", "b", "sub/*", "sub/c", "sub/d"}));
  EXPECT_EQ(bodyOf("-FEIL"), (tLines{"b", "sub/c", "a", "sub/d"}));
  const tLines attributes = bodyOf("-FEYL");  // attribute texts ascending: blanks first
  EXPECT_EQ(attributes.back(), "a");
}

// In the hour that repeats when daylight saving time ends, 01:10 NST comes after 01:50 NDT:
// the time column sorts by the instants, not by the texts.
TEST(Sorting, TimesInTheRepeatedHourSortByTheirInstants) {
  tScopedEnvironment environment;
  environment.Set("TZ", "America/St_Johns");
  tTempTree t;
  const std::pair<const char*, int64_t> files[] = {{"ndt-0150", 1762057200},   // 04:20 UTC
                                                   {"nst-0110", 1762058400}};  // 04:40 UTC
  for (const auto& [name, seconds] : files) {
    t.File(name, 1);
    const struct timespec ts[2] = {{seconds, 0}, {seconds, 0}};
    utimensat(AT_FDCWD, t.Path(name).c_str(), ts, 0);
  }
  tWindows w({"-FELM", t.Root});
  w.Run();
  const tSortGrid& g = w.Output->Grid;
  ASSERT_EQ(w.Output->Listing.LastBodyRow, 2);
  EXPECT_EQ(g.RowPath(1), t.Path("nst-0110"));  // newest first
  EXPECT_EQ(g.RowPath(2), t.Path("ndt-0150"));
  EXPECT_TRUE(g.Cell(1, 1).ends_with("01:10:00")) << g.Cell(1, 1);
}

}  // namespace
}  // namespace quarv::test

#include <gtest/gtest.h>

#include <chrono>

#include "TestSupport.h"
#include "platform/FileTime.h"

namespace quarv {
namespace {

// 100-ns units since 1601 of a UTC instant.
int64_t FileTimeOf(int year, int month, int day, int hour, int minute, int second, int msec) {
  using namespace std::chrono;
  const sys_seconds utc = sys_days(std::chrono::year(year) / month / day) + hours(hour) +
                          minutes(minute) + seconds(second);
  return (utc.time_since_epoch().count() + 11644473600) * 10000000 + msec * 10000 + 9999;
}

// The tests' time zone; Windows takes it from TZ when the program starts (test_platform runs
// with it), POSIX here.
class FileTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { Environment.Set("TZ", "Europe/Berlin"); }
  tScopedEnvironment Environment;
};

TEST_F(FileTimeTest, UsesTheOffsetInForceAtThatInstant) {
  struct tCase {
    int64_t FileTime;
    tDateTimeFields Local;
  };
  const tCase cases[] = {
      {FileTimeOf(2021, 1, 15, 12, 0, 0, 250), {2021, 1, 15, 13, 0, 0, 250}},
      {FileTimeOf(2021, 7, 15, 12, 0, 0, 999), {2021, 7, 15, 14, 0, 0, 999}},
      {FileTimeOf(2021, 12, 31, 23, 30, 5, 0), {2022, 1, 1, 0, 30, 5, 0}},
  };
  for (const auto& c : cases) {
    const tDateTimeFields f = DecodeDateTime(FileTimeToLocalDateTime(c.FileTime));
    EXPECT_EQ(f.Year, c.Local.Year);
    EXPECT_EQ(f.Month, c.Local.Month);
    EXPECT_EQ(f.Day, c.Local.Day);
    EXPECT_EQ(f.Hour, c.Local.Hour);
    EXPECT_EQ(f.Minute, c.Local.Minute);
    EXPECT_EQ(f.Second, c.Local.Second);
    EXPECT_EQ(f.MSec, c.Local.MSec);
  }
}

// Times past the years 1 to 9999 of the date-time value show as its first or last instant.
TEST_F(FileTimeTest, TimesOutsideTheCalendarAreClamped) {
  const struct {
    int64_t FileTime;
    int Year, Month, Day;
  } cases[] = {{INT64_MAX, 9999, 12, 31},
               {FileTimeOf(2400, 1, 1, 0, 0, 0, 0) * 20, 9999, 12, 31},
               {INT64_MIN, 1, 1, 1},
               {-FileTimeOf(2400, 1, 1, 0, 0, 0, 0) * 20, 1, 1, 1}};
  for (const auto& c : cases) {
    const tDateTimeFields f = DecodeDateTime(FileTimeToLocalDateTime(c.FileTime));
    EXPECT_EQ(f.Year * 10000 + f.Month * 100 + f.Day, c.Year * 10000 + c.Month * 100 + c.Day)
        << c.FileTime;
  }
}

TEST(SearchRecSize, JoinsTheTwoSizeWords) {
  tFindData record;
  record.FindSizeHigh = 5;
  record.FindSizeLow = 0xFFFFFFFF;
  EXPECT_EQ(SearchRecSize(record), (int64_t{5} << 32) + 0xFFFFFFFF);
}

}  // namespace
}  // namespace quarv

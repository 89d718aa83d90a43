/*
 * Tests tDateTime serials, which count whole days from day 0 and keep the time of day as the
 * fraction, so 18:00 is 0.75. TryEncodeDate and DecodeDateTime must agree on a table of serials
 * and refuse days and times that do not exist. Decoding rounds to the millisecond and carries into
 * the next day, month and year, also for negative serials. FormatDateTime is checked letter by
 * letter against fixed texts in three locales.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestDates.h"
#include "util/DateTime.h"

namespace quarv {
namespace {

// Serial is the exact day number that encoding must give and decoding must start from.
struct tSerialCase {
  int Year, Month, Day;
  double Serial;
};

void PrintTo(const tSerialCase& c, std::ostream* os) {
  *os << c.Year << '-' << c.Month << '-' << c.Day;
}

class DaySerials : public ::testing::TestWithParam<tSerialCase> {};

TEST_P(DaySerials, EncodeAndDecodeAgree) {
  const tSerialCase& c = GetParam();
  // Starts far from any expected serial, so a call that left the value untouched could not pass.
  tDateTime value = -1e9;
  ASSERT_TRUE(TryEncodeDate(c.Year, c.Month, c.Day, value));
  EXPECT_EQ(value, c.Serial);
  const tDateTimeFields fields = DecodeDateTime(value);
  EXPECT_EQ(fields.Year, c.Year);
  EXPECT_EQ(fields.Month, c.Month);
  EXPECT_EQ(fields.Day, c.Day);
}

// Serials run both ways from day 0: they are negative before it, down to year 1 at -693593, and
// 2958465 at the end of year 9999.
INSTANTIATE_TEST_SUITE_P(All, DaySerials,
                         ::testing::Values(tSerialCase{1899, 12, 30, 0}, tSerialCase{1900, 1, 1, 2},
                                           tSerialCase{2000, 1, 1, 36526},
                                           tSerialCase{2000, 2, 29, 36585},
                                           tSerialCase{1601, 1, 1, -109205},
                                           tSerialCase{1, 1, 1, -693593},
                                           tSerialCase{9999, 12, 31, 2958465}));

TEST(EncodeDate, RejectsDaysThatDoNotExist) {
  // Refused: a 29th of February in a century year not divisible by 400, a 31st in a 30 day month,
  // months 0 and 13, day 0, and the years 0 and 10000 outside 1 to 9999.
  const int invalid[][3] = {{1900, 2, 29}, {2100, 2, 29}, {2011, 4, 31}, {2011, 13, 1},
                            {2011, 0, 1},  {2011, 1, 0},  {0, 1, 1},     {10000, 1, 1}};
  for (const auto& d : invalid) {
    tDateTime value = 0;
    EXPECT_FALSE(TryEncodeDate(d[0], d[1], d[2], value)) << d[0] << '-' << d[1] << '-' << d[2];
  }
}

// Hour 24, minute 60, second 60, millisecond 1000 and a negative hour each fail; the valid 18:00
// is 18 / 24 = 0.75 of a day.
TEST(EncodeTime, RejectsFieldsOutOfRange) {
  const int invalid[][4] = {
      {24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
  for (const auto& t : invalid) {
    tDateTime value = 0;
    EXPECT_FALSE(TryEncodeTime(t[0], t[1], t[2], t[3], value)) << t[0] << ':' << t[1];
  }
  tDateTime value = 0;
  ASSERT_TRUE(TryEncodeTime(18, 0, 0, 0, value));
  EXPECT_EQ(value, 0.75);
}

TEST(DecodeDateTime, RoundsToTheMillisecond) {
  // 0.6 ms past the last millisecond of a year rounds up to a whole day and carries into day,
  // month and year at once.
  const tDateTimeFields carried =
      DecodeDateTime(At(2011, 12, 31, 23, 59, 59, 999) + 0.6 / 86400000);
  EXPECT_EQ(carried.Year, 2012);
  EXPECT_EQ(carried.Month, 1);
  EXPECT_EQ(carried.Day, 1);
  // The four time fields are never negative, so a sum of 0 shows each is 0.
  EXPECT_EQ(carried.Hour + carried.Minute + carried.Second + carried.MSec, 0);

  const tDateTimeFields kept = DecodeDateTime(At(2010, 3, 5, 17, 42, 10, 7));
  EXPECT_EQ(kept.Hour, 17);
  EXPECT_EQ(kept.Minute, 42);
  EXPECT_EQ(kept.Second, 10);
  EXPECT_EQ(kept.MSec, 7);
  // Friday is 5 here and Saturday 6 below.
  EXPECT_EQ(kept.DayOfWeek, 5);  // a Friday
}

TEST(DecodeDateTime, DaysBeforeDayZeroKeepTheirTime) {
  // The serial is negative, and decoding must still give the hour and minute that went in.
  const tDateTime value = At(1850, 6, 1, 6, 30);
  EXPECT_LT(value, 0);
  const tDateTimeFields fields = DecodeDateTime(value);
  EXPECT_EQ(fields.Year, 1850);
  EXPECT_EQ(fields.Day, 1);
  EXPECT_EQ(fields.Hour, 6);
  EXPECT_EQ(fields.Minute, 30);
  EXPECT_EQ(fields.DayOfWeek, 6);  // a Saturday
}

// A time that rounds up to midnight belongs to the next day, before day 0 as after it.
TEST(DecodeDateTime, RoundingToMidnightGoesToTheNextDay) {
  const struct {
    tDateTime Value;
    int Year, Month, Day;
  } cases[] = {{-1.9999999999, 1899, 12, 30},
               {-2.9999999999, 1899, 12, 29},
               {-0.9999999999, 1899, 12, 31},
               {4.9999999999, 1900, 1, 4}};
  for (const auto& c : cases) {
    const tDateTimeFields f = DecodeDateTime(c.Value);
    EXPECT_EQ(f.Year * 10000 + f.Month * 100 + f.Day, c.Year * 10000 + c.Month * 100 + c.Day)
        << c.Value;
    EXPECT_EQ(f.Hour + f.Minute + f.Second + f.MSec, 0) << c.Value;
  }
}

// Expected is the exact text FormatDateTime must give for Value in Locale.
struct tFormatCase {
  const char* Name;
  tLocaleSettings Locale;
  const char* Format;
  tDateTime Value;
  const char* Expected;
};

void PrintTo(const tFormatCase& c, std::ostream* os) { *os << c.Format; }

class FormatDateTimeCases : public ::testing::TestWithParam<tFormatCase> {};

TEST_P(FormatDateTimeCases, Writes) {
  const tFormatCase& c = GetParam();
  EXPECT_EQ(FormatDateTime(c.Format, c.Value, c.Locale), c.Expected);
}

// The 7 ms let "zzz" and "z" differ, giving "007" and "7".
const tDateTime kEvening = At(2010, 3, 5, 17, 42, 10, 7);

// With a marker "h" is a 12-hour clock (17 gives 5 PM, 0 gives 12 AM) and the marker keeps the
// format's case; "mm" after an hour means minutes; "/" and ":" write the locale's separators;
// quoted text is copied, and an unclosed quote copies the rest.
INSTANTIATE_TEST_SUITE_P(
    All, FormatDateTimeCases,
    ::testing::Values(
        tFormatCase{"German", GermanLocale(), "dd.MM.yyyy hh:nn:ss", kEvening,
                    "05.03.2010 17:42:10"},
        tFormatCase{"Iso", CLocaleSettings(), "yyyy-MM-dd hh:nn:ss", kEvening,
                    "2010-03-05 17:42:10"},
        tFormatCase{"Us", UsLocale(), "M/d/yyyy h:nn:ss AMPM", kEvening, "3/5/2010 5:42:10 PM"},
        tFormatCase{"UsMorning", UsLocale(), "M/d/yyyy h:nn:ss AMPM", At(2011, 6, 24, 0, 5, 9),
                    "6/24/2011 12:05:09 AM"},
        tFormatCase{"MarkerCase", UsLocale(), "h:mm am/pm, hh AM/PM", At(2011, 6, 24, 12, 5),
                    "12:05 pm, 12 PM"},
        tFormatCase{"Names", GermanLocale(), "dddd, d. MMMM yy; ddd MMM", kEvening,
                    "Freitag, 5. März 10; Fr Mär"},
        tFormatCase{"Millis", CLocaleSettings(), "s.zzz z", kEvening, "10.007 7"},
        tFormatCase{"Literals", CLocaleSettings(), "'d'd \"at\" h", kEvening, "d5 at 17"},
        tFormatCase{"Separators", GermanLocale(), "d/M h:n", kEvening, "5.3 17:42"},
        tFormatCase{"StandardFormats", GermanLocale(), "c|ddddd|dddddd|t|tt", kEvening,
                    "05.03.2010 17:42:10|05.03.2010|Freitag, 5. März 2010|17:42|17:42:10"},
        tFormatCase{"UnterminatedLiteral", CLocaleSettings(), "yyyy'x", kEvening, "2010x"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace quarv

/*
 * Tests reading date and time texts against a format with StrWithFormatToDateTime, and reading in
 * the locale's standard formats with TryStrToDateTime. Parameterised tables pair a value, a format
 * and a locale with the expected serial or with the whole error message, caught through MessageOf.
 * Round trips write values with FormatDateTime and read them back with the same format and locale.
 * Two more tests make sure that formats naming themselves through locale settings, and separators
 * that read nothing, end with an error instead of expanding forever.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestDates.h"
#include "TestSupport.h"
#include "util/DateParse.h"
#include "util/Error.h"

namespace quarv {
namespace {

// Name becomes the gtest case name through the lambda at the instantiation; Locale supplies the
// separators, day and month names and AM/PM strings the format refers to.
struct tReadCase {
  const char* Name;
  tLocaleSettings Locale;
  const char* Value;
  const char* Format;
  tDateTime Expected;
};

// Prints value and format, which identify a case better than its serial.
void PrintTo(const tReadCase& c, std::ostream* os) { *os << c.Value << " with " << c.Format; }

class ReadsWithFormat : public ::testing::TestWithParam<tReadCase> {};

TEST_P(ReadsWithFormat, GivesTheValue) {
  const tReadCase& c = GetParam();
  EXPECT_EQ(StrWithFormatToDateTime(c.Value, c.Format, c.Locale), c.Expected);
}

// Worked rules: with am/pm, 12 pm is noon, 12 am is midnight and 1:30 pm is 13:30; "yy" up to 70
// goes to the 2000s and 71 up to the 1900s; names and quoted literals match without regard to
// case; without separators each field takes its own digit count; text after the last field is
// ignored; blanks around value and format are skipped; a time alone lands on day 0.
INSTANTIATE_TEST_SUITE_P(
    All, ReadsWithFormat,
    ::testing::Values(
        tReadCase{"GermanCell", GermanLocale(), "24.06.2011 13:05:09", "dd.MM.yyyy hh:mm:ss",
                  At(2011, 6, 24, 13, 5, 9)},
        tReadCase{"ShortFields", GermanLocale(), "5.6.2011", "d.M.yyyy", At(2011, 6, 5)},
        tReadCase{"TimeOnly", GermanLocale(), "13:05", "hh:nn", TimeOfDay(13, 5)},
        tReadCase{"MonthName", GermanLocale(), "24. juni 2011", "dd. MMMM yyyy", At(2011, 6, 24)},
        tReadCase{"ShortMonthName", GermanLocale(), "24 mär 2011", "dd MMM yyyy", At(2011, 3, 24)},
        tReadCase{"DayName", GermanLocale(), "Freitag, 24. Juni 2011", "dddd\", \"d. MMMM yyyy",
                  At(2011, 6, 24)},
        tReadCase{"Millis", GermanLocale(), "13:05:09.042", "hh:nn:ss.zzz",
                  At(1899, 12, 30, 13, 5, 9, 42)},
        tReadCase{"Pm", CLocaleSettings(), "1:30 pm", "h:nn am/pm", TimeOfDay(13, 30)},
        tReadCase{"Noon", CLocaleSettings(), "12:00 pm", "h:nn am/pm", TimeOfDay(12, 0)},
        tReadCase{"Midnight", CLocaleSettings(), "12:00 am", "h:nn am/pm", TimeOfDay(0, 0)},
        tReadCase{"UsCell", UsLocale(), "6/24/2011 1:05:09 PM", "M/d/yyyy h:nn:ss AMPM",
                  At(2011, 6, 24, 13, 5, 9)},
        tReadCase{"UpperAmPm", UsLocale(), "12:05 AM", "h:nn AM/PM", TimeOfDay(0, 5)},
        tReadCase{"ShortMarker", UsLocale(), "3:05 p", "h:nn ampm", TimeOfDay(15, 5)},
        tReadCase{"Literal", GermanLocale(), "24x06x2011", "dd\"X\"MM\"X\"yyyy", At(2011, 6, 24)},
        tReadCase{"StandardFormat", GermanLocale(), "24.06.2011 13:05:09", "c",
                  At(2011, 6, 24, 13, 5, 9)},
        tReadCase{"ShortDateAndTimeLetters", GermanLocale(), "24.06.2011 13:05", "ddddd t",
                  At(2011, 6, 24, 13, 5)},
        tReadCase{"YearUpTo70", GermanLocale(), "24.06.70", "dd.MM.yy", At(2070, 6, 24)},
        tReadCase{"YearFrom71", GermanLocale(), "24.06.71", "dd.MM.yy", At(1971, 6, 24)},
        tReadCase{"FirstNCharacters", GermanLocale(), "24062011", "ddMMyyyy", At(2011, 6, 24)},
        tReadCase{"RestIgnored", GermanLocale(), "24.06.2011 whatever", "dd.MM.yyyy",
                  At(2011, 6, 24)},
        tReadCase{"Blanks", GermanLocale(), "  24.06.2011\t", " dd.MM.yyyy ", At(2011, 6, 24)}),
    [](const auto& info) { return std::string(info.param.Name); });

// Message is the complete error text, compared exactly.
struct tFailureCase {
  const char* Name;
  const char* Value;
  const char* Format;
  const char* Message;
};

void PrintTo(const tFailureCase& c, std::ostream* os) { *os << c.Value << " with " << c.Format; }

class FailsWithFormat : public ::testing::TestWithParam<tFailureCase> {};

// Only the German locale is used here, so every separator and name in these cases is the German
// one.
TEST_P(FailsWithFormat, WithItsMessage) {
  const tFailureCase& c = GetParam();
  EXPECT_EQ(MessageOf([&] { StrWithFormatToDateTime(c.Value, c.Format, GermanLocale()); }),
            c.Message);
}

// The name is stringised and the prefix joined by literal concatenation, so what must be a string
// literal.
#define FAILURE(name, value, format, what) \
  tFailureCase { #name, value, format, "StrWithFormatToDateTime: " what }

// A field that reads no digits fails as "no" plus the field, and a sign counts as no digits ("+5"
// gives no Day, "-1" no Hour); fields that read but combine into no real time, such as day 31 in a
// 28 day month, hour 25, 13 with pm or a format without a year, fail with the whole value quoted
// instead; a letter that starts no known item is named alone ("abc" gives a).
INSTANTIATE_TEST_SUITE_P(
    All, FailsWithFormat,
    ::testing::Values(
        FAILURE(NoDateSeparator, "24.06", "dd.MM.yyyy", "no DateSeparator"),
        FAILURE(NoDateSeparatorSlash, "24-06", "dd/MM", "no DateSeparator"),
        FAILURE(NoYear, "24.06.", "dd.MM.yyyy", "no Year"),
        FAILURE(NoTwoDigitYear, "24.06.x", "dd.MM.yy", "no Year"),
        FAILURE(NoTimeSeparator, "13.05", "hh:nn", "no TimeSeparator"),
        FAILURE(InvalidFormat, "1", "Q", "Invalid Format Q"),
        FAILURE(InvalidNonAscii, "1", "ä", "Invalid Format ä"),
        FAILURE(LoneA, "1", "abc", "Invalid Format a"),
        FAILURE(Unterminated, "24X", "dd\"X", "unterminated literal"),
        FAILURE(LiteralNotFound, "24Y06", "dd'X'MM", "literal not found"),
        FAILURE(NoLongDayName, "Freday", "dddd", "no LongDayName"),
        FAILURE(NoShortDayName, "Xy", "ddd", "no ShortDayName"),
        FAILURE(NoDay, "x", "dd", "no Day"), FAILURE(SignedDay, "+5.6.2011", "d.M.yyyy", "no Day"),
        FAILURE(NoLongMonthName, "June", "MMMM", "no LongMonthName"),
        FAILURE(NoShortMonthName, "Mar", "MMM", "no ShortMonthName"),
        FAILURE(NoMonth, "5.", "d.M", "no Month"), FAILURE(NoHour, "-1:00", "h:nn", "no Hour"),
        FAILURE(NoMinuteN, "13:", "hh:nn", "no Minute"),
        FAILURE(NoMinuteM, "13:x", "hh:mm", "no Minute"),
        FAILURE(NoSecond, "13:05:", "hh:nn:ss", "no Second"),
        FAILURE(NoMSec, "13:05:09.", "hh:nn:ss.zzz", "no MSec"),
        tFailureCase{"ImpossibleDay", "31.02.2011", "dd.MM.yyyy",
                     "'31.02.2011' is not a valid date and time"},
        tFailureCase{"NoYearAtAll", "24.06", "dd.MM", "'24.06' is not a valid date and time"},
        tFailureCase{"HourTooBig", "25:00", "hh:nn", "'25:00' is not a valid date and time"},
        tFailureCase{"PmPastMidnight", "13:00 pm", "h:nn ampm",
                     "'13:00 pm' is not a valid date and time"}),
    [](const auto& info) { return std::string(info.param.Name); });

#undef FAILURE

// Locale formats that name themselves, or empty separators, must not loop forever.
TEST(StrWithFormatToDateTime, EndsOnLocaleFormatsThatNameThemselves) {
  tLocaleSettings locale = GermanLocale();
  // The short date format "c" stands for the combined format, which in turn expands the short
  // date, so "c" reaches itself again; reading must stop and report the format as invalid.
  locale.ShortDateFormat = "c";
  locale.DateSeparator = "";
  locale.TimeSeparator = "";
  for (const char* format : {"c", "Q"})
    EXPECT_EQ(MessageOf([&] { StrWithFormatToDateTime("1", format, locale); }),
              std::string("StrWithFormatToDateTime: Invalid Format ") + format);
  // Writing with these settings still ends, and with the empty time separator the time comes out
  // as 130509.
  EXPECT_TRUE(FormatDateTime("c", At(2011, 6, 24, 13, 5, 9), locale).ends_with("130509"));
}

// Items that read nothing between the expansions (a separator of blanks or none, an empty
// literal) must not let a self-naming format expand forever (found by fuzzing).
TEST(StrWithFormatToDateTime, EndsWhenItemsBetweenExpansionsReadNothing) {
  tLocaleSettings locale = GermanLocale();
  locale.TimeSeparator = "\x03";
  // Each short date format puts items that consume nothing (blanks, an empty literal, an empty
  // date separator) between references to itself.
  for (const char* shortDate : {"\x03\tc\x11", "''ddddd", "/cX"}) {
    locale.ShortDateFormat = shortDate;
    locale.DateSeparator = "";
    tDateTime ignored = 0;
    // Both the standard reading of an empty text and the explicit "ddddd" reading must end with a
    // failure rather than keep expanding.
    EXPECT_FALSE(TryStrToDateTime("", locale, ignored)) << shortDate;
    EXPECT_THROW(StrWithFormatToDateTime("1", "ddddd", locale), tError) << shortDate;
  }
}

// Locales whose separators are blanks (found by fuzzing): the blanks that every field
// trims from the value still count as the separator, and a month name after one is not
// taken for an AM/PM marker ("April" is no "a").
tLocaleSettings BlankSeparators() {
  tLocaleSettings locale = CLocaleSettings();
  locale.DateSeparator = " ";
  locale.TimeSeparator = " ";
  return locale;
}

// Format is written with FormatDateTime and read back with the same Locale; Name is the case name.
struct tRoundTrip {
  const char* Name;
  tLocaleSettings Locale;
  const char* Format;
};

void PrintTo(const tRoundTrip& c, std::ostream* os) { *os << c.Format; }

class RoundTrips : public ::testing::TestWithParam<tRoundTrip> {};

TEST_P(RoundTrips, ReadBackWhatWasWritten) {
  const tRoundTrip& c = GetParam();
  // The values reach far before day 0 and out to year 9999, include a leap day, and have hours 0,
  // 6, 8, 12, 17 and 20 so the 12-hour formats meet both markers and the twelve o'clock cases.
  const tDateTime values[] = {At(2010, 3, 5, 17, 42, 10), At(2011, 6, 24, 0, 5, 9),
                              At(2000, 2, 29, 12, 0, 0),  At(1601, 1, 1, 0, 0, 1),
                              At(1850, 6, 1, 6, 30, 0),   At(9999, 12, 31, 23, 59, 59),
                              At(2012, 8, 1, 8, 0, 0),    At(2013, 4, 30, 20, 15, 0)};
  for (tDateTime value : values) {
    const std::string text = FormatDateTime(c.Format, value, c.Locale);
    // The written text is printed on failure, showing which reading went wrong.
    EXPECT_EQ(StrWithFormatToDateTime(text, c.Format, c.Locale), value) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    All, RoundTrips,
    ::testing::Values(tRoundTrip{"German", GermanLocale(), "dd.MM.yyyy hh:nn:ss"},
                      tRoundTrip{"Us", UsLocale(), "M/d/yyyy h:nn:ss AMPM"},
                      tRoundTrip{"C", CLocaleSettings(), "yyyy-MM-dd hh:nn:ss"},
                      tRoundTrip{"Standard", UsLocale(), "c"},
                      tRoundTrip{"Names", GermanLocale(), "dddd\", \"d. MMMM yyyy hh:nn:ss"},
                      tRoundTrip{"ShortNames", CLocaleSettings(), "ddd dd MMM yyyy h:mm:ss am/pm"},
                      tRoundTrip{"BlankSeparators", BlankSeparators(), "h:nn:ss ddd dd/MM/yyyy"},
                      tRoundTrip{"BlankSeparatorsAndNames", BlankSeparators(),
                                 "yyyy/MMMM/d AMPM hh:nn:ss"}),
    [](const auto& info) { return std::string(info.param.Name); });

// "zzz" always writes three digits, so 7 milliseconds become "007" and are read back as 7.
TEST(RoundTrips, KeepMilliseconds) {
  const tDateTime value = At(2010, 3, 5, 17, 42, 10, 7);
  const char* format = "yyyy-MM-dd hh:nn:ss\".\"zzz";
  const std::string text = FormatDateTime(format, value, CLocaleSettings());
  EXPECT_EQ(text, "2010-03-05 17:42:10.007");
  EXPECT_EQ(StrWithFormatToDateTime(text, format, CLocaleSettings()), value);
}

// Expected is compared only when Valid is true.
struct tStandardCase {
  const char* Value;
  bool Valid;
  tDateTime Expected;
};

void PrintTo(const tStandardCase& c, std::ostream* os) { *os << c.Value; }

class StandardReading : public ::testing::TestWithParam<tStandardCase> {};

TEST_P(StandardReading, TakesDateWithOptionalTime) {
  const tStandardCase& c = GetParam();
  tDateTime value = 0;
  // ASSERT stops a case whose validity is wrong before its value is compared.
  ASSERT_EQ(TryStrToDateTime(c.Value, GermanLocale(), value), c.Valid);
  if (c.Valid) {
    EXPECT_EQ(value, c.Expected);
  }
}

// A date alone, or a date with hours and minutes, with or without seconds, is accepted; an hour
// alone after the date, a time without a date, an empty text and a day that does not exist are
// refused.
INSTANTIATE_TEST_SUITE_P(
    All, StandardReading,
    ::testing::Values(tStandardCase{"24.06.2011 13:05:09", true, At(2011, 6, 24, 13, 5, 9)},
                      tStandardCase{"24.06.2011 13:05", true, At(2011, 6, 24, 13, 5)},
                      tStandardCase{"24.06.2011", true, At(2011, 6, 24)},
                      tStandardCase{"24.06.2011 13", false, 0}, tStandardCase{"13:05", false, 0},
                      tStandardCase{"", false, 0}, tStandardCase{"31.02.2011", false, 0}));

// The US locale puts the month first and uses a PM marker, so 1:05 PM reads as 13:05.
TEST(StandardReading, UsesTheLocaleFormats) {
  tDateTime value = 0;
  ASSERT_TRUE(TryStrToDateTime("6/24/2011 1:05 PM", UsLocale(), value));
  EXPECT_EQ(value, At(2011, 6, 24, 13, 5));
}

}  // namespace
}  // namespace quarv

/*
 * Tests how locale formats become the program's time pictures. strftime formats turn into pictures
 * that use "/" and ":" as separator placeholders and quote other text, and Windows pictures turn
 * into strftime formats. DeriveTimeFormats edits the formats (years widened, seconds added,
 * markers or names dropped) and reports what it changed, and FormatReadsBack checks that cells
 * written with the result parse back. The last tests read the settings from LC_ALL, LC_MESSAGES,
 * LANG and the other variables, compiling real locales where needed.
 */
#include <gtest/gtest.h>

#include "CompiledLocales.h"
#include "TestSupport.h"
#include "platform/Locale.h"
#include "util/DateRoundTrip.h"

namespace quarv {
namespace {

// Strftime converted with the locale's DateSeparator and TimeSeparator should give Expected.
struct tFormatCase {
  std::string Strftime, DateSeparator, TimeSeparator, Expected;
};

TEST(StrftimeToFormat, ConvertsFieldsSeparatorsAndLiterals) {
  // The locale's date and time separators become "/" and ":" in the picture, and other punctuation
  // is quoted. In "%d/%m-%Y" with "/", the "-" is quoted, and "%F" with "-" gives "yyyy/MM/dd".
  // Two-digit years widen to yyyy, unpadded fields lose a letter, and "%%" becomes a quoted "%".
  const tFormatCase cases[] = {
      {"%d.%m.%Y", ".", ":", "dd/MM/yyyy"},
      {"%m/%d/%Y", "/", ":", "MM/dd/yyyy"},
      {"%r", "/", ":", "hh:nn:ss AMPM"},
      {"%T", "/", ":", "hh:nn:ss"},
      {"%R", "/", ":", "hh:nn"},
      {"%D", "/", ":", "MM/dd/yyyy"},
      {"%F", "-", ":", "yyyy/MM/dd"},
      {"%H.%M.%S", "/", ".", "hh:nn:ss"},
      {"%k:%M %P", "/", ":", "h:nn AMPM"},
      {"%l:%M %p", "/", ":", "h:nn AMPM"},
      {"%e %B %Y", "-", ":", "d MMMM yyyy"},
      {"%a, %b %d", "/", ":", "ddd\",\" MMM dd"},
      {"%A %h", "/", ":", "dddd MMM"},
      {"%-d.%-m.%y", ".", ":", "d/M/yyyy"},
      {"%OC%Oy", "/", ":", "yyyy"},
      {"%d %b, %Y", "/", ":", "dd MMM\",\" yyyy"},
      {"%d/%m-%Y", "/", ":", "dd/MM\"-\"yyyy"},
      {"%Y\xeb\x85\x84 %m", "/", ":", "yyyy\"\xeb\x85\x84\" MM"},
      {"%H Uhr %M", ".", ":", "hh \"Uhr\" nn"},
      {"%Y/%m/%d", "-", ":", "yyyy\"/\"MM\"/\"dd"},
      {"%Y\xe5\xb9\xb4%m\xe6\x9c\x88", "/", ":", "yyyy\"\xe5\xb9\xb4\"MM\"\xe6\x9c\x88\""},
      {"%OH:%EM", "/", ":", "hh:nn"},
      {"100%%", "/", ":", "\"100%\""},
      {"", "/", ":", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrftimeToFormat(c.Strftime, c.DateSeparator, c.TimeSeparator), c.Expected)
        << c.Strftime;
  }
}

TEST(StrftimeToFormat, SeparatorIsTheFirstPunctuationAfterANumber) {
  // Punctuation counts only right after a numeric conversion; otherwise the fallback comes back.
  // "%d %b, %Y" gives "?" because a blank follows %d and the comma follows a month name. "%a,
  // %Y.eko" gives "." after the year.
  const std::pair<std::string, std::string> cases[] = {
      {"%d.%m.%Y", "."},   {"%D", "/"},        {"%F", "-"},
      {"%T", ":"},         {"%r", ":"},        {"%Y\xe5\xb9\xb4%m", "?"},
      {"", "?"},           {"Date %d", "?"},   {"%Y\xeb\x85\x84 %m", "?"},
      {"%a, %Y.eko", "."}, {"%d %b, %Y", "?"}, {"%Z %I:%M", ":"},
      {"%p%I.%M", "."}};
  for (const auto& [format, separator] : cases) {
    EXPECT_EQ(FirstSeparator(format, "?"), separator) << format;
  }
}

TEST(StrftimeToFormat, ShortTimeDropsTheSecondsWithTheirSeparator) {
  // "%r" is expanded first. "%S:%M" shows that the separator after the seconds goes with them.
  const std::pair<std::string, std::string> cases[] = {{"%H:%M:%S", "%H:%M"},
                                                       {"%r", "%I:%M %p"},
                                                       {"%H.%M.%S Uhr", "%H.%M Uhr"},
                                                       {"%S:%M", "%M"},
                                                       {"%H:%M", "%H:%M"}};
  for (const auto& [format, expected] : cases) EXPECT_EQ(WithoutSeconds(format), expected);
}

TEST(StrftimeToFormat, SecondsAddedAfterTheMinutes) {
  // The separator comes from FirstSeparator with ":" as fallback, so "kl. %H.%M %z" gets ".%S".
  // "%R" is expanded before the seconds go in.
  const std::pair<std::string, std::string> cases[] = {
      {"%H:%M", "%H:%M:%S"}, {"%R", "%H:%M:%S"}, {"kl. %H.%M %z", "kl. %H.%M.%S %z"}};
  for (const auto& [format, expected] : cases) {
    const std::string separator = FirstSeparator(format, ":");
    EXPECT_EQ(WithSeconds(format, separator), expected);
  }
}

TEST(StrftimeToFormat, ConversionsReplacedOrRemovedWithTheirBlanks) {
  // Each conversion whose letter is in Letters is replaced. When Replacement is empty, it is
  // removed together with a neighbouring blank, before or after. "%r" is expanded first.
  const struct {
    const char *Format, *Letters, *Replacement, *Expected;
  } cases[] = {
      {"%I:%M:%S %p", "pP", "", "%I:%M:%S"},
      {"%p %I:%M:%S %Z", "pP", "", "%I:%M:%S %Z"},
      {"%p%I.%M", "pP", "", "%I.%M"},
      {"%r", "pP", "", "%I:%M:%S"},
      {"%d %b %Y", "bBh", "%m", "%d %m %Y"},
      {"%A %d", "aA", "", "%d"},
      {"%d %A", "aA", "", "%d"},
      {"%d.%m", "aA", "", "%d.%m"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReplaceConversions(c.Format, c.Letters, c.Replacement), c.Expected) << c.Format;
}

TEST(FormatPictureToStrftime, ConvertsFieldsEraAndQuotedText) {
  // Single-letter fields become unpadded "%-" conversions, and the era "gg" is dropped, leaving
  // its blank. Quoted text is copied as it stands, with "''" giving one quote. "%" is doubled, and
  // an unclosed quote runs to the end.
  const std::pair<std::string, std::string> cases[] = {
      {"M/d/yyyy", "%-m/%-d/%Y"},
      {"dd.MM.yy", "%d.%m.%y"},
      {"dddd, MMMM d, yyyy", "%A, %B %-d, %Y"},
      {"ddd MMM y", "%a %b %y"},
      {"h:mm:ss tt", "%-I:%M:%S %p"},
      {"HH.m.s t", "%H.%-M.%-S %p"},
      {"H:mm", "%-H:%M"},
      {"gg yyyy", " %Y"},
      {"d' de 'MMMM' de 'yyyy", "%-d de %B de %Y"},
      {"'Uhr' HH", "Uhr %H"},
      {"hh 'o''clock'", "%I o'clock"},
      {"HH''mm", "%H'%M"},
      {"yyyy\xe5\xb9\xb4M\xe6\x9c\x88", "%Y\xe5\xb9\xb4%-m\xe6\x9c\x88"},
      {"100% 'd%'", "100%% d%%"},
      {"'unended", "unended"},
      {"", ""},
  };
  for (const auto& [picture, strftime] : cases)
    EXPECT_EQ(FormatPictureToStrftime(picture), strftime) << picture;
}

// Windows' pictures of a few locales as they reach the time cells.
TEST(FormatPictureToStrftime, WindowsPicturesGiveReadableCells) {
  const struct {
    const char *Date, *Time, *Am, *Pm, *Cell;
  } cases[] = {
      {"M/d/yyyy", "h:mm:ss tt", "AM", "PM", "M/d/yyyy h:nn:ss AMPM"},
      {"dd.MM.yyyy", "HH:mm:ss", "", "", "dd/MM/yyyy hh:nn:ss"},
      {"yyyy/MM/dd", "H:mm:ss", "\xe5\x8d\x88\xe5\x89\x8d", "\xe5\x8d\x88\xe5\xbe\x8c",
       "yyyy/MM/dd h:nn:ss"},
      {"d/M/yy", "tt h:mm", "a. m.", "p. m.", "d/M/yyyy AMPM h:nn:ss"},
      {"d' de 'MMMM' de 'yyyy", "H:mm", "", "", "d \"de\" MMMM \"de\" yyyy h:nn:ss"},
  };
  // Each case starts from the C settings with only the markers changed. The cell joins the short
  // date and the long time; "h:mm" gains seconds and "yy" widens to "yyyy".
  for (const auto& c : cases) {
    tLocaleSettings settings = CLocaleSettings();
    settings.TimeAMString = c.Am;
    settings.TimePMString = c.Pm;
    DeriveTimeFormats(FormatPictureToStrftime(c.Date), FormatPictureToStrftime(c.Time), settings);
    EXPECT_EQ(DateTimeCellFormat(settings), c.Cell) << c.Date << " " << c.Time;
    EXPECT_TRUE(FormatReadsBack(DateTimeCellFormat(settings), settings)) << c.Date << " " << c.Time;
  }
}

// The locale's formats made readable: what each kind of locale gets, and that the cells
// written with it read back.
TEST(DeriveTimeFormats, EveryFormatReadsBack) {
  // Notes lists the letters of the set notes in the order built below: Y four-digit years, H 24
  // hours, S seconds added, W words dropped, M names as numbers, N numbers only.
  const struct {
    const char *Date, *Time, *Am, *Pm;
    bool MonthPrefixes;  // one short month name begins with another
    const char *ShortDate, *LongTime, *Notes;
  } cases[] = {
      {"%Y\xeb\x85\x84 %m\xec\x9b\x94 %d\xec\x9d\xbc",
       "%H\xec\x8b\x9c %M\xeb\xb6\x84 %S\xec\xb4\x88", "\xec\x98\xa4\xec\xa0\x84",
       "\xec\x98\xa4\xed\x9b\x84", false,
       "yyyy\"\xeb\x85\x84\" MM\"\xec\x9b\x94\" dd\"\xec\x9d\xbc\"",
       "hh\"\xec\x8b\x9c\" nn\"\xeb\xb6\x84\" ss\"\xec\xb4\x88\"", ""},  // ko_KR, 24 hours
      {"%d %b, %Y", "%Z %I:%M:%S %p", "\xd8\xb5", "\xd9\x85", false, "dd MMM\",\" yyyy",
       "hh:nn:ss AMPM", ""},  // ar_EG
      {"%d/%m/%y", "%T", "am", "pm", false, "dd/MM/yyyy", "hh:nn:ss", "Y"},
      {"%d/%m/%Y", "%I:%M:%S %p", "asubuhi", "alasiri", false, "dd/MM/yyyy", "hh:nn:ss", "H"},
      {"%m/%d/%y", "%r", "", "", false, "MM/dd/yyyy", "hh:nn:ss", "YH"},
      {"%F", "%r", "X", "X", false, "yyyy/MM/dd", "hh:nn:ss", "H"},
      {"%Y\xe5\xb9\xb4%m\xe6\x9c\x88%d\xe6\x97\xa5", "%p%I\xe6\x99\x82%M\xe5\x88\x86%S\xe7\xa7\x92",
       "\xe5\x8d\x88\xe5\x89\x8d", "\xe5\x8d\x88\xe5\xbe\x8c", false,  // 午前, 午後
       "yyyy\"\xe5\xb9\xb4\"MM\"\xe6\x9c\x88\"dd\"\xe6\x97\xa5\"",
       "hh\"\xe6\x99\x82\"nn\"\xe5\x88\x86\"ss\"\xe7\xa7\x92\"", "H"},
      {"%-d/%-m/%y", "%p %I:%M:%S %Z", "\xe0\xae\x95\xe0\xae\xbe\xe0\xae\xb2\xe0\xaf\x88",
       "\xe0\xae\xae\xe0\xae\xbe\xe0\xae\xb2\xe0\xaf\x88", false, "d/M/yyyy", "AMPM hh:nn:ss",
       "Y"},  // ta_IN
      {"%d. %b %Y", "kl. %H.%M %z", "", "", false, "dd/ MMM yyyy", "\"kl\"/ hh/nn/ss", "S"},
      {"%a, %Y.eko %bren %da", "%T", "", "", false, "ddd\",\" yyyy/\"eko\" MMM\"ren\" dd",
       "hh:nn:ss", "W"},  // eu_ES: the reader would take the day's "a" for a marker
      {"%d %b %Y", "%T", "AM", "PM", true, "dd MM yyyy", "hh:nn:ss", "M"},
      {"%-d%-m%Y", "%T", "AM", "PM", false, "dd/MM/yyyy", "hh:nn:ss", "MN"},
  };
  // Identical markers, as in the case with "X" twice, and empty markers both end in hh:nn:ss with
  // note H. The "%-d%-m%Y" case, whose numbers touch, gets padded fields with "/" between them.
  for (const auto& c : cases) {
    tLocaleSettings settings = CLocaleSettings();
    settings.TimeAMString = c.Am;
    settings.TimePMString = c.Pm;
    // The eleventh short name becomes the tenth plus "x", so one name begins with another. The
    // date then uses month numbers, "dd MM yyyy", and notes M.
    if (c.MonthPrefixes) settings.ShortMonthNames[10] = settings.ShortMonthNames[9] + "x";
    const tTimeFormatNotes notes = DeriveTimeFormats(c.Date, c.Time, settings);
    EXPECT_EQ(settings.ShortDateFormat, c.ShortDate) << c.Date;
    EXPECT_EQ(settings.LongTimeFormat, c.LongTime) << c.Time;
    std::string flags;
    for (auto [set, letter] : {std::pair{notes.FourDigitYears, 'Y'},
                               {notes.TwentyFourHours, 'H'},
                               {notes.SecondsAdded, 'S'},
                               {notes.WordsDropped, 'W'},
                               {notes.NamesAsNumbers, 'M'},
                               {notes.NumbersOnly, 'N'}})
      if (set) flags += letter;
    EXPECT_EQ(flags, c.Notes) << c.Date << " " << c.Time;
    EXPECT_TRUE(FormatReadsBack(DateTimeCellFormat(settings), settings)) << c.Date << " " << c.Time;
  }
}

// Starts every locale test from an environment without locale variables.
class LocaleFromEnvironmentTest : public ::testing::Test {
 protected:
  // Unsets every locale variable, so each test sees only what it sets itself through Environment.
  void SetUp() override {
    for (const char* name :
         {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_CTYPE", "LC_MESSAGES", "LANG"}) {
      Environment.Set(name, nullptr);
    }
  }
  // Compiles the one locale if needed; false makes the calling test skip.
  static bool Provide(const std::string& source) { return test::ProvideLocales({source}); }

  // The C settings, checked partly as literals and partly against CLocaleSettings; CollationLocale
  // stays empty.
  static void ExpectCSettings(const tLocaleSettings& s) {
    const tLocaleSettings c = CLocaleSettings();
    EXPECT_EQ(s.ThousandSeparator, ",");
    EXPECT_EQ(s.DecimalSeparator, ".");
    EXPECT_EQ(s.ShortDateFormat, "yyyy-MM-dd");
    EXPECT_EQ(s.LongTimeFormat, "hh:nn:ss");
    EXPECT_EQ(s.DateSeparator, c.DateSeparator);
    EXPECT_EQ(s.ShortTimeFormat, c.ShortTimeFormat);
    EXPECT_EQ(s.TimeAMString, "AM");
    EXPECT_EQ(s.LongMonthNames, c.LongMonthNames);
    EXPECT_EQ(s.ShortDayNames, c.ShortDayNames);
    EXPECT_EQ(s.CollationLocale, "");
  }
  tScopedEnvironment Environment;
};

TEST_F(LocaleFromEnvironmentTest, CPosixAndUnknownLocalesGiveTheCSettings) {
  // An unknown name such as "xx_YY.UTF-8" gives the C settings too. After the loop no variable is
  // set at all.
  for (const char* name : {"C", "POSIX", "C.UTF-8", "xx_YY.UTF-8"}) {
    SCOPED_TRACE(name);
    Environment.Set("LC_ALL", name);
    ExpectCSettings(LocaleFromEnvironment());
  }
  Environment.Set("LC_ALL", nullptr);
  ExpectCSettings(LocaleFromEnvironment());
}

// C.UTF-8 keeps the C conventions and byte order, but its names are UTF-8: "?" takes a whole
// character there.
TEST_F(LocaleFromEnvironmentTest, NamesAreUtf8WhereTheCodesetIs) {
  // Only C.UTF-8 gets UTF-8 names; the unknown UTF-8 name gives the plain C settings.
  const std::pair<const char*, bool> cases[] = {
      {"C.UTF-8", true}, {"C", false}, {"POSIX", false}, {"xx_YY.UTF-8", false}};
  for (const auto& [name, utf8] : cases) {
    Environment.Set("LC_ALL", name);
    const tLocaleSettings settings = LocaleFromEnvironment();
    EXPECT_EQ(settings.Utf8Names, utf8) << name;
    EXPECT_EQ(settings.CollationLocale, "") << name;
  }
}

TEST_F(LocaleFromEnvironmentTest, GermanFollowsTheFirstSetVariable) {
  struct tCase {
    const char *All, *Messages, *Lang;
    bool German;
  };
  // LC_ALL "C" hides LANG, and LC_MESSAGES comes before LANG. An empty value counts as unset, and
  // "de" and "de_AT" show that the language part alone decides.
  const tCase cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", true}, {"C", nullptr, "de_DE.UTF-8", false},
      {nullptr, "de_AT", "en_US", true},       {"", "", "de", true},
      {nullptr, "en_GB", "de_DE", false},      {nullptr, nullptr, nullptr, false}};
  for (const auto& c : cases) {
    Environment.Set("LC_ALL", c.All);
    Environment.Set("LC_MESSAGES", c.Messages);
    Environment.Set("LANG", c.Lang);
    EXPECT_EQ(LocaleFromEnvironment().German, c.German)
        << (c.All ? c.All : "-") << " " << (c.Messages ? c.Messages : "-") << " "
        << (c.Lang ? c.Lang : "-");
  }
}

TEST_F(LocaleFromEnvironmentTest, GermanLocale) {
  if (!Provide("de_DE")) GTEST_SKIP() << "de_DE.UTF-8 cannot be had";
  Environment.Set("LANG", "de_DE.UTF-8");
  const tLocaleSettings s = LocaleFromEnvironment();
  EXPECT_EQ(s.ThousandSeparator, ".");
  EXPECT_EQ(s.DecimalSeparator, ",");
  EXPECT_EQ(s.DateSeparator, ".");
  EXPECT_EQ(s.ShortDateFormat, "dd/MM/yyyy");
  EXPECT_EQ(s.LongTimeFormat, "hh:nn:ss");
  EXPECT_EQ(s.ShortTimeFormat, "hh:nn");
  // Index 2 is the third month, just as LongDayNames[0] is Sunday below.
  EXPECT_EQ(s.LongMonthNames[2], "M\xc3\xa4rz");
  // CollationLocale is the full locale name taken from LANG.
  EXPECT_EQ(s.CollationLocale, "de_DE.UTF-8");
  EXPECT_TRUE(s.German);
}

TEST_F(LocaleFromEnvironmentTest, UnitedStatesLocaleWithCNumbers) {
  if (!Provide("en_US")) GTEST_SKIP() << "en_US.UTF-8 cannot be had";
  Environment.Set("LANG", "en_US.UTF-8");
  // Only LC_NUMERIC is set to C; the other categories still come from LANG.
  Environment.Set("LC_NUMERIC", "C");
  const tLocaleSettings s = LocaleFromEnvironment();
  EXPECT_EQ(s.ThousandSeparator, ",");
  EXPECT_EQ(s.ShortDateFormat, "MM/dd/yyyy");
  EXPECT_EQ(s.DateSeparator, "/");
  EXPECT_EQ(s.LongTimeFormat, "hh:nn:ss AMPM");
  EXPECT_EQ(s.ShortTimeFormat, "hh:nn AMPM");
  EXPECT_EQ(s.TimePMString, "PM");
  EXPECT_EQ(s.LongDayNames[0], "Sunday");
}

TEST_F(LocaleFromEnvironmentTest, TimeCellsOfTheTestedLocales) {
  const std::pair<const char*, const char*> cases[] = {
      {"en_US", "MM/dd/yyyy hh:nn:ss AMPM"},
      {"de_DE", "dd/MM/yyyy hh:nn:ss"},
      {"ko_KR",
       "yyyy\"\xeb\x85\x84\" MM\"\xec\x9b\x94\" dd\"\xec\x9d\xbc\" hh\"\xec\x8b\x9c\" "
       "nn\"\xeb\xb6\x84\" ss\"\xec\xb4\x88\""},
      {"is_IS", "ddd d/MMM yyyy hh:nn:ss"},
      {"eu_ES", "ddd\",\" yyyy/\"eko\" MMM\"ren\" dd hh:nn:ss"},
      {"ar_EG", "dd MMM\",\" yyyy hh:nn:ss AMPM"},
      {"ta_IN", "d/M/yyyy AMPM hh:nn:ss"},
      {"ja_JP",
       "yyyy\"\xe5\xb9\xb4\"MM\"\xe6\x9c\x88\"dd\"\xe6\x97\xa5\" "
       "hh\"\xe6\x99\x82\"nn\"\xe5\x88\x86\"ss\"\xe7\xa7\x92\""},
  };
  // Compiles all tested locales once before the loop; each case then names its compiled locale
  // through LC_ALL.
  ASSERT_TRUE(test::ProvideLocales(test::kTestedLocales)) << "the tested locales cannot be had";
  for (const auto& [source, format] : cases) {
    Environment.Set("LC_ALL", test::LocaleName(source).c_str());
    const tLocaleSettings s = LocaleFromEnvironment();
    EXPECT_EQ(DateTimeCellFormat(s), format) << source;
    EXPECT_TRUE(FormatReadsBack(DateTimeCellFormat(s), s)) << source;
  }
}

}  // namespace
}  // namespace quarv

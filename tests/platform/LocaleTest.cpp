#include <locale.h>
#include <spawn.h>
#include <sys/wait.h>

#include "TempFolder.h"
#include "platform/Locale.h"

extern char** environ;

namespace quarv {
namespace {

struct tFormatCase {
  std::string Strftime, DateSeparator, TimeSeparator, Expected;
};

TEST(StrftimeToFormat, ConvertsFieldsSeparatorsAndLiterals) {
  const tFormatCase cases[] = {
      {"%d.%m.%Y", ".", ":", "dd/MM/yyyy"},
      {"%m/%d/%Y", "/", ":", "MM/dd/yyyy"},
      {"%r", "/", ":", "hh:nn:ss AMPM"},
      {"%T", "/", ":", "hh:nn:ss"},
      {"%R", "/", ":", "hh:nn"},
      {"%D", "/", ":", "MM/dd/yy"},
      {"%F", "-", ":", "yyyy/MM/dd"},
      {"%H.%M.%S", "/", ".", "hh:nn:ss"},
      {"%k:%M %P", "/", ":", "h:nn AMPM"},
      {"%l:%M %p", "/", ":", "h:nn AMPM"},
      {"%e %B %Y", "-", ":", "d MMMM yyyy"},
      {"%a, %b %d", "/", ":", "ddd, MMM dd"},
      {"%A %h", "/", ":", "dddd MMM"},
      {"%-d.%-m.%y", ".", ":", "d/M/yy"},
      {"%H Uhr %M", ".", ":", "hh \"Uhr\" nn"},
      {"%Y/%m/%d", "-", ":", "yyyy\"/\"MM\"/\"dd"},
      {"%Y\xe5\xb9\xb4%m\xe6\x9c\x88", "/", ":", "yyyy\"\xe5\xb9\xb4\"MM\"\xe6\x9c\x88\""},
      {"%OH:%EM", "/", ":", "hh:nn"},
      {"100%%", "/", ":", "100\"%\""},
      {"", "/", ":", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrftimeToFormat(c.Strftime, c.DateSeparator, c.TimeSeparator), c.Expected)
        << c.Strftime;
  }
}

TEST(StrftimeToFormat, SeparatorIsTheFirstPunctuationBetweenFields) {
  const std::pair<std::string, std::string> cases[] = {
      {"%d.%m.%Y", "."},         {"%D", "/"}, {"%F", "-"},     {"%T", ":"}, {"%r", ":"},
      {"%Y\xe5\xb9\xb4%m", "?"}, {"", "?"},   {"Date %d", "?"}};
  for (const auto& [format, separator] : cases) {
    EXPECT_EQ(FirstSeparator(format, "?"), separator) << format;
  }
}

TEST(StrftimeToFormat, ShortTimeDropsTheSecondsWithTheirSeparator) {
  const std::pair<std::string, std::string> cases[] = {{"%H:%M:%S", "%H:%M"},
                                                       {"%r", "%I:%M %p"},
                                                       {"%H.%M.%S Uhr", "%H.%M Uhr"},
                                                       {"%S:%M", "%M"},
                                                       {"%H:%M", "%H:%M"}};
  for (const auto& [format, expected] : cases) EXPECT_EQ(WithoutSeconds(format), expected);
}

// Starts every locale test from an environment without locale variables.
class LocaleFromEnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name :
         {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MESSAGES", "LANG"}) {
      Environment.Set(name, nullptr);
    }
  }
  static bool Installed(const char* name) {
    const locale_t locale = newlocale(LC_ALL_MASK, name, nullptr);
    if (locale != nullptr) freelocale(locale);
    return locale != nullptr;
  }
  // The locales the tests need are compiled from their sources (package locales) into a
  // private folder that LOCPATH then names, once and before any lookup of them: the C
  // library remembers a locale it did not find.
  static bool Provide(const std::string& source) {
    static const tTempFolder folder;
    static const bool compiled = [] {
      setenv("LOCPATH", folder.Path().c_str(), 1);
      bool ok = true;
      for (const std::string name : {"de_DE", "en_US"}) {
        const std::string target = folder / (name + ".UTF-8");
        const char* argv[] = {"localedef", "-i",           name.c_str(), "-f",
                              "UTF-8",     target.c_str(), nullptr};
        pid_t pid = 0;
        int status = 1;
        if (posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char**>(argv), environ) ==
            0)
          waitpid(pid, &status, 0);
        ok = ok && status == 0;
      }
      return ok;
    }();
    return compiled && Installed((source + ".UTF-8").c_str());
  }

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
  for (const char* name : {"C", "POSIX", "C.UTF-8", "xx_YY.UTF-8"}) {
    SCOPED_TRACE(name);
    Environment.Set("LC_ALL", name);
    ExpectCSettings(LocaleFromEnvironment());
  }
  Environment.Set("LC_ALL", nullptr);
  ExpectCSettings(LocaleFromEnvironment());
}

TEST_F(LocaleFromEnvironmentTest, GermanFollowsTheFirstSetVariable) {
  struct tCase {
    const char *All, *Messages, *Lang;
    bool German;
  };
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
  EXPECT_EQ(s.LongMonthNames[2], "M\xc3\xa4rz");
  EXPECT_EQ(s.CollationLocale, "de_DE.UTF-8");
  EXPECT_TRUE(s.German);
}

TEST_F(LocaleFromEnvironmentTest, UnitedStatesLocaleWithCNumbers) {
  if (!Provide("en_US")) GTEST_SKIP() << "en_US.UTF-8 cannot be had";
  Environment.Set("LANG", "en_US.UTF-8");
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

}  // namespace
}  // namespace quarv

// Which formats give time texts that read back to the same second.
#include <gtest/gtest.h>

#include "TestLocales.h"
#include "util/DateRoundTrip.h"

namespace quarv {
namespace {

TEST(FormatReadsBack, OnlyFormatsThatKeepEveryField) {
  const tLocaleSettings german = GermanLocale(), us = UsLocale(), c = CLocaleSettings();
  tLocaleSettings swahili = CLocaleSettings();
  swahili.TimeAMString = "asubuhi";  // read as the marker "a"
  swahili.TimePMString = "alasiri";
  const struct {
    const char* Format;
    const tLocaleSettings& Locale;
    bool ReadsBack;
  } cases[] = {
      {"dd/MM/yyyy hh:nn:ss", german, true},
      {"M/d/yyyy h:nn:ss AMPM", us, true},
      {"dddd\",\" d. MMMM yyyy hh:nn:ss", german, true},
      {"dd/MM/yy hh:nn:ss", german, false},  // 2071 reads as 1971
      {"dd/MM/yyyy hh:nn", german, false},   // no seconds
      {"dd/MM/yyyy h:nn:ss", us, true},      // 24 hours
      {"dd/MM/yyyy h:nn:ss AMPM", swahili, false},
      {"dd/MM/yyyy h:nn:ss AMPM", german, false},  // no AM and PM strings
      {"d M yyyy hh:nn:ss", german, true},
      {"dMyyyy hh:nn:ss", german, false},  // 1112011: 1 November or 11 January
      {"MMyycyyyyhMM h", c, false},        // hour 0, then October: "010"
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatReadsBack(c.Format, c.Locale), c.ReadsBack) << c.Format;
}

}  // namespace
}  // namespace quarv

// The tested locales: time cells that read back, attribute order that keeps kinds apart.
// scripts/check-locales runs the same checks over every locale.
#include <gtest/gtest.h>

#include "CompiledLocales.h"
#include "LocaleChecks.h"

namespace quarv::test {
namespace {

class LocalesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { Provided = ProvideLocales(kTestedLocales); }
  static inline bool Provided = false;
};

TEST_F(LocalesTest, TimeCellsReadBackFrom1970To2100) {
  ASSERT_TRUE(Provided) << "the tested locales cannot be had";
  for (const std::string& source : kTestedLocales)
    EXPECT_EQ(TimeRoundTripFault(SettingsOf(source)), "") << source;
}

TEST_F(LocalesTest, AttributeOrderKeepsEveryKindApart) {
  ASSERT_TRUE(Provided) << "the tested locales cannot be had";
  EXPECT_EQ(AttributeOrderFault(SettingsOf("C")), "");
  for (const std::string& source : kTestedLocales)
    EXPECT_EQ(AttributeOrderFault(SettingsOf(source)), "") << source;
}

}  // namespace
}  // namespace quarv::test

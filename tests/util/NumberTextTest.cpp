/*
 * Tests integer and floating-point text with locale separators. Int64ToSepStr groups digits by
 * three with the thousand separator and pads with zeros to a minimum width; SepStrToInt64 and
 * TrySepStrToInt64 read such text back with checks of form and range, the first throwing tError
 * where the second returns false. TrySepStrToFloat reads decimals with either pair of separators,
 * and OrdinalText adds the English ordinal suffix.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "TestSupport.h"
#include "util/Error.h"
#include "util/NumberText.h"

namespace quarv {
namespace {

// Only the two separators are set; every other setting keeps its default.
tLocaleSettings GermanNumbers() {
  tLocaleSettings locale;
  locale.ThousandSeparator = ".";
  locale.DecimalSeparator = ",";
  return locale;
}

// Builds a locale from two separators, either of which may be empty or span several bytes.
tLocaleSettings WithSeparators(std::string thousands, std::string decimal) {
  tLocaleSettings locale;
  locale.ThousandSeparator = std::move(thousands);
  locale.DecimalSeparator = std::move(decimal);
  return locale;
}

// MinWidth counts the sign and digits but not the separators: -5 with 4 gives "-005", and 1234
// with 7 gives the seven digits 0001234 grouped as "0.001.234".
struct tFormatCase {
  int64_t Value;
  int32_t MinWidth;
  bool WithSeparators;
  const char* Thousands;
  const char* Expected;
};

void PrintTo(const tFormatCase& c, std::ostream* os) { *os << c.Value << " -> " << c.Expected; }

class Int64ToSepStrCases : public ::testing::TestWithParam<tFormatCase> {};

TEST_P(Int64ToSepStrCases, Writes) {
  const tFormatCase& c = GetParam();
  // The decimal separator is fixed, since an integer has no fraction to separate.
  EXPECT_EQ(Int64ToSepStr(c.Value, c.MinWidth, c.WithSeparators, WithSeparators(c.Thousands, ".")),
            c.Expected);
}

// The lowest int64 is written in full with all 19 digits; a separator of several bytes goes in
// whole between groups, and an empty one writes no grouping.
INSTANTIATE_TEST_SUITE_P(
    All, Int64ToSepStrCases,
    ::testing::Values(
        tFormatCase{0, 1, true, ".", "0"}, tFormatCase{999, 1, true, ".", "999"},
        tFormatCase{1000, 1, true, ".", "1.000"}, tFormatCase{1234567, 1, false, ".", "1234567"},
        tFormatCase{1234567, 1, true, ".", "1.234.567"}, tFormatCase{-1234, 1, true, ".", "-1.234"},
        tFormatCase{-123456, 1, true, ".", "-123.456"},
        tFormatCase{1234, 7, true, ".", "0.001.234"}, tFormatCase{-5, 4, false, ".", "-005"},
        tFormatCase{std::numeric_limits<int64_t>::min(), 1, true, ",",
                    "-9,223,372,036,854,775,808"},
        tFormatCase{std::numeric_limits<int64_t>::max(), 1, false, ",", "9223372036854775807"},
        tFormatCase{1234567, 1, true, "\u202F", "1\u202F234\u202F567"},
        tFormatCase{1234567, 1, true, "", "1234567"}));

// Value is compared only when Valid is true.
struct tReadCase {
  const char* Text;
  bool Valid;
  int64_t Value;
};

void PrintTo(const tReadCase& c, std::ostream* os) { *os << '"' << c.Text << '"'; }

class SepStrToInt64Cases : public ::testing::TestWithParam<tReadCase> {};

TEST_P(SepStrToInt64Cases, Reads) {
  const tReadCase& c = GetParam();
  int64_t value = 0;
  // Both forms run on each text: Try must return false exactly where the plain form throws tError,
  // and give the same value otherwise.
  ASSERT_EQ(TrySepStrToInt64(c.Text, GermanNumbers(), value), c.Valid);
  if (c.Valid) {
    EXPECT_EQ(value, c.Value);
    EXPECT_EQ(SepStrToInt64(c.Text, GermanNumbers()), c.Value);
  } else {
    EXPECT_THROW(SepStrToInt64(c.Text, GermanNumbers()), tError);
  }
}

// Leading blanks and one sign are accepted, a trailing blank is not; thousands separators are
// optional, so the lowest value reads without them; one past either int64 limit, twenty digits, a
// decimal comma and a doubled sign are refused.
INSTANTIATE_TEST_SUITE_P(
    All, SepStrToInt64Cases,
    ::testing::Values(tReadCase{"1.234.567", true, 1234567}, tReadCase{"  -1.234", true, -1234},
                      tReadCase{"+42", true, 42}, tReadCase{"0", true, 0},
                      tReadCase{"9.223.372.036.854.775.807", true,
                                std::numeric_limits<int64_t>::max()},
                      tReadCase{"-9223372036854775808", true, std::numeric_limits<int64_t>::min()},
                      tReadCase{"", false, 0}, tReadCase{"   ", false, 0}, tReadCase{"-", false, 0},
                      tReadCase{"12 ", false, 0}, tReadCase{"12abc", false, 0},
                      tReadCase{"1,5", false, 0}, tReadCase{"9223372036854775808", false, 0},
                      tReadCase{"-9223372036854775809", false, 0},
                      tReadCase{"99999999999999999999", false, 0}, tReadCase{"--1", false, 0}));

// The message quotes the text that failed.
TEST(SepStrToInt64, NamesTheTextInItsMessage) {
  EXPECT_EQ(MessageOf([] { SepStrToInt64("abc", GermanNumbers()); }),
            "'abc' is not a valid integer value");
}

// With an empty thousands separator, plain digits read as they are.
TEST(SepStrToInt64, EmptyThousandsSeparatorMeansNone) {
  EXPECT_EQ(SepStrToInt64("1234", WithSeparators("", ".")), 1234);
}

// Valid and Value as in the integer table; the separators are set per case.
struct tFloatCase {
  const char* Text;
  const char* Thousands;
  const char* Decimal;
  bool Valid;
  long double Value;
};

void PrintTo(const tFloatCase& c, std::ostream* os) { *os << '"' << c.Text << '"'; }

class TrySepStrToFloatCases : public ::testing::TestWithParam<tFloatCase> {};

TEST_P(TrySepStrToFloatCases, Reads) {
  const tFloatCase& c = GetParam();
  long double value = 0;
  // The expected values are exact in binary, so comparing with EXPECT_EQ is sound here.
  ASSERT_EQ(TrySepStrToFloat(c.Text, WithSeparators(c.Thousands, c.Decimal), value), c.Valid);
  if (c.Valid) {
    EXPECT_EQ(value, c.Value);
  }
}

// Either pair of separators works and blanks around the number are skipped; "3.5" fails because
// "." is neither separator there; an exponent is accepted while "inf" is not; an empty thousands
// separator still allows plain digits.
INSTANTIATE_TEST_SUITE_P(
    All, TrySepStrToFloatCases,
    ::testing::Values(tFloatCase{"1.234,5", ".", ",", true, 1234.5L},
                      tFloatCase{"  -0,25  ", ".", ",", true, -0.25L},
                      tFloatCase{"1,234.5", ",", ".", true, 1234.5L},
                      tFloatCase{"+2e3", ",", ".", true, 2000.0L},
                      tFloatCase{"1\u00A0234,5", "\u00A0", ",", true, 1234.5L},
                      tFloatCase{"3.5", " ", ",", false, 0}, tFloatCase{"12x", ",", ".", false, 0},
                      tFloatCase{"", ",", ".", false, 0}, tFloatCase{"inf", ",", ".", false, 0},
                      tFloatCase{"--1", ",", ".", false, 0}, tFloatCase{"7", "", ".", true, 7.0L}));

// 11, 12 and 13, as well as 111 and 112, take "th" whatever their last digit; negatives take the
// suffix of their magnitude, the lowest int64 included.
TEST(OrdinalText, ChoosesTheEnglishSuffix) {
  const std::pair<int64_t, std::string> cases[] = {
      {0, "0th"},     {1, "1st"},     {2, "2nd"},
      {3, "3rd"},     {4, "4th"},     {11, "11th"},
      {12, "12th"},   {13, "13th"},   {21, "21st"},
      {22, "22nd"},   {23, "23rd"},   {24, "24th"},
      {101, "101st"}, {111, "111th"}, {112, "112th"},
      {-1, "-1st"},   {-12, "-12th"}, {INT64_MIN, "-9223372036854775808th"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(OrdinalText(n), text);
}

}  // namespace
}  // namespace quarv

/*
 * Checks the helpers in the zusatz headers: joining paths, English ordinal suffixes, the program's
 * own name, integer minimum and maximum, and the size held in a find record. JoinPath gets the
 * same table of seam cases as the POSIX rule set.
 */
#include <gtest/gtest.h>

#include "zusatz/FileTime.h"
#include "zusatz/Paths.h"

namespace quarv {
namespace {

TEST(JoinPath, PutsOneSlashBetweenFolderAndName) {
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"/dir", "x", "/dir/x"},   {"/dir/", "/x", "/dir/x"}, {"/dir/", "x", "/dir/x"},
      {"/dir", "/x", "/dir/x"},  {"", "/x", "x"},           {"", "x", "x"},
      {"/", "x", "/x"},          {"/", "/x", "/x"},         {"dir", "", "dir/"},
      {"/dir", "//x", "/dir//x"}};
  for (const auto& [folder, name, path] : cases) {
    EXPECT_EQ(JoinPath(folder, name), path) << folder << " + " << name;
  }
}

// 11, 12 and 13 take "th" whatever their last digit, as do 111 and 112. Negative numbers keep
// their minus sign and take the suffix their digits would take. INT64_MIN has no positive int64
// counterpart and must still print all its digits.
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

// Depends on the test binary being named test_zusatz.
TEST(ProgramName, IsTheExecutableWithoutFolder) { EXPECT_EQ(ProgramName(), "test_zusatz"); }

TEST(MinMaxInt, ChooseTheSmallerAndTheLarger) {
  EXPECT_EQ(MinInt(-3, 2), -3);
  EXPECT_EQ(MaxInt(-3, 2), 2);
  EXPECT_EQ(MinInt(INT32_MIN, INT32_MAX), INT32_MIN);
}

// The high word is shifted up 32 bits: 5 × 4294967296 + 4294967295 = 25769803775.
TEST(SearchRecSize, JoinsTheTwoSizeWords) {
  tFindData record;
  record.FindSizeHigh = 5;
  record.FindSizeLow = 0xFFFFFFFF;
  EXPECT_EQ(SearchRecSize(record), (int64_t{5} << 32) + 0xFFFFFFFF);
}

}  // namespace
}  // namespace quarv

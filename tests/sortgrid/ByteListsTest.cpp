/*
 * Checks the three byte lists' bounds handling and resizing. Each out-of-range index or negative
 * count throws a message that names the list, the operation and the bad number. A format list is
 * also traced through shrinking, growing, exchanging and emptying.
 */
#include <gtest/gtest.h>

#include "GridTestSupport.h"
#include "sortgrid/ByteLists.h"

namespace quarv {
namespace {

TEST(ByteListsTest, EveryIndexErrorNamesListOperationAndNumber) {
  tSortList sorts;
  tFormatList formats;
  tAlignList aligns;
  sorts.SetCount(5);
  formats.SetCount(5);
  aligns.SetCount(5);
  // Exchange reports which of its two arguments failed, Index or WithIndex; both are checked, and
  // Index is reported when both are bad, as in Exchange(5, 5).
  const struct {
    std::function<void()> Action;
    const char* Message;
  } cases[] = {
      {[&] { sorts.GetSort(5); }, "tSortList.GetSort(5 out of range)"},
      {[&] { sorts.SetSort(-1, 0); }, "tSortList.SetSort(-1 out of range)"},
      {[&] { sorts.SetCount(-1); }, "invalid tSortList.SetCount(-1)"},
      {[&] { sorts.Exchange(7, 0); }, "tSortList.Exchange(Index 7 out of range)"},
      {[&] { sorts.Exchange(0, 9); }, "tSortList.Exchange(WithIndex 9 out of range)"},
      {[&] { formats.GetFormat(-3); }, "tFormatList.GetFormat(-3 out of range)"},
      {[&] { formats.SetFormat(5, 2); }, "tFormatList.SetFormat(5 out of range)"},
      {[&] { formats.SetCount(-1); }, "invalid tFormatList.SetCount(-1)"},
      {[&] { formats.Exchange(5, 5); }, "tFormatList.Exchange(Index 5 out of range)"},
      {[&] { aligns.GetAlign(5); }, "tAlignList.GetAlign(5 out of range)"},
      {[&] { aligns.SetAlign(6, 1); }, "tAlignList.SetAlign(6 out of range)"},
      {[&] { aligns.SetCount(-2); }, "invalid tAlignList.SetCount(-2)"},
      {[&] { aligns.Exchange(1, -1); }, "tAlignList.Exchange(WithIndex -1 out of range)"},
  };
  // MessageOf runs the action and yields the text of what it threw, so each expected string must
  // match exactly.
  for (const auto& c : cases) EXPECT_EQ(MessageOf(c.Action), c.Message);
}

TEST(ByteListsTest, SetCountKeepsValuesAndFillsTheDefault) {
  tFormatList formats;
  formats.SetCount(2);
  formats.SetFormat(0, 4);
  formats.SetFormat(1, 2);
  // Shrinking to 1 drops the 2 at index 1; growing back to 3 fills indexes 1 and 2 with fmtText,
  // so the old value does not come back.
  formats.SetCount(1);
  formats.SetCount(3);
  EXPECT_EQ(formats.GetFormat(0), 4);
  EXPECT_EQ(formats.GetFormat(1), fmtText);
  EXPECT_EQ(formats.GetFormat(2), fmtText);
  // Exchange swaps only the two slots: the 4 moves from index 0 to index 2, and index 0 takes the
  // default.
  formats.Exchange(0, 2);
  EXPECT_EQ(formats.GetFormat(0), fmtText);
  EXPECT_EQ(formats.GetFormat(2), 4);
  // After SetCount(0), even index 0 is out of range.
  formats.SetCount(0);
  EXPECT_EQ(formats.Count(), 0);
  EXPECT_EQ(MessageOf([&] { formats.GetFormat(0); }), "tFormatList.GetFormat(0 out of range)");
}

}  // namespace
}  // namespace quarv

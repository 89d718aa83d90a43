/*
 * Tests the typed lists and matrices. Each bad index or count must raise an error with an exact
 * message, and valid count changes, deletes and exchanges must have the right effect. The messages
 * name the class, the method and the bad value. For Exchange they also say which argument was out
 * of range. Matrices check the column themselves but pass the row to the column's list. So a bad
 * row reports the list class rather than the matrix. The message cases run as a parameterised
 * suite, and the behaviour cases as plain tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestSupport.h"
#include "util/Matrices.h"
#include "util/TypedLists.h"

namespace quarv {
namespace {

// Appends the values in order and returns the same list, so a call can go on from the result.
tLongIntList& Filled(tLongIntList& list, std::initializer_list<int32_t> values) {
  for (int32_t v : values) list.Add(v);
  return list;
}

// Name labels the case. Action must raise the error whose text is Message.
struct tMessageCase {
  const char* Name;
  std::function<void()> Action;
  const char* Message;
};

void PrintTo(const tMessageCase& c, std::ostream* os) { *os << c.Name; }

class ListMessages : public ::testing::TestWithParam<tMessageCase> {};

TEST_P(ListMessages, RaiseTheirExactMessage) {
  EXPECT_EQ(MessageOf(GetParam().Action), GetParam().Message);
}

// The final lambda makes each case's Name part of its test name, so the names must stay unique and
// usable as test names.
INSTANTIATE_TEST_SUITE_P(
    All, ListMessages,
    ::testing::Values(tMessageCase{"GetOnEmpty", [] { tLongIntList().GetLongInt(0); },
                                   "tLongIntList.GetLongInt(0 out of range)"},
                      tMessageCase{"GetNegative", [] { tLongIntList().GetLongInt(-1); },
                                   "tLongIntList.GetLongInt(-1 out of range)"},
                      tMessageCase{"GetPastEnd",
                                   [] {
                                     // Three elements, so valid indices are 0 to 2 and 7 is past
                                     // the end.
                                     tLongIntList l;
                                     Filled(l, {1, 2, 3}).GetLongInt(7);
                                   },
                                   "tLongIntList.GetLongInt(7 out of range)"},
                      tMessageCase{"SetLongInt", [] { tLongIntList().SetLongInt(3, 1); },
                                   "tLongIntList.SetLongInt(3 out of range)"},
                      tMessageCase{"InvalidCount", [] { tLongIntList().SetCount(-3); },
                                   "invalid tLongIntList.SetCount(-3)"},
                      tMessageCase{"Delete", [] { tLongIntList().Delete(0); },
                                   "tLongIntList.Delete(0 out of range)"},
                      tMessageCase{"GetLongestInt", [] { tLongestIntList().GetLongestInt(2); },
                                   "tLongestIntList.GetLongestInt(2 out of range)"},
                      tMessageCase{"SetLongestInt", [] { tLongestIntList().SetLongestInt(-5, 0); },
                                   "tLongestIntList.SetLongestInt(-5 out of range)"},
                      tMessageCase{"LongestInvalidCount", [] { tLongestIntList().SetCount(-1); },
                                   "invalid tLongestIntList.SetCount(-1)"},
                      tMessageCase{"LongestExchangeIndex",
                                   [] {
                                     // With 3 elements the first index, 9, is out of range, so the
                                     // message says "Index".
                                     tLongestIntList l;
                                     l.SetCount(3);
                                     l.Exchange(9, 0);
                                   },
                                   "tLongestIntList.Exchange(Index 9 out of range)"},
                      tMessageCase{"LongestExchangeWithIndex",
                                   [] {
                                     // Here the second index is out of range, so the message says
                                     // "WithIndex".
                                     tLongestIntList l;
                                     l.SetCount(3);
                                     l.Exchange(0, 9);
                                   },
                                   "tLongestIntList.Exchange(WithIndex 9 out of range)"},
                      tMessageCase{"GetExtended", [] { tExtendedList().GetExtended(0); },
                                   "tExtendedList.GetExtended(0 out of range)"},
                      tMessageCase{"SetExtended", [] { tExtendedList().SetExtended(1, 0); },
                                   "tExtendedList.SetExtended(1 out of range)"},
                      tMessageCase{"ExtendedInvalidCount", [] { tExtendedList().SetCount(-2); },
                                   "invalid tExtendedList.SetCount(-2)"},
                      tMessageCase{"ExtendedExchangeIndex", [] { tExtendedList().Exchange(-1, 0); },
                                   "tExtendedList.Exchange(Index -1 out of range)"},
                      tMessageCase{"ExtendedExchangeWithIndex",
                                   [] {
                                     // SetCount(1) allows only index 0, so the second argument of
                                     // 1 fails.
                                     tExtendedList l;
                                     l.SetCount(1);
                                     l.Exchange(0, 1);
                                   },
                                   "tExtendedList.Exchange(WithIndex 1 out of range)"},
                      tMessageCase{"MatrixAbsentColumn",
                                   [] {
                                     // Column 1 exists as a position, but AddEmptyColumn gives it
                                     // no cells, so the matrix rejects it.
                                     tLongestIntMatrix m;
                                     m.AddColumn(3);
                                     m.AddEmptyColumn();
                                     m.GetCell(1, 0);
                                   },
                                   "tLongestIntMatrix.GetCell(1 out of range)"},
                      tMessageCase{"MatrixRowOutsideColumn",
                                   [] {
                                     // Column 0 has rows 0 to 2. Row 5 is rejected by the column's
                                     // own list, so the message names tLongIntList's sibling
                                     // tLongestIntList.
                                     tLongestIntMatrix m;
                                     m.AddColumn(3);
                                     m.GetCell(0, 5);
                                   },
                                   "tLongestIntList.GetLongestInt(5 out of range)"},
                      tMessageCase{"MatrixColumnPastEntries",
                                   [] { tLongestIntMatrix().SetCell(2, 0, 1); },
                                   "tLongestIntMatrix.SetCell(2 out of range)"},
                      tMessageCase{"ExtendedMatrixAbsentColumn",
                                   [] {
                                     tExtendedMatrix m;
                                     m.AddEmptyColumn();
                                     m.SetCell(0, 0, 1);
                                   },
                                   "tExtendedMatrix.SetCell(0 out of range)"},
                      tMessageCase{"ExtendedMatrixRow",
                                   [] {
                                     // AddColumn(2) gives rows 0 and 1, and row 2 fails inside the
                                     // tExtendedList.
                                     tExtendedMatrix m;
                                     m.AddColumn(2);
                                     m.GetCell(0, 2);
                                   },
                                   "tExtendedList.GetExtended(2 out of range)"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Lowering the count keeps the leading values. Delete moves the later values down one place.
TEST(LongIntList, SetCountKeepsLeadingValuesAndDeleteShifts) {
  tLongIntList list;
  Filled(list, {5, 6, 7});
  list.SetCount(2);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetLongInt(0), 5);
  EXPECT_EQ(list.GetLongInt(1), 6);
  list.Delete(0);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetLongInt(0), 6);
  list.Delete(0);
  EXPECT_EQ(list.Count(), 0);
}

// After both throws, the count and values must be unchanged.
TEST(LongIntList, FailedChangesLeaveTheListAsItWas) {
  tLongIntList list;
  Filled(list, {1, 2});
  EXPECT_THROW(list.SetCount(-3), tError);
  EXPECT_THROW(list.Delete(2), tError);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetLongInt(1), 2);
}

TEST(DiscardingLists, SameCountKeepsValuesAndZeroEmpties) {
  tLongestIntList longest;
  longest.SetCount(3);
  // The values 2^40 to 2^42 do not fit in 32 bits, so the check needs 64-bit storage.
  for (int32_t k = 0; k < 3; ++k) longest.SetLongestInt(k, int64_t{1} << (40 + k));
  longest.SetCount(3);
  EXPECT_EQ(longest.GetLongestInt(2), int64_t{1} << 42);
  longest.SetCount(4);
  EXPECT_EQ(longest.Count(), 4);
  longest.SetCount(0);
  EXPECT_EQ(longest.Count(), 0);

  tExtendedList extended;
  extended.SetCount(2);
  extended.SetCount(0);
  EXPECT_EQ(extended.Count(), 0);
}

TEST(DiscardingLists, ExchangeSwapsWholeElements) {
  tExtendedList list;
  list.SetCount(3);
  const long double precise = 1.0L + 1e-18L;  // beyond double precision
  list.SetExtended(0, precise);
  list.SetExtended(2, -3);
  // A self-exchange must leave the value as it was.
  list.Exchange(2, 2);
  EXPECT_EQ(list.GetExtended(2), -3);
  // The comparison is exact, so any loss of long double precision in the swap would fail.
  list.Exchange(0, 2);
  EXPECT_EQ(list.GetExtended(2), precise);
  EXPECT_EQ(list.GetExtended(0), -3);
}

// AddColumn and AddEmptyColumn return the position of the new column. An empty column takes a
// position too, so the second AddColumn returns 2.
TEST(Matrices, ExchangeRowsSkipsAbsentColumnsAndPositionsCount) {
  tLongestIntMatrix matrix;
  EXPECT_EQ(matrix.AddColumn(3), 0);
  EXPECT_EQ(matrix.AddEmptyColumn(), 1);
  EXPECT_EQ(matrix.AddColumn(3), 2);
  for (int32_t row = 0; row < 3; ++row) {
    matrix.SetCell(0, row, row);
    matrix.SetCell(2, row, 10 + row);
  }
  // Rows 0 and 2 are swapped in columns 0 and 2. Column 1 has no cells and is skipped. Row 1 stays
  // as it was.
  matrix.ExchangeRows(0, 2);
  EXPECT_EQ(matrix.GetCell(0, 0), 2);
  EXPECT_EQ(matrix.GetCell(0, 2), 0);
  EXPECT_EQ(matrix.GetCell(2, 0), 12);
  EXPECT_EQ(matrix.GetCell(0, 1), 1);

  // Clear removes all columns, so positions count from 0 again.
  matrix.Clear();
  EXPECT_EQ(matrix.ColumnCount(), 0);
  EXPECT_EQ(matrix.AddEmptyColumn(), 0);
  EXPECT_EQ(matrix.AddColumn(1), 1);
}

// SetCell and ExchangeRows must both keep a value finer than double can hold.
TEST(Matrices, ExtendedMatrixKeepsExtendedPrecision) {
  tExtendedMatrix matrix;
  matrix.AddColumn(2);
  const long double precise = 1.0L + 1e-18L;
  matrix.SetCell(0, 1, precise);
  matrix.ExchangeRows(0, 1);
  EXPECT_EQ(matrix.GetCell(0, 0), precise);
}

}  // namespace
}  // namespace quarv

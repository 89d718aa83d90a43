/*
 * Tests SortRange, which sorts through a tSort object's callbacks: Compare gives an order by its
 * sign, Exchange swaps two indices, and GoOn can ask the sort to stop. tRecordingSort keeps the
 * data in a vector and logs every call. This lets the tests check results, comparison counts and
 * the exact sequence of exchanges. ReferenceSortRange spells out the partition steps. For every
 * small input, and for a stop at every possible GoOn call, SortRange must produce the same
 * exchanges as the reference. Further tests bound the comparisons on larger inputs and limit the
 * exchanges that may follow a stop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "util/Sort.h"

namespace quarv {
namespace {

using tExchangeLog = std::vector<std::pair<int32_t, int32_t>>;

// Sorts a vector of ints and records every call; GoOn answers from a policy.
class tRecordingSort : public tSort {
 public:
  // A null policy means GoOn never stops the sort.
  explicit tRecordingSort(std::vector<int> data, std::function<bool(int64_t)> goOn = nullptr)
      : Data(std::move(data)), GoOnPolicy(std::move(goOn)) {}

  bool GoOn() override {
    // The policy gets the zero-based number of this call. With "call < 2", the first two calls go
    // on and the third stops.
    const bool answer = !GoOnPolicy || GoOnPolicy(GoOnCalls);
    ++GoOnCalls;
    // Records the exchange count at the first false answer only. Later false answers leave it
    // alone.
    if (!answer && FirstStopExchanges < 0)
      FirstStopExchanges = static_cast<int64_t>(Exchanges.size());
    return answer;
  }
  // Scaled so that only the sign can be relied on.
  int32_t Compare(int32_t a, int32_t b) override {
    // The count goes up before OnCompare runs, so a handler sees this comparison already counted.
    ++Comparisons;
    if (OnCompare) OnCompare();
    // Returns -1000, 0 or 1000. Data.at throws if SortRange passes an index outside the vector.
    return 1000 * ((Data.at(a) > Data.at(b)) - (Data.at(a) < Data.at(b)));
  }
  void Exchange(int32_t a, int32_t b) override {
    // Self-exchanges such as (2,2) are logged too, and the expected sequences include them.
    Exchanges.emplace_back(a, b);
    std::swap(Data.at(a), Data.at(b));
  }

  std::vector<int> Data;
  int64_t Comparisons = 0;
  int64_t GoOnCalls = 0;
  int64_t FirstStopExchanges = -1;  // exchanges made before GoOn first answered false
  tExchangeLog Exchanges;
  std::function<bool(int64_t)> GoOnPolicy;  // answers GoOn call number n; null: always go on
  std::function<void()> OnCompare;          // runs after each comparison was counted
};

struct tExchangeCase {
  std::vector<int> Input;
  tExchangeLog Expected;
};

// Shows a case by its input values in gtest output.
void PrintTo(const tExchangeCase& c, std::ostream* os) {
  for (int v : c.Input) *os << v << ' ';
}

class SortExchanges : public ::testing::TestWithParam<tExchangeCase> {};

TEST_P(SortExchanges, FollowThePartitionSteps) {
  tRecordingSort sorter(GetParam().Input);
  SortRange(sorter, 0, static_cast<int32_t>(GetParam().Input.size()) - 1);
  EXPECT_EQ(sorter.Exchanges, GetParam().Expected);
  EXPECT_TRUE(std::is_sorted(sorter.Data.begin(), sorter.Data.end()));
}

// Tracing {3,1,2}: Compare(0,1) finds 3>1, so the pivot sits at 0. It is moved to (0+2+1)/2 = 1 by
// exchange (0,1), giving {1,3,2}. Then i reaches 1 and the pivot moves to 2 by exchange (1,2).
// Then i reaches 2 and the pivot is exchanged with itself at (2,2).
INSTANTIATE_TEST_SUITE_P(SmallCases, SortExchanges,
                         ::testing::Values(tExchangeCase{{3, 1, 2}, {{0, 1}, {1, 2}, {2, 2}}},
                                           tExchangeCase{{1, 2, 5, 3, 4}, {{2, 3}, {3, 4}, {4, 4}}},
                                           tExchangeCase{{2, 1}, {{0, 1}, {1, 1}}}));

TEST(SortRange, EmptyOrSingleRangeCallsNothing) {
  // l == r is a single element and r < l is empty. Neither may call anything, not even GoOn.
  for (auto [l, r] : {std::pair{2, 2}, std::pair{3, 1}}) {
    tRecordingSort sorter({3, 2, 1, 0});
    SortRange(sorter, l, r);
    EXPECT_EQ(sorter.Comparisons + sorter.GoOnCalls, 0);
    EXPECT_TRUE(sorter.Exchanges.empty());
  }
}

// The opening scan finds all 999 neighbour pairs in order and returns before the first GoOn call.
TEST(SortRange, EqualElementsCostOneScan) {
  tRecordingSort sorter(std::vector<int>(1000, 7));
  SortRange(sorter, 0, 999);
  EXPECT_EQ(sorter.Comparisons, 999);
  EXPECT_EQ(sorter.GoOnCalls, 0);
  EXPECT_TRUE(sorter.Exchanges.empty());
}

// The scan compares (0,1), (1,2) and (2,3). 5 > 3 ends it after three comparisons. The one GoOn
// call then answers false, so no exchange happens.
TEST(SortRange, StoppedFromTheStartOnlyScans) {
  tRecordingSort sorter({1, 2, 5, 3, 4}, [](int64_t) { return false; });
  SortRange(sorter, 0, 4);
  EXPECT_EQ(sorter.Comparisons, 3);
  EXPECT_EQ(sorter.GoOnCalls, 1);
  EXPECT_EQ(sorter.Data, (std::vector<int>{1, 2, 5, 3, 4}));
}

enum class tOrder {
  Sorted,
  Reversed,
  Equal,
  OrganPipe,
  Random,
  FewValues,
  Sawtooth,
  SortedThenOne
};

// The seed depends on n and the order, so every input is the same on each run. For n = 5,
// OrganPipe gives 0,1,2,1,0. For n = 4, SortedThenOne gives 1,2,3,0.
std::vector<int> MakeData(tOrder order, int n) {
  std::mt19937 random(static_cast<unsigned>(n) * 7919u + static_cast<unsigned>(order));
  std::vector<int> data(n);
  for (int k = 0; k < n; ++k) {
    switch (order) {
      case tOrder::Sorted:
        data[k] = k;
        break;
      case tOrder::Reversed:
        data[k] = n - k;
        break;
      case tOrder::Equal:
        data[k] = 1;
        break;
      case tOrder::OrganPipe:
        data[k] = std::min(k, n - 1 - k);
        break;
      case tOrder::Random:
        data[k] = static_cast<int>(random() % 1000000);
        break;
      case tOrder::FewValues:
        data[k] = static_cast<int>(random() % 3);
        break;
      case tOrder::Sawtooth:
        data[k] = k % 17;
        break;
      case tOrder::SortedThenOne:
        data[k] = k + 1 < n ? k + 1 : 0;
        break;
    }
  }
  return data;
}

const std::vector<tOrder> kOrders = {tOrder::Sorted,    tOrder::Reversed,     tOrder::Equal,
                                     tOrder::OrganPipe, tOrder::Random,       tOrder::FewValues,
                                     tOrder::Sawtooth,  tOrder::SortedThenOne};

// Covers every size from 0 to 40 and several larger ones. For n = 0, r is -1, which makes an empty
// range.
TEST(SortRange, AgreesWithStdSortWithinNLogNComparisons) {
  std::vector<int> sizes;
  for (int n = 0; n <= 40; ++n) sizes.push_back(n);
  for (int n : {100, 257, 1000, 4096, 20000}) sizes.push_back(n);
  for (tOrder order : kOrders) {
    for (int n : sizes) {
      SCOPED_TRACE("order " + std::to_string(static_cast<int>(order)) + ", n " + std::to_string(n));
      std::vector<int> expected = MakeData(order, n);
      tRecordingSort sorter(expected);
      SortRange(sorter, 0, n - 1);
      std::sort(expected.begin(), expected.end());
      ASSERT_EQ(sorter.Data, expected);
      if (n >= 2) {
        // Skipped below 2, because log2 gives 0 for n = 1 and minus infinity for n = 0.
        EXPECT_LT(sorter.Comparisons, 40.0 * n * std::log2(n));
      }
    }
  }
}

// Only indices 1 to 3 are sorted, turning 5,4,3 into 3,4,5. The 9 and the 0 at the ends stay where
// they were.
TEST(SortRange, SortsAnInnerRangeOnly) {
  tRecordingSort sorter({9, 5, 4, 3, 0});
  SortRange(sorter, 1, 3);
  EXPECT_EQ(sorter.Data, (std::vector<int>{9, 3, 4, 5, 0}));
}

// The partition steps written out as plainly as possible: the reference for the exchange
// sequences, which compare and exchange handlers can observe.
void ReferenceSortRange(tSort& sorter, int32_t l, int32_t r) {
  if (r <= l) return;
  // b moves past the opening run of ordered neighbours. A range that is ordered throughout ends
  // here without any GoOn call.
  int32_t b = l;
  while (b < r && sorter.Compare(b, b + 1) <= 0) ++b;
  if (b == r) return;
  if (!sorter.GoOn()) return;
  // The pivot starts at the first position out of order. i and j close in from the two ends.
  int32_t p = b, i = l, j = r;
  while (i < j && sorter.GoOn()) {
    while (p > i && sorter.Compare(i, p) < 0 && sorter.GoOn()) ++i;
    while (p < j && sorter.Compare(p, j) <= 0 && sorter.GoOn()) --j;
    // When i reaches the pivot, the pivot value is moved to the middle of [i, j], rounded up, and
    // p follows it. When j reaches the pivot, it moves to the middle rounded down. Otherwise the
    // out-of-order pair at i and j is exchanged.
    if (p == i) {
      p = (i + j + 1) / 2;
      sorter.Exchange(i, p);
    } else if (p == j) {
      p = (i + j) / 2;
      sorter.Exchange(p, j);
    } else {
      sorter.Exchange(i, j);
    }
  }
  // The pivot position is left out of one recursive range. In the {3,1,2} trace both i and j end
  // at 2, i drops to 1, and the calls get (0,1) and (2,2).
  if (i == l)
    ++j;
  else
    --i;
  ReferenceSortRange(sorter, l, i);
  ReferenceSortRange(sorter, j, r);
}

// Every arrangement of values, each run with GoOn stopping at every possible call.
void ExpectTheStepsOfTheReference(std::vector<int> data, bool withStops) {
  // next_permutation visits every arrangement only because each caller passes its values in
  // ascending order.
  do {
    tRecordingSort whole(data);
    ReferenceSortRange(whole, 0, static_cast<int32_t>(data.size()) - 1);
    // An unstopped run counts the GoOn calls, and so the number of places a stop can fall.
    const int64_t stops = withStops ? whole.GoOnCalls : 0;
    // A stopAt of -1 never stops. Otherwise GoOn call number stopAt and all later calls answer
    // false.
    for (int64_t stopAt = -1; stopAt < stops; ++stopAt) {
      const auto policy = [stopAt](int64_t call) { return stopAt < 0 || call < stopAt; };
      // Both sorts get the same policy, so their exchange logs and final data must match exactly.
      tRecordingSort reference(data, policy), sorter(data, policy);
      ReferenceSortRange(reference, 0, static_cast<int32_t>(data.size()) - 1);
      SortRange(sorter, 0, static_cast<int32_t>(data.size()) - 1);
      ASSERT_EQ(sorter.Exchanges, reference.Exchanges)
          << ::testing::PrintToString(data) << " " << stopAt;
      ASSERT_EQ(sorter.Data, reference.Data);
    }
  } while (std::next_permutation(data.begin(), data.end()));
}

TEST(SortRange, ExchangesFollowTheStepsForEverySmallInput) {
  for (int n = 1; n <= 7; ++n) {
    std::vector<int> distinct(n);
    for (int k = 0; k < n; ++k) distinct[k] = k;
    // For n = 7 only the unstopped run is compared.
    ExpectTheStepsOfTheReference(distinct, n <= 6);
  }
  // Repeated values: every multiset of 0, 1 and 2 up to six elements.
  for (int n = 1; n <= 6; ++n) {
    // twos and ones set how many 2s and 1s there are, and zeros fill the rest, so each vector
    // starts sorted.
    for (int twos = 0; twos <= n; ++twos) {
      for (int ones = 0; ones + twos <= n; ++ones) {
        std::vector<int> values(n - ones - twos, 0);
        values.insert(values.end(), ones, 1);
        values.insert(values.end(), twos, 2);
        ExpectTheStepsOfTheReference(values, true);
      }
    }
  }
}

// Once GoOn answers false only the exchange of the current pass may follow.
TEST(SortRange, StopsSoonAfterGoOnAnswersFalse) {
  for (tOrder order : kOrders) {
    for (int64_t stopAt : {1, 2, 10, 500, 5000, 20000, 60000}) {
      SCOPED_TRACE("order " + std::to_string(static_cast<int>(order)) + ", stop at " +
                   std::to_string(stopAt));
      std::vector<int> data = MakeData(order, 3000);
      tRecordingSort sorter(data, [stopAt](int64_t call) { return call < stopAt; });
      SortRange(sorter, 0, 2999);
      // FirstStopExchanges stays -1 if the sort ended before GoOn ever answered false. Then there
      // is nothing to check.
      if (sorter.FirstStopExchanges >= 0) {  // the sort had not ended before the stop
        EXPECT_LE(static_cast<int64_t>(sorter.Exchanges.size()), sorter.FirstStopExchanges + 1);
      }
      // Whatever point the sort stopped at, the data must still hold the same values. Sorting both
      // sides compares them as multisets.
      std::sort(data.begin(), data.end());
      std::sort(sorter.Data.begin(), sorter.Data.end());
      EXPECT_EQ(sorter.Data, data);
    }
  }
}

// A stop requested by a handler during a comparison (as a Stop command does while the sort
// handles messages) allows at most one more exchange, also in the heap sort that takes over
// deep partitions; the orders here reach it.
TEST(SortRange, StopFromAComparisonAllowsAtMostOneMoreExchange) {
  for (tOrder order : {tOrder::Reversed, tOrder::OrganPipe, tOrder::SortedThenOne}) {
    const std::vector<int> data = MakeData(order, 3000);
    // An unstopped run gives the total comparison count. Stops are placed at 1/40 to 39/40 of it,
    // so a total of 80000 puts step 1 at comparison 2000.
    tRecordingSort whole(data);
    SortRange(whole, 0, 2999);
    for (int step = 1; step < 40; ++step) {
      const int64_t stopAt = whole.Comparisons * step / 40;
      int64_t exchangesAtStop = -1;
      tRecordingSort sorter(data);
      // Takes the exchange count when the comparison counter reaches stopAt. From then on,
      // GoOnPolicy answers false.
      sorter.OnCompare = [&] {
        if (sorter.Comparisons == stopAt) exchangesAtStop = sorter.Exchanges.size();
      };
      sorter.GoOnPolicy = [&](int64_t) { return exchangesAtStop < 0; };
      SortRange(sorter, 0, 2999);
      // Up to the stop this run matches the whole one, so the counter must reach stopAt.
      ASSERT_GE(exchangesAtStop, 0);
      EXPECT_LE(static_cast<int64_t>(sorter.Exchanges.size()), exchangesAtStop + 1)
          << "order " << static_cast<int>(order) << ", stop at comparison " << stopAt;
    }
  }
}

}  // namespace
}  // namespace quarv

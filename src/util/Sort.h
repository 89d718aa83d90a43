#pragma once
// A sort that sees positions only: it asks an object to compare and exchange two
// positions and whether it may go on, so a long sort can keep the interface alive.
#include <bit>
#include <cstdint>

namespace quarv {

class tSort {
 public:
  virtual ~tSort() = default;
  virtual bool GoOn() = 0;
  // Negative when the element at a belongs before the one at b, 0 when equal.
  virtual int32_t Compare(int32_t a, int32_t b) = 0;
  // a and b may be equal; the data must then stay unchanged.
  virtual void Exchange(int32_t a, int32_t b) = 0;
};

// Puts positions l..r in ascending order of Compare: an in-place partition sort with a
// sortedness pre-check and a data-chosen pivot, left part before right part. Past about
// 2*log2(n)+8 levels the rest of a range is ordered by a heap sort through the same three
// operations, so no starting order is quadratic and the recursion stays O(log n) deep. A
// stopped sort leaves the range partly ordered, after at most one more exchange.
void SortRange(tSort& sorter, int32_t l, int32_t r);

// The same steps on a sorter whose type is known here, so that its calls are inlined: for
// sorts of millions of places whose comparisons are a few instructions each.
template <typename TSorter>
void SortRangeOf(TSorter& sorter, int32_t l, int32_t r);

namespace sort_steps {

struct tParts {
  int32_t LeftEnd;     // the left part is l..LeftEnd
  int32_t RightStart;  // the right part is RightStart..r
};

// One partition of l..r around the element at pivot, the first descending position. The
// pivot is moved towards the middle whenever a scan reaches it.
template <typename TSorter>
tParts Partition(TSorter& sorter, int32_t l, int32_t r, int32_t pivot) {
  int32_t i = l;
  int32_t j = r;
  while (i < j && sorter.GoOn()) {
    while (pivot > i && sorter.Compare(i, pivot) < 0 && sorter.GoOn()) ++i;
    while (pivot < j && sorter.Compare(pivot, j) <= 0 && sorter.GoOn()) --j;
    if (pivot == i) {
      pivot = static_cast<int32_t>((int64_t{i} + j + 1) / 2);
      sorter.Exchange(i, pivot);
    } else if (pivot == j) {
      pivot = static_cast<int32_t>((int64_t{i} + j) / 2);
      sorter.Exchange(pivot, j);
    } else {
      sorter.Exchange(i, j);
    }
  }
  if (i == l)
    ++j;
  else
    --i;
  return {i, j};
}

// Moves the element at heap node root (positions counted from l) down below larger
// children; false when GoOn said stop. GoOn is asked before every exchange, so a stopped
// heap sort makes none after the stop.
template <typename TSorter>
bool SiftDown(TSorter& sorter, int32_t l, int64_t root, int64_t size) {
  for (int64_t child = 2 * root + 1; child < size; child = 2 * root + 1) {
    if (child + 1 < size && sorter.Compare(l + child, l + child + 1) < 0) ++child;
    if (sorter.Compare(l + root, l + child) >= 0) return true;
    if (!sorter.GoOn()) return false;
    sorter.Exchange(l + root, l + child);
    root = child;
  }
  return true;
}

// The fallback once the partitions went too deep: O(n log n) for every starting order.
template <typename TSorter>
void HeapSort(TSorter& sorter, int32_t l, int32_t r) {
  const int64_t size = int64_t{r} - l + 1;
  for (int64_t root = size / 2 - 1; root >= 0; --root) {
    if (!SiftDown(sorter, l, root, size)) return;
  }
  for (int64_t end = size - 1; end > 0; --end) {
    if (!sorter.GoOn()) return;
    sorter.Exchange(l, static_cast<int32_t>(l + end));
    if (!SiftDown(sorter, l, 0, end)) return;
  }
}

template <typename TSorter>
void SortPart(TSorter& sorter, int32_t l, int32_t r, int depthLeft) {
  while (l < r) {
    int32_t b = l;
    while (b < r && sorter.Compare(b, b + 1) <= 0) ++b;
    if (b == r || !sorter.GoOn()) return;
    if (depthLeft == 0) {
      HeapSort(sorter, l, r);
      return;
    }
    --depthLeft;
    const tParts parts = Partition(sorter, l, r, b);
    // The left part, then the right part (the loop), in the order of the steps; the depth
    // guard bounds the recursion.
    SortPart(sorter, l, parts.LeftEnd, depthLeft);
    l = parts.RightStart;
  }
}

}  // namespace sort_steps

template <typename TSorter>
void SortRangeOf(TSorter& sorter, int32_t l, int32_t r) {
  if (r <= l) return;
  const auto length = static_cast<uint32_t>(int64_t{r} - l + 1);
  // Ranges of a dozen elements never reach the guard: they follow the steps exactly.
  sort_steps::SortPart(sorter, l, r, 2 * (static_cast<int>(std::bit_width(length)) - 1) + 8);
}

}  // namespace quarv

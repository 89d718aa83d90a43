#include "util/Sort.h"

#include <bit>

namespace quarv {

namespace {

struct tParts {
  int32_t LeftEnd;     // the left part is l..LeftEnd
  int32_t RightStart;  // the right part is RightStart..r
};

// One partition of l..r around the element at pivot, the first descending position. The
// pivot is moved towards the middle whenever a scan reaches it.
tParts Partition(tSort& sorter, int32_t l, int32_t r, int32_t pivot) {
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

// Moves the element at heap node root (positions counted from l) down below larger children.
void SiftDown(tSort& sorter, int32_t l, int64_t root, int64_t size) {
  for (int64_t child = 2 * root + 1; child < size; child = 2 * root + 1) {
    if (child + 1 < size && sorter.Compare(l + child, l + child + 1) < 0) ++child;
    if (sorter.Compare(l + root, l + child) >= 0) return;
    sorter.Exchange(l + root, l + child);
    root = child;
  }
}

// The fallback once the partitions went too deep: O(n log n) for every starting order.
void HeapSort(tSort& sorter, int32_t l, int32_t r) {
  const int64_t size = int64_t{r} - l + 1;
  for (int64_t root = size / 2 - 1; root >= 0; --root) {
    if (!sorter.GoOn()) return;
    SiftDown(sorter, l, root, size);
  }
  for (int64_t end = size - 1; end > 0; --end) {
    if (!sorter.GoOn()) return;
    sorter.Exchange(l, static_cast<int32_t>(l + end));
    SiftDown(sorter, l, 0, end);
  }
}

void SortPart(tSort& sorter, int32_t l, int32_t r, int depthLeft) {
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
    // Recursing into the smaller part only keeps the stack O(log n).
    if (int64_t{parts.LeftEnd} - l <= int64_t{r} - parts.RightStart) {
      SortPart(sorter, l, parts.LeftEnd, depthLeft);
      l = parts.RightStart;
    } else {
      SortPart(sorter, parts.RightStart, r, depthLeft);
      r = parts.LeftEnd;
    }
  }
}

}  // namespace

void SortRange(tSort& sorter, int32_t l, int32_t r) {
  if (r <= l) return;
  const auto length = static_cast<uint32_t>(int64_t{r} - l + 1);
  SortPart(sorter, l, r, 2 * (static_cast<int>(std::bit_width(length)) - 1));
}

}  // namespace quarv

#pragma once
// A sort that sees positions only: it asks an object to compare and exchange two
// positions and whether it may go on, so a long sort can keep the interface alive.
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

}  // namespace quarv

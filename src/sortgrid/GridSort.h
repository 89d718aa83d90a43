#pragma once
// The sorter of the grid's rows: a tSort whose three operations call the three handlers it
// was bound to at construction and return their results unchanged. It owns nothing.
#include <cstdint>

#include "sortgrid/SortGrid.h"
#include "util/Sort.h"

namespace quarv {

class tGridSort final : public tSort {
 public:
  using tGoOnHandler = bool (tSortGrid::*)();
  using tCompareHandler = int32_t (tSortGrid::*)(int32_t, int32_t);
  using tExchangeHandler = void (tSortGrid::*)(int32_t, int32_t);

  tGridSort(tSortGrid& owner, tGoOnHandler goOn, tCompareHandler compare, tExchangeHandler exchange)
      : Owner_(owner), GoOn_(goOn), Compare_(compare), Exchange_(exchange) {}

  bool GoOn() override { return (Owner_.*GoOn_)(); }
  int32_t Compare(int32_t a, int32_t b) override { return (Owner_.*Compare_)(a, b); }
  void Exchange(int32_t a, int32_t b) override { (Owner_.*Exchange_)(a, b); }

 private:
  tSortGrid& Owner_;
  const tGoOnHandler GoOn_;
  const tCompareHandler Compare_;
  const tExchangeHandler Exchange_;
};

}  // namespace quarv

/*
 * Instantiates SortRangeOf for the abstract tSort, so each step goes through virtual calls.
 */
#include "util/Sort.h"

namespace quarv {

void SortRange(tSort& sorter, int32_t l, int32_t r) { SortRangeOf(sorter, l, r); }

}  // namespace quarv

#pragma once
// Totals of one directory's subtree, in 64 bits: what a directory row and the summary rows
// show.
#include <cstdint>

namespace quarv {

struct tDirTotals {
  int64_t Bytes = 0;
  int64_t HiddenBytes = 0;
  int64_t Files = 0;
  int64_t Dirs = 0;
  int64_t HiddenFiles = 0;
};

}  // namespace quarv

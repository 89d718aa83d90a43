/*
 * Compares the first count bytes of two files block by block and stops at the first difference,
 * short read or refusal by goOn. Err is set only when a file fails to open or read, and Same is
 * then false. A count of 0 gives Same without any read.
 */
#include <algorithm>
#include <cstring>
#include <memory>

#include "output/SameFiles.h"

namespace quarv {

tCompareResult CompareFiles(tFileSystem& fs, const std::string& a, const std::string& b,
                            int64_t count, const tGoOn& goOn) {
  tCompareResult result;
  int error = 0;
  std::unique_ptr<tFileReader> readerA = fs.OpenRead(a, error);
  if (!readerA) {
    result.Err = true;
    return result;
  }
  std::unique_ptr<tFileReader> readerB = fs.OpenRead(b, error);
  if (!readerB) {
    result.Err = true;
    return result;
  }
  result.Same = true;
  char blockA[kSameBlockSize], blockB[kSameBlockSize];
  for (int64_t position = 0; position < count;) {
    const int64_t n = std::min(kSameBlockSize, count - position);
    // A file shorter than count reads short, so it counts as Err rather than as different.
    result.Err = readerA->Read(blockA, n) != n || readerB->Read(blockB, n) != n;
    position += n;
    if (result.Err || std::memcmp(blockA, blockB, static_cast<size_t>(n)) != 0) {
      result.Same = false;
      break;
    }
    // A stop leaves Same false without Err.
    if (!goOn()) {
      result.Same = false;
      break;
    }
  }
  return result;
}

}  // namespace quarv

/*
 * Sizes of 2 MiB or more round up to whole 2 MiB multiples: 3 MiB spans 4.
 */
#include "platform/LargeBlock.h"

namespace quarv {

size_t LargeBlockSize(size_t bytes) {
  if (bytes < kLargeBlockBytes) return bytes;
  return (bytes + kLargeBlockBytes - 1) / kLargeBlockBytes * kLargeBlockBytes;
}

}  // namespace quarv

#include "platform/LargeBlock.h"

#include <windows.h>

namespace quarv {

// Committed memory takes no physical pages until it is touched. Large pages would need a
// privilege that users seldom have.
void tLargeBlockFree::operator()(char* block) const { VirtualFree(block, 0, MEM_RELEASE); }

tLargeBlock AllocateLargeBlock(size_t bytes) {
  const size_t size = LargeBlockSize(bytes);
  void* found = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  return tLargeBlock(static_cast<char*>(found), tLargeBlockFree{found ? size : 0});
}

}  // namespace quarv

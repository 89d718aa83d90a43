#include "platform/LargeBlock.h"

#include <sys/mman.h>

#include <cstdint>

namespace quarv {

void tLargeBlockFree::operator()(char* block) const { munmap(block, Bytes); }

tLargeBlock AllocateLargeBlock(size_t bytes) {
  if (bytes < kLargeBlockBytes) {
    // Smaller blocks keep ordinary pages: a huge page would hold far more than they need.
    void* found = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (found == MAP_FAILED) return tLargeBlock(nullptr, tLargeBlockFree{0});
    return tLargeBlock(static_cast<char*>(found), tLargeBlockFree{bytes});
  }
  const size_t size = LargeBlockSize(bytes);
  // A huge page needs an aligned address: map one page more and give back what lies outside.
  const size_t mapped = size + kLargeBlockBytes;
  void* found = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (found == MAP_FAILED) return tLargeBlock(nullptr, tLargeBlockFree{0});
  char* start = static_cast<char*>(found);
  const size_t misalignment = reinterpret_cast<uintptr_t>(start) % kLargeBlockBytes;
  const size_t before = misalignment == 0 ? 0 : kLargeBlockBytes - misalignment;
  if (before > 0) munmap(start, before);
  char* block = start + before;
  const size_t after = mapped - before - size;
  if (after > 0) munmap(block + size, after);
  // Only a hint: without huge pages nothing changes.
  if (size > kLargeBlockBytes) madvise(block, size, MADV_HUGEPAGE);
  return tLargeBlock(block, tLargeBlockFree{size});
}

}  // namespace quarv

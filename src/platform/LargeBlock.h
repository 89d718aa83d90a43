#pragma once
// Memory for arenas that fill a large block from its start. Where the system offers huge
// pages they back blocks of more than one of them (the buffers of growing arrays, filled by
// a copy at once), so that filling costs one page fault per 2 MiB rather than one per 4 KiB:
// on a virtual machine each fault is dear. A block of one huge page (a chunk of texts,
// filled text by text) keeps small pages: the part not yet filled takes no memory.
#include <cstddef>
#include <memory>
#include <new>

namespace quarv {

// The size that huge pages come in; blocks of a multiple of it gain the most.
constexpr size_t kLargeBlockBytes = size_t{2} << 20;

struct tLargeBlockFree {
  size_t Bytes = 0;
  void operator()(char* block) const;
};
using tLargeBlock = std::unique_ptr<char[], tLargeBlockFree>;

// What a block of bytes really spans.
size_t LargeBlockSize(size_t bytes);

// A block of at least bytes (more than 0), or null when memory is out.
tLargeBlock AllocateLargeBlock(size_t bytes);

// For vectors that grow to millions of elements: their large buffers are large blocks, the
// small ones come from the heap as usual.
template <typename T>
struct tLargeArrayAllocator {
  using value_type = T;
  tLargeArrayAllocator() = default;
  template <typename U>
  explicit tLargeArrayAllocator(const tLargeArrayAllocator<U>&) {}

  T* allocate(size_t n) {
    const size_t bytes = n * sizeof(T);
    if (bytes < kLargeBlockBytes) return std::allocator<T>().allocate(n);
    tLargeBlock block = AllocateLargeBlock(bytes);
    if (!block) throw std::bad_alloc();
    return reinterpret_cast<T*>(block.release());
  }
  void deallocate(T* p, size_t n) {
    const size_t bytes = n * sizeof(T);
    if (bytes < kLargeBlockBytes) return std::allocator<T>().deallocate(p, n);
    tLargeBlockFree{LargeBlockSize(bytes)}(reinterpret_cast<char*>(p));
  }
  template <typename U>
  bool operator==(const tLargeArrayAllocator<U>&) const {
    return true;
  }
};

}  // namespace quarv

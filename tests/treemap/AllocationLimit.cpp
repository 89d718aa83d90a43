#include "AllocationLimit.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace quarv::test {
namespace {

std::atomic<size_t> Limit = SIZE_MAX;

}  // namespace

tAllocationLimit::tAllocationLimit(size_t bytes) { Limit = bytes; }
tAllocationLimit::~tAllocationLimit() { Limit = SIZE_MAX; }

}  // namespace quarv::test

// The plain forms; the array and nothrow ones of the library call these.
void* operator new(size_t size) {
  if (size >= quarv::test::Limit.load(std::memory_order_relaxed)) throw std::bad_alloc();
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }

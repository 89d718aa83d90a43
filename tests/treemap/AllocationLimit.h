#pragma once
// Makes every allocation of at least a given size fail with std::bad_alloc while it lives, on
// every thread, as under a memory limit. The test program's operator new honours it.
#include <cstddef>

namespace quarv::test {

class tAllocationLimit {
 public:
  explicit tAllocationLimit(size_t bytes);
  ~tAllocationLimit();
  tAllocationLimit(const tAllocationLimit&) = delete;
  tAllocationLimit& operator=(const tAllocationLimit&) = delete;
};

}  // namespace quarv::test

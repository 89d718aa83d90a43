#pragma once
// Memory for arenas that fill a large block from its start. Where the system offers huge
// pages they back the block, so that filling it costs one page fault per 2 MiB rather than
// one per 4 KiB: on a virtual machine each fault is dear, and a listing of millions of rows
// fills many blocks.
#include <cstddef>
#include <memory>

namespace quarv {

// The size that huge pages come in; blocks of a multiple of it gain the most.
constexpr size_t kLargeBlockBytes = size_t{2} << 20;

struct tLargeBlockFree {
  size_t Bytes = 0;
  void operator()(char* block) const;
};
using tLargeBlock = std::unique_ptr<char[], tLargeBlockFree>;

// A block of at least bytes (more than 0), or null when memory is out.
tLargeBlock AllocateLargeBlock(size_t bytes);

}  // namespace quarv

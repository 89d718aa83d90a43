#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/LargeBlock.h"

namespace quarv {
namespace {

// Every byte asked for is there to write, and blocks of a huge page or more start on one.
TEST(LargeBlock, HoldsWhatWasAskedForAlignedForHugePages) {
  for (const size_t bytes : {size_t{1}, size_t{4096}, size_t{70000}, kLargeBlockBytes - 1,
                             kLargeBlockBytes, kLargeBlockBytes + 1, 3 * kLargeBlockBytes}) {
    SCOPED_TRACE(bytes);
    tLargeBlock block = AllocateLargeBlock(bytes);
    ASSERT_TRUE(block);
    std::memset(block.get(), 0x5a, bytes);
    EXPECT_EQ(block[0], 0x5a);
    EXPECT_EQ(block[bytes - 1], 0x5a);
    if (bytes >= kLargeBlockBytes) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(block.get()) % kLargeBlockBytes, 0u);
    }
  }
}

}  // namespace
}  // namespace quarv

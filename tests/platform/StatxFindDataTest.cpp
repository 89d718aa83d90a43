#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>

#include "platform/StatxFindData.h"

namespace quarv {
namespace {

// A birth time is known only when the file system reports one that is not the epoch.
TEST(StatxFindData, BirthTimeKnownOnlyWhenRecorded) {
  const struct {
    unsigned Mask;
    int64_t Seconds;
    bool Known;
  } cases[] = {{STATX_BTIME, 1000, true}, {STATX_BTIME, 0, false}, {0, 1000, false}};
  for (const auto& c : cases) {
    struct statx st {};
    st.stx_mode = S_IFREG | 0644;
    st.stx_mask = STATX_BASIC_STATS | c.Mask;
    st.stx_btime.tv_sec = c.Seconds;
    tFindData data;
    FindDataFromStatx("f", st, data);
    EXPECT_EQ(data.CreationTime != 0, c.Known) << c.Mask << " " << c.Seconds;
  }
}

// Seconds beyond what 64-bit 100-ns units hold are clamped, not wrapped around.
TEST(StatxFindData, ExtremeTimesAreClamped) {
  for (int64_t seconds : {int64_t{999999999999}, INT64_MAX, int64_t{-999999999999}, INT64_MIN}) {
    struct statx st {};
    st.stx_mode = S_IFREG | 0644;
    st.stx_mtime.tv_sec = seconds;
    tFindData data;
    FindDataFromStatx("f", st, data);
    const int64_t limit = seconds > 0 ? INT64_MAX : INT64_MIN;
    EXPECT_LT(std::abs(static_cast<double>(data.LastWriteTime) - static_cast<double>(limit)), 2e7)
        << seconds;
  }
}

}  // namespace
}  // namespace quarv

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>

#include "platform/posix/StatxFindData.h"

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

// The stamp that tells a new entry under a reused inode number from the listed one: the birth
// time where there is one, else the change time, but never a folder's (it changes whenever
// an entry is added to the folder or removed from it).
TEST(StatxFindData, StampComesFromTheBirthElseTheChangeOfAnythingButAFolder) {
  const struct {
    const char* Name;
    mode_t Mode;
    unsigned Mask;
    int64_t Born, Changed;
    bool FromBirth, FromChange;
  } cases[] = {
      {"file with a birth time", S_IFREG, STATX_BTIME, 1000, 2000, true, false},
      {"folder with a birth time", S_IFDIR, STATX_BTIME, 1000, 2000, true, false},
      {"file without", S_IFREG, 0, 1000, 2000, false, true},
      {"link without", S_IFLNK, 0, 1000, 2000, false, true},
      {"file born at the epoch", S_IFREG, STATX_BTIME, 0, 2000, false, true},
      {"folder without", S_IFDIR, 0, 1000, 2000, false, false},
  };
  for (const auto& c : cases) {
    const auto stampOf = [&c](int64_t born, int64_t changed) {
      struct statx st {};
      st.stx_mode = c.Mode | 0755;
      st.stx_mask = STATX_BASIC_STATS | c.Mask;
      st.stx_ino = 7;
      st.stx_btime.tv_sec = born;
      st.stx_ctime.tv_sec = changed;
      tFindData data;
      FindDataFromStatx("e", st, data);
      EXPECT_EQ(data.Id, EntryIdFromStatx(st)) << c.Name;
      EXPECT_EQ(data.Id.Ino, 7u) << c.Name;
      return data.Id.Stamp;
    };
    const uint32_t stamp = stampOf(c.Born, c.Changed);
    EXPECT_EQ(stamp != 0, c.FromBirth || c.FromChange) << c.Name;
    EXPECT_EQ(stampOf(c.Born ? c.Born + 1 : 0, c.Changed) != stamp, c.FromBirth) << c.Name;
    EXPECT_EQ(stampOf(c.Born, c.Changed + 1) != stamp, c.FromChange) << c.Name;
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

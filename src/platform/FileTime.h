#pragma once
#include <cstdint>

#include "platform/FileSystem.h"
#include "util/DateTime.h"

namespace quarv {

// A file time (100-ns units since 1601-01-01 UTC) as local date and time, to the
// millisecond, shifted by the UTC offset that was in force at that instant.
tDateTime FileTimeToLocalDateTime(int64_t fileTime);
// The instant as a date-time on the UTC clock: it orders file times as the times themselves.
tDateTime FileTimeToUtcDateTime(int64_t fileTime);

// The 64-bit size of a search record: high word * 2^32 + low word.
int64_t SearchRecSize(const tFindData& record);

}  // namespace quarv

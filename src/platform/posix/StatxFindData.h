#pragma once
// Turns a statx record into the find data of a directory entry. Shared by the look-up and
// by a folder search's Details, which runs once per entry of a walk.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <string_view>

#include "platform/FileSystem.h"

namespace quarv {

// The attribute word of an entry with this name (for H) and these stats.
uint32_t AttributesFromStatx(std::string_view name, const struct statx& st);

// 100-ns units since 1601-01-01 UTC.
int64_t FileTimeFromStatx(const struct statx_timestamp& time);

// The entry's identity, with the stamp that tells a new entry under a reused inode number.
tEntryId EntryIdFromStatx(const struct statx& st);

// Fills every field of data; data.Name becomes name.
void FindDataFromStatx(std::string_view name, const struct statx& st, tFindData& data);

// The flags and mask of every statx call: never follow a link, never mount.
constexpr int kStatxFlags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT;
constexpr unsigned kStatxMask = STATX_BASIC_STATS | STATX_BTIME;

}  // namespace quarv

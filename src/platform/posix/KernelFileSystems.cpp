/*
 * Tells whether an open descriptor lies on one of the kernel's own file systems by comparing the
 * type that fstatfs reports with a fixed table of magic numbers.
 */
#include "platform/posix/KernelFileSystems.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <algorithm>
#include <array>

namespace quarv {

namespace {

// Not in <linux/magic.h>: configfs, mqueue and fusectl keep theirs to themselves.
constexpr unsigned long kConfigFsMagic = 0x62656570;
constexpr unsigned long kMqueueMagic = 0x19800202;
constexpr unsigned long kFuseControlMagic = 0x65735543;

constexpr std::array<unsigned long, 15> kKernelFileSystems = {
    PROC_SUPER_MAGIC, SYSFS_MAGIC,    CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC,
    DEBUGFS_MAGIC,    TRACEFS_MAGIC,  SECURITYFS_MAGIC,   PSTOREFS_MAGIC,
    BPF_FS_MAGIC,     kConfigFsMagic, DEVPTS_SUPER_MAGIC, kMqueueMagic,
    EFIVARFS_MAGIC,   BINFMTFS_MAGIC, kFuseControlMagic};

}  // namespace

bool OnKernelFileSystem(int fd) {
  struct statfs st;
  // A descriptor whose file system cannot be read counts as an ordinary one, so the caller still
  // lists it.
  if (fstatfs(fd, &st) != 0) return false;
  const auto type = static_cast<unsigned long>(st.f_type);
  return std::ranges::find(kKernelFileSystems, type) != kKernelFileSystems.end();
}

}  // namespace quarv

#pragma once
// The kernel's own file systems: they show its state (processes, devices, control groups,
// tracing) as folders and files, which a disk-usage listing has no business counting.

namespace quarv {

// True when the open descriptor lies on one of them.
bool OnKernelFileSystem(int fd);

}  // namespace quarv

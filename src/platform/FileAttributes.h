#pragma once
// The attribute word of a directory entry. On POSIX: D directory, H name begins with ".",
// R owner's write bit clear, r symbolic link, d device/FIFO/socket, s sparse, C and E as
// statx reports them, N a regular file with none of the others.
#include <cstdint>

namespace quarv {

enum : uint32_t {
  faReadOnly = 0x1,
  faHidden = 0x2,
  faSysFile = 0x4,
  faVolumeID = 0x8,
  faDirectory = 0x10,
  faArchive = 0x20,
  faDevice = 0x40,
  faNormal = 0x80,
  faTemporary = 0x100,
  faSparseFile = 0x200,
  faReparsePoint = 0x400,
  faCompressed = 0x800,
  faOffline = 0x1000,
  faNotContentIndexed = 0x2000,
  faEncrypted = 0x4000,
  faVirtual = 0x10000,
};

}  // namespace quarv

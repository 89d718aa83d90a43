#pragma once
// Reading until a buffer is full or the file ends, through a call that may read less.
#include <cstdint>

namespace quarv {

// readSome(at, most) reads up to most bytes to at and answers how many: 0 at the end of the
// file, -1 on an error. The bytes read (fewer at the end of the file), or -1.
template <typename tReadSome>
int64_t FillBuffer(void* buffer, int64_t count, tReadSome readSome) {
  auto* bytes = static_cast<char*>(buffer);
  int64_t done = 0;
  while (done < count) {
    const int64_t got = readSome(bytes + done, count - done);
    if (got < 0) return -1;
    if (got == 0) break;
    done += got;
  }
  return done;
}

}  // namespace quarv

#pragma once
// The trash on Windows: the Recycle Bin of the volume an entry lies on, which the shell
// finds by itself; only the time of the move is Quarv's own.
#include <ctime>

#include "platform/Trash.h"

namespace quarv {

struct tTrash::tSettings {
  std::time_t Now = 0;  // when what moves in was deleted
};

}  // namespace quarv

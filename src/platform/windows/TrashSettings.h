#pragma once
// The trash on Windows: the Recycle Bin of the volume an entry lies on, which the shell finds
// by itself, and which dates what moves in by itself.
#include "platform/Trash.h"

namespace quarv {

struct tTrash::tSettings {};

}  // namespace quarv

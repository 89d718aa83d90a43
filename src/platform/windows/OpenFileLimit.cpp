#include "platform/OpenFileLimit.h"

namespace quarv {

// Handles have no per-process limit to raise.
void RaiseOpenFileLimit() {}

}  // namespace quarv

/*
 * Hands the C runtime heap's unused memory back to the system.
 */
#include "platform/FreeMemory.h"

#include <malloc.h>

namespace quarv {

void ReturnFreeMemory() { _heapmin(); }

}  // namespace quarv

/*
 * Asks the C library's allocator to give free heap memory back to the system.
 */
#include "platform/FreeMemory.h"

#include <malloc.h>

namespace quarv {

void ReturnFreeMemory() { malloc_trim(0); }

}  // namespace quarv

/*
 * Maps the error names the rest of the program tests against onto the Windows system error codes
 * that its calls return.
 */
#include "platform/ErrorCodes.h"

#include <windows.h>

namespace quarv {

const int kFileNotFound = ERROR_FILE_NOT_FOUND;
const int kNotEmpty = ERROR_DIR_NOT_EMPTY;
const int kExists = ERROR_ALREADY_EXISTS;
const int kInvalidHandle = ERROR_INVALID_HANDLE;
const int kLeavesTheFolder = ERROR_NOT_SAME_DEVICE;
const int kTimedOut = ERROR_TIMEOUT;
const int kNotTheListedEntry = ERROR_FILE_INVALID;

}  // namespace quarv

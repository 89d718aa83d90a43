/*
 * Binds the platform-neutral error constants to their POSIX errno values, so shared code compares
 * against these names.
 */
#include "platform/ErrorCodes.h"

#include <cerrno>

namespace quarv {

const int kFileNotFound = ENOENT;
const int kNotEmpty = ENOTEMPTY;
const int kExists = EEXIST;
const int kInvalidHandle = EBADF;
const int kLeavesTheFolder = EXDEV;
const int kTimedOut = ETIMEDOUT;
const int kNotTheListedEntry = ESTALE;

}  // namespace quarv

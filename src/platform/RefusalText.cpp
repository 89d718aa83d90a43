/*
 * Maps the program's own refusal codes to the words shown after an entry's path; any other code
 * gets empty text.
 */
#include "platform/RefusalText.h"

#include "platform/ErrorCodes.h"

namespace quarv {

std::string RefusalText(int code) {
  switch (code) {
    case kMountPoint:
      return "is a mount point";
    case kHoldsMountPoint:
      return "holds a mount point";
    case kPartOfTheTrash:
      return "lies in the trash";
    default:
      return {};
  }
}

}  // namespace quarv

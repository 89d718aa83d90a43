#pragma once
// The words of Quarv's own refusals (ErrorCodes.h), which follow the entry's path.
#include <string>

namespace quarv {

// Empty for any other code.
std::string RefusalText(int code);

}  // namespace quarv

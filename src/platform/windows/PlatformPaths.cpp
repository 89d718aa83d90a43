/*
 * Gives the Windows path rules, built once as a constant.
 */
#include "platform/PlatformPaths.h"

namespace quarv {

const tPathRules& PlatformPaths() {
  static constexpr tPathRules kRules = tPathRules::Windows();
  return kRules;
}

}  // namespace quarv

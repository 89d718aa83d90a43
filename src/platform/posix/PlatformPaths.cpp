/*
 * Gives one shared set of POSIX path rules, built at compile time.
 */
#include "platform/PlatformPaths.h"

namespace quarv {

const tPathRules& PlatformPaths() {
  static constexpr tPathRules kRules = tPathRules::Posix();
  return kRules;
}

}  // namespace quarv

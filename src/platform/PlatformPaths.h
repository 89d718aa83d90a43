#pragma once
// The path rules of the platform Quarv runs on: how the core splits and joins paths.
#include "util/PathParts.h"

namespace quarv {

const tPathRules& PlatformPaths();

}  // namespace quarv

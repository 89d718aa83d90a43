// Not implemented yet: the system's order (CompareStringEx, LCMapStringEx sort keys) comes
// here. Until then every locale orders texts by their case-folded bytes, as C does.
#include "platform/Collator.h"

namespace quarv {

std::unique_ptr<tCollator> OpenCollator(const std::string&, char) { return nullptr; }

}  // namespace quarv

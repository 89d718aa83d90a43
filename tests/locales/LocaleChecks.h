#pragma once
// Checks that one locale's settings give time cells that read back and an attribute order
// that keeps kinds apart; used by the default tests for a few locales and by the check of
// every locale. Each returns "" or a description of the first fault.
#include <string>

#include "util/LocaleSettings.h"

namespace quarv::test {

// Times from 1970 to 2100, morning and afternoon, written by TimeText, read back with the
// time columns' format to the same second.
std::string TimeRoundTripFault(const tLocaleSettings& settings);

// Attribute texts sorted in the locale's order: the rows with "D" (directories) stand
// together, and so do those with "d" (devices, FIFOs).
std::string AttributeOrderFault(const tLocaleSettings& settings);

}  // namespace quarv::test

#pragma once
// Whole numbers as any locale writes them in a report: digits in groups of three after the
// first, between which the locale's separator stands ("1,234", "1.234", "1 234" with a
// no-break space, "1'234"), or no separator at all; a sign in front.
#include <cstdint>
#include <string_view>

namespace quarv {

// False when text is no such number (or one beyond 64 bits).
bool ReadGroupedNumber(std::string_view text, int64_t& value);

}  // namespace quarv

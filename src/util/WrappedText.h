#pragma once
// Text for a terminal: broken at blanks into lines of at most width characters.
#include <cstddef>
#include <string>

namespace quarv {

// Each line ends with "\n"; a word longer than width stands alone on its line.
std::string WrappedText(const std::string& text, size_t width);

}  // namespace quarv

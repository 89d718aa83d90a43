#pragma once
// The tools the program was built with, as the parameter window names them: the build hands
// in the compiler and the Qt version it used.
#include <string>
#include <string_view>

namespace quarv {

// "GCC 12.2 with Qt 6.4" for this build.
std::string BuildToolsText();
// The same of a compiler as CMake names it ("GNU", "12.2.0") and a Qt version ("6.4.2", or
// empty for a build without Qt).
std::string BuildToolsText(std::string_view compilerId, std::string_view compilerVersion,
                           std::string_view qtVersion);

}  // namespace quarv

/*
 * Builds a line such as "GCC 12.2 with Qt 6.4" from CMake's compiler id and version and the Qt
 * version, which the build hands in as macros.
 */
#include "settings/BuildTools.h"

namespace quarv {

namespace {

// "12.2" of "12.2.0": what tells releases apart.
std::string_view MajorMinor(std::string_view version) {
  const size_t dot = version.find('.');
  // Cuts at the second dot: "12.2.0" gives "12.2", while "12" and "12.2" stay whole, because
  // substr(0, npos) keeps everything.
  return dot == std::string_view::npos ? version : version.substr(0, version.find('.', dot + 1));
}

std::string_view CompilerName(std::string_view id) {
  if (id == "GNU") return "GCC";
  if (id == "AppleClang") return "Apple Clang";
  // Other ids, such as "Clang", stand as CMake gives them.
  return id;
}

}  // namespace

std::string BuildToolsText(std::string_view compilerId, std::string_view compilerVersion,
                           std::string_view qtVersion) {
  std::string text(CompilerName(compilerId));
  if (!compilerVersion.empty()) text.append(" ").append(MajorMinor(compilerVersion));
  if (!qtVersion.empty()) text.append(" with Qt ").append(MajorMinor(qtVersion));
  return text;
}

std::string BuildToolsText() {
  return BuildToolsText(QUARV_COMPILER_ID, QUARV_COMPILER_VERSION, QUARV_QT_VERSION);
}

}  // namespace quarv

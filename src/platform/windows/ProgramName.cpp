/*
 * Gives the running program's file name without its folder or extension, such as "quarv" for
 * C:\tools\quarv.exe, or "quarv" when the path can't be read.
 */
#include "platform/ProgramName.h"

#include <windows.h>

#include <string_view>

#include "platform/PlatformPaths.h"
#include "platform/windows/WideText.h"

namespace quarv {

std::string ProgramName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return "quarv";
    // A length equal to the buffer means the path was cut short, so the buffer doubles and the
    // call repeats.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::string utf8 = Utf8Text(path);
  const std::string_view name = PlatformPaths().LastPart(utf8);
  return std::string(name.substr(0, name.find_last_of('.')));
}

}  // namespace quarv
